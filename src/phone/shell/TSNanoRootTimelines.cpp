// TSNanoRootViewController: the sections a timeline opens (its tiles, pageboxes, profiles, topics,
// albums and the show-all button), what the root records of how the person got there, and the
// timeline's header buttons and full-screen items.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"

#include "ads/TSAdManager.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionLink.h"
#include "net/TSItemSource.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "phone/timeline/TSNanoTimelinePageboxView.h"
#include "phone/timeline/TSNanoTimelineSectionItemGroupView.h"
#include "phone/timeline/TSNanoTimelineSectionItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "toc/TSFranchiseMoreButton.h"
#include "toc/TSPageboxView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"

namespace {

// A key with no value adds nothing to a context.
void setTapContextValue(platform::Value::Dictionary& context, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        context.set(key, value);
}

void setTapContextGroup(platform::Value::Dictionary& context, const std::shared_ptr<TSSection>& section)
{
    if (const auto group = section ? section->parentGroup() : nullptr) {
        setTapContextValue(context, QStringLiteral("sectionGroupIdentifier"), group->identifier());
        setTapContextValue(context, QStringLiteral("strategy"), group->strategy());
    }
}

} // namespace

platform::Value TSNanoRootViewController::timelineContext(const QString& source) const
{
    return TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        source, selectedSection(), selectedItem());
}

void TSNanoRootViewController::timelineViewControllerDidTapToShowSection(
    TSNanoTimelineViewController&, const SectionPtr& section, platform::View* fromView)
{
    if (!section)
        return;
    platform::Value context;
    auto* pagebox = dynamic_cast<TSNanoTimelinePageboxView*>(fromView);
    if (pagebox || dynamic_cast<TSNanoTimelineSectionItemGroupView*>(fromView)) {
        platform::Value::Dictionary pageboxContext(timelineContext(QStringLiteral("pagebox")));
        setTapContextGroup(pageboxContext, section);
        QString style = QStringLiteral("grid");
        if (pagebox) {
            const auto* box = pagebox->pageboxView();
            const auto boxStyle = box ? box->style() : -1;
            style = boxStyle == TSPageboxView::List ? QStringLiteral("list")
                : boxStyle == TSPageboxView::Grid   ? QStringLiteral("grid")
                                                    : QString();
        }
        setTapContextValue(pageboxContext, QStringLiteral("presentationStyle"), style);
        context = std::move(pageboxContext).build();
    } else if (nearestAncestorViewOfClass<TSNanoTimelineSectionItemView>(fromView)) {
        context = timelineContext(QStringLiteral("sectionItem"));
    } else if (auto* more = dynamic_cast<TSFranchiseMoreButton*>(fromView)) {
        platform::Value::Dictionary franchiseContext(timelineContext(QStringLiteral("franchiseMoreLink")));
        if (const auto& franchise = more->franchise())
            setTapContextValue(
                franchiseContext, QStringLiteral("originFranchiseIdentifier"), franchise->remoteID());
        usageFromContextDictionary_ = std::move(franchiseContext).build();
    }
    // A promoted section says it was followed.
    if (const auto click = section->sectionInfo().value(QStringLiteral("clickValue")).toString();
        !click.isEmpty())
        if (const auto ads = TSAdManager::defaultManager())
            ads->logPromotedContentClickWithValueString(click);
    showFeedForSection(section, true, context);
}

void TSNanoRootViewController::timelineViewControllerDidTapToShowProfileSection(
    TSNanoTimelineViewController&, const SectionPtr& section, platform::View*)
{
    if (!section)
        return;
    addPhoneUsageEvent(
        TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("magazinePageboxProfileButtonTapped")));
    platform::Value::Dictionary context(timelineContext(QStringLiteral("profileButton")));
    setTapContextGroup(context, section);
    context.set(QStringLiteral("linkType"), QStringLiteral("profileButton"));
    showFeedForSection(section, true, std::move(context).build());
}

void TSNanoRootViewController::timelineViewControllerDidTapToShowTopicSection(
    TSNanoTimelineViewController&, const SectionPtr& section)
{
    if (section)
        showFeedForSection(section, true, timelineContext(QStringLiteral("topic_tag")));
}

void TSNanoRootViewController::timelineViewControllerDidTapToShowSectionForItem(
    TSNanoTimelineViewController&, const ItemPtr& item)
{
    if (!item || !itemSource())
        return;
    const auto album = std::dynamic_pointer_cast<TSAlbum>(item);
    if (!album) {
        usageFromContextDictionary_
            = TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(QString(), selectedSection(), item);
        auto feed = itemSource()->feedForItem(item);
        feed->setSynthetic(true);
        showFeed(feed, true);
        return;
    }
    usageFromContextDictionary_ = TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("item-album"), selectedSection(), album);
    const auto primary = album->primarySourceItem();
    if (primary && primary->fullItemSectionLink()) {
        showSectionForItem(album);
        return;
    }
    // The album's own pictures, as a feed of their own that never reloads nor grows.
    showFeed(album->standaloneFeedOfItems(album->pictures()), true);
}

void TSNanoRootViewController::timelineViewControllerDidTapShowAllItemsForSection(
    TSNanoTimelineViewController&, const SectionPtr& section)
{
    if (!section || !itemSource())
        return;
    usageFromContextDictionary_ = timelineContext(QStringLiteral("showAllItemsGoogleReader"));
    replaceCurrentTimelineWithFeed(itemSource()->feedForSection(section, section->identifier()));
}

// --- The header's buttons -----------------------------------------------------------------------------

void TSNanoRootViewController::timelineViewControllerDidTapSidebarButton(
    TSNanoTimelineViewController&, platform::Control*)
{
    if (TSPreferences::sharedInstance()->interfaceType() == 2) {
        if (navigation_)
            navigation_->popViewControllerAnimated(true);
    } else if (isShowingTOCDrawer()) {
        hideContentGuideAnimated(true);
    } else {
        showContentGuide(std::shared_ptr<platform::Object>());
    }
}

void TSNanoRootViewController::timelineViewControllerDidTapSearchButton(
    TSNanoTimelineViewController&, platform::Control*)
{
    presentQuickSearchForSearchView(nullptr, true);
}

// --- Full screen --------------------------------------------------------------------------------------

void TSNanoRootViewController::timelineViewControllerWillEnterFullScreen(TSNanoTimelineViewController&)
{
    setStatusBarHidden(true, preferredStatusBarUpdateAnimation());
    if (const auto notifications = TSNotificationPresentationManager::sharedManager())
        notifications->dismiss();
}

void TSNanoRootViewController::timelineViewControllerWillExitFullScreen(TSNanoTimelineViewController&)
{
    setStatusBarHidden(false, preferredStatusBarUpdateAnimation());
}

void TSNanoRootViewController::timelineViewControllerDidExitFullScreen(TSNanoTimelineViewController&)
{
    if (const auto notifications = TSNotificationPresentationManager::sharedManager())
        notifications->tryShowPendingNotificationAfterShortDelay();
}
