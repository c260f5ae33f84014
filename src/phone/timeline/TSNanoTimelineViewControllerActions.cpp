// TSNanoTimelineViewController: the pages' requests, the header's buttons and the usage events.
#include "TSNanoTimelineViewController.h"

#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineAlbumView.h"
#include "TSNanoTimelineFranchiseView.h"
#include "TSNanoTimelineGridView.h"
#include "TSNanoTimelineInterstitialPageView.h"
#include "TSNanoTimelineItemView.h"
#include "TSNanoTimelineSectionCoverView.h"
#include "TSNanoTimelineStatusUpdateView.h"
#include "TSNanoTimelineViewControllerDelegate.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "layout/text/LinkSchemes.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionLink.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSUser.h"

#include <algorithm>

namespace {

// Used while testing the build, in place of a section's own cart.
const QString kNanoDebugShoppingCartURL = QStringLiteral("https://tessary.com/cart");

} // namespace

// Binds each action name to a handler on this controller. Pages, item views and header buttons
// send these names without knowing the timeline, and the handlers either act here or hand the
// request to the delegate. The delegate is held weakly, so handlers that need it take it afresh at
// call time and leave that step out when it is gone.
void TSNanoTimelineViewController::registerActions()
{
    registerDrawerActions();
    // The commentary opens over the timeline: a picture zoomed over the page goes back into it first.
    handle(kTSCommentaryButtonTapped, [this](platform::Control* sender) {
        if (const auto grid = selectedGridView())
            if (auto* zoomed = grid->zoomedView())
                zoomed->setZoomed(false, true);
        // The search starts at the next responder, not at this controller. Starting at this
        // controller would find this same handler again, and the tap would not get past it.
        ts_onResponderChain(nextResponder(), kTSCommentaryButtonTapped, sender);
    });
    // The header's buttons are the timeline's to answer: the close button goes back (a long press
    // opens the history of screens), the add button follows the section.
    handle(kTSNanoCloseButtonTapped, [this](platform::Control*) {
        if (auto stack = nanoNavigationController())
            stack->popViewControllerAnimated(true);
    });
    handle(kTSNanoCloseButtonLongPressed, [this](platform::Control*) {
        if (auto stack = nanoNavigationController())
            stack->popViewControllerWithHistoryAnimated(true);
    });
    handle(kTSNanoAddSectionButtonTapped, [this](platform::Control*) { addSectionButtonTapped(); });
    handle(kTSNanoSidebarButtonTapped, [this](platform::Control* sender) {
        if (auto d = delegate())
            d->timelineViewControllerDidTapSidebarButton(*this, sender);
    });
    handle(kTSNanoSearchButtonTapped, [this](platform::Control* sender) {
        logEventLocally(QStringLiteral("nanoSearchButtonTapped"));
        if (auto d = delegate())
            d->timelineViewControllerDidTapSearchButton(*this, sender);
    });
    handle(kTSNanoShoppingCartButtonTapped, [this](platform::Control*) { shoppingCartButtonTapped(); });
    handle(kTSNanoGridViewDidTapShowFlipHint, [this](platform::View*) { gridViewDidTapShowFlipHint(); });
    handle(kTSNanoGridViewDidTapShowNextPage, [this](platform::View*) { gridViewDidTapShowNextPage(); });
    // One handler serves both social card actions. The flip is counted before the item and the
    // delegate are checked, so a request without an item still adds to totalFlipCount but opens
    // nothing.
    const auto showSocialCard = [this](std::shared_ptr<TSItem> item) {
        if (sectionViewEventV1_)
            sectionViewEventV1_->incrementValueForKey(QStringLiteral("totalFlipCount"));
        if (auto d = delegate(); d && item)
            d->timelineViewControllerShowSocialCardForItem(*this, item);
    };
    handle(kTSNanoShowSocialCardForItem, showSocialCard);
    handle(kTSNanoTryShowSocialCardForItem, showSocialCard);
    // Media played in place counts as a tap on the item (a video also as a flip).
    const auto countMediaTap = [this](bool flip) {
        // The tap count in the V2 event is raised by reading the stored value and writing it back
        // one higher, so 2 becomes 3. The V1 event has its own increment call. Either event can be
        // absent without stopping the other from being counted.
        if (sectionViewEventV2_) {
            const auto taps = sectionViewEventV2_->eventDataValueForKey(TSUsageV2::TapCount).toInt32();
            sectionViewEventV2_->setEventDataValue(platform::Value(taps + 1), TSUsageV2::TapCount);
        }
        if (!sectionViewEventV1_)
            return;
        if (flip)
            sectionViewEventV1_->incrementValueForKey(QStringLiteral("totalFlipCount"));
        sectionViewEventV1_->incrementValueForKey(QStringLiteral("itemTappedCount"));
    };
    // A video play adds to both totalFlipCount and itemTappedCount, while the audio button below
    // passes false and adds to itemTappedCount alone.
    handle(kTSNanoVideoDidPlay, [countMediaTap](TSNanoTimelineItemView*) { countMediaTap(true); });
    handle(
        kTSNanoAudioViewDidTapPlayButton, [countMediaTap](TSNanoTimelineItemView*) { countMediaTap(false); });
    handle(kAttributedLabelTappedURL,
        [this](TSLabel*, platform::URL url, platform::Rect, QString) { openLinkURL(url); });
    // An item zoomed over the screen hides the banner of new items; the updates held back meanwhile
    // run once it is back in its page.
    handle(kTSNanoWillEnterFullScreen, [this](TSNanoTimelineItemView*) {
        // The banner exists only some of the time, so it is tested first. The exit handler below
        // shows it again, and the two must stay paired or the banner would remain hidden after the
        // item is back.
        if (statusBarOverlay_)
            statusBarOverlay_->setHidden(true);
        if (auto d = delegate())
            d->timelineViewControllerWillEnterFullScreen(*this);
    });
    handle(kTSNanoDidEnterFullScreen, [](TSNanoTimelineItemView*) {});
    handle(kTSNanoWillExitFullScreen, [this](TSNanoTimelineItemView*) {
        if (statusBarOverlay_)
            statusBarOverlay_->setHidden(false);
        if (auto d = delegate())
            d->timelineViewControllerWillExitFullScreen(*this);
    });
    handle(kTSNanoDidExitFullScreen, [this](TSNanoTimelineItemView*) { handleDidExitFullscreen(); });
    handle(kTSNanoShowDetailsForView, [this](platform::View* view) {
        // The view may be a cover page of either kind. A section cover has the last word: its
        // selected item replaces whatever the first cast found, and when it has none selected the
        // request ends at the null test.
        auto* cover = dynamic_cast<TSNanoTimelineInterstitialPageView*>(view);
        std::shared_ptr<TSItem> item = cover ? std::shared_ptr<TSItem>(cover->coverItem()) : nullptr;
        // A story chosen on a section's cover page opens like any other.
        if (auto* sectionCover = dynamic_cast<TSNanoTimelineSectionCoverView*>(view))
            item = sectionCover->selectedCoverItem();
        if (!item)
            return;
        logEventLocally(QStringLiteral("nanoTappedItem"));
        if (auto d = delegate())
            d->timelineViewControllerDidSelectItem(*this, item);
    });
}

void TSNanoTimelineViewController::handleDidExitFullscreen()
{
    // Holds the controller for the whole method, since both the update and the delegate call can
    // run code that drops the last outside reference to it.
    auto self = sharedFrom(this);
    // The held-back update runs before the delegate hears of the exit, so the delegate is told
    // only after the attempt to bring the pages up to date.
    if (itemsNeedDeferredUpdate_)
        tryUpdateItemsFromSource();
    if (auto d = delegate())
        d->timelineViewControllerDidExitFullScreen(*this);
}

// --- The pages' requests ---

bool TSNanoTimelineViewController::gridViewShouldShowCloseButton(TSNanoTimelineGridView&)
{
    // Without a delegate the answer is no, so a timeline nobody presents shows no close button.
    auto d = delegate();
    return d && d->timelineViewControllerShouldShowCloseButton(*this);
}

void TSNanoTimelineViewController::gridViewDidTapSection(
    TSNanoTimelineGridView&, const std::shared_ptr<TSSection>& section, TSNanoTimelineItemView* fromView)
{
    if (auto d = delegate())
        d->timelineViewControllerDidTapToShowSection(*this, section, fromView);
}

// Hands out the live event itself, not a copy: what a page adds to it lands in the visit being
// logged. It is null before a visit begins, after it ends and for synthetic feeds, so callers must
// test it.
std::shared_ptr<TSUsageSectionViewEventV1> TSNanoTimelineViewController::gridViewSectionViewEventV1(
    TSNanoTimelineGridView&)
{
    return sectionViewEventV1_;
}

// Sorts a tap by the kind of view, and the order of the tests matters. A view that can zoom is
// dealt with first and never opens, then a section cover, which only plays the hint. What is left
// is counted, marked read and passed to the delegate as an album, a status or a plain item.
void TSNanoTimelineViewController::gridViewDidTapItemView(
    TSNanoTimelineGridView&, TSNanoTimelineItemView& itemView)
{
    auto item = itemView.item();
    if (!item)
        return;
    // A picture goes full screen and back in place instead of opening. Going full screen counts as
    // a tap on the item and reads it; coming back is no tap of its own.
    if (itemView.canZoom()) {
        // Read before the zoom is changed, because afterwards isZoomed could no longer tell which
        // way this tap went.
        const bool zoomingIn = !itemView.isZoomed();
        itemView.setZoomed(zoomingIn, true);
        logEventLocally(QStringLiteral("nanoTappedItem"));
        if (!zoomingIn)
            return;
        // Zooming in adds one to each of these counters and zooming out returns above, so opening
        // a picture and closing it again counts as one tap, not two.
        if (sectionViewEventV1_) {
            sectionViewEventV1_->incrementValueForKey(QStringLiteral("totalFlipCount"));
            sectionViewEventV1_->incrementValueForKey(QStringLiteral("itemTappedCount"));
        }
        tryBumpSectionViewEventV2TapCountForItem(item);
        ts_onResponderChain(this, kTSMarkItemReadIfNeeded, item);
        return;
    }
    // A section's cover is turned, not opened: a tap on it plays the flip hint.
    if (dynamic_cast<TSNanoTimelineSectionCoverView*>(&itemView)) {
        // The return comes before the counting below, so tapping a cover changes no tap count and
        // marks nothing read.
        gridViewDidTapShowFlipHint();
        return;
    }
    // A status is counted as a flip here because its social card is requested from the delegate
    // directly at the end of this method. That path bypasses the social card handler in
    // registerActions, which does its own counting. One tap on a status therefore adds one to
    // totalFlipCount and one to itemTappedCount.
    const bool status = dynamic_cast<TSNanoTimelineStatusUpdateView*>(&itemView) != nullptr;
    if (status && sectionViewEventV1_)
        sectionViewEventV1_->incrementValueForKey(QStringLiteral("totalFlipCount"));
    logEventLocally(QStringLiteral("nanoTappedItem"));
    if (sectionViewEventV1_)
        sectionViewEventV1_->incrementValueForKey(QStringLiteral("itemTappedCount"));
    tryBumpSectionViewEventV2TapCountForItem(item);
    ts_onResponderChain(this, kTSMarkItemReadIfNeeded, item);
    // The delegate is looked up only now, so the tap is counted and the item marked read even when
    // there is nobody to open it.
    auto d = delegate();
    if (!d)
        return;
    // An album opens as a section: its own, or one of its pictures.
    if (dynamic_cast<TSNanoTimelineAlbumView*>(&itemView)) {
        d->timelineViewControllerDidTapToShowSectionForItem(*this, item);
        return;
    }
    // A status opens as its social card: its comments and who shared it.
    if (status && itemView.authorItem())
        d->timelineViewControllerShowSocialCardForItem(*this, itemView.authorItem());
    else
        d->timelineViewControllerDidSelectItem(*this, item);
}

// Franchise groups are flattened first, so a story inside a group is found just like one standing
// alone in the feed. Items are matched by object, not by identifier: an equal item from another
// load is not counted. With a count of 4, a tap on a matching story stores 5.
void TSNanoTimelineViewController::tryBumpSectionViewEventV2TapCountForItem(
    const std::shared_ptr<TSItem>& item)
{
    // Only the feed's own stories count: an ad or a pagebox entry is no tap on the section.
    const TSItemList flattened = TSFeed::itemsWithFranchiseGroupsFlattenedForItems(sourceItems_);
    if (!sectionViewEventV2_ || !item
        || std::find(flattened.begin(), flattened.end(), item) == flattened.end())
        return;
    const auto taps = sectionViewEventV2_->eventDataValueForKey(TSUsageV2::TapCount).toInt32();
    sectionViewEventV2_->setEventDataValue(platform::Value(taps + 1), TSUsageV2::TapCount);
}

void TSNanoTimelineViewController::gridViewDidTapProgressViewShowAllItems(TSNanoTimelineGridView&)
{
    // The unread-only feed shows everything once the phone root switches its filter.
    if (selectedFeed_)
        if (auto d = delegate())
            d->timelineViewControllerDidTapShowAllItemsForSection(*this, selectedFeed_->section());
}

void TSNanoTimelineViewController::gridViewDidTapProgressViewReloadButton(TSNanoTimelineGridView&)
{
    // Passing true marks the reload as asked for by the person, as opposed to the automatic reload
    // after returning to the app.
    tryReloadCurrentFeedUserInitiated(true);
}

void TSNanoTimelineViewController::gridViewDidTapProgressViewShowNewItemsButton(TSNanoTimelineGridView&)
{
    logGenericUsageEvent(QStringLiteral("inFeedReloadEndCardTapped"));
    showNewItemsInFeed();
}

// Looks for the very same object in removedItems_, not for an equal identifier. A null item is
// reported as not removed.
bool TSNanoTimelineViewController::gridViewIsItemRemovedFromFeed(
    TSNanoTimelineGridView&, const std::shared_ptr<TSItem>& item)
{
    return item && std::find(removedItems_.begin(), removedItems_.end(), item) != removedItems_.end();
}

void TSNanoTimelineViewController::gridViewDidTapShowPageWithItem(
    TSNanoTimelineGridView&, const std::shared_ptr<TSItem>& item)
{
    // An item that is on none of the pages gives kTSFlipIndexNotFound, which must not reach the
    // flip engine as an index; the tap then does nothing.
    const std::int32_t index = pageIndexForFlattenedItem(item);
    if (index != kTSFlipIndexNotFound && flipViewController_)
        flipViewController_->multiFlipToIndex(index);
}

void TSNanoTimelineViewController::gridViewDidTapFindFriends(TSNanoTimelineGridView&)
{
    // Keeps the timeline alive until the delegate returns, even if the delegate lets go of it
    // while showing the next screen.
    auto self = sharedFrom(this);
    if (auto d = delegate())
        d->timelineViewControllerDidTapFindFriends(*this);
}

void TSNanoTimelineViewController::gridViewDidTapProfileSection(
    TSNanoTimelineGridView&, const std::shared_ptr<TSSectionLink>& link, TSNanoTimelineItemView* fromView)
{
    // The tap is counted before the link is checked, so a profile tap without a link still counts
    // but opens nothing.
    if (sectionViewEventV1_)
        sectionViewEventV1_->incrementValueForKey(QStringLiteral("itemTappedCount"));
    // A profile opens as the section it is.
    if (auto d = delegate(); d && link)
        d->timelineViewControllerDidTapToShowProfileSection(*this, link, fromView);
}

void TSNanoTimelineViewController::gridViewDidTapPageboxMoreButton(
    TSNanoTimelineGridView&, TSNanoTimelineItemView*)
{
    // Logged under the title button's identifier, since both lead to the same list of sub-sections
    // through fssButtonTapped.
    logEventLocally(QStringLiteral("sectionTitleButtonTapped"));
    fssButtonTapped();
}

void TSNanoTimelineViewController::fssButtonTapped()
{
    if (auto d = delegate())
        d->timelineViewControllerDidTapFSSButton(*this);
    // Each group of sub-sections the drawer lists counts as seen.
    const auto list = selectedFeed_ ? selectedFeed_->sidebarFSSSectionGroupList() : nullptr;
    // The whole list goes along with each group's identifier, so the event can tell which list the
    // group belongs to. Null groups are skipped, and a feed without such a list counts nothing.
    if (sectionViewEventV1_ && list)
        for (const auto& group : list->groups())
            if (group)
                sectionViewEventV1_->incrementViewCountForSidebarSectionGroupList(list, group->identifier());
}

void TSNanoTimelineViewController::addSectionButtonTapped()
{
    // Following needs a signed-in user object, a feed and its section. If one is missing the
    // method leaves before the log call, so the local log records only taps that led to a follow
    // request.
    auto user = TSUser::currentUser();
    if (!user || !selectedFeed_ || !selectedFeed_->section())
        return;
    user->followSectionOnServerOrAddToTOC(selectedFeed_->section());
    logEventLocally(QStringLiteral("sectionAddButtonTapped"));
}

void TSNanoTimelineViewController::gridViewDidTapTopicSection(
    TSNanoTimelineGridView&, const std::shared_ptr<TSSectionLink>& link)
{
    // A topic opens as the section it names.
    if (auto d = delegate(); d && link)
        d->timelineViewControllerDidTapToShowTopicSection(*this, link);
}

// Gives each item the first of its topics that no other item has claimed. If A lists X and Y and
// is asked first, it gets X; B, listing X and Z, then gets Z. The result depends on the order of
// asking, so the choice is stored to keep an item's topic the same when its page is drawn again.
std::shared_ptr<TSSectionLink> TSNanoTimelineViewController::gridViewTopicSectionLinkForItem(
    TSNanoTimelineGridView&, const std::shared_ptr<TSItem>& item)
{
    // The remote identifier is the key of the map. Items without one would all share a single
    // entry and show each other's topic, so they get none.
    if (!item || item->remoteID().isEmpty())
        return nullptr;
    // The lookup is by identifier, so a reloaded item keeps its topic even when it is a new
    // object. It must come before the search below, where the item's own earlier claim would count
    // as taken and push it on to another topic.
    if (const auto known = topicSectionLinksByItemID_.find(item->remoteID());
        known != topicSectionLinksByItemID_.end())
        return known->second;
    for (const auto& link : item->topicSectionLinks()) {
        // Compares with isEqual because the same topic can arrive as a separate link object on
        // each item; comparing pointers would let two items show it.
        const bool taken = std::any_of(topicSectionLinksByItemID_.begin(), topicSectionLinksByItemID_.end(),
            [&](const auto& entry) { return entry.second && link && entry.second->isEqual(*link); });
        if (link && !taken) {
            topicSectionLinksByItemID_[item->remoteID()] = link;
            return link;
        }
    }
    // Having no free topic is not stored, so the item searches again the next time it is asked.
    return nullptr;
}

void TSNanoTimelineViewController::gridViewDidTapShowFlipHint()
{
    // The held object doubles as the sign that a hint is under way. Further taps are dropped until
    // it is released, so hints do not pile up.
    if (flipHintIgnoring_)
        return;
    // The limit is the hint's delay of 1.0 plus a slack, so touches are still ignored when the
    // timer below fires, and the block has an end of its own.
    flipHintIgnoring_ = TSBoundedInteractionIgnoring::begin(1.0 + TSBoundedInteractionIgnoring::kSlack);
    // The timer keeps only a weak reference, so a timeline closed in the meantime is not kept
    // alive by it and the callback does nothing.
    platform::DispatchQueue::main()->after(1.0, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->showAnimatedFlipHint();
    });
    auto environment = TSUsageEnvironment::current();
    // With VoiceOver running the next page is turned to at once, since an animation that only
    // hints at turning tells a listener nothing.
    if (environment && environment->isVoiceOverRunning()) {
        if (flipViewController_)
            flipViewController_->flipToNextView();
    } else {
        showAnimatedFlipHint();
    }
}

void TSNanoTimelineViewController::gridViewDidTapShowNextPage()
{
    if (flipViewController_)
        flipViewController_->flipToNextView();
}

void TSNanoTimelineViewController::openLinkURL(const platform::URL& url)
{
    // Texts come from the service and from other people: only links that may be followed open.
    if (!url.isValid() || !ts_isAllowedLinkURL(url.absoluteString())) {
        // Only the scheme is written to the log, not the address, which may carry personal details
        // from someone's text.
        TS_LOG_WARNING(
            QStringLiteral("Ignoring a link the timeline does not open (scheme %1)").arg(url.scheme()));
        return;
    }
    if (auto d = delegate())
        d->timelineViewControllerOpenURL(*this, url);
}

platform::URL TSNanoTimelineViewController::shoppingCartURL() const
{
    auto section = selectedFeed_ ? selectedFeed_->section() : nullptr;
    QString address = section ? section->cartURLString() : QString();
    // The test address needs both the internal testing preference and the debug switch. It
    // replaces the section's address before the scheme check, so it passes through the same
    // filter.
    auto prefs = TSPreferences::sharedInstance();
    if (prefs->isInternalTesting()
        && platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShoppingCartURL")))
        address = kNanoDebugShoppingCartURL;
    const platform::URL url = safeURLWithString(address);
    // The address comes from the server: only a web page may open from it.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return platform::URL();
    return url;
}

void TSNanoTimelineViewController::shoppingCartButtonTapped()
{
    // The address is checked before anything is counted, so a tap that cannot open a cart leaves
    // no trace in the usage events.
    const platform::URL url = shoppingCartURL();
    if (!url.isValid()) {
        TS_LOG_ERROR(QStringLiteral("Missing shopping cart URL!"));
        return;
    }
    if (sectionViewEventV1_)
        sectionViewEventV1_->incrementValueForKey(QStringLiteral("viewCart"));
    if (selectedFeed_)
        if (auto event = TSUsageFactoryV2::shoppingCartViewedEventForSection(selectedFeed_->section()))
            TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
    if (auto d = delegate())
        d->timelineViewControllerDisplayShoppingCartWithURL(*this, url);
}

// --- Usage ---

void TSNanoTimelineViewController::logGenericUsageEvent(const QString& identifier)
{
    // The factory may return no event, and then nothing is added to the logger.
    if (auto event = TSUsageFactoryV1::genericEventWithIdentifier(identifier))
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
}

void TSNanoTimelineViewController::logEventLocally(const QString& identifier)
{
    TSUsageLogger::sharedLogger()->logEventWithIdentifierLocally(identifier);
}

// Starts a visit to the section. The enter event goes to the logger at once, while the two view
// events stay in members, collect counts as the person reads, and are sent by
// tryFinishLoggingViewEvents. Synthetic feeds are not logged. Calling this again during a visit is
// harmless, because one open event is enough to stop it.
void TSNanoTimelineViewController::tryBeginLoggingSectionViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    auto feed = selectedFeed_;
    if (!feed || feed->isSynthetic())
        return;
    // The enter event marks the start of a visit: a screen that covered the timeline and went away
    // resumes the same visit.
    if (sectionViewEventV1_ || sectionViewEventV2_)
        return;
    auto section = feed->section();
    TS_LOG_VERBOSE(platform::format("%@ Started viewing section with id %@", QStringLiteral("[usage]"),
        section ? section->identifier() : feed->identifier()));
    const QString navFrom = usageFromContextDict_.value(QStringLiteral("source")).toString();
    sectionViewEventV2_ = TSUsageFactoryV2::sectionViewedEventForFeed(feed);
    auto enter = TSUsageFactoryV2::sectionEnterEventForFeed(feed);
    // The source is put on both V2 events before the enter event is handed to the logger below.
    // When the context names no source, the key is left out rather than stored empty.
    if (!navFrom.isEmpty()) {
        if (sectionViewEventV2_)
            sectionViewEventV2_->setEventDataValue(platform::Value(navFrom), TSUsageV2::NavFrom);
        if (enter)
            enter->setEventDataValue(platform::Value(navFrom), TSUsageV2::NavFrom);
    }
    auto logger = TSUsageLogger::sharedLogger();
    if (enter)
        logger->tryAddUsageEvent(enter);
    sectionViewEventV1_ = TSUsageFactoryV1::sectionViewEventWithFeed(feed, usageFromContextDict_);
    if (sectionViewEventV1_) {
        sectionViewEventV1_->beginLoggingSidebarSectionGroupUsageDataForSidebarSectionGroupList(
            feed->sidebarSectionGroupList());
        // The page the section opens on counts as the first flip and as a depth of one, although
        // nothing was turned. countFlipAtRest builds on these starting values.
        sectionViewEventV1_->incrementValueForKey(QStringLiteral("totalFlipCount"));
        sectionViewEventV1_->incrementValueForKey(QStringLiteral("maxSectionDepth"));
        sectionViewEventV1_->setInteractionDataValue(platform::Value(true), QStringLiteral("deprecated"));
    }
    logger->logAndSendEnterEventWithIdentifier(QStringLiteral("section"), nullptr, feed, true);
}

// Opens an event only when the page shown is a franchise page and no franchise event is open. It
// does not close an earlier one, so code that moves between pages should go through
// tryUpdateFranchiseViewEvent.
void TSNanoTimelineViewController::tryBeginLoggingFranchiseViewEvent()
{
    auto shown = std::dynamic_pointer_cast<TSNanoTimelineFranchiseView>(selectedGridView());
    auto franchise = shown ? shown->franchise() : nullptr;
    if (franchiseViewEvent_ || !franchise || !selectedFeed_)
        return;
    franchiseViewEvent_ = TSUsageFactoryV1::franchiseDisplayedEventForFranchise(franchise, selectedFeed_);
    if (!franchiseViewEvent_)
        return;
    if (!franchise->partnerID().isEmpty())
        franchiseViewEvent_->setInteractionDataValue(
            platform::Value(franchise->partnerID()), QStringLiteral("partnerID"));
    if (!franchise->sponsoredCampaign().isEmpty())
        franchiseViewEvent_->setInteractionDataValue(
            platform::Value(franchise->sponsoredCampaign()), QStringLiteral("sponsoredCampaign"));
    // The pages are counted at the moment the event opens; pages of the franchise that arrive
    // later do not change the number.
    franchiseViewEvent_->setInteractionDataValue(
        platform::Value(std::int64_t(existingPagesForFranchise(franchise).size())),
        QStringLiteral("numPages"));
    TS_LOG_VERBOSE(platform::format(
        "%@ Started viewing franchise with id %@", QStringLiteral("[usage]"), franchise->remoteID()));
    TSUsageLogger::sharedLogger()->logAndSendEnterEventWithIdentifier(QStringLiteral("franchise"));
}

// Brings the event in line with the page shown. Moving between two pages of franchise A keeps its
// event open. Moving from A to B finishes A and begins B, and moving from A to a plain page
// finishes A and begins nothing. Franchises are compared by remote identifier, so a reloaded
// object for the same franchise continues the same event.
void TSNanoTimelineViewController::tryUpdateFranchiseViewEvent()
{
    auto shown = std::dynamic_pointer_cast<TSNanoTimelineFranchiseView>(selectedGridView());
    auto franchise = shown ? shown->franchise() : nullptr;
    if (franchiseViewEvent_) {
        const QString open
            = franchiseViewEvent_->interactionDataValueForKey(QStringLiteral("franchiseID")).toString();
        if (!franchise || open != franchise->remoteID())
            tryFinishLoggingFranchiseViewEvent();
    }
    tryBeginLoggingFranchiseViewEvent();
}

void TSNanoTimelineViewController::tryFinishLoggingFranchiseViewEvent()
{
    // The member is emptied before the event is finished, so a second call finds nothing and the
    // same event cannot be sent twice. The two section events below are taken out in the same way.
    if (auto event = std::exchange(franchiseViewEvent_, nullptr)) {
        event->finish();
        // Asks only for a logger that already exists, so ending a visit does not create one;
        // without it the finished event is dropped.
        if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
            logger->tryAddUsageEvent(event);
    }
}

// Ends the visit and sends what was collected. It must run while selectedFeed_ is still the feed
// that was being read, because the section's properties and identifier are taken from it here.
// Afterwards both section events are null, which lets tryBeginLoggingSectionViewEvent start a new
// visit.
void TSNanoTimelineViewController::tryFinishLoggingViewEvents()
{
    tryFinishLoggingFranchiseViewEvent();
    auto feed = selectedFeed_;
    auto section = feed ? feed->section() : nullptr;
    auto logger = TSUsageLogger::sharedLoggerIfCreated();
    if (auto event = std::exchange(sectionViewEventV2_, nullptr)) {
        event->takePropertiesFromSection(section);
        event->finish();
        if (logger)
            logger->tryAddUsageEvent(event);
    }
    if (auto event = std::exchange(sectionViewEventV1_, nullptr)) {
        auto setIfNotEmpty = [&](const QString& value, const char* key) {
            if (!value.isEmpty())
                event->setInteractionDataValue(platform::Value(value), QString::fromLatin1(key));
        };
        if (section) {
            setIfNotEmpty(section->partnerIdentifier(), "partnerID");
            setIfNotEmpty(section->sponsoredCampaign(), "sponsoredCampaign");
        }
        // The query is cleared as it is read, so it is reported with this visit and not repeated
        // on the next one.
        setIfNotEmpty(std::exchange(searchQueryString_, QString()), "query");
        const platform::Value from = event->interactionDataValueForKey(QStringLiteral("from"));
        event->setSectionIdentifierForFeed(feed, from);
        event->finish();
        if (logger)
            logger->tryAddUsageEvent(event);
    }
    // Cleared even if no event was open, so the next visit logs its items anew and counts them
    // from zero.
    displayedItems_.clear();
}

// Logs each story once per visit, when its page is shown and no flip is running. Take a page with
// three items, one logged before and one an ad outside the feed: a single event is sent and the
// count rises by one. Turning back to the page later adds nothing.
void TSNanoTimelineViewController::tryLogItemDisplayedUsageEvents()
{
    if (!selectedFeed_ || !sectionViewEventV2_
        || (flipViewController_ && flipViewController_->isCurrentlyFlipping()))
        return;
    auto grid = selectedGridView();
    if (!grid)
        return;
    const TSItemList flattened = TSFeed::itemsWithFranchiseGroupsFlattenedForItems(sourceItems_);
    for (const auto& item : grid->items()) {
        if (std::find(displayedItems_.begin(), displayedItems_.end(), item) != displayedItems_.end()
            || std::find(flattened.begin(), flattened.end(), item) == flattened.end())
            continue;
        if (auto event = TSUsageFactoryV2::itemDisplayedEventForItem(item, selectedFeed_))
            TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
        // The list owns its items, so an object stays alive for the rest of the visit and a new
        // item cannot take its address and pass for one already logged. The item is added even
        // when the factory gave no event, so it still counts as displayed.
        displayedItems_.push_back(item);
    }
    // The total is written over the old value rather than added to it, so repeated calls for the
    // same page leave it correct.
    sectionViewEventV2_->setEventDataValue(
        platform::Value(std::int64_t(displayedItems_.size())), TSUsageV2::NumberItems);
    if (sectionViewEventV1_)
        sectionViewEventV1_->setInteractionDataValue(
            platform::Value(std::int64_t(displayedItems_.size())), QStringLiteral("itemDisplayedCount"));
}

// Counts a turned page in both flip counters and keeps the deepest page reached. The index starts
// at zero and the depth at one: with a depth of 3, resting at index 4 stores 5, and going back to
// index 1 leaves it at 5. totalFlipCount also grows from social cards, zoomed pictures and videos,
// so it can exceed flipCount.
void TSNanoTimelineViewController::countFlipAtRest(std::int32_t index)
{
    if (!sectionViewEventV1_)
        return;
    sectionViewEventV1_->incrementValueForKey(QStringLiteral("totalFlipCount"));
    sectionViewEventV1_->incrementValueForKey(QStringLiteral("flipCount"));
    const auto depth
        = sectionViewEventV1_->interactionDataValueForKey(QStringLiteral("maxSectionDepth")).toInt32();
    if (index + 1 > depth)
        sectionViewEventV1_->setInteractionDataValue(
            platform::Value(index + 1), QStringLiteral("maxSectionDepth"));
}

// Pauses the open events without finishing or sending them, so the same visit can go on later. An
// event added to this class needs a line both here and in tryUnpauseUsageEvents.
void TSNanoTimelineViewController::pauseUsageEvents()
{
    if (franchiseViewEvent_)
        franchiseViewEvent_->tryPause();
    if (sectionViewEventV2_)
        sectionViewEventV2_->tryPause();
    if (sectionViewEventV1_)
        sectionViewEventV1_->tryPause();
}

// Resumes the same three events that pauseUsageEvents stops. It opens none: if a visit ended
// meanwhile its members are null and are skipped.
void TSNanoTimelineViewController::tryUnpauseUsageEvents()
{
    if (franchiseViewEvent_)
        franchiseViewEvent_->tryUnpause();
    if (sectionViewEventV2_)
        sectionViewEventV2_->tryUnpause();
    if (sectionViewEventV1_)
        sectionViewEventV1_->tryUnpause();
}
