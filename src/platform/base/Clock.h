#pragma once

#include <memory>

namespace platform {

// The source of time for the whole system: wall time for dates, and a monotonic media time for
// timers and animations. Tests install a virtual clock and step it.
class Clock {
public:
    virtual ~Clock();
    // Wall time in seconds since 1970.
    virtual double now() const = 0;
    // Monotonic seconds from an arbitrary origin; never goes backwards.
    virtual double mediaTime() const = 0;

    // The installed clock; the system clock unless a test installed another. Any thread.
    static std::shared_ptr<Clock> current();
    // Installs a clock; nullptr restores the system clock.
    static void setCurrent(std::shared_ptr<Clock> clock);
    // The installed clock's wall time: current()->now() without taking the slot while the system
    // clock is installed (dates are read for every item of a feed).
    static double currentNow();
    // currentNow() to within a few milliseconds (the system's coarse wall clock).
    static double currentNowCoarse();
};

class SystemClock : public Clock {
public:
    double now() const override;
    double mediaTime() const override;
};

} // namespace platform
