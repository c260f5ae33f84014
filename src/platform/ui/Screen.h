#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>

namespace platform {

// The device's screen. Its bounds are fixed in portrait (768 × 1024 on a tablet, 320 × 568 on a
// phone, or whatever DeviceInfo says) whatever the interface orientation; scale is the pixels per
// point, 1 or 2.
class Screen {
public:
    // The screen described by the current DeviceInfo (read afresh, so tests may change it).
    static Screen mainScreen();

    Screen(const Rect& bounds, float scale)
        : bounds_(bounds)
        , scale_(scale)
    {
    }

    const Rect& bounds() const { return bounds_; }
    float scale() const { return scale_; }
    // The bounds less the status bar when the application shows one, in portrait coordinates.
    Rect applicationFrame() const;

    // Rounds a coordinate to the screen's pixel grid as the system's layout does: to the nearest
    // half point when the scale is above 1.5, to the nearest whole point otherwise.
    float roundToPixelGrid(float value) const;

    static constexpr float kStatusBarHeight = 20;

private:
    Rect bounds_;
    float scale_;
};

} // namespace platform
