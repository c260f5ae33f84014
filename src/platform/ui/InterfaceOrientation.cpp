#include "platform/ui/InterfaceOrientation.h"

#include <numbers>

namespace platform {

AffineTransform transformForInterfaceOrientation(InterfaceOrientation orientation)
{
    constexpr float halfPi = std::numbers::pi_v<float> / 2;
    switch (orientation) {
    case InterfaceOrientation::LandscapeLeft:
        return AffineTransform::makeRotation(-halfPi);
    case InterfaceOrientation::LandscapeRight:
        return AffineTransform::makeRotation(halfPi);
    case InterfaceOrientation::PortraitUpsideDown:
        return AffineTransform::makeRotation(2 * halfPi);
    default:
        return AffineTransform::identity();
    }
}

} // namespace platform
