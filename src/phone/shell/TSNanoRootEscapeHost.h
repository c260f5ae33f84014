#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <functional>

// What the phone root's escape and arrow keys (TSNanoRootEscape) need of the root: closing each layer
// over the stack, one at a time (the search, the popover, a presented screen, the drawer), and the
// drawer the left arrow opens. The root implements it once and owns the escape, which keeps the host
// by reference. Main thread.
class TSNanoRootEscapeHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootEscapeHost() = default;

    virtual void dismissQuickSearchAnimated(bool animated) = 0;
    virtual void dismissPopoverAnimated(bool animated) = 0;
    virtual bool hasPresentedViewController() const = 0;
    virtual void dismissNestedModalViewControllerAnimated(bool animated) = 0;
    virtual void showTOCDrawer() = 0;
    virtual void hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion) = 0;
};
