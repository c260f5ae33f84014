#pragma once

#include "platform/base/Action.h"
#include "platform/base/Flags.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class Control;

// The platform's state bits. A control is in the normal state (0) when none is set; highlighted and
// selected combine (5).
enum ControlState : std::uint32_t {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};
using ControlStates = Flags<ControlState>;
TS_DECLARE_FLAGS_OPERATORS(ControlState)

// The platform's event bits; a target–action pair fires for any of the events it was added for.
enum ControlEvent : std::uint32_t {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDownRepeat = 1u << 1,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchDragEnter = 1u << 4,
    ControlEventTouchDragExit = 1u << 5,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
    ControlEventAllEditingEvents = 0x000F0000u,
    ControlEventAllTouchEvents = 0x00000FFFu,
    ControlEventAllEvents = 0xFFFFFFFFu,
};
using ControlEvents = Flags<ControlEvent>;
TS_DECLARE_FLAGS_OPERATORS(ControlEvent)

enum class ControlContentHorizontalAlignment : std::uint8_t { Center, Left, Right, Fill };
enum class ControlContentVerticalAlignment : std::uint8_t { Center, Top, Bottom, Fill };

// The message a control sends: the action with the control as its sender.
using ControlAction = Action<void(Control*)>;

// A view that turns touches into control events and sends actions for them. It tracks one touch at
// a time: the touch that lands on it highlights it, dragging reports inside or outside (the control
// keeps counting a finger as inside up to kTouchSlop points beyond its bounds, as the platform does,
// so that a finger that wobbles over the edge still taps), lifting sends up-inside or up-outside.
//
// Target–action: each pair is (weak target, action, events). A pair whose target is gone is
// skipped. A pair added without a target sends its action up the responder chain from the control
// itself (control → superviews → their view controllers → window → application) to the first
// responder that handles it.
class Control : public View {
public:
    static std::shared_ptr<Control> create(const Rect& frame = Rect());
    explicit Control(const Rect& frame = Rect());
    ~Control() override;

    static constexpr float kTouchSlop = 70;

    // State.
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    ControlStates state() const;

    ControlContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ControlContentHorizontalAlignment a);
    ControlContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ControlContentVerticalAlignment a);

    // Tracking.
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }
    // Overridable steps of tracking one touch; beginTracking answers whether to go on tracking it,
    // continueTracking whether to keep tracking.
    virtual bool beginTracking(const Touch& touch, const Event* event);
    virtual bool continueTracking(const Touch& touch, const Event* event);
    virtual void endTracking(const Touch* touch, const Event* event);
    virtual void cancelTracking(const Event* event);

    // Target–action. A null target sends up the responder chain. Adding the same (target, action)
    // again adds the events to the existing pair.
    template <typename T>
    void addTarget(const std::shared_ptr<T>& target, const ControlAction& action, ControlEvents events)
    {
        addTargetAction(std::weak_ptr<Responder>(std::static_pointer_cast<Responder>(target)),
            target != nullptr, action, events);
    }
    void addTarget(std::nullptr_t, const ControlAction& action, ControlEvents events)
    {
        addTargetAction({}, false, action, events);
    }
    // Removes the events from the matching pairs (any target when target is null, any action when the
    // name is empty); pairs left with no events go.
    void removeTarget(const Responder* target, std::string_view actionName, ControlEvents events);
    // The names of the actions sent to target (null: the responder-chain pairs) for an event.
    std::vector<std::string_view> actionsForTarget(const Responder* target, ControlEvent event) const;
    // The events that have at least one pair.
    ControlEvents allControlEvents() const;
    // The actions this control sends up the responder chain that nobody on its chain answers, once
    // the chain reaches the running application (the control is on screen); empty otherwise.
    std::vector<std::string_view> unansweredActions() const;

    // Sends every action registered for any of the events, in the order the pairs were added.
    void sendActionsForControlEvents(ControlEvents events, const Event* event = nullptr);
    // Sends one action to a target (null: up the chain from this control); overridable to watch or
    // redirect what a control sends.
    virtual void sendAction(
        const ControlAction& action, const std::shared_ptr<Responder>& target, const Event* event);

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    // A control that comes on screen where nobody answers an action it sends hides itself, and
    // shows again on a screen where its actions are answered. A subclass that overrides it calls it.
    void didMoveToWindow() override;
    // Called after any of enabled, selected or highlighted changed.
    virtual void stateDidChange() { }
    // Whether a point (in this control's coordinates) counts as inside while tracking.
    virtual bool isPointInsideForTracking(Point point) const;

private:
    struct TargetAction {
        std::weak_ptr<Responder> target;
        bool hasTarget = false;
        const Responder* targetIdentity = nullptr;
        ControlAction action { "" };
        ControlEvents events;
    };
    void addTargetAction(
        std::weak_ptr<Responder> target, bool hasTarget, const ControlAction& action, ControlEvents events);
    Touch* trackedTouch(const TouchSet& touches) const;

    std::vector<TargetAction> targets_;
    std::weak_ptr<Touch> trackingTouch_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    // Whether it is hidden because nobody answered it.
    bool hiddenUnanswered_ = false;
    ControlContentHorizontalAlignment horizontalAlignment_ = ControlContentHorizontalAlignment::Center;
    ControlContentVerticalAlignment verticalAlignment_ = ControlContentVerticalAlignment::Center;
};

} // namespace platform
