/*
 * Carries out item actions through the host, and keeps the removed items and the flag of a pending
 * flip to the cover. Steps that wait for an alert, a sign-in or a dismissal go to the host as
 * closures with a weak pointer, so they do nothing once this object is gone. Following runs from
 * followAuthorOfItem through the confirmation or the sign-in to followAuthorOfItemConfirmed.
 * Promoting an item in the selected section ends in tryFlipToSectionCover, which has to be called
 * again after each dismissal until its flag clears.
 */
#include "pad/root/TSPadRootItemActions.h"

#include "foundation/StringFormatting.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "pad/root/TSPadRootItemActionsHost.h"
#include "pad/root/TSPadRootUsageEvents.h"
#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSService.h"
#include "user/TSSocialRequest.h"

std::shared_ptr<TSPadRootItemActions> TSPadRootItemActions::create(TSPadRootItemActionsHost& host)
{
    return std::make_shared<TSPadRootItemActions>(Key(), host);
}

TSPadRootItemActions::TSPadRootItemActions(Key, TSPadRootItemActionsHost& host)
    : host_(host)
{
}

TSPadRootItemActions::~TSPadRootItemActions() = default;

void TSPadRootItemActions::displayShoppingCartWithURL(
    const platform::URL& url, const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // The section's V1 event only has a counter raised, while the V2 event is created and logged
    // on its own. Either may be null, and the web page is presented all the same.
    const auto& sectionEvent = host_.usageEvents().sectionViewEventV1();
    std::shared_ptr<TSUsageEventV2> event;
    if (item) {
        if (sectionEvent)
            sectionEvent->incrementValueForKey(QStringLiteral("addToCart"));
        event = TSUsageFactoryV2::addToShoppingCartEventForItem(item);
        if (event)
            event->setEventDataValue(platform::Value(TSUsageV2Values::kNavFromDetail), TSUsageV2::NavFrom);
    } else {
        if (sectionEvent)
            sectionEvent->incrementValueForKey(QStringLiteral("viewCart"));
        const auto feed = host_.selectedFeed();
        event = TSUsageFactoryV2::shoppingCartViewedEventForSection(feed ? feed->section() : nullptr);
    }
    if (event)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
    host_.presentWebViewControllerWithURL(url, TSLocalizedStringForKey(QStringLiteral("CONTINUE_BROWSING")));
}

void TSPadRootItemActions::followAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    const QString serviceName = item->serviceName();
    // Both conditions must hold, so an item whose service the host cannot find takes the sign-in
    // path too.
    if (host_.serviceWithId(serviceName) && host_.isLoggedIntoServiceNamed(serviceName)) {
        confirmFollowAuthorOfItem(item);
    } else {
        host_.showLoginAlertForSocialAction(TSSocialRequestTypeFollow, serviceName, item);
        // After the sign-in the follow goes out without a second question.
        host_.trySetPendingSocialAction([weak = weakFrom(this), item] {
            if (const auto strong = weak.lock())
                strong->followAuthorOfItemConfirmed(item);
        });
    }
    // Runs after both branches: the root popover goes whether the confirmation or the sign-in
    // prompt was asked for.
    if (host_.isPopoverVisible())
        host_.dismissPopoverAnimated(true);
}

void TSPadRootItemActions::confirmFollowAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // A null item gives a null service, so the one check below covers both.
    const auto service = item ? host_.serviceWithId(item->serviceName()) : nullptr;
    if (!service)
        return;
    QString authorName = item->authorUsername();
    if (authorName.isEmpty())
        authorName = item->authorDisplayName();
    QString ownName = host_.screenNameOnService(service->identifier());
    const QString nameFormat = service->profilePopOverUserNameFormat();
    // The same format is applied to both names, so they match in the message. With a format of
    // "@%@", for instance, "ann" becomes "@ann"; an empty format leaves the names as they are.
    if (!nameFormat.isEmpty()) {
        authorName = platform::format(nameFormat, authorName);
        ownName = platform::format(nameFormat, ownName);
    }
    const QString message
        = platform::format(TSLocalizedStringForKey(QStringLiteral("FOLLOW_ALERT_MSG_FORMAT")), authorName,
            ownName, service->displayName());
    host_.showAlert(service->followAlertTitle(), message,
        TSLocalizedStringForKey(QStringLiteral("CANCEL_BUTTON")),
        { TSLocalizedStringForKey(QStringLiteral("FOLLOW_BUTTON")) },
        [weak = weakFrom(this), item](const QString&, bool cancelled) {
            // The button title is ignored: follow is the one button besides cancel, so "not
            // cancelled" is enough to mean yes.
            const auto strong = weak.lock();
            if (strong && !cancelled)
                strong->followAuthorOfItemConfirmed(item);
        });
}

void TSPadRootItemActions::followAuthorOfItemConfirmed(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // The selected feed is read now, not when the question was asked, so a change of feed in
    // between counts.
    if (item)
        host_.followAuthorOfItem(item, host_.selectedFeed());
}

void TSPadRootItemActions::showFindFriendsViewController()
{
    host_.presentFindFriendsViewController();
}

void TSPadRootItemActions::findFriendsViewControllerDidFinish()
{
    host_.dismissModalViewControllerAnimated({});
}

void TSPadRootItemActions::findFriendsViewControllerDidSelectSection(
    const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    // The flip waits in the completion so that it starts after the dismissal. A null section still
    // closes the screen and then opens nothing.
    host_.dismissModalViewControllerAnimated([weak = weakFrom(this), section] {
        const auto strong = weak.lock();
        if (strong && section)
            strong->host_.selectAndFlipToSection(section, true);
    });
}

void TSPadRootItemActions::removeItemFromCurrentCollection(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    const auto feed = host_.selectedFeed();
    const auto section = feed ? feed->section() : nullptr;
    // Without a selected feed or section the message is formatted with an empty name.
    const QString text
        = platform::format(TSLocalizedStringForKey(QStringLiteral("MAGAZINE_REMOVE_SUCCESS_FORMAT")),
            section ? section->displayName() : QString());
    host_.removeItemFromFeed(item, feed, text);
    if (item)
        removedItems_.push_back(item);
}

void TSPadRootItemActions::didRemoveItemFromFeed()
{
    TS_ASSERT_MAIN_THREAD();
    const auto feed = host_.selectedFeed();
    // The order matters: the snapshot is updated last, after the new items are set and the open
    // item is told to close, so that it reflects both.
    host_.setItems(feed ? feed->items() : std::vector<std::shared_ptr<TSItem>>());
    host_.deselectSelectedGridViewItemAnimated(true);
    host_.updateSnapshotForSelectedPage();
}

void TSPadRootItemActions::didMuteAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    const auto open = host_.selectedGridViewSelectedItem();
    // Nothing changes unless the open item equals the given one; the test is on the item itself,
    // not on its author.
    if (!item || !open || !open->isEqual(*item))
        return;
    host_.deselectSelectedGridViewItemAnimated(true);
    host_.dismissSelectedGridViewPopoverAnimated(true);
    host_.updateSnapshotForSelectedPage();
}

void TSPadRootItemActions::promoteItemToCover(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item || !section)
        return;
    const auto feed = host_.selectedFeed();
    if (const auto cover = feed ? feed->sectionCover() : nullptr)
        cover->setMainItem(item);
    host_.promoteItemToCoverOfMagazineWithIdentifier(item, section->identifier());
    // The server request above goes out whichever section is selected. The page work below is only
    // for a promotion within the selected section, since no other section's first page is in view.
    const auto selected = feed ? feed->section() : nullptr;
    if (!selected || !selected->isEqual(*section))
        return;
    // The old snapshot and cached pages, adjacent ones included, are dealt with before the flip,
    // which could otherwise show the former cover.
    host_.clearSnapshotForFirstContentPage();
    host_.updateCachedPagesPreservingAdjacentPages(false);
    tryFlipToSectionCover();
}

void TSPadRootItemActions::tryFlipToSectionCover()
{
    TS_ASSERT_MAIN_THREAD();
    // Set before any dismissal starts, so that one which reports back at once already finds it.
    // With a root popover over an open item, and no page popover, the first call closes the
    // popover, the second deselects the item and the third flips; the flag stays true until that
    // third call.
    shouldTryFlipToSectionCover_ = true;
    if (host_.isPopoverVisible()) {
        host_.dismissPopoverAnimated(true);
        return;
    }
    if (host_.isSelectedGridViewPopoverVisible()) {
        host_.dismissSelectedGridViewPopoverAnimated(true);
        return;
    }
    if (host_.selectedGridViewSelectedItem()) {
        host_.deselectSelectedGridViewItemAnimated(true);
        return;
    }
    // Cleared before the flip, so that later dismissals do not start another one.
    shouldTryFlipToSectionCover_ = false;
    host_.showFirstContentPageAnimated(true);
}
