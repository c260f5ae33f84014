// The recognizers' shared state machine through the application's touch dispatch: which recognizers
// see a touch, who wins between them, failure requirements, cancelling touches in the view, and
// cancelling in flight by disabling.
#include "GestureTestSupport.h"

#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "support/Rows.h"

using namespace platform;
using namespace gesturetest;

namespace {

class GestureRecognizerTest : public GestureTest { };

// Exposes the state machine so that transitions can be tried directly.
class ManualRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::setState;
};

TEST_F(GestureRecognizerTest, TransitionsFollowTheDiscreteAndContinuousPaths)
{
    struct Case {
        std::vector<State> steps;
        State expected;
    };
    const Case cases[] = {
        { { State::Recognized }, State::Ended },
        { { State::Failed }, State::Failed },
        { { State::Began, State::Changed, State::Changed, State::Ended }, State::Ended },
        { { State::Began, State::Cancelled }, State::Cancelled },
        // Refused: changing before beginning, cancelling what never began, leaving a final state.
        { { State::Changed }, State::Possible },
        { { State::Cancelled }, State::Possible },
        { { State::Failed, State::Began }, State::Failed },
        { { State::Began, State::Failed }, State::Began },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        auto recognizer = std::make_shared<ManualRecognizer>();
        auto recorder = std::make_shared<ActionRecorder>();
        recognizer->addTarget(recorder, kHandleGesture);
        for (State s : c.steps)
            recognizer->setState(s);
        EXPECT_EQ(recognizer->state(), c.expected);
        // Targets hear every reported state but possible and failed.
        for (State s : recorder->states)
            EXPECT_TRUE(s != State::Possible && s != State::Failed);
    }
}

TEST_F(GestureRecognizerTest, RecognizersOfTheHitViewAndItsAncestorsSeeTheTouch)
{
    std::shared_ptr<ActionRecorder> innerLog, outerLog;
    auto innerTap = attach<TapGestureRecognizer>(inner, innerLog);
    auto outerTap = attach<TapGestureRecognizer>(outer, outerLog);

    // On the inner view both are in play; the hit view's own is asked first and wins.
    tap({ 150, 150 });
    EXPECT_EQ(innerLog->states, std::vector<State> { State::Recognized });
    EXPECT_TRUE(outerLog->states.empty());

    // Outside the inner view only the outer recognizer sees the touch.
    tap({ 20, 20 });
    EXPECT_EQ(innerLog->states.size(), 1u);
    EXPECT_EQ(outerLog->states, std::vector<State> { State::Recognized });

    // Both are back to possible once the gesture is over.
    EXPECT_EQ(innerTap->state(), State::Possible);
    EXPECT_EQ(outerTap->state(), State::Possible);
}

TEST_F(GestureRecognizerTest, ActionSeesTheRecognizedStateAndLocation)
{
    std::shared_ptr<ActionRecorder> log;
    auto tapRecognizer = attach<TapGestureRecognizer>(inner, log);
    Point inInner, inWindow;
    uint32_t touches = 0;
    log->onAction = [&](GestureRecognizer& r) {
        inInner = r.locationInView(inner.get());
        inWindow = r.locationInView(nullptr);
        touches = r.numberOfTouches();
    };
    tap({ 130, 140 });
    EXPECT_EQ(inInner, Point(30, 40));
    EXPECT_EQ(inWindow, Point(130, 140));
    EXPECT_EQ(touches, 1u);
}

TEST_F(GestureRecognizerTest, DelegateDecidesWhichTouchesAndWhetherToBegin)
{
    std::shared_ptr<ActionRecorder> innerLog, outerLog;
    auto innerTap = attach<TapGestureRecognizer>(inner, innerLog);
    auto outerTap = attach<TapGestureRecognizer>(outer, outerLog);
    auto delegate = std::make_shared<ScriptedDelegate>();
    innerTap->setDelegate(delegate);

    // Refusing the touch leaves it to the ancestor's recognizer.
    delegate->shouldReceive = [](GestureRecognizer&, const Touch&) { return false; };
    tap({ 150, 150 });
    EXPECT_TRUE(innerLog->states.empty());
    EXPECT_EQ(outerLog->states.size(), 1u);

    // Refusing to begin fails it, which lets the other one be recognized as well.
    delegate->shouldReceive = nullptr;
    int asked = 0;
    delegate->shouldBegin = [&](GestureRecognizer&) {
        ++asked;
        return false;
    };
    tap({ 150, 150 });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(innerLog->states.empty());
    EXPECT_EQ(outerLog->states.size(), 2u);

    // A recognizer that may not begin leaves the touch to its view.
    outerTap->setEnabled(false);
    inner->log.clear();
    tap({ 150, 150 });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(inner->log, (QStringList { "began 1", "ended 1" }));
}

TEST_F(GestureRecognizerTest, SimultaneousRecognitionWhenEitherDelegateAllowsIt)
{
    std::shared_ptr<ActionRecorder> tapLog, panLog;
    auto tapRecognizer = attach<TapGestureRecognizer>(inner, tapLog);
    auto pan = attach<PanGestureRecognizer>(outer, panLog);
    auto tapPeer = attach<TapGestureRecognizer>(outer, panLog);

    // By default the first to be recognized makes the other fail.
    tap({ 150, 150 });
    EXPECT_EQ(tapLog->states.size(), 1u);
    EXPECT_TRUE(panLog->states.empty());

    // Asked with each one first: the outer tap's delegate alone allows it.
    auto delegate = std::make_shared<ScriptedDelegate>();
    std::vector<std::pair<GestureRecognizer*, GestureRecognizer*>> questions;
    delegate->simultaneous = [&](GestureRecognizer& r, GestureRecognizer& o) {
        questions.emplace_back(&r, &o);
        return true;
    };
    tapPeer->setDelegate(delegate);
    tap({ 150, 150 });
    EXPECT_EQ(tapLog->states.size(), 2u);
    EXPECT_EQ(panLog->states, std::vector<State> { State::Recognized });
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.front().first, tapPeer.get());
    EXPECT_EQ(questions.front().second, tapRecognizer.get());
}

TEST_F(GestureRecognizerTest, FingersOnUnrelatedViewsMakeSeparateGestures)
{
    auto sibling = std::make_shared<RecordingView>(Rect({ 0, 300 }, { 100, 100 }));
    outer->addSubview(sibling);
    std::shared_ptr<ActionRecorder> innerLog, siblingLog, outerLog;
    attach<TapGestureRecognizer>(inner, innerLog);
    attach<TapGestureRecognizer>(sibling, siblingLog);
    auto outerTap = attach<TapGestureRecognizer>(outer, outerLog);
    outerTap->setNumberOfTouchesRequired(2);

    send({ { 1, TouchPhase::Began, { 150, 150 } }, { 2, TouchPhase::Began, { 50, 350 } } });
    send({ { 1, TouchPhase::Ended, { 150, 150 } }, { 2, TouchPhase::Ended, { 50, 350 } } });
    EXPECT_EQ(innerLog->states.size(), 1u);
    EXPECT_EQ(siblingLog->states.size(), 1u);
    // The outer two-finger tap saw both fingers, and lost to the first tap it shared one with.
    EXPECT_TRUE(outerLog->states.empty());
}

TEST_F(GestureRecognizerTest, RunningRecognizerKeepsOthersFromBeginning)
{
    std::shared_ptr<ActionRecorder> panLog, pressLog;
    auto pan = attach<PanGestureRecognizer>(inner, panLog);
    auto press = attach<LongPressGestureRecognizer>(outer, pressLog);

    // The pan begins first; the long press, which needs the finger still, fails with it.
    drag({ 150, 150 }, { 190, 150 }, 4, false);
    EXPECT_EQ(pan->state(), State::Changed);
    EXPECT_EQ(press->state(), State::Failed);
    advance(1.0);
    EXPECT_TRUE(pressLog->states.empty());
    up({ 190, 150 });
    EXPECT_EQ(panLog->states.back(), State::Ended);

    // With both allowed to run together, a long press that has begun does not stop the pan.
    auto delegate = std::make_shared<ScriptedDelegate>();
    delegate->simultaneous = [](GestureRecognizer&, GestureRecognizer&) { return true; };
    press->setDelegate(delegate);
    press->setAllowableMovement(1000);
    panLog->states.clear();
    down({ 150, 150 });
    advance(0.6);
    EXPECT_EQ(pressLog->states, std::vector<State> { State::Began });
    advance(0.01);
    move({ 170, 150 });
    EXPECT_EQ(panLog->states, std::vector<State> { State::Began });
    EXPECT_EQ(pressLog->states.back(), State::Changed);
    up({ 170, 150 });
    EXPECT_EQ(panLog->states.back(), State::Ended);
    EXPECT_EQ(pressLog->states.back(), State::Ended);
}

TEST_F(GestureRecognizerTest, TapWaitsForLongPressToFail)
{
    std::shared_ptr<ActionRecorder> tapLog, pressLog;
    auto tapRecognizer = attach<TapGestureRecognizer>(outer, tapLog);
    auto press = attach<LongPressGestureRecognizer>(outer, pressLog);
    press->setMinimumPressDuration(0.75);
    tapRecognizer->requireGestureRecognizerToFail(press);

    // A quick tap: the press fails when the finger lifts, and the tap is recognized right after.
    State pressWhenTapped = State::Possible;
    tapLog->onAction = [&](GestureRecognizer&) { pressWhenTapped = press->state(); };
    down({ 50, 50 });
    advance(0.2);
    up({ 50, 50 });
    EXPECT_EQ(tapLog->states, std::vector<State> { State::Recognized });
    EXPECT_EQ(pressWhenTapped, State::Failed);
    EXPECT_TRUE(pressLog->states.empty());

    // A held finger: the press begins, and the tap fails.
    tapLog->states.clear();
    down({ 50, 50 });
    advance(0.8);
    EXPECT_EQ(pressLog->states, std::vector<State> { State::Began });
    up({ 50, 50 });
    EXPECT_EQ(pressLog->states.back(), State::Ended);
    EXPECT_TRUE(tapLog->states.empty());

    // A press that never takes part (disabled) holds nothing back.
    press->setEnabled(false);
    tap({ 50, 50 });
    EXPECT_EQ(tapLog->states, std::vector<State> { State::Recognized });
}

TEST_F(GestureRecognizerTest, RecognitionCancelsTouchesInTheView)
{
    std::shared_ptr<ActionRecorder> log;
    auto pan = attach<PanGestureRecognizer>(outer, log);

    drag({ 150, 150 }, { 150, 200 }, 5);
    // The view saw the touch begin, then lost it when the pan began with the first move.
    EXPECT_EQ(inner->log, (QStringList { "began 1", "cancelled 1" }));
    EXPECT_EQ(log->states.back(), State::Ended);

    // Not cancelling: the view keeps its touch to the end beside the pan.
    inner->log.clear();
    pan->setCancelsTouchesInView(false);
    drag({ 150, 150 }, { 150, 200 }, 5);
    EXPECT_EQ(inner->log.back(), "ended 1");
    EXPECT_FALSE(inner->log.contains("cancelled 1"));
}

TEST_F(GestureRecognizerTest, LongPressOnTimerTakesTheTouchFromTheView)
{
    std::shared_ptr<ActionRecorder> log;
    attach<LongPressGestureRecognizer>(outer, log);
    down({ 150, 150 });
    EXPECT_EQ(inner->log, QStringList { "began 1" });
    advance(0.5);
    EXPECT_EQ(log->states, std::vector<State> { State::Began });
    EXPECT_EQ(inner->log, (QStringList { "began 1", "cancelled 1" }));
    up({ 150, 150 });
    EXPECT_EQ(inner->log.size(), 2);
}

TEST_F(GestureRecognizerTest, DisablingCancelsInFlightAndReenablingWaitsForTheNextTouch)
{
    std::shared_ptr<ActionRecorder> log;
    auto pan = attach<PanGestureRecognizer>(outer, log);
    // Disable and enable again from the action, as a handler giving the touch back does.
    bool cancelNext = false;
    log->onAction = [&](GestureRecognizer& r) {
        if (cancelNext && r.state() == State::Changed) {
            cancelNext = false;
            r.setEnabled(false);
            r.setEnabled(true);
        }
    };
    drag({ 150, 150 }, { 150, 200 }, 5, false);
    EXPECT_EQ(log->states.back(), State::Changed);
    cancelNext = true;
    advance(0.01);
    move({ 150, 210 });
    EXPECT_EQ(log->states.back(), State::Cancelled);
    // The state reads cancelled until the dispatch is over; then it is possible again.
    EXPECT_EQ(pan->state(), State::Possible);
    const auto count = log->states.size();
    advance(0.01);
    move({ 150, 260 });
    up({ 150, 260 });
    EXPECT_EQ(log->states.size(), count);

    // The next gesture is recognized as usual.
    drag({ 150, 150 }, { 150, 200 }, 5);
    EXPECT_EQ(log->states.back(), State::Ended);
    EXPECT_EQ(log->states[count], State::Began);
}

TEST_F(GestureRecognizerTest, DisablingAPossibleRecognizerReleasesThoseWaitingForIt)
{
    std::shared_ptr<ActionRecorder> singleLog, doubleLog;
    auto single = attach<TapGestureRecognizer>(outer, singleLog);
    auto twice = attach<TapGestureRecognizer>(outer, doubleLog);
    twice->setNumberOfTapsRequired(2);
    single->requireGestureRecognizerToFail(twice);

    // After one tap the double tap still waits for a second; the single tap waits for it.
    tap({ 50, 50 });
    EXPECT_TRUE(singleLog->states.empty());
    // Disabling the double tap counts as its failure.
    twice->setEnabled(false);
    EXPECT_EQ(singleLog->states, std::vector<State> { State::Recognized });
    EXPECT_EQ(single->state(), State::Possible);
    EXPECT_TRUE(doubleLog->states.empty());
}

TEST_F(GestureRecognizerTest, CancelledTouchesCancelARunningGestureAndFailAPossibleOne)
{
    std::shared_ptr<ActionRecorder> panLog, tapLog;
    auto pan = attach<PanGestureRecognizer>(outer, panLog);
    drag({ 150, 150 }, { 150, 200 }, 5, false);
    send(1, TouchPhase::Cancelled, { 150, 200 });
    EXPECT_EQ(panLog->states.back(), State::Cancelled);
    EXPECT_EQ(pan->state(), State::Possible);

    pan->setEnabled(false);
    auto tapRecognizer = attach<TapGestureRecognizer>(outer, tapLog);
    down({ 150, 150 });
    send(1, TouchPhase::Cancelled, { 150, 150 });
    EXPECT_TRUE(tapLog->states.empty());
    tap({ 150, 150 });
    EXPECT_EQ(tapLog->states.size(), 1u);
}

TEST_F(GestureRecognizerTest, TargetsAreHeldWeaklyAndCanBeRemoved)
{
    auto recognizer = std::make_shared<TapGestureRecognizer>();
    outer->addGestureRecognizer(recognizer);
    auto kept = std::make_shared<ActionRecorder>();
    auto dropped = std::make_shared<ActionRecorder>();
    recognizer->addTarget(kept, kHandleGesture);
    recognizer->addTarget(kept, kHandleGesture);
    recognizer->addTarget(dropped, kHandleGesture);
    EXPECT_EQ(recognizer->targetCount(), 2u);
    dropped.reset();
    tap({ 10, 10 });
    EXPECT_EQ(kept->states.size(), 1u);

    recognizer->removeTarget(kept.get(), kHandleGesture.name());
    tap({ 10, 10 });
    EXPECT_EQ(kept->states.size(), 1u);
}

TEST_F(GestureRecognizerTest, RemovingTheRecognizerFromItsViewEndsItsGesture)
{
    std::shared_ptr<ActionRecorder> log;
    auto pan = attach<PanGestureRecognizer>(outer, log);
    drag({ 150, 150 }, { 150, 200 }, 5, false);
    outer->removeGestureRecognizer(pan.get());
    EXPECT_EQ(log->states.back(), State::Cancelled);
    up({ 150, 200 });
    EXPECT_EQ(log->states.back(), State::Cancelled);
}

} // namespace
