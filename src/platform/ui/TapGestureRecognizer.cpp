#include "platform/ui/TapGestureRecognizer.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace platform {

namespace {

float distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void TapGestureRecognizer::handleTouchesBegan(const TouchList& touches, const Event&)
{
    if (state() != State::Possible)
        return;
    intervalTimer_.reset();
    if (numberOfTouches() > numberOfTouchesRequired_) {
        setState(State::Failed);
        return;
    }
    if (!tapInProgress_) {
        tapInProgress_ = true;
        touchesInTap_ = 0;
        if (tapsCompleted_ == 0) {
            firstTapLocation_ = centroidInWindow();
        } else if (distance(centroidInWindow(), firstTapLocation_) > kMaximumTapDistance) {
            setState(State::Failed);
            return;
        }
    }
    for (const auto& touch : touches)
        startLocations_[touch.get()] = touch->locationInWindow();
    touchesInTap_ = std::max(touchesInTap_, numberOfTouches());
}

void TapGestureRecognizer::handleTouchesMoved(const TouchList& touches, const Event&)
{
    if (state() != State::Possible)
        return;
    for (const auto& touch : touches) {
        auto start = startLocations_.find(touch.get());
        if (start != startLocations_.end()
            && distance(touch->locationInWindow(), start->second) > kAllowableMovement) {
            setState(State::Failed);
            return;
        }
    }
}

void TapGestureRecognizer::handleTouchesEnded(const TouchList& touches, const Event& event)
{
    if (state() != State::Possible)
        return;
    // A finger may also have slid before lifting, with no move reported in between.
    handleTouchesMoved(touches, event);
    if (state() != State::Possible)
        return;
    for (const auto& touch : touches)
        startLocations_.erase(touch.get());
    // The touches that end are still counted during this call.
    if (numberOfTouches() > touches.size())
        return;
    tapInProgress_ = false;
    if (touchesInTap_ != numberOfTouchesRequired_) {
        setState(State::Failed);
        return;
    }
    ++tapsCompleted_;
    if (tapsCompleted_ >= numberOfTapsRequired_) {
        setState(State::Recognized);
        return;
    }
    std::weak_ptr<TapGestureRecognizer> weak = sharedFrom(this);
    intervalTimer_ = RunLoop::main().scheduleTimer(kMaximumTapInterval, false, [weak] {
        if (auto self = weak.lock())
            self->intervalExpired();
    });
}

void TapGestureRecognizer::intervalExpired()
{
    intervalTimer_.reset();
    if (state() == State::Possible)
        setState(State::Failed);
}

bool TapGestureRecognizer::waitsForMoreTouches() const
{
    return tapsCompleted_ > 0 && intervalTimer_ && intervalTimer_->isValid();
}

void TapGestureRecognizer::reset()
{
    tapsCompleted_ = 0;
    touchesInTap_ = 0;
    tapInProgress_ = false;
    startLocations_.clear();
    intervalTimer_.reset();
}

} // namespace platform
