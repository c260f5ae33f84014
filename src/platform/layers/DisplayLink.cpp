/*
 * Drives a callback from a repeating main run loop timer. While scheduled, the link owns itself
 * through self_, and the timer holds only a weak reference; invalidate() breaks that cycle. A
 * non-zero timer_ marks a running link, and changes of pause or interval replace the timer.
 */
#include "platform/layers/DisplayLink.h"

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"

namespace platform {

std::shared_ptr<DisplayLink> DisplayLink::create(
    std::weak_ptr<Object> target, std::function<void(DisplayLink&)> callback)
{
    return std::make_shared<DisplayLink>(Key(), std::move(target), std::move(callback));
}

DisplayLink::DisplayLink(Key, std::weak_ptr<Object> target, std::function<void(DisplayLink&)> callback)
    : target_(std::move(target))
    , callback_(std::move(callback))
{
}

DisplayLink::~DisplayLink()
{
    if (timer_)
        RunLoop::main().removeTimer(timer_);
}

void DisplayLink::addToRunLoop()
{
    if (!valid_ || timer_)
        return;
    // self_ must be set before schedule(), which takes the timer's weak reference from it.
    self_ = sharedFrom(this);
    schedule();
}

void DisplayLink::setFrameInterval(int32_t interval)
{
    const int32_t clamped = interval < 1 ? 1 : interval;
    if (clamped == frameInterval_)
        return;
    frameInterval_ = clamped;
    reschedule();
}

void DisplayLink::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    reschedule();
}

void DisplayLink::reschedule()
{
    // A link that is not running just keeps the new setting, which schedule() reads when it
    // starts.
    if (!timer_)
        return;
    RunLoop::main().removeTimer(timer_);
    timer_ = 0;
    schedule();
}

void DisplayLink::schedule()
{
    const std::weak_ptr<DisplayLink> weak = self_;
    // A frame interval of 2 gives a timer of 2/60, about 0.033 seconds.
    const double interval = paused_ ? kPausedCheckInterval : kFrameDuration * frameInterval_;
    timer_ = RunLoop::main().addTimer(interval, true, [weak] {
        if (auto link = weak.lock())
            link->tick();
    });
}

void DisplayLink::tick()
{
    // This extra reference keeps the link alive until tick() returns, even when invalidate() drops
    // self_ on the way.
    auto keep = self_;
    auto target = target_.lock();
    if (!target) {
        invalidate();
        return;
    }
    timestamp_ = Clock::current()->mediaTime();
    if (!paused_ && callback_)
        callback_(*this);
}

void DisplayLink::invalidate()
{
    valid_ = false;
    if (timer_) {
        RunLoop::main().removeTimer(timer_);
        timer_ = 0;
    }
    callback_ = nullptr;
    self_.reset(); // may be the last reference: touch nothing after this
}

} // namespace platform
