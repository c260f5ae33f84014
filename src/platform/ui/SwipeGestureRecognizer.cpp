/*
 * Decides from the fingers' centroid whether a touch sequence is a quick, fairly straight swipe.
 * The first landing starts a timer, and the landing that completes the required number of fingers
 * sets the start point; moves measure the travel from there, and a lift measures once more before
 * giving up. The handlers and the timer act only while the state is Possible, so the first verdict
 * stands. reset then clears the start point and the timer for the next sequence.
 */
#include "platform/ui/SwipeGestureRecognizer.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <cmath>

namespace platform {

void SwipeGestureRecognizer::handleTouchesBegan(const TouchList&, const Event&)
{
    if (state() != State::Possible)
        return;
    if (numberOfTouches() > numberOfTouchesRequired_) {
        setState(State::Failed);
        return;
    }
    if (!durationTimer_) {
        // Held weakly, so a pending timeout neither keeps the recognizer alive nor calls into a
        // destroyed one.
        std::weak_ptr<SwipeGestureRecognizer> weak = sharedFrom(this);
        durationTimer_ = RunLoop::main().scheduleTimer(kMaximumDuration, false, [weak] {
            if (auto self = weak.lock())
                self->timedOut();
        });
    }
    if (numberOfTouches() == numberOfTouchesRequired_) {
        start_ = centroidInWindow();
        started_ = true;
    }
}

void SwipeGestureRecognizer::timedOut()
{
    if (state() == State::Possible)
        setState(State::Failed);
}

void SwipeGestureRecognizer::handleTouchesMoved(const TouchList&, const Event&)
{
    if (state() != State::Possible || !started_ || numberOfTouches() != numberOfTouchesRequired_)
        return;
    // Directions are those of the recognizer's view, which may be turned within the window.
    const Point now = convertFromWindow(centroidInWindow(), view());
    const Point from = convertFromWindow(start_, view());
    const float dx = now.x - from.x;
    const float dy = now.y - from.y;
    struct Candidate {
        SwipeDirection direction;
        float along;
        float across;
    };
    const Candidate candidates[] = {
        { SwipeDirectionRight, dx, dy },
        { SwipeDirectionLeft, -dx, dy },
        { SwipeDirectionUp, -dy, dx },
        { SwipeDirectionDown, dy, dx },
    };
    bool onCourse = false;
    for (const Candidate& c : candidates) {
        // Moving 60 right and 20 down passes for Right, as 20 is at most 0.5 × 60. With 40 down it
        // does not, and since the distance of about 72 exceeds 50, the gesture fails.
        if (!direction_.testAnyFlags(c.direction) || c.along <= 0
            || std::fabs(c.across) > kMaximumSlope * c.along)
            continue;
        if (c.along >= kMinimumTravel) {
            setState(State::Recognized);
            return;
        }
        onCourse = true;
    }
    // Far enough to tell, and not heading any allowed way.
    if (!onCourse && std::hypot(dx, dy) >= kMinimumTravel)
        setState(State::Failed);
}

void SwipeGestureRecognizer::handleTouchesEnded(const TouchList& touches, const Event& event)
{
    if (state() != State::Possible)
        return;
    // The last stretch may come with the lift itself.
    handleTouchesMoved(touches, event);
    if (state() == State::Possible)
        setState(State::Failed);
}

void SwipeGestureRecognizer::reset()
{
    started_ = false;
    start_ = Point::zero();
    durationTimer_.reset();
}

} // namespace platform
