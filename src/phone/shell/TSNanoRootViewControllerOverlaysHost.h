/*
 * Joins the interfaces of the layers over the stack into one object, so that each layer can depend
 * on its own small interface and not on the whole root. Where two of the interfaces declare the
 * same method with the same signature, the single override here answers both. The overrides share
 * no state beyond the reference to the root, and the order of calls matters just as far as the
 * root's parts ask for it.
 */
#pragma once

#include "phone/shell/TSNanoRootViewControllerStateHost.h"

#include "phone/shell/TSNanoLightboxesHost.h"
#include "phone/shell/TSNanoRootContentGuideHost.h"
#include "phone/shell/TSNanoRootDrawersHost.h"
#include "phone/shell/TSNanoRootEscapeHost.h"
#include "phone/shell/TSNanoRootFlippingHost.h"
#include "phone/shell/TSNanoRootQuickSearchHost.h"
#include "phone/shell/TSNanoRootStatusHost.h"

// A forward declaration is enough, since the header holds no more than a reference. The full type
// is needed in the source file, where the calls are made.
class TSNanoRootViewController;

// The phone root as what lies over its stack sees it: the drawers and the pan, the quick search,
// escape and the keys, the content guide, the lightbox, the page turns and the status bar. Kept by
// the root for its whole life. Main thread.
class TSNanoRootViewControllerOverlaysHost : public TSNanoRootDrawersHost,
                                             public TSNanoRootQuickSearchHost,
                                             public TSNanoRootEscapeHost,
                                             public TSNanoRootContentGuideHost,
                                             public TSNanoLightboxesHost,
                                             public TSNanoRootStatusHost,
                                             public TSNanoRootFlippingHost,
                                             public TSNanoRootViewControllerStateHost {
public:
    // Explicit, so a root is not silently turned into a host where one of the interfaces is
    // expected.
    explicit TSNanoRootViewControllerOverlaysHost(TSNanoRootViewController& root);

    // --- Children of the root --------------------------------------------------------------------------
    void insertChildViewControllerUnderStack(const std::shared_ptr<platform::ViewController>& child) override;
    // For a child that is to lie on top. insertChildViewControllerUnderStack() is the counterpart
    // for one that belongs beneath the stack.
    void presentChildViewController(const std::shared_ptr<platform::ViewController>& child) override;

    // --- The layers over the stack ---------------------------------------------------------------------
    void showTOCDrawer() override;
    void pushNotificationsViewController() override;
    // The panels host has an override with the same body, so a change to how the drawer is hidden
    // belongs in the drawers and not in one of the two hosts.
    void hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion) override;
    void dismissQuickSearchAnimated(bool animated) override;
    std::shared_ptr<TSNanoTimelineViewController> lastPoppedTimelineViewController() const override;
    void showSearchDrawerAnimated(bool animated, std::function<void(bool)> completion) override;
    void hideSearchDrawer() override;
    void presentQuickSearchInDrawerView(const std::shared_ptr<platform::View>& view) override;
    void dismissQuickSearchKeyboard() override;
    void presentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard) override;
    // Can be null, so test it before use.
    std::shared_ptr<TSNotificationListViewController> topNotificationViewController() const override;
    void dismissPopoverAnimated(bool animated) override;
    bool isQuickSearchPresentedOverStack() const override;
    bool hasLightbox() const override;
    void dismissLightboxAnimated(bool animated) override;
    // The form to use when something must follow the hiding, as hideSearchDrawer() takes no
    // completion.
    void hideSearchDrawerAnimated(bool animated, std::function<void(bool)> completion) override;
    void replaceNavStackWithCoverStoriesTimeline() override;
    bool hasPresentedViewController() const override;
    void dismissNestedModalViewControllerAnimated(bool animated) override;
    void escapeToTopNavigationView() override;
    // Null means that no search tab was found and the selection did not change.
    std::shared_ptr<TSNanoSearchViewController> selectSearchTab() override;

    // --- What a pick opens ---------------------------------------------------------------------------------
    void setUsageFromContextDictionary(const platform::Value& context) override;
    void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    std::shared_ptr<platform::ViewController> serviceSignInViewControllerToPush(
        const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText) override;
    std::shared_ptr<TSProfileViewControllerDelegate> profileViewControllerDelegate() override;
    void tryShowPostFollowHint() override;
    void tryFetchUnreadCounts() override;
    void reloadAllSections() override;

    // --- Lightboxes, hints and the status bar --------------------------------------------------------------
    bool shouldShowWelcomeLightbox() const override;
    void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier) override;
    bool shouldShowFirstFlipMagazinesHint() const override;
    void setShouldShowFirstFlipMagazinesHint(bool show) override;
    std::shared_ptr<TSNanoTabBarController> existingTabBarController() const override;
    // The answer of the common root class alone, without what the phone root adds to it.
    bool commonRootPrefersStatusBarHidden() const override;

private:
    // Not owned. The root keeps this object, so an owning pointer back would make a cycle that
    // frees neither. Being a reference, it cannot be null or be pointed at another root, and it
    // rules out assigning one host to another.
    TSNanoRootViewController& root_;
};
