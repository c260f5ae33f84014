#pragma once

#include "platform/ui/Control.h"

// A plain control that the screen reader treats as one element with a spoken label: a dimming
// overlay that closes what it surrounds, say.
class TSAccessibleControl : public platform::Control {
public:
    explicit TSAccessibleControl(const platform::Rect& frame = platform::Rect());
    ~TSAccessibleControl() override;

    bool isAccessibilityElement() const override { return true; }
};
