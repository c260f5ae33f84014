/*
 * Builds input events and picks out of an event's touches those that belong to one view, window or
 * gesture recognizer. Each query makes a new list in the event's own order, empty when nothing
 * matches.
 */
#include "platform/ui/Event.h"

#include "platform/ui/GestureRecognizerBase.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace platform {

Event::Event(Type type, double timestamp)
    : type_(type)
    , timestamp_(timestamp)
{
}

TouchSet Event::touchesForView(const View* view) const
{
    TouchSet result;
    for (const auto& touch : touches_) {
        if (touch->view().get() == view)
            result.push_back(touch);
    }
    return result;
}

TouchSet Event::touchesForWindow(const Window* window) const
{
    TouchSet result;
    for (const auto& touch : touches_) {
        if (touch->window() == window)
            result.push_back(touch);
    }
    return result;
}

TouchSet Event::touchesForGestureRecognizer(const GestureRecognizerBase* recognizer) const
{
    TouchSet result;
    for (const auto& touch : touches_) {
        for (const auto& r : touch->gestureRecognizers()) {
            // The touch holds its recognizers weakly, and one that has gone locks to null, so it
            // can't match a live recognizer. Stopping at the first match lists a touch once.
            if (r.lock().get() == recognizer) {
                result.push_back(touch);
                break;
            }
        }
    }
    return result;
}

Event Event::keyEvent(const QString& text, std::uint32_t modifiers, bool down, double timestamp)
{
    Event event(Type::Key, timestamp);
    event.keyText_ = text;
    event.modifiers_ = modifiers;
    event.keyDown_ = down;
    return event;
}

} // namespace platform
