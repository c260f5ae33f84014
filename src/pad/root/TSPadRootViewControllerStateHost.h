#pragma once

#include "pad/root/TSPadRootState.h"

class TSCoverView;
class TSPadRootViewController;
namespace platform {
class ViewController;
}

// The tablet root's answers to what its collaborators ask about the screen, written once. Each of the
// root's host adapters derives from it beside its own host interface, so the questions every host
// shares are answered here and nowhere else. Main thread.
class TSPadRootViewControllerStateHost : public virtual TSPadRootState {
public:
    explicit TSPadRootViewControllerStateHost(TSPadRootViewController& root);

    std::shared_ptr<TSSection> selectedSection() const override;
    std::shared_ptr<TSFeed> selectedFeed() const override;
    std::shared_ptr<TSItem> selectedItem() const override;
    std::shared_ptr<TSItemView> selectedItemView() const override;
    std::shared_ptr<platform::View> selectedPageView() const override;
    bool isCoverSelectedPage() const override;
    bool isTOCPageSelected() const override;
    const TSPadPageSequence& pageSequence() const override;
    std::shared_ptr<platform::View> containerView() const override;
    bool hasFlipView() const override;
    bool hasFullscreenWebView() const override;
    bool isContentGuideVisible() const override;
    bool isScrubberTracking() const override;
    bool isFirstLaunchSetupFinished() const override;
    bool isInStoreDemoMode() const override;

    // Whether the controller is a service's sign-in screen (the account screens' own).
    static bool isServiceSignInScreen(const std::shared_ptr<platform::ViewController>& controller);

protected:
    // The cover when it is the selected page, else null.
    std::shared_ptr<TSCoverView> selectedCoverView() const;

private:
    TSPadRootViewController& stateRoot_;
};
