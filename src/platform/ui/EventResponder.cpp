/*
 * Passes touches, keys and remote-control events up the responder chain and keeps the
 * application's single first responder. Each default handler hands its event to the next event
 * responder, so an event climbs until an override stops it or the chain ends. The first-responder
 * state lives in the shared Application as a raw pointer paired with a weak one.
 */
#include "platform/ui/EventResponder.h"

#include "platform/ui/Application.h"
#include "platform/ui/Event.h"

namespace platform {

EventResponder::EventResponder() = default;
EventResponder::~EventResponder() = default;

EventResponder* EventResponder::nextEventResponder() const
{
    for (Responder* r = nextResponder(); r; r = r->nextResponder()) {
        if (auto* e = dynamic_cast<EventResponder*>(r))
            return e;
    }
    return nullptr;
}

void EventResponder::touchesBegan(const TouchSet& touches, const Event& event)
{
    if (auto* next = nextEventResponder())
        next->touchesBegan(touches, event);
}

void EventResponder::touchesMoved(const TouchSet& touches, const Event& event)
{
    if (auto* next = nextEventResponder())
        next->touchesMoved(touches, event);
}

void EventResponder::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (auto* next = nextEventResponder())
        next->touchesEnded(touches, event);
}

void EventResponder::touchesCancelled(const TouchSet& touches, const Event& event)
{
    if (auto* next = nextEventResponder())
        next->touchesCancelled(touches, event);
}

void EventResponder::keyPressed(const Event& event)
{
    if (auto* next = nextEventResponder())
        next->keyPressed(event);
}

void EventResponder::keyReleased(const Event& event)
{
    if (auto* next = nextEventResponder())
        next->keyReleased(event);
}

void EventResponder::remoteControlReceived(const Event& event)
{
    if (auto* next = nextEventResponder())
        next->remoteControlReceived(event);
}

EventResponder* EventResponder::currentFirstResponder()
{
    // The raw pointer is for comparing and returning, the weak one tells whether the object still
    // lives. A first responder that was destroyed without resigning is cleared here, so read the
    // state through this method.
    Application& app = Application::shared();
    if (app.firstResponder_ && app.firstResponderAlive_.expired())
        app.firstResponder_ = nullptr;
    return app.firstResponder_;
}

bool EventResponder::isFirstResponder() const
{
    return currentFirstResponder() == this;
}

bool EventResponder::becomeFirstResponder()
{
    EventResponder* current = currentFirstResponder();
    if (current == this)
        return true;
    // Checked before the current first responder is asked to resign, so a refusal here leaves that
    // one in place.
    if (!canBecomeFirstResponder())
        return false;
    if (current && !current->resignFirstResponder())
        return false;
    Application& app = Application::shared();
    app.firstResponder_ = this;
    // Needs this object to be owned by a shared_ptr; otherwise the weak pointer is empty and the
    // next query drops the new first responder.
    app.firstResponderAlive_ = weak_from_this();
    return true;
}

bool EventResponder::resignFirstResponder()
{
    if (!canResignFirstResponder())
        return false;
    Application& app = Application::shared();
    // A responder that isn't first changes nothing here yet still answers true, as long as it may
    // resign.
    if (currentFirstResponder() == this) {
        app.firstResponder_ = nullptr;
        app.firstResponderAlive_.reset();
    }
    return true;
}

void EventResponder::forceResignFirstResponder()
{
    if (currentFirstResponder() != this)
        return;
    Application& app = Application::shared();
    app.firstResponder_ = nullptr;
    app.firstResponderAlive_.reset();
}

} // namespace platform
