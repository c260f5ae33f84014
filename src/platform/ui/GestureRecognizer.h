#pragma once

#include "platform/base/Action.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/GestureRecognizerBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class Event;
class GestureRecognizer;
class Responder;
class Touch;
class View;

enum class GestureRecognizerState : int32_t {
    Possible = 0,
    Began = 1,
    Changed = 2,
    Ended = 3,
    Cancelled = 4,
    Failed = 5,
    // A discrete gesture (a tap, a swipe) goes straight from possible to recognized, which is ended.
    Recognized = Ended,
};

// What a recognizer sends its targets on each state change it reports: the recognizer itself.
using GestureAction = Action<void(GestureRecognizer&)>;

// The questions a recognizer asks before it takes a touch, before it leaves the possible state and
// when another recognizer wants to run at the same time. Every answer defaults to what a recognizer
// without a delegate does.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate();
    // Asked when the recognizer is about to begin (continuous) or be recognized (discrete); NO fails it.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);
    // Asked once per touch, when it first goes down on the recognizer's view or one of its subviews.
    virtual bool shouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch);
    // Asked of both recognizers when one of them would begin while the other is in play; YES from
    // either lets both run.
    virtual bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        GestureRecognizer& recognizer, GestureRecognizer& other);
};

// The base of the gesture recognizers: the state machine, target–action pairs, the delegate's
// questions, failure requirements between recognizers, and the touches it is tracking.
//
// The application hands each touch to the recognizers of the touched view and its ancestors before
// the view sees it (GestureRecognizerBase describes the delivery). A subclass reads the touches in
// handleTouchesBegan / Moved / Ended / Cancelled and moves the state with setState:
//   discrete:   possible → recognized (= ended), or possible → failed;
//   continuous: possible → began → changed … → ended or cancelled, or possible → failed.
// Targets hear began, every changed, ended and cancelled. Leaving possible asks the view it is
// attached to and then the delegate (gestureRecognizerShouldBegin), waits for the recognizers this
// one requires to fail, and is refused while another recognizer of the gesture runs unless one of
// the two allows simultaneous recognition; once one begins, the others still possible fail unless
// they may run with it. Recognizers take part in one gesture when they share a touch or one's view
// contains the other's; fingers on unrelated views make separate gestures. A recognizer that has
// ended, been cancelled or failed hears no more of its touches and returns to possible (reset) once
// they are gone.
//
// Main thread only.
class GestureRecognizer : public GestureRecognizerBase {
public:
    using State = GestureRecognizerState;
    using TouchList = TouchSet;

    GestureRecognizer();
    ~GestureRecognizer() override;

    State state() const { return state_; }

    // Target–action pairs: the target is held weakly; each pair is kept once.
    void addTarget(const std::shared_ptr<Responder>& target, const GestureAction& action);
    // Removes the pairs of target (every target when null) with the action (any action when empty).
    void removeTarget(const Responder* target, std::string_view actionName = {});
    std::size_t targetCount() const { return targets_.size(); }

    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) { delegate_ = delegate; }

    // A disabled recognizer takes no touches; disabling one in flight cancels it (a continuous one that
    // has begun reports cancelled to its targets, one still possible fails) and lets go of its touches.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // When the gesture is recognized, the touches it holds are cancelled in the view (touchesCancelled)
    // and the view hears no more of them. On by default.
    bool cancelsTouchesInView() const override { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }

    // This recognizer stays possible until other has failed, and fails if other is recognized. Only a
    // recognizer in play for the same gesture holds it back. other is held weakly.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // The centroid of the tracked touches in view's coordinates (the window's when null); once the
    // touches are gone, where they were last.
    Point locationInView(const View* view) const;
    uint32_t numberOfTouches() const { return static_cast<uint32_t>(touches_.size()); }
    // The touch at index (order of arrival) in view's coordinates; zero for an index out of range.
    Point locationOfTouch(uint32_t index, const View* view) const;

    // Whether a state ends a gesture (ended, cancelled, failed).
    static bool isFinished(State state);

    // GestureRecognizerBase: the application's side of the delivery.
    bool acceptsTouch(Touch& touch, const Event& event) override;
    bool wantsTouches() const override;
    bool hasRecognized() const override;
    void touchesBegan(const TouchSet& touches, const Event& event) final;
    void touchesMoved(const TouchSet& touches, const Event& event) final;
    void touchesEnded(const TouchSet& touches, const Event& event) final;
    void touchesCancelled(const TouchSet& touches, const Event& event) final;

protected:
    // The subclass hooks, given the touches of the event that this recognizer tracks; touches that
    // end or are cancelled are still counted (numberOfTouches, locationOfTouch) during the call.
    virtual void handleTouchesBegan(const TouchList& touches, const Event& event);
    virtual void handleTouchesMoved(const TouchList& touches, const Event& event);
    virtual void handleTouchesEnded(const TouchList& touches, const Event& event);
    virtual void handleTouchesCancelled(const TouchList& touches, const Event& event);
    // Clears the subclass's per-gesture state; called when the recognizer returns to possible.
    virtual void reset();
    // Whether a possible recognizer without touches still waits for more (a tap between its taps).
    // Otherwise it fails when its last touch is gone.
    virtual bool waitsForMoreTouches() const { return false; }

    // Moves the state. Invalid transitions are refused (and logged). Leaving possible asks the delegate
    // and the failure requirements first; the recognizer may stay possible until those are settled,
    // or fail.
    void setState(State state);

    const TouchList& touches() const { return touches_; }
    // Stops tracking a touch: the recognizer hears no more of it.
    void ignoreTouch(const std::shared_ptr<Touch>& touch);

    // Window points in view's coordinates (the window's when null), and back.
    static Point convertFromWindow(Point point, const View* view);
    static Point convertToWindow(Point point, const View* view);
    // The centroid of the tracked touches in window coordinates (where they were last when none).
    Point centroidInWindow() const;

    void didMoveToView(View* view) override;

private:
    TouchList trackedAmong(const TouchSet& touches) const;
    class Coordinator;
    friend class Coordinator;

    struct TargetAction {
        std::weak_ptr<Responder> target;
        const Responder* identity;
        GestureAction action;
    };

    static bool canTransition(State from, State to);
    // Leaving possible for began or recognized, once nothing holds the recognizer back.
    void beginOrRecognize(State state);
    void commitState(State state);
    void sendActions();
    // Whether a failure requirement in play is still undecided, and whether one has been recognized.
    bool isWaitingForRequirements() const;
    bool aRequirementHasSucceeded() const;
    bool dependsOnFailureOf(const GestureRecognizer& other) const;
    bool allowsSimultaneousRecognition(GestureRecognizer& other);
    // Whether the two take part in one gesture, so that one running keeps the other from running.
    bool competesWith(const GestureRecognizer& other) const;
    // Told when a recognizer this one may wait for has settled.
    void requirementsChanged();
    // Pulls the recognizer out of the gesture under way (disabled, moved off its view).
    void abandon();
    // Whether every touch it holds has ended or been cancelled.
    bool touchesAreOver() const;
    // Gives up the touches and returns to possible.
    void resetToPossible();

    State state_ = State::Possible;
    std::optional<State> pendingState_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool inPlay_ = false; // part of the gesture under way, from its first touch until reset
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<TargetAction> targets_;
    std::vector<std::weak_ptr<GestureRecognizer>> failureRequirements_;
    TouchList touches_;
    Point lastLocation_;
};

} // namespace platform
