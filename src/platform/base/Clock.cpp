#include "platform/base/Clock.h"

#include "platform/base/InstalledSlot.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {

namespace {

using Slot = std::shared_ptr<Clock>;

} // namespace

Clock::~Clock() = default;

std::shared_ptr<Clock> Clock::current()
{
    return installedSlot<Slot>().getOrInstall([] { return std::make_shared<SystemClock>(); });
}

void Clock::setCurrent(std::shared_ptr<Clock> clock)
{
    installedSlot<Slot>().set(clock ? std::move(clock) : std::make_shared<SystemClock>());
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
