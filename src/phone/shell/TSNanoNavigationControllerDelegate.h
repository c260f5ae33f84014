#pragma once

#include <memory>

class TSNanoNavigationController;
class TSNanoViewController;

namespace platform {
class GestureRecognizer;
class PanGestureRecognizer;
} // namespace platform

// What the phone stack tells its owner about each step, in the order the steps happen. Every method
// is optional; a stack whose owner routes pans to it answers the last one.
class TSNanoNavigationControllerDelegate {
public:
    using Controller = std::shared_ptr<TSNanoViewController>;
    virtual ~TSNanoNavigationControllerDelegate() = default;

    virtual void willShowViewController(TSNanoNavigationController&, const Controller&, bool /*animated*/) { }
    virtual void didShowViewController(TSNanoNavigationController&, const Controller&, bool /*animated*/) { }
    virtual void willHideViewController(TSNanoNavigationController&, const Controller&, bool /*animated*/) { }
    virtual void didHideViewController(TSNanoNavigationController&, const Controller&, bool /*animated*/) { }
    virtual void willPushViewController(TSNanoNavigationController&, const Controller&, bool /*animated*/) { }
    virtual void didPushViewController(TSNanoNavigationController&, const Controller&, bool /*animated*/) { }
    virtual void willPopViewController(TSNanoNavigationController&, const Controller&, bool /*animated*/) { }
    virtual void didPopViewController(TSNanoNavigationController&, const Controller&, bool /*animated*/) { }
    // A right swipe over the stack (null recognizer: the screen reader's scroll); the stack does not
    // pop by itself.
    virtual void didSwipeToDismissWithRecognizer(TSNanoNavigationController&, platform::GestureRecognizer*) {
    }
    virtual void didRemoveViewController(TSNanoNavigationController&, const Controller&) { }
    // The screen a pan to the left drags in; none cancels the pan.
    virtual Controller viewControllerToPushForPanRecognizer(
        TSNanoNavigationController&, platform::PanGestureRecognizer&)
    {
        return nullptr;
    }
};
