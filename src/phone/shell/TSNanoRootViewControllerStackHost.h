#pragma once

#include "phone/shell/TSNanoRootViewControllerStateHost.h"

#include "phone/shell/TSNanoRootFeedLoadingHost.h"
#include "phone/shell/TSNanoRootFirstLaunchHost.h"
#include "phone/shell/TSNanoRootSectionsHost.h"
#include "phone/shell/TSNanoRootStackHost.h"
#include "phone/shell/TSNanoRootStackRootsHost.h"

class TSNanoRootViewController;

// The phone root as the stack and what stands on it see it: the stack's callbacks, the opening of
// sections, their feeds, the bottom of the stack and the first launch. Kept by the root for its
// whole life. Main thread.
class TSNanoRootViewControllerStackHost : public TSNanoRootStackHost,
                                          public TSNanoRootSectionsHost,
                                          public TSNanoRootFeedLoadingHost,
                                          public TSNanoRootStackRootsHost,
                                          public TSNanoRootFirstLaunchHost,
                                          public TSNanoRootViewControllerStateHost {
public:
    explicit TSNanoRootViewControllerStackHost(TSNanoRootViewController& root);

    // --- The selected feed and its usage -----------------------------------------------------------
    void didSetSelectedFeed(
        const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<TSFeed>& previous) override;
    void setUsageFromContextDictionary(const platform::Value& context) override;
    void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) override;
    void uncacheSectionsExceptSelectedAndFavoritesAndAudio() override;
    std::shared_ptr<TSNanoTimelineViewController> lastPoppedTimelineViewController() const override;
    void forgetLastPoppedTimelineViewController() override;
    std::shared_ptr<TSNanoTimelineViewControllerDelegate> timelineDelegate() override;
    std::shared_ptr<TSNanoTimelineViewController> timelineViewControllerForFeed(
        const std::shared_ptr<TSFeed>& feed, bool reuseLastPoppedTimelineIfPossible) override;

    // --- What a screen coming or going touches ------------------------------------------------------
    void hideUserFeedbackView() override;
    void updateStatusBarAppearanceAnimated(bool animated) override;
    void hideContentGuideAnimated(bool animated) override;
    std::shared_ptr<TSNanoContentGuideViewController> newRootContentGuideViewController() override;
    bool keepSubsectionDrawerOfShownTimeline(
        const std::shared_ptr<TSNanoTimelineViewController>& shown) override;
    void tryUncacheFSSAfterNavigatingFromSection(
        const std::shared_ptr<TSSection>& previous, const std::shared_ptr<TSSection>& section) override;
    bool shouldPreserveFSSWhenNavigatingFromSection(
        const std::shared_ptr<TSSection>& from, const std::shared_ptr<TSSection>& to) const override;
    void dismissQuickSearchOverScreen(const std::shared_ptr<TSNanoViewController>& screen) override;
    bool tryShowFirstLaunchLightbox() override;
    void tryShowFirstFlipMagazinesHint() override;
    void tryShowPostFollowHint() override;
    bool tryShowRateThisAppAlert() override;
    void dismissPopoverAnimated(bool animated) override;
    bool hasPresentedViewController() const override;
    void dismissPresentedViewController() override;
    void hideTOCDrawer() override;
    void hideSearchDrawer() override;
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName) override;
    void presentTessaryAccountLoginViewWithContextString(const QString& context) override;

    // --- Loads of feeds ---------------------------------------------------------------------------------
    void logUsageEvent(
        const std::shared_ptr<TSUsageEventV1>& event, bool success, std::uint32_t itemCount) override;
    void tryShowNotificationSummaryWithFeed(const std::shared_ptr<TSFeed>& feed) override;
    void handleLoadingError(const platform::ErrorPtr& error, const std::shared_ptr<TSFeed>& feed) override;
    void setCanShowUnderConstructionAlert(bool canShow) override;
    void tryUpdateMagazineFeeds() override;
    void tryFetchNotificationsCount() override;
    void reloadAllSections() override;

    // --- The bottom of the stack and the first launch ------------------------------------------------
    std::shared_ptr<TSNanoViewController> firstLaunchStackRoot() override;
    std::shared_ptr<TSNanoViewController> stackRoot() override;
    std::shared_ptr<TSNanoTOCViewController> tocViewController() override;
    std::shared_ptr<TSNanoTabBarController> nanoTabBarController() override;
    std::shared_ptr<TSNanoTabBarController> existingTabBarController() const override;
    void dropContentsAndTabBar() override;
    void setRestoringSectionOnLaunch(bool restoring) override;
    std::shared_ptr<TSSectionManager> sectionManager() const override;
    void setFirstLaunchSetupFinished(bool finished) override;
    void setShouldUpdateCachedMagazines(bool update) override;

private:
    TSNanoRootViewController& root_;
};
