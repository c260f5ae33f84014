/*
 * Turns the changing distance between two tracked touches into a scale and a rate of change. A
 * move multiplies the scale by the ratio of the new distance to the last measured one, so a finger
 * can leave and land again without a jump: landing only resets the distance that the ratio starts
 * from. Steps that set or carry on the scale also record a timed sample, and the velocity is read
 * from those samples alone.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include "platform/base/Clock.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform {

float PinchGestureRecognizer::fingerDistance(const TouchList& leaving) const
{
    Point points[2];
    int n = 0;
    for (const auto& touch : touches()) {
        if (std::find(leaving.begin(), leaving.end(), touch) != leaving.end())
            continue;
        points[n++] = touch->locationInWindow();
        if (n == 2)
            return std::hypot(points[1].x - points[0].x, points[1].y - points[0].y);
    }
    return 0;
}

void PinchGestureRecognizer::setScale(float scale)
{
    scale_ = scale;
    lastDistance_ = fingerDistance();
    samples_.clear();
    addSample();
}

float PinchGestureRecognizer::velocity() const
{
    if (samples_.size() < 2)
        return 0;
    const Sample& newest = samples_.back();
    std::size_t index = samples_.size() - 1;
    while (index > 0 && newest.time - samples_[index - 1].time <= kVelocityWindow)
        --index;
    // With no other sample inside the window the one just before is used: samples at 0 and 0.5 s
    // give a rate over 0.5 s.
    if (index == samples_.size() - 1)
        --index;
    const Sample& oldest = samples_[index];
    const double dt = newest.time - oldest.time;
    if (dt <= 0)
        return 0;
    return static_cast<float>((newest.scale - oldest.scale) / dt);
}

void PinchGestureRecognizer::addSample()
{
    const double now = Clock::current()->mediaTime();
    // Events at the same media time share one sample, so neighbours are not left with a zero
    // interval.
    if (!samples_.empty() && samples_.back().time == now)
        samples_.back().scale = scale_;
    else
        samples_.push_back({ now, scale_ });
    // The front goes only when the sample after it is too old as well, which leaves velocity a
    // pair to compare.
    while (samples_.size() > 2 && now - samples_[1].time > kVelocityWindow)
        samples_.pop_front();
}

void PinchGestureRecognizer::handleTouchesBegan(const TouchList& touches, const Event&)
{
    // Only two fingers pinch.
    for (const auto& touch : touches) {
        if (numberOfTouches() > 2)
            ignoreTouch(touch);
    }
    const float distance = fingerDistance();
    if (distance <= 0)
        return;
    if (state() == State::Possible && initialDistance_ <= 0)
        initialDistance_ = distance;
    // Both the first pair and a finger landing again measure from the distance they have now.
    lastDistance_ = distance;
    addSample();
}

void PinchGestureRecognizer::handleTouchesMoved(const TouchList&, const Event&)
{
    const float distance = fingerDistance();
    if (state() == State::Possible) {
        if (distance <= 0 || initialDistance_ <= 0)
            return;
        if (std::fabs(distance - initialDistance_) < kHysteresis)
            return;
        // Fingers going from 100 to 110 points apart begin at 1.1, hysteresis included.
        scale_ = distance / initialDistance_;
        lastDistance_ = distance;
        addSample();
        setState(State::Began);
        return;
    }
    if (state() != State::Began && state() != State::Changed)
        return;
    if (distance > 0 && lastDistance_ > 0) {
        // A ratio builds on the scale reached so far: 1.5 at 100 points becomes 1.8 at 120.
        scale_ *= distance / lastDistance_;
        lastDistance_ = distance;
    }
    addSample();
    setState(State::Changed);
}

void PinchGestureRecognizer::handleTouchesEnded(const TouchList& touches, const Event&)
{
    // The touches now ending are still in the count.
    const uint32_t remaining = numberOfTouches() - static_cast<uint32_t>(touches.size());
    if (state() == State::Possible) {
        // A finger lifting before the pinch began: this was no pinch.
        setState(State::Failed);
        return;
    }
    if (state() != State::Began && state() != State::Changed)
        return;
    if (remaining == 0) {
        addSample();
        setState(State::Ended);
        return;
    }
    // One finger left: the scale holds until a second finger lands again.
    lastDistance_ = fingerDistance(touches);
}

void PinchGestureRecognizer::reset()
{
    scale_ = 1;
    initialDistance_ = 0;
    lastDistance_ = 0;
    samples_.clear();
}

} // namespace platform
