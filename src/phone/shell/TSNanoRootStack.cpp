// TSNanoRootViewController: what the root does at each step of its stack (the kept timeline, the
// feed reported when going back, drawers of screens left behind, stale screens, the section-view
// timers of hidden timelines), which feeds the item source may drop, and the reloads, prefetches and
// finished loads of feeds.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"
#include "TSNanoTabBarController.h"

#include "accounts/TSAccountSetupViewController.h"
#include "ads/TSAdManager.h"
#include "foundation/TSPreferences.h"
#include "guide/TSNanoFirstLaunchViewController.h"
#include "media/TSAudioPlayer.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include <algorithm>

namespace {

using Timeline = TSNanoTimelineViewController;

std::shared_ptr<Timeline> asTimeline(const std::shared_ptr<TSNanoViewController>& controller)
{
    return std::dynamic_pointer_cast<Timeline>(controller);
}

bool sameSection(const std::shared_ptr<TSSection>& a, const std::shared_ptr<TSSection>& b)
{
    return a && b && (a == b || a->isEqual(*b));
}

} // namespace

// --- The stack's callbacks ---------------------------------------------------------------------------

void TSNanoRootViewController::willShowViewController(
    TSNanoNavigationController&, const Controller& controller, bool)
{
    hideUserFeedbackView();
    if (controller && controller == contents_) {
        if (auto user = TSUser::currentUser())
            contents_->setSections(user->tocSectionsWithCoverStories());
    }
}

void TSNanoRootViewController::warnOfAnimatedSlideUnderDrawer(
    const Controller& controller, bool animated, bool push)
{
    if (animated && controller && controller->transitionStyle() == 0
        && (isShowingTOCDrawer() || isShowingSearchDrawer()))
        TS_ASSERTION_FAILURE(push
                ? QStringLiteral("Tried to do an animated push on the nav stack with the basement or search "
                                 "drawer open.")
                : QStringLiteral("Tried to do an animated pop on the nav stack with the basement or search "
                                 "drawer open."));
    updateStatusBarAppearanceAnimated(true);
}

void TSNanoRootViewController::willPushViewController(
    TSNanoNavigationController&, const Controller& controller, bool animated)
{
    warnOfAnimatedSlideUnderDrawer(controller, animated, true);
}

void TSNanoRootViewController::willPopViewController(
    TSNanoNavigationController&, const Controller& controller, bool animated)
{
    warnOfAnimatedSlideUnderDrawer(controller, animated, false);
}

void TSNanoRootViewController::willHideViewController(
    TSNanoNavigationController&, const Controller& controller, bool animated)
{
    auto timeline = asTimeline(controller);
    if (!timeline)
        return;
    // Only a timeline whose pages are what its feed would build now is worth coming back to.
    if (timeline->hasLatestItems() && timeline->removedItems().empty())
        lastPoppedTimeline_ = timeline;
    else
        lastPoppedTimeline_.reset();
    const Controller top = navigation_ ? navigation_->top() : nullptr;
    if (animated && !std::dynamic_pointer_cast<TSNanoTOCViewController>(top)) {
        const auto feed = timeline->selectedFeed();
        usageFromContextDictionary_ = TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("backtracking"), feed ? feed->section() : nullptr, nullptr);
    }
}

void TSNanoRootViewController::didHideViewController(
    TSNanoNavigationController&, const Controller& controller, bool)
{
    if (navigation_ && contents_ && navigation_->top() == contents_ && asTimeline(controller))
        tryShowRateThisAppAlert();
    if (controller && TSNanoContentGuideViewController::isContentGuideScreen(controller.get())) {
        if (auto event = std::exchange(contentGuideScreenViewEvent_, nullptr)) {
            event->finish();
            addPhoneUsageEvent(event);
        }
    }
}

void TSNanoRootViewController::didShowViewController(
    TSNanoNavigationController& stack, const Controller& controller, bool animated)
{
    const Controller top = stack.top();
    const bool typeOne = TSPreferences::sharedInstance()->interfaceType() == 1;
    if (std::dynamic_pointer_cast<TSNanoFirstLaunchViewController>(top))
        hideContentGuideAnimated(typeOne);
    // Once the first launch is over and covered, its screen leaves the stack. While it is not over,
    // a screen pushed over it (a sign-in, a list) goes back to it: it is the stack's only root.
    if (stack.stack().size() >= 2 && TSPreferences::sharedInstance()->isFirstLaunchSetupFinished()
        && std::dynamic_pointer_cast<TSNanoFirstLaunchViewController>(stack.stack().front()))
        stack.removeViewController(stack.stack().front());
    if (std::dynamic_pointer_cast<TSNanoTOCViewController>(top)) {
        tryShowFirstLaunchLightbox();
        uncacheSectionsExceptSelectedAndFavoritesAndAudio();
    }

    // Timelines two or more places below the top close their drawers; the one just below keeps its.
    const auto controllers = stack.stack();
    for (std::size_t i = 0; i + 2 < controllers.size(); ++i)
        if (auto timeline = asTimeline(controllers[i]); timeline && timeline->isShowingDrawer())
            timeline->closeDrawerAnimated(false);

    auto shown = asTimeline(controller);
    if (shown && shown->isShowingDrawer() && shown->drawerContext() == kSubsectionDrawerContext) {
        subsectionNavigationController_
            = std::dynamic_pointer_cast<platform::NavigationController>(shown->drawerViewController());
    } else {
        const auto feed = selectedFeed();
        const auto section = feed ? feed->section() : nullptr;
        const auto services = TSServiceManager::defaultManager();
        const auto service = section && services ? services->service(section->serviceName()) : nullptr;
        if (!service || !service->preserveFSSWhenNavigatingSubsections())
            subsectionNavigationController_.reset();
        tryShowFirstFlipMagazinesHint();
    }

    if (auto guide = std::dynamic_pointer_cast<TSNanoContentGuideViewController>(controller))
        guide->tryShowHint();
    if (controller && TSNanoContentGuideViewController::isContentGuideScreen(controller.get()))
        contentGuideScreenViewEvent_
            = TSUsageFactoryV1::navigationEventForAction(QStringLiteral("drawerSelected"));

    // Only the uppermost timeline's section-view time runs.
    bool first = true;
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        auto timeline = asTimeline(*it);
        if (!timeline || !timeline->sectionViewEventV2())
            continue;
        if (first)
            timeline->sectionViewEventV2()->tryUnpause();
        else
            timeline->sectionViewEventV2()->tryPause();
        first = false;
    }

    if (!asTimeline(top) && !std::dynamic_pointer_cast<TSNanoDetailViewController>(top))
        if (const auto ads = TSAdManager::defaultManager())
            ads->didSetSelectedSection(nullptr, false);

    answerUpdateStatusBarAppearance(animated);
}

void TSNanoRootViewController::didPushViewController(
    TSNanoNavigationController& stack, const Controller&, bool)
{
    const Controller top = stack.top();
    const bool topIsGuide = top && TSNanoContentGuideViewController::isContentGuideScreen(top.get());
    // The guide's drill-down right under the new top stays; older guide screens and account set-ups
    // go, so the guide is on the stack only once.
    const auto controllers = stack.stack();
    bool passedOther = false;
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        const Controller& controller = *it;
        if (controller == top)
            continue;
        if (std::dynamic_pointer_cast<TSAccountSetupViewController>(controller)) {
            stack.removeViewController(controller);
            continue;
        }
        if (!topIsGuide)
            continue;
        const bool guide = TSNanoContentGuideViewController::isContentGuideScreen(controller.get());
        if (!guide)
            passedOther = true;
        else if (passedOther)
            stack.removeViewController(controller);
    }
}

void TSNanoRootViewController::didPopViewController(
    TSNanoNavigationController& stack, const Controller& controller, bool)
{
    if (auto popped = asTimeline(controller)) {
        popped->closeDrawerAnimated(false);
        // The feed now selected is the next timeline's down the stack; the contents mean none.
        const auto& controllers = stack.stack();
        for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
            if (auto timeline = asTimeline(*it)) {
                didSetSelectedFeed(timeline->selectedFeed(), popped->selectedFeed());
                break;
            }
            if (std::dynamic_pointer_cast<TSNanoTOCViewController>(*it)) {
                didSetSelectedFeed(nullptr, popped->selectedFeed());
                break;
            }
        }
    } else if (auto detail = std::dynamic_pointer_cast<TSNanoDetailViewController>(controller)) {
        const auto itemView = detail->selectedItemView();
        if (itemView && itemView->isShowingRoadblockView()) {
            auto event = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("roadblockPage"));
            const auto item = detail->selectedItem();
            event->setInteractionDataValue(
                platform::Value(item ? item->contentServiceName() : QString()), QStringLiteral("service"));
            event->setInteractionDataValue(
                platform::Value(QStringLiteral("cancel")), QStringLiteral("exitPath"));
            addPhoneUsageEvent(event);
        }
    }
    tryShowPostFollowHint();
}

void TSNanoRootViewController::didSwipeToDismissWithRecognizer(
    TSNanoNavigationController& stack, platform::GestureRecognizer*)
{
    if (&stack == navigation_.get() && stack.stack().size() > 1 && !isShowingTOCDrawer())
        navigation_->popViewControllerAnimated(true);
}

void TSNanoRootViewController::didRemoveViewController(
    TSNanoNavigationController&, const Controller& controller)
{
    // A quick search growing over a screen that left the stack goes with it.
    if (!quickSearch_ || !controller || !controller->isViewLoaded())
        return;
    const auto parent = quickSearch_->parentView();
    if (parent && parent->isDescendantOfView(controller->view().get()))
        temporarilyClipToBoundsAndDismissQuickSearchAnimated(false);
}

TSNanoRootViewController::Controller TSNanoRootViewController::viewControllerToPushForPanRecognizer(
    TSNanoNavigationController&, platform::PanGestureRecognizer&)
{
    // The contents drag in the guide, the tab interface the timeline last left; the simple
    // interface pushes nothing.
    const std::int32_t type = TSPreferences::sharedInstance()->interfaceType();
    if (type == 0)
        return newRootContentGuideViewController();
    return type == 2 ? Controller(lastPoppedTimeline_) : nullptr;
}

// --- Feed caching ------------------------------------------------------------------------------------

TSRootViewController::SectionList TSNanoRootViewController::navigationStackSections() const
{
    SectionList sections;
    if (!navigation_)
        return sections;
    for (const auto& controller : navigation_->stack())
        if (auto timeline = asTimeline(controller))
            if (timeline->selectedFeed() && timeline->selectedFeed()->section())
                sections.push_back(timeline->selectedFeed()->section());
    return sections;
}

TSRootViewController::SectionList TSNanoRootViewController::sectionsToUncache() const
{
    if (!itemSource())
        return {};
    SectionList keep;
    if (contents_)
        for (const auto& page : contents_->sectionPages())
            keep.insert(keep.end(), page.begin(), page.end());
    const auto onStack = navigationStackSections();
    keep.insert(keep.end(), onStack.begin(), onStack.end());
    if (const auto manager = TSSectionManager::defaultManager()) {
        keep.push_back(manager->coverStoriesSection());
        keep.push_back(manager->allNotificationsSection());
    }
    if (const auto player = TSAudioPlayer::sharedPlayerIfMade(); player && player->feed())
        keep.push_back(player->feed()->section());
    SectionList uncache;
    for (const auto& section : itemSource()->knownSections()) {
        const bool kept = std::any_of(
            keep.begin(), keep.end(), [&](const SectionPtr& other) { return sameSection(section, other); });
        if (section && !kept)
            uncache.push_back(section);
    }
    return uncache;
}

void TSNanoRootViewController::uncacheSectionsExceptSelectedAndFavoritesAndAudio()
{
    if (auto source = itemSource())
        source->uncacheFeedsForSections(sectionsToUncache());
}

void TSNanoRootViewController::reloadAllSections(const std::shared_ptr<platform::Object>& sender)
{
    TSRootViewController::reloadAllSections(sender);
    uncacheSectionsExceptSelectedAndFavoritesAndAudio();
    if (navigation_ && contents_ && navigation_->top() == contents_)
        contents_->loadSectionsIfNeededForSelectedAndAdjacentPages();
    tryUpdateMagazineFeeds();
    tryFetchNotificationsCount();
}

void TSNanoRootViewController::uncacheAndReloadCoverStories()
{
    const auto manager = TSSectionManager::defaultManager();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    const auto source = itemSource();
    if (!cover || !source)
        return;
    source->uncacheFeedsForSections({ cover });
    source->beginReloadingFeeds({ source->feedForSection(cover) });
}

std::vector<TSRootViewController::FeedPtr> TSNanoRootViewController::feedsToPrefetch(
    const std::vector<FeedPtr>& feeds) const
{
    const std::int64_t limit = platform::UserDefaults::standard()->integerForKey(
        QStringLiteral("FeedFetchNumberOfPagesToPrefetch"));
    std::vector<FeedPtr> load;
    if (limit <= 0 || !itemSource())
        return load;
    auto needsLoading = [](const FeedPtr& feed) {
        return feed && (feed->needsRefresh() || !feed->hasAttemptedLoad()) && !feed->isLoading();
    };
    for (const auto& feed : feeds)
        if (needsLoading(feed))
            load.push_back(feed);
    std::int64_t counted = 0;
    if (const auto user = TSUser::currentUser()) {
        for (const auto& section : user->tocSections()) {
            if (section && section->shouldFetchFeed())
                if (auto feed = itemSource()->feedForSection(section); needsLoading(feed)) {
                    load.push_back(std::move(feed));
                    ++counted;
                }
            if (counted >= limit)
                break;
        }
    }
    return load;
}

void TSNanoRootViewController::prefetchTopTOCFeedsPlusFeeds(const std::vector<FeedPtr>& feeds)
{
    const std::int64_t limit = platform::UserDefaults::standard()->integerForKey(
        QStringLiteral("FeedFetchNumberOfPagesToPrefetch"));
    if (limit == 0 || !itemSource())
        return;
    itemSource()->beginReloadingFeeds(feedsToPrefetch(feeds));
}

// --- Loads of feeds ----------------------------------------------------------------------------------

void TSNanoRootViewController::willBeginLoadingFeeds(
    const std::shared_ptr<TSItemSource>&, const std::vector<FeedPtr>&)
{
    // Under the first-launch screen a load leaves the alert's state as it was.
    if (!(navigation_ && std::dynamic_pointer_cast<TSNanoFirstLaunchViewController>(navigation_->top())))
        setCanShowUnderConstructionAlert(true);
}

void TSNanoRootViewController::didFinishLoadingFeed(
    const std::shared_ptr<TSItemSource>&, const FeedPtr& feed, const platform::ErrorPtr& error)
{
    if (!feed)
        return;
    const Controller top = navigation_ ? navigation_->top() : nullptr;
    const bool contentsOnTop = std::dynamic_pointer_cast<TSNanoTOCViewController>(top) != nullptr;
    // A kept timeline whose first item is no longer the feed's would come back with stale pages.
    if (contentsOnTop && lastPoppedTimeline_ && lastPoppedTimeline_->selectedFeed() == feed) {
        const auto& pages = lastPoppedTimeline_->pages();
        const ItemPtr shownFirst = !pages.empty() && pages.front() && !pages.front()->items().empty()
            ? pages.front()->items().front()
            : nullptr;
        const ItemPtr feedFirst = feed->items().empty() ? nullptr : feed->items().front();
        if (shownFirst != feedFirst)
            lastPoppedTimeline_.reset();
    }
    const auto section = feed->section();
    if (section) {
        if (auto it = addServiceEventsForServiceNames_.find(section->identifier());
            it != addServiceEventsForServiceNames_.end()) {
            const auto event = it->second;
            addServiceEventsForServiceNames_.erase(it);
            logUsageEvent(event, !error, feed->lastFetchItemCount());
        }
    }
    const auto manager = TSSectionManager::defaultManager();
    if (manager && sameSection(section, manager->allNotificationsSection())) {
        auto defaults = platform::UserDefaults::standard();
        if (!feed->items().empty() && !defaults->boolForKey(QStringLiteral("UserHasReceivedNotification")))
            defaults->setBool(QStringLiteral("UserHasReceivedNotification"), true);
        tryShowNotificationSummaryWithFeed(feed);
    }
    if (error)
        handleLoadingError(error, feed);
    setCanShowUnderConstructionAlert(false);
    // The cover stories in while the contents are on top: the welcome, when it is due.
    if (feed->isCoverStoriesFeed() && contentsOnTop)
        tryShowFirstLaunchLightbox();
}

void TSNanoRootViewController::recordAddServiceEvent(
    const QString& serviceIdentifier, std::shared_ptr<TSUsageEventV1> event)
{
    if (!serviceIdentifier.isEmpty() && event)
        addServiceEventsForServiceNames_[serviceIdentifier] = std::move(event);
}
