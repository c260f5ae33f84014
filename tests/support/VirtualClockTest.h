#pragma once

#include "platform/base/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// Installs a fresh VirtualClock before each test and the system clock again after it, so that timers,
// delayed sends and animations run only when the test advances time.
class VirtualClockTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::VirtualClock& clock() { return *clock_; }
    // Advances the clock by seconds, firing due timers on this thread's run loop in deadline order.
    void advance(double seconds);

private:
    std::shared_ptr<platform::VirtualClock> clock_;
};

} // namespace testsupport
