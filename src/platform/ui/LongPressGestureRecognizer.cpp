/*
 * The touch handlers and a one-shot timer drive the gesture's state together. The timer starts
 * when the required number of fingers is down, and its firing moves Possible to Began. Before
 * that, an extra finger, a lift or too long a move sets Failed; after it, moves report Changed and
 * a lift reports Ended. Resetting drops the start points and the timer, so the next press starts
 * fresh.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace platform {

void LongPressGestureRecognizer::handleTouchesBegan(const TouchList& touches, const Event&)
{
    if (state() != State::Possible) {
        // Fingers added once the press has begun take no part in it.
        for (const auto& touch : touches)
            ignoreTouch(touch);
        return;
    }
    if (numberOfTouches() > numberOfTouchesRequired_) {
        setState(State::Failed);
        return;
    }
    for (const auto& touch : touches)
        startLocations_[touch.get()] = touch->locationInWindow();
    // With two fingers required, the time runs from the second finger's landing, not the first's.
    if (numberOfTouches() == numberOfTouchesRequired_ && !pressTimer_) {
        std::weak_ptr<LongPressGestureRecognizer> weak = sharedFrom(this);
        pressTimer_ = RunLoop::main().scheduleTimer(minimumPressDuration_, false, [weak] {
            if (auto self = weak.lock())
                self->pressed();
        });
    }
}

void LongPressGestureRecognizer::pressed()
{
    // The state and the finger count are tested again here because either may have changed while
    // the timer ran.
    if (state() == State::Possible && numberOfTouches() == numberOfTouchesRequired_)
        setState(State::Began);
}

void LongPressGestureRecognizer::handleTouchesMoved(const TouchList& touches, const Event&)
{
    if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
        return;
    }
    if (state() != State::Possible)
        return;
    for (const auto& touch : touches) {
        auto start = startLocations_.find(touch.get());
        if (start == startLocations_.end())
            continue;
        const Point p = touch->locationInWindow();
        // The straight distance from each finger's own start counts, not the path travelled: at a
        // limit of 10, an offset of (6, 8) is exactly 10 and passes, while (8, 8) is about 11.3
        // and fails.
        if (std::hypot(p.x - start->second.x, p.y - start->second.y) > allowableMovement_) {
            setState(State::Failed);
            return;
        }
    }
}

void LongPressGestureRecognizer::handleTouchesEnded(const TouchList&, const Event&)
{
    if (state() == State::Possible) {
        // Lifting before the time is up: not a long press.
        setState(State::Failed);
        return;
    }
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
}

void LongPressGestureRecognizer::reset()
{
    startLocations_.clear();
    pressTimer_.reset();
}

} // namespace platform
