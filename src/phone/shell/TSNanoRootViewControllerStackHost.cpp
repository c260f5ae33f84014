#include "TSNanoRootViewControllerStackHost.h"

#include "TSNanoLightboxes.h"
#include "TSNanoRootContentGuide.h"
#include "TSNanoRootDrawers.h"
#include "TSNanoRootFeedLoading.h"
#include "TSNanoRootFirstLaunch.h"
#include "TSNanoRootQuickSearch.h"
#include "TSNanoRootSections.h"
#include "TSNanoRootStack.h"
#include "TSNanoRootStackRoots.h"
#include "TSNanoRootStatus.h"
#include "TSNanoRootSubsections.h"
#include "TSNanoRootTOC.h"
#include "TSNanoRootTabBar.h"
#include "TSNanoRootTimelines.h"
#include "TSNanoRootViewController.h"
#include "TSNanoTOCViewController.h"
#include "TSNanoTabBarController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootSignInFlow.h"
#include "phone/timeline/TSNanoTimelineViewController.h"

TSNanoRootViewControllerStackHost::TSNanoRootViewControllerStackHost(TSNanoRootViewController& root)
    : TSNanoRootViewControllerStateHost(root)
    , root_(root)
{
}

// --- The selected feed and its usage -------------------------------------------------------------------

void TSNanoRootViewControllerStackHost::didSetSelectedFeed(
    const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<TSFeed>& previous)
{
    root_.sections()->didSetSelectedFeed(feed, previous);
}

void TSNanoRootViewControllerStackHost::setUsageFromContextDictionary(const platform::Value& context)
{
    root_.sections()->setUsageFromContextDictionary(context);
}

void TSNanoRootViewControllerStackHost::addUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    root_.addUsageEvent(event);
}

void TSNanoRootViewControllerStackHost::uncacheSectionsExceptSelectedAndFavoritesAndAudio()
{
    root_.feedLoading()->uncacheSectionsExceptSelectedAndFavoritesAndAudio();
}

std::shared_ptr<TSNanoTimelineViewController>
TSNanoRootViewControllerStackHost::lastPoppedTimelineViewController() const
{
    return root_.stack()->lastPoppedTimelineViewController();
}

void TSNanoRootViewControllerStackHost::forgetLastPoppedTimelineViewController()
{
    root_.stack()->forgetLastPoppedTimelineViewController();
}

std::shared_ptr<TSNanoTimelineViewControllerDelegate> TSNanoRootViewControllerStackHost::timelineDelegate()
{
    return root_.timelines();
}

std::shared_ptr<TSNanoTimelineViewController>
TSNanoRootViewControllerStackHost::timelineViewControllerForFeed(
    const std::shared_ptr<TSFeed>& feed, bool reuseLastPoppedTimelineIfPossible)
{
    return root_.sections()->timelineViewControllerForFeed(feed, reuseLastPoppedTimelineIfPossible);
}

// --- What a screen coming or going touches ----------------------------------------------------------------

void TSNanoRootViewControllerStackHost::hideUserFeedbackView()
{
    root_.hideUserFeedbackView();
}

void TSNanoRootViewControllerStackHost::updateStatusBarAppearanceAnimated(bool animated)
{
    root_.status()->updateStatusBarAppearanceAnimated(animated);
}

void TSNanoRootViewControllerStackHost::hideContentGuideAnimated(bool animated)
{
    root_.contentGuide()->hideContentGuideAnimated(animated);
}

std::shared_ptr<TSNanoContentGuideViewController>
TSNanoRootViewControllerStackHost::newRootContentGuideViewController()
{
    return root_.contentGuide()->newRootContentGuideViewController();
}

bool TSNanoRootViewControllerStackHost::keepSubsectionDrawerOfShownTimeline(
    const std::shared_ptr<TSNanoTimelineViewController>& shown)
{
    return root_.subsections()->keepDrawerOfShownTimeline(shown);
}

void TSNanoRootViewControllerStackHost::tryUncacheFSSAfterNavigatingFromSection(
    const std::shared_ptr<TSSection>& previous, const std::shared_ptr<TSSection>& section)
{
    root_.subsections()->tryUncacheFSSAfterNavigatingFromSection(previous, section);
}

bool TSNanoRootViewControllerStackHost::shouldPreserveFSSWhenNavigatingFromSection(
    const std::shared_ptr<TSSection>& from, const std::shared_ptr<TSSection>& to) const
{
    return root_.flows().signIn().shouldPreserveFSSWhenNavigatingFromSection(from, to);
}

void TSNanoRootViewControllerStackHost::dismissQuickSearchOverScreen(
    const std::shared_ptr<TSNanoViewController>& screen)
{
    root_.quickSearch()->dismissIfOverScreen(screen);
}

bool TSNanoRootViewControllerStackHost::tryShowFirstLaunchLightbox()
{
    return root_.lightboxes()->tryShowFirstLaunchLightbox();
}

void TSNanoRootViewControllerStackHost::tryShowFirstFlipMagazinesHint()
{
    root_.lightboxes()->tryShowFirstFlipMagazinesHint();
}

void TSNanoRootViewControllerStackHost::tryShowPostFollowHint()
{
    root_.tryShowPostFollowHint();
}

bool TSNanoRootViewControllerStackHost::tryShowRateThisAppAlert()
{
    return root_.tryShowRateThisAppAlert();
}

void TSNanoRootViewControllerStackHost::dismissPopoverAnimated(bool animated)
{
    root_.dismissPopoverAnimated(animated);
}

bool TSNanoRootViewControllerStackHost::hasPresentedViewController() const
{
    return root_.presentedViewController() != nullptr;
}

void TSNanoRootViewControllerStackHost::dismissPresentedViewController()
{
    root_.dismissViewController(true);
}

void TSNanoRootViewControllerStackHost::hideTOCDrawer()
{
    root_.drawers()->hideTOCDrawer();
}

void TSNanoRootViewControllerStackHost::hideSearchDrawer()
{
    root_.drawers()->hideSearchDrawer();
}

void TSNanoRootViewControllerStackHost::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName)
{
    root_.presentAccountSetupControllerWithServiceNamed(serviceName);
}

void TSNanoRootViewControllerStackHost::presentTessaryAccountLoginViewWithContextString(
    const QString& context)
{
    root_.presentTessaryAccountLoginViewWithContextString(context);
}

// --- Loads of feeds
// -----------------------------------------------------------------------------------------

void TSNanoRootViewControllerStackHost::logUsageEvent(
    const std::shared_ptr<TSUsageEventV1>& event, bool success, std::uint32_t itemCount)
{
    root_.logUsageEvent(event, success, itemCount);
}

void TSNanoRootViewControllerStackHost::tryShowNotificationSummaryWithFeed(
    const std::shared_ptr<TSFeed>& feed)
{
    root_.tryShowNotificationSummaryWithFeed(feed);
}

void TSNanoRootViewControllerStackHost::handleLoadingError(
    const platform::ErrorPtr& error, const std::shared_ptr<TSFeed>& feed)
{
    root_.handleLoadingError(error, feed);
}

void TSNanoRootViewControllerStackHost::setCanShowUnderConstructionAlert(bool canShow)
{
    root_.setCanShowUnderConstructionAlert(canShow);
}

void TSNanoRootViewControllerStackHost::tryUpdateMagazineFeeds()
{
    root_.tryUpdateMagazineFeeds();
}

void TSNanoRootViewControllerStackHost::tryFetchNotificationsCount()
{
    root_.tryFetchNotificationsCount();
}

void TSNanoRootViewControllerStackHost::reloadAllSections()
{
    root_.reloadAllSections(nullptr);
}

// --- The bottom of the stack and the first launch
// ------------------------------------------------------------

std::shared_ptr<TSNanoViewController> TSNanoRootViewControllerStackHost::firstLaunchStackRoot()
{
    return root_.firstLaunch()->firstLaunchStackRoot();
}

std::shared_ptr<TSNanoViewController> TSNanoRootViewControllerStackHost::stackRoot()
{
    return root_.stackRoots()->stackRoot();
}

std::shared_ptr<TSNanoTOCViewController> TSNanoRootViewControllerStackHost::tocViewController()
{
    return root_.toc()->tocViewController();
}

std::shared_ptr<TSNanoTabBarController> TSNanoRootViewControllerStackHost::nanoTabBarController()
{
    return root_.tabBar()->nanoTabBarController();
}

std::shared_ptr<TSNanoTabBarController> TSNanoRootViewControllerStackHost::existingTabBarController() const
{
    return root_.tabBar()->existingTabBarController();
}

void TSNanoRootViewControllerStackHost::dropContentsAndTabBar()
{
    root_.toc()->dropContents();
    root_.tabBar()->dropTabBar();
}

void TSNanoRootViewControllerStackHost::setRestoringSectionOnLaunch(bool restoring)
{
    root_.setRestoringSectionOnLaunch(restoring);
}

std::shared_ptr<TSSectionManager> TSNanoRootViewControllerStackHost::sectionManager() const
{
    return root_.environment().sectionManager;
}

void TSNanoRootViewControllerStackHost::setFirstLaunchSetupFinished(bool finished)
{
    root_.setFirstLaunchSetupFinished(finished);
}

void TSNanoRootViewControllerStackHost::setShouldUpdateCachedMagazines(bool update)
{
    root_.setShouldUpdateCachedMagazines(update);
}
