#pragma once

#include <memory>

class TSNanoNavigationController;
class TSNanoViewController;

namespace platform {
class GestureRecognizer;
class PanGestureRecognizer;
} // namespace platform

// What the phone stack tells its owner (the phone root) about each step, in the order the steps
// happen; the owner answers each. The last one names the screen a pan to the left drags in.
class TSNanoNavigationControllerDelegate {
public:
    using Controller = std::shared_ptr<TSNanoViewController>;
    virtual ~TSNanoNavigationControllerDelegate() = default;

    virtual void willShowViewController(TSNanoNavigationController&, const Controller&, bool animated) = 0;
    virtual void didShowViewController(TSNanoNavigationController&, const Controller&, bool animated) = 0;
    virtual void willHideViewController(TSNanoNavigationController&, const Controller&, bool animated) = 0;
    virtual void didHideViewController(TSNanoNavigationController&, const Controller&, bool animated) = 0;
    virtual void willPushViewController(TSNanoNavigationController&, const Controller&, bool animated) = 0;
    virtual void didPushViewController(TSNanoNavigationController&, const Controller&, bool animated) = 0;
    virtual void willPopViewController(TSNanoNavigationController&, const Controller&, bool animated) = 0;
    virtual void didPopViewController(TSNanoNavigationController&, const Controller&, bool animated) = 0;
    // A right swipe over the stack (null recognizer: the screen reader's scroll); the stack does not
    // pop by itself.
    virtual void didSwipeToDismissWithRecognizer(TSNanoNavigationController&, platform::GestureRecognizer*)
        = 0;
    virtual void didRemoveViewController(TSNanoNavigationController&, const Controller&) = 0;
    // The screen a pan to the left drags in; none cancels the pan.
    virtual Controller viewControllerToPushForPanRecognizer(
        TSNanoNavigationController&, platform::PanGestureRecognizer&)
        = 0;
};
