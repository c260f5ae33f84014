/*
 * Adapts the tablet root to the interface its full-screen web view talks to, so that the web view
 * needn't know the root's class. State queries shared with other hosts come from the state host
 * base, and the overrides here add the page, cover, ad and presentation calls.
 */
#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadFullscreenWebHost.h"

class TSPadRootViewController;

// The tablet root as its full-screen web view sees it. Kept by the root for its whole life. Main
// thread.
class TSPadRootViewControllerWebHost : public TSPadFullscreenWebHost,
                                       public TSPadRootViewControllerStateHost {
public:
    explicit TSPadRootViewControllerWebHost(TSPadRootViewController& root);

    std::shared_ptr<platform::View> view() const override;
    platform::Rect containerFrame() const override;
    bool isPresentingTessaryAccountLoginOrSignUp() const override;
    std::uint32_t selectedPageIndex() const override;
    bool isSelectedPageViewCover() const override;
    void selectedPageViewWillHide() override;
    void selectedPageViewWillShow() override;
    void dismissAllPopoversAnimated(bool animated) override;
    void presentFullscreenViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override;
    void activeAdPlacementControllerDidNavigateAway() override;
    void tryUpdateActiveAdPlacementControllerPageIndex() override;
    TSPadRootUsageEvents& usageEvents() override;

    std::shared_ptr<platform::Image> coverCaptureImage() const override;
    std::shared_ptr<platform::Image> sectionCoverPageSnapshot() const override;
    void coverWillShowActionSheetConfirmationAlertOrModalView() override;
    void coverDidHideActionSheetConfirmationAlertOrModalView() override;

private:
    // Not owned. The root must outlive this object, which holds because the root keeps it; being a
    // reference, it can't be pointed at another root later.
    TSPadRootViewController& root_;
};
