/*
 * Cancels or queries a timer by its id on a weakly held run loop, so a handle may outlive the loop
 * it refers to.
 */
#include "platform/base/Timer.h"

#include "platform/base/RunLoop.h"

namespace platform {

Timer::Timer(std::weak_ptr<RunLoop> runLoop, std::uint64_t id)
    : runLoop_(std::move(runLoop))
    , id_(id)
{
}

Timer::~Timer()
{
    invalidate();
}

void Timer::invalidate()
{
    if (auto loop = runLoop_.lock())
        loop->removeTimer(id_);
    runLoop_.reset();
}

bool Timer::isValid() const
{
    auto loop = runLoop_.lock();
    return loop && loop->hasTimer(id_);
}

} // namespace platform
