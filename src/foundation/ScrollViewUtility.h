#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>

namespace platform {
class ScrollView;
}

// What the page-flip gestures ask before they start: whether an inner scroll view could still scroll
// or zoom itself. A null scroll view yields NO or the zero rect.

enum TSScrollDirection : std::int32_t {
    TSScrollDirectionUp = 0,
    TSScrollDirectionDown = 1,
    TSScrollDirectionLeft = 2,
    TSScrollDirectionRight = 3,
};

// The visible rectangle in content coordinates: the bounds, whose origin is the content offset.
platform::Rect ts_visibleFrame(const platform::ScrollView* scrollView);
// NO while scrolling is disabled; otherwise whether content lies beyond the visible rectangle in the
// direction. Any other direction answers YES.
bool ts_canScrollInDirection(const platform::ScrollView* scrollView, std::int32_t direction);
// Whether the zoom scale can still go down or up.
bool ts_canZoom(const platform::ScrollView* scrollView);
bool ts_canZoomOut(const platform::ScrollView* scrollView);
