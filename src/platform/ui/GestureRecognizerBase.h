#pragma once

#include "platform/base/Object.h"
#include "platform/ui/EventResponder.h"

namespace platform {

class Event;
class Touch;
class View;

// What the application's touch dispatch needs from a gesture recognizer. GestureRecognizer (with
// its states, delegate and kinds) derives from it; views hold their recognizers through it.
//
// Delivery, for every touch event the application sends:
//  1. When a touch begins, the hit view is found; the recognizers of the hit view, then of each
//     ancestor up to the window, that are attached and answer acceptsTouch are recorded on the
//     touch (Touch::gestureRecognizers) and keep receiving it until it ends or they stop
//     wanting touches.
//  2. Each recognizer that wantsTouches() is given the touches of the event it holds, in that
//     order, before the view sees them.
//  3. Then every touch not taken from its view is delivered to the view (through its
//     touchesBegan/Moved/Ended/Cancelled, which pass up the responder chain by default).
//  A recognizer that recognizes (reaches Began or Recognized) while cancelsTouchesInView() is true
//  takes its touches from the view: the view gets touchesCancelled for those it has seen, and no
//  further phases. After step 2 the application asks each recognizer; a recognizer that
//  recognizes outside event delivery (on a timer) calls Application::gestureRecognizerDidRecognize.
class GestureRecognizerBase : public Object {
public:
    GestureRecognizerBase();
    ~GestureRecognizerBase() override;

    // The view it is attached to, kept by View::addGestureRecognizer and removeGestureRecognizer.
    View* view() const { return view_; }

    // Whether a touch that begins on the view (or a descendant) should be given to it: enabled and
    // its delegate allows.
    virtual bool acceptsTouch(Touch& touch, const Event& event) = 0;
    // Whether it still takes part in delivery (enabled and neither failed nor finished).
    virtual bool wantsTouches() const = 0;
    // Whether it has recognized its gesture (a discrete one is recognized, a continuous one has
    // begun) and so claims its touches.
    virtual bool hasRecognized() const = 0;
    virtual bool cancelsTouchesInView() const = 0;

    virtual void touchesBegan(const TouchSet& touches, const Event& event) = 0;
    virtual void touchesMoved(const TouchSet& touches, const Event& event) = 0;
    virtual void touchesEnded(const TouchSet& touches, const Event& event) = 0;
    virtual void touchesCancelled(const TouchSet& touches, const Event& event) = 0;

protected:
    // Told when it moves onto a view (or off one, with null).
    virtual void didMoveToView(View* /*view*/) { }

private:
    friend class View;
    void setView(View* view);

    View* view_ = nullptr;
};

} // namespace platform
