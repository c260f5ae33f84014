#pragma once

#include "platform/base/Responder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Event;
class Touch;

// The directions of a page-wise scroll (the platform's numbers): a swipe to the right shows what is
// on the left, Next and Previous are the reading order whatever the axis.
enum class AccessibilityScrollDirection : std::int32_t {
    Right = 1,
    Left = 2,
    Up = 3,
    Down = 4,
    Next = 5,
    Previous = 6,
    // The desktop's Home and End: straight to the first or the last page.
    First = 7,
    Last = 8,
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// A responder that takes part in event handling: touches, keys and the first-responder status.
// View, ViewController, Window and Application derive from it. The chain is the one nextResponder()
// gives: view → its view controller (when it is a controller's root view) → superview → … → window
// → application.
//
// The touch methods pass what they are given up the chain by default, so a view that does not
// handle touches lets its ancestors see them.
class EventResponder : public Responder {
public:
    EventResponder();
    ~EventResponder() override;

    // The next responder that is itself an event responder, or null.
    EventResponder* nextEventResponder() const;

    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Key presses and releases (Event::Type::Key); passed up the chain by default.
    virtual void keyPressed(const Event& event);
    virtual void keyReleased(const Event& event);
    // Remote-control events (play, pause, next track…; Event::subtype), sent to the first
    // responder; passed up the chain by default.
    virtual void remoteControlReceived(const Event& event);

    // Steps back out of what this responder shows in front (closes an open screen, a sheet, a
    // popover); answers whether it did. The application asks the responders in front, nearest first,
    // when the person presses Escape or makes the back gesture.
    virtual bool accessibilityPerformEscape() { return false; }
    // Turns a page, as a swipe would, in a direction of AccessibilityScrollDirection (its number);
    // answers whether this responder turned one. The application asks the responders under the
    // pointer for the mouse wheel and the arrow and page keys.
    virtual bool accessibilityScroll(std::int32_t /*direction*/) { return false; }

    // The first responder receives key events and is asked first by actions sent to "the first
    // responder". There is one for the whole application.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Asks the current first responder to resign, then takes its place; false when either refuses.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    // Stops being the first responder whatever canResignFirstResponder says (endEditing with force);
    // a text input still ends its editing properly.
    virtual void forceResignFirstResponder();
    bool isFirstResponder() const;
    // The application-wide first responder, or null.
    static EventResponder* currentFirstResponder();

private:
    friend class Application;
};

} // namespace platform
