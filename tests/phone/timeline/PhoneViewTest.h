#pragma once

#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/device/ScreenReader.h"

#include "support/ui/FrameClockTest.h"

#include <memory>

namespace timelinetest {

// A test of timeline views on their own, on a 320 × 568 phone screen at scale 1 with the standard
// defaults registered; the screen is taken away again after the test.
class PhoneViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(1);
        device->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(device);
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
    }
    void TearDown() override
    {
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        platform::ScreenReader::resetForTesting();
        FrameClockTest::TearDown();
    }
};

} // namespace timelinetest
