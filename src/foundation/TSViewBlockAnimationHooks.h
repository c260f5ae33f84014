#pragma once

#include "foundation/Trampolines.h"

// The animated sends' context on our views: begin/commit animations of platform::View, so that a
// send made through ts_animate animates whatever the receiver changes. It is what
// TSViewAnimationHooks::installed() answers until something else is installed.
class TSViewBlockAnimationHooks : public TSViewAnimationHooks {
public:
    void beginAnimations() override;
    void setAnimationDuration(double seconds) override;
    void setAnimationDidStop(std::function<void()> didStop) override;
    void commitAnimations() override;
    bool areAnimationsEnabled() const override;
    void setAnimationsEnabled(bool enabled) override;
};
