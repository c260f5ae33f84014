#pragma once

#include "platform/ui/NavigationController.h"

// The wrapper of screens presented modally (settings, sign-in, reports): the system's rotation
// policy, and no swipe back while a push or pop animates.
class TSNavigationController : public platform::NavigationController {
public:
    bool shouldAutorotate() const override { return true; }
    std::uint32_t supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation orientation) const override;

    // Asked before the swipe-back gesture begins.
    bool swipeBackGestureShouldBegin() const { return !isTransitioning(); }
};
