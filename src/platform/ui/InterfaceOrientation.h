#pragma once

#include "platform/graphics/AffineTransform.h"

#include <cstdint>

namespace platform {

// The platform's orientation numbers; bit n of an orientation mask stands for orientation n.
enum class InterfaceOrientation : std::int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3, // the device turned anticlockwise: the interface's top is at the screen's left
    LandscapeLeft = 4,
};

inline constexpr std::uint32_t kInterfaceOrientationMaskPortrait = 1u << 1;
inline constexpr std::uint32_t kInterfaceOrientationMaskAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4);

inline bool isLandscape(InterfaceOrientation o)
{
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}

// The rotation a window gives its root view so that the interface stands upright in the
// portrait-fixed screen: none, a half turn, or a quarter turn either way.
AffineTransform transformForInterfaceOrientation(InterfaceOrientation orientation);

} // namespace platform
