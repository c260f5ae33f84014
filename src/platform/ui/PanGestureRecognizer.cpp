#include "platform/ui/PanGestureRecognizer.h"

#include "platform/base/Clock.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform {

Point PanGestureRecognizer::translationInView(const View* view) const
{
    if (!anchored_)
        return Point::zero();
    const Point current = convertFromWindow(centroidInWindow(), view);
    const Point anchor = convertFromWindow(anchor_, view);
    return { current.x - anchor.x, current.y - anchor.y };
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view)
{
    const Point current = convertFromWindow(centroidInWindow(), view);
    anchor_ = convertToWindow({ current.x - translation.x, current.y - translation.y }, view);
    anchored_ = true;
    // Velocity is measured afresh from here.
    samples_.clear();
    addSample();
}

Point PanGestureRecognizer::velocityInView(const View* view) const
{
    const Point v = windowVelocity();
    if (v == Point::zero())
        return v;
    // Through the view's transform: the image of one second's travel at the current location.
    const Point p = centroidInWindow();
    const Point a = convertFromWindow(p, view);
    const Point b = convertFromWindow({ p.x + v.x, p.y + v.y }, view);
    return { b.x - a.x, b.y - a.y };
}

Point PanGestureRecognizer::windowVelocity() const
{
    if (samples_.size() < 2)
        return Point::zero();
    const Sample& newest = samples_.back();
    // The oldest sample inside the window, or the last one before it when the window holds only
    // the newest (moves far apart in time still give the speed of the last one).
    std::size_t index = samples_.size() - 1;
    while (index > 0 && newest.time - samples_[index - 1].time <= kVelocityWindow)
        --index;
    if (index == samples_.size() - 1)
        --index;
    const Sample& oldest = samples_[index];
    const double dt = newest.time - oldest.time;
    if (dt <= 0)
        return Point::zero();
    return { static_cast<float>((newest.location.x - oldest.location.x) / dt),
        static_cast<float>((newest.location.y - oldest.location.y) / dt) };
}

void PanGestureRecognizer::addSample()
{
    const double now = Clock::current()->mediaTime();
    const Point location = centroidInWindow();
    if (!samples_.empty() && samples_.back().time == now)
        samples_.back().location = location;
    else
        samples_.push_back({ now, location });
    while (samples_.size() > 2 && now - samples_[1].time > kVelocityWindow)
        samples_.pop_front();
}

Point PanGestureRecognizer::centroidWithout(const TouchList& leaving) const
{
    float x = 0;
    float y = 0;
    int n = 0;
    for (const auto& touch : touches()) {
        if (std::find(leaving.begin(), leaving.end(), touch) != leaving.end())
            continue;
        const Point p = touch->locationInWindow();
        x += p.x;
        y += p.y;
        ++n;
    }
    if (n == 0)
        return centroidInWindow();
    return { x / static_cast<float>(n), y / static_cast<float>(n) };
}

void PanGestureRecognizer::shiftAnchor(Point oldCentroid, Point newCentroid)
{
    anchor_.x += newCentroid.x - oldCentroid.x;
    anchor_.y += newCentroid.y - oldCentroid.y;
    // The centroid jumped without the fingers moving; earlier samples would read as speed.
    samples_.clear();
}

void PanGestureRecognizer::handleTouchesBegan(const TouchList& touches, const Event&)
{
    const bool running = state() == State::Began || state() == State::Changed;
    if (running && numberOfTouches() > maximumNumberOfTouches_) {
        // More fingers than the pan takes: they are left out of it.
        for (const auto& touch : touches)
            ignoreTouch(touch);
        return;
    }
    if (!running && numberOfTouches() > maximumNumberOfTouches_) {
        setState(State::Failed);
        return;
    }
    if (!anchored_) {
        anchor_ = centroidInWindow();
        anchored_ = true;
    } else {
        shiftAnchor(centroidWithout(touches), centroidInWindow());
    }
    addSample();
}

void PanGestureRecognizer::handleTouchesMoved(const TouchList&, const Event&)
{
    addSample();
    if (state() == State::Possible) {
        if (numberOfTouches() < minimumNumberOfTouches_)
            return;
        const Point t = translationInView(nullptr);
        if (std::hypot(t.x, t.y) >= kHysteresis)
            setState(State::Began);
        return;
    }
    if (state() == State::Began || state() == State::Changed)
        setState(State::Changed);
}

void PanGestureRecognizer::handleTouchesEnded(const TouchList& touches, const Event&)
{
    const uint32_t remaining = numberOfTouches() - static_cast<uint32_t>(touches.size());
    addSample();
    if (state() == State::Possible) {
        if (remaining == 0)
            setState(State::Failed);
        else
            shiftAnchor(centroidInWindow(), centroidWithout(touches));
        return;
    }
    if (state() != State::Began && state() != State::Changed)
        return;
    if (remaining == 0 || remaining < minimumNumberOfTouches_) {
        setState(State::Ended);
        return;
    }
    shiftAnchor(centroidInWindow(), centroidWithout(touches));
}

void PanGestureRecognizer::reset()
{
    anchored_ = false;
    anchor_ = Point::zero();
    samples_.clear();
}

} // namespace platform
