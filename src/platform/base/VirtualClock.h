#pragma once

#include "platform/base/Clock.h"

#include <mutex>

namespace platform {

// A clock that stands still until a test moves it. Installed with Clock::setCurrent, it drives every
// timer, delayed send and dispatch-after of the run loops: advancing it fires what falls due, each at
// its own deadline, without waiting on real time.
class VirtualClock : public Clock {
public:
    // 2021-01-01 00:00:00 UTC: a fixed, readable wall time for tests.
    static constexpr double kDefaultNow = 1609459200.0;

    explicit VirtualClock(double now = kDefaultNow, double mediaTime = 0.0);

    double now() const override;
    double mediaTime() const override;

    // Sets the wall time alone, as a user changing the device's date would; media time is unmoved.
    void setNow(double seconds);

    // Moves wall and media time forward by seconds (negative counts as 0). The calling thread's run
    // loop fires the timers that fall due in deadline order, each seeing the clock at its deadline,
    // including timers those timers schedule within the span; the clock then rests at the end of the
    // span. Run loops of other threads are woken and fire their due timers on their own threads.
    void advance(double seconds);

    // Moves both times forward without firing anything; the run loop uses it to step through deadlines.
    void moveForward(double seconds);

private:
    mutable std::mutex mutex_;
    double now_;
    double mediaTime_;
};

} // namespace platform
