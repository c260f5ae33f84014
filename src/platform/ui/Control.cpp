/*
 * Turns the touches on a control into control events and sends those to registered actions. One
 * touch is followed at a time: touchesBegan claims it, touchesMoved updates the inside flag and
 * highlight, and touchesEnded or cancelTracking releases it. Each of these ends in
 * sendActionsForControlEvents, which calls a pair's target directly or sends the action up the
 * responder chain when the pair has none. Actions can run arbitrary code, so the senders hold a
 * shared pointer to the control and settle the tracking state first.
 */
#include "platform/ui/Control.h"

#include "platform/base/Logger.h"
#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Control> Control::create(const Rect& frame)
{
    return std::make_shared<Control>(frame);
}

Control::Control(const Rect& frame)
    : View(frame)
{
    // A control is something a screen reader stops at.
    setIsAccessibilityElement(true);
}

Control::~Control() = default;

void Control::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // enabled_ is already false here, so actions run by the cancel see a disabled control. They
    // get a null event, since no touch caused it.
    if (!enabled && tracking_)
        cancelTracking(nullptr);
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    stateDidChange();
}

// The early return matters during a drag: touchesMoved calls this for each move, and only a real
// change reaches stateDidChange.
void Control::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    stateDidChange();
}

// The flags combine, so a control that is both selected and disabled reports both bits; with none
// set the result is ControlStateNormal.
ControlStates Control::state() const
{
    ControlStates s = ControlStateNormal;
    if (highlighted_)
        s |= ControlStateHighlighted;
    if (!enabled_)
        s |= ControlStateDisabled;
    if (selected_)
        s |= ControlStateSelected;
    return s;
}

void Control::setContentHorizontalAlignment(ControlContentHorizontalAlignment a)
{
    horizontalAlignment_ = a;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ControlContentVerticalAlignment a)
{
    verticalAlignment_ = a;
    setNeedsLayout();
}

// Tracking -----------------------------------------------------------------------------------------

bool Control::isPointInsideForTracking(Point point) const
{
    // Negative insets grow the bounds by kTouchSlop on every side, so a finger that drifts
    // slightly off the edge still counts as inside.
    return bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(point);
}

bool Control::beginTracking(const Touch& /*touch*/, const Event* /*event*/)
{
    return true;
}

bool Control::continueTracking(const Touch& /*touch*/, const Event* /*event*/)
{
    return true;
}

void Control::endTracking(const Touch* /*touch*/, const Event* /*event*/)
{
}

void Control::cancelTracking(const Event* event)
{
    auto self = sharedFrom(this);
    // Read before the fields are cleared. A touch still held counts even if tracking stopped
    // early; with neither, no cancel event is sent.
    const bool wasTracking = tracking_ || !trackingTouch_.expired();
    tracking_ = false;
    touchInside_ = false;
    trackingTouch_.reset();
    setHighlighted(false);
    if (wasTracking)
        sendActionsForControlEvents(ControlEventTouchCancel, event);
}

// Null when no touch is followed or when it is not in this set. The raw pointer is kept alive by
// the caller's set, which lets touchesEnded use it after resetting trackingTouch_.
Touch* Control::trackedTouch(const TouchSet& touches) const
{
    auto tracked = trackingTouch_.lock();
    if (!tracked)
        return nullptr;
    for (const auto& t : touches) {
        if (t == tracked)
            return t.get();
    }
    return nullptr;
}

// While one touch is held, further ones are ignored, and of several that begin together only the
// first is taken.
void Control::touchesBegan(const TouchSet& touches, const Event& event)
{
    // A disabled control swallows its touches: the views behind it must not react to a tap on it.
    if (!enabled_ || !trackingTouch_.expired() || touches.empty())
        return;
    auto self = sharedFrom(this);
    const auto& touch = touches.front();
    touchInside_ = true;
    // The touch stays ours until it lifts even when tracking stops early, so that lifting it
    // always clears the highlight.
    trackingTouch_ = touch;
    tracking_ = beginTracking(*touch, &event);
    setHighlighted(true);
    // A second tap sends both bits in one call, so an action registered for both events runs once,
    // not twice.
    ControlEvents events = ControlEventTouchDown;
    if (touch->tapCount() > 1)
        events |= ControlEventTouchDownRepeat;
    sendActionsForControlEvents(events, &event);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event)
{
    Touch* touch = trackedTouch(touches);
    if (!touch || !enabled_ || !tracking_)
        return;
    auto self = sharedFrom(this);
    const bool wasInside = touchInside_;
    touchInside_ = isPointInsideForTracking(touch->locationInView(this));
    setHighlighted(touchInside_);
    // Returning false stops tracking from the next move on; the events of this move are still
    // sent.
    tracking_ = continueTracking(*touch, &event);
    ControlEvents events = touchInside_ ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    // Crossing the edge adds to the drag event: a move that leaves sends DragOutside with
    // DragExit, and one that returns sends DragInside with DragEnter.
    if (wasInside != touchInside_)
        events |= touchInside_ ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    sendActionsForControlEvents(events, &event);
}

// Needs only the held touch, not tracking_, so a control whose tracking stopped early still gets
// its final up event.
void Control::touchesEnded(const TouchSet& touches, const Event& event)
{
    Touch* touch = trackedTouch(touches);
    if (!touch)
        return;
    auto self = sharedFrom(this);
    touchInside_ = isPointInsideForTracking(touch->locationInView(this));
    tracking_ = false;
    trackingTouch_.reset();
    endTracking(touch, &event);
    setHighlighted(false);
    sendActionsForControlEvents(
        touchInside_ ? ControlEventTouchUpInside : ControlEventTouchUpOutside, &event);
    // Cleared only after the actions have run, since the choice between inside and outside depends
    // on it.
    touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet& touches, const Event& event)
{
    if (!trackedTouch(touches))
        return;
    cancelTracking(&event);
}

// Target–action ------------------------------------------------------------------------------------

void Control::addTargetAction(
    std::weak_ptr<Responder> target, bool hasTarget, const ControlAction& action, ControlEvents events)
{
    // The address serves only for comparing, never for access; the weak pointer decides whether
    // the target still lives.
    const Responder* identity = hasTarget ? target.lock().get() : nullptr;
    for (auto& pair : targets_) {
        // The expiry test keeps a new object that happens to reuse a dead target's address from
        // merging into the old entry. On a match the events are joined: adding the same action for
        // touch down and then touch up inside leaves one pair with both.
        if (pair.hasTarget == hasTarget && pair.targetIdentity == identity
            && pair.action.name() == action.name() && (!hasTarget || !pair.target.expired())) {
            pair.events |= events;
            return;
        }
    }
    targets_.push_back(TargetAction { std::move(target), hasTarget, identity, action, events });
}

// A null target matches every pair and an empty name every action, so both together clear the
// given events throughout. A pair goes once it has no events left, and pairs with expired targets
// are swept out whatever the arguments.
void Control::removeTarget(const Responder* target, std::string_view actionName, ControlEvents events)
{
    for (auto& pair : targets_) {
        if (target && (!pair.hasTarget || pair.targetIdentity != target))
            continue;
        if (!actionName.empty() && pair.action.name() != actionName)
            continue;
        pair.events &= ~events;
    }
    std::erase_if(targets_,
        [](const TargetAction& p) { return p.events.isEmpty() || (p.hasTarget && p.target.expired()); });
}

// A null target here asks for the pairs registered without a target, unlike in removeTarget, where
// it matches all.
std::vector<std::string_view> Control::actionsForTarget(const Responder* target, ControlEvent event) const
{
    std::vector<std::string_view> names;
    for (const auto& pair : targets_) {
        const bool sameTarget = target
            ? (pair.hasTarget && pair.targetIdentity == target && !pair.target.expired())
            : !pair.hasTarget;
        if (sameTarget && pair.events.testAnyFlags(event))
            names.push_back(pair.action.name());
    }
    return names;
}

ControlEvents Control::allControlEvents() const
{
    ControlEvents events;
    for (const auto& pair : targets_)
        events |= pair.events;
    return events;
}

// Lists, without repeats, the targetless actions that nothing from this control up the responder
// chain handles.
std::vector<std::string_view> Control::unansweredActions() const
{
    std::vector<std::string_view> names;
    for (const auto& pair : targets_) {
        const std::string_view name = pair.action.name();
        if (pair.hasTarget || std::find(names.begin(), names.end(), name) != names.end())
            continue;
        const Responder* top = nullptr;
        bool answered = false;
        for (const Responder* r = this; r && !answered; r = r->nextResponder()) {
            answered = r->handles(name);
            top = r;
        }
        // A chain that does not end at the application responder is incomplete, so nothing is
        // concluded from it.
        if (!answered && top && top->isApplicationResponder())
            names.push_back(name);
    }
    return names;
}

void Control::didMoveToWindow()
{
    View::didMoveToWindow();
    if (!window())
        return;
    const auto unansweredNames = unansweredActions();
    const bool unanswered = !unansweredNames.empty();
    // A control that is already hidden is left alone and not flagged. hiddenUnanswered_ thus marks
    // only hiding done here, and the branch below never reveals a control that other code hid.
    if (unanswered && !isHidden()) {
        const auto name = unansweredNames.front();
        TS_LOG_INFO(
            QStringLiteral("%1 \"%2\" hides: nobody answers %3")
                .arg(className(), shownText(), QString::fromLatin1(name.data(), qsizetype(name.size()))));
        hiddenUnanswered_ = true;
        setHidden(true);
    } else if (!unanswered && hiddenUnanswered_) {
        hiddenUnanswered_ = false;
        setHidden(false);
    }
}

void Control::sendActionsForControlEvents(ControlEvents events, const Event* event)
{
    auto self = sharedFrom(this);
    // A copy: an action may add or remove targets of this control.
    const auto pairs = targets_;
    for (const auto& pair : pairs) {
        // One shared bit is enough, and a pair runs once per call however many events match.
        if (!pair.events.testAnyFlags(events))
            continue;
        if (pair.hasTarget) {
            // The lock keeps the target alive while its action runs; a target that has gone is
            // skipped. As the list is a copy, a pair removed by an earlier action in this loop is
            // still called.
            auto target = pair.target.lock();
            if (!target)
                continue;
            sendAction(pair.action, target, event);
        } else {
            sendAction(pair.action, nullptr, event);
        }
    }
}

void Control::sendAction(
    const ControlAction& action, const std::shared_ptr<Responder>& target, const Event* /*event*/)
{
    if (target)
        target->perform(action, this);
    else
        sendUpResponderChain(static_cast<Responder*>(this), action, this);
}

} // namespace platform
