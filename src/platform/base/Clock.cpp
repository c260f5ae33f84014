#include "platform/base/Clock.h"

#include "platform/base/InstalledSlot.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include <time.h>

namespace platform {

namespace {

using ClockSlot = std::shared_ptr<Clock>;

// False while another clock than the system's is installed.
std::atomic<bool> systemClockInstalled { true };

} // namespace

Clock::~Clock() = default;

std::shared_ptr<Clock> Clock::current()
{
    return installedSlot<ClockSlot>().getOrInstall([] { return std::make_shared<SystemClock>(); });
}

void Clock::setCurrent(std::shared_ptr<Clock> clock)
{
    // Cleared before another clock goes in and set after the system clock is back, so that no
    // reader takes the system's time while another clock is installed.
    const bool system = !clock;
    if (!system)
        systemClockInstalled.store(false, std::memory_order_seq_cst);
    installedSlot<ClockSlot>().set(system ? std::make_shared<SystemClock>() : std::move(clock));
    if (system)
        systemClockInstalled.store(true, std::memory_order_seq_cst);
}

double Clock::currentNow()
{
    if (systemClockInstalled.load(std::memory_order_acquire))
        return SystemClock().now();
    return current()->now();
}

double Clock::currentNowCoarse()
{
    if (!systemClockInstalled.load(std::memory_order_acquire))
        return current()->now();
    timespec now {};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return SystemClock().now();
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double SystemClock::now() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::mediaTime() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace platform
