#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {

namespace {

std::mutex& clockMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Clock>& installedClock()
{
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace

Clock::~Clock() = default;

std::shared_ptr<Clock> Clock::current()
{
    std::lock_guard lock(clockMutex());
    return installedClock();
}

void Clock::setCurrent(std::shared_ptr<Clock> clock)
{
    std::lock_guard lock(clockMutex());
    installedClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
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
