/*
 * Keeps a wall time and a media time behind one mutex, leaving the firing of timers to the run
 * loop.
 */
#include "platform/base/VirtualClock.h"

#include "platform/base/RunLoop.h"

#include <algorithm>

namespace platform {

VirtualClock::VirtualClock(double now, double mediaTime)
    : now_(now)
    , mediaTime_(mediaTime)
{
}

double VirtualClock::now() const
{
    std::lock_guard lock(mutex_);
    return now_;
}

double VirtualClock::mediaTime() const
{
    std::lock_guard lock(mutex_);
    return mediaTime_;
}

void VirtualClock::setNow(double seconds)
{
    std::lock_guard lock(mutex_);
    now_ = seconds;
}

void VirtualClock::moveForward(double seconds)
{
    // Written as a negated test so that NaN is turned away along with zero and negatives.
    if (!(seconds > 0.0))
        return;
    std::lock_guard lock(mutex_);
    now_ += seconds;
    mediaTime_ += seconds;
}

void VirtualClock::advance(double seconds)
{
    // Called without the mutex, which moveForward takes itself.
    RunLoop::advanceVirtualClock(*this, std::max(0.0, seconds));
}

} // namespace platform
