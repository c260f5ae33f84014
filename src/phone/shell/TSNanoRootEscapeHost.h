#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <functional>

// What the phone root's escape and arrow keys (TSNanoRootEscape) need of the root: closing each layer
// over the stack, one at a time (the search, the lightbox, the popover, a presented screen, the
// drawers), the drawer the left arrow opens, and the cover stories the simple interface falls back
// to. The root implements it once and owns the escape, which keeps the host
// by reference. Main thread.
class TSNanoRootEscapeHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootEscapeHost() = default;

    virtual void dismissQuickSearchAnimated(bool animated) = 0;
    // The quick search shown over the top screen (not in the search drawer).
    virtual bool isQuickSearchPresentedOverStack() const = 0;
    virtual bool hasLightbox() const = 0;
    virtual void dismissLightboxAnimated(bool animated) = 0;
    virtual void dismissPopoverAnimated(bool animated) = 0;
    virtual bool hasPresentedViewController() const = 0;
    virtual void dismissNestedModalViewControllerAnimated(bool animated) = 0;
    virtual void showTOCDrawer() = 0;
    virtual void hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion) = 0;
    virtual void hideSearchDrawerAnimated(bool animated, std::function<void(bool)> completion) = 0;
    // The stack down to a timeline of the cover stories (the simple interface's bottom screen).
    virtual void replaceNavStackWithCoverStoriesTimeline() = 0;
};
