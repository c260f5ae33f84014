#include "support/VirtualClockTest.h"

#include "platform/base/Clock.h"
#include "support/Pump.h"

namespace testsupport {

void VirtualClockTest::SetUp()
{
    clock_ = std::make_shared<platform::VirtualClock>();
    platform::Clock::setCurrent(clock_);
}

void VirtualClockTest::TearDown()
{
    // Let what the test left posted run now, under the clock it was written for.
    pumpEvents();
    platform::Clock::setCurrent(nullptr);
    clock_.reset();
}

void VirtualClockTest::advance(double seconds)
{
    testsupport::advance(seconds);
}

} // namespace testsupport
