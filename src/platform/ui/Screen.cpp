/*
 * Builds a screen value from the current device description and works out the frame left beside
 * the status bar and coordinates snapped to pixels.
 */
#include "platform/ui/Screen.h"

#include "platform/base/DeviceInfo.h"
#include "platform/ui/Application.h"

#include <cmath>

namespace platform {

Screen Screen::mainScreen()
{
    auto info = DeviceInfo::current();
    const QSizeF size = info->screenSize();
    return Screen(
        Rect(0, 0, float(size.width()), float(size.height())), info->screenScale() > 1.5f ? 2.0f : 1.0f);
}

Rect Screen::applicationFrame() const
{
    const Rect bar = Application::shared().statusBarFrame();
    if (bar.isEmpty())
        return bounds_;
    Rect frame = bounds_;
    // A bar at least as wide as tall lies along the top; otherwise it stands at a side, and only
    // at the left does it move the origin.
    if (bar.size.width >= bar.size.height) {
        frame.origin.y += bar.size.height;
        frame.size.height -= bar.size.height;
    } else {
        if (bar.origin.x <= 0)
            frame.origin.x += bar.size.width;
        frame.size.width -= bar.size.width;
    }
    return frame;
}

float Screen::roundToPixelGrid(float value) const
{
    if (scale_ > 1.5f)
        return std::round(value * 2) / 2;
    return std::round(value);
}

} // namespace platform
