#include "platform/ui/InterfaceOrientation.h"

namespace platform {

AffineTransform transformForInterfaceOrientation(InterfaceOrientation orientation)
{
    // Quarter and half turns with exact zeros and ones. Sines and cosines of π/2 in floats are not
    // quite 0 and 1: the whole screen would be turned a hair askew, every view's frame would be off
    // by a few millionths of a point and the compositor could not lay any picture over the screen
    // pixel for pixel (a page turn in landscape drew ten times slower).
    switch (orientation) {
    case InterfaceOrientation::LandscapeLeft:
        return { 0, -1, 1, 0, 0, 0 };
    case InterfaceOrientation::LandscapeRight:
        return { 0, 1, -1, 0, 0, 0 };
    case InterfaceOrientation::PortraitUpsideDown:
        return { -1, 0, 0, -1, 0, 0 };
    default:
        return AffineTransform::identity();
    }
}

} // namespace platform
