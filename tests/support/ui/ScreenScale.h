#pragma once

#include "platform/base/DeviceInfo.h"

#include <memory>

namespace testsupport {

// Pins the main screen's scale for the life of the object, then gives the device back.
class ScreenScale {
public:
    explicit ScreenScale(float scale)
    {
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setScreenScale(scale);
        platform::DeviceInfo::setCurrentForTesting(device);
    }
    ~ScreenScale() { platform::DeviceInfo::setCurrentForTesting(nullptr); }
    ScreenScale(const ScreenScale&) = delete;
    ScreenScale& operator=(const ScreenScale&) = delete;
};

// Makes the device a tablet whose screen has the scale, until a test gives it back with
// platform::DeviceInfo::setCurrentForTesting(nullptr).
inline void useTabletDevice(float scale = 1)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Pad);
    device->setScreenScale(scale);
    platform::DeviceInfo::setCurrentForTesting(device);
}

} // namespace testsupport
