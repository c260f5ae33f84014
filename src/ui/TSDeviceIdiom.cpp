/*
 * Answers the UI kit's questions about device form, screen scale and status bar straight from the
 * platform, keeping nothing between calls.
 */
#include "ui/TSDeviceIdiom.h"

#include "foundation/DeviceUtility.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

#include <algorithm>

bool TSIsPhoneIdiom()
{
    return platform::DeviceInfo::current()->isPhone();
}

float TSMainScreenScale()
{
    return platform::Screen::mainScreen().scale();
}

float TSHairlineThickness()
{
    return ts_systemVersionIs7_0OrGreater() ? 1.0f / TSMainScreenScale() : 1.0f;
}

float TSStatusBarHeight()
{
    const platform::Rect frame = platform::Application::shared().statusBarFrame();
    // A bar reported as 20 wide and 480 tall on a turned screen still gives 20.
    return std::min(frame.size.width, frame.size.height);
}

float TSRoundToPixelGrid(float value)
{
    return platform::Screen::mainScreen().roundToPixelGrid(value);
}
