// Taps: the number of taps and of fingers, how far a finger may wander and how quickly and closely
// taps must follow each other.
#include "GestureTestSupport.h"

#include "platform/ui/TapGestureRecognizer.h"
#include "support/Rows.h"

using namespace platform;
using namespace gesturetest;

namespace {

class TapGestureRecognizerTest : public GestureTest {
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        recognizer = attach<TapGestureRecognizer>(outer, log);
    }
    std::shared_ptr<TapGestureRecognizer> recognizer;
    std::shared_ptr<ActionRecorder> log;
};

TEST_F(TapGestureRecognizerTest, FingerMayWanderOnlyALittle)
{
    struct Case {
        Point to;
        bool recognized;
    };
    const Case cases[] = {
        { { 59, 50 }, true },
        { { 57, 57 }, true }, // 9.9 points
        { { 61, 50 }, false }, // beyond the allowable movement
        { { 50, 39 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        log->states.clear();
        down({ 50, 50 });
        move(c.to);
        up(c.to);
        EXPECT_EQ(!log->states.empty(), c.recognized) << c.to.x << "," << c.to.y;
        // A slide that comes only with the lift counts as well.
        log->states.clear();
        down({ 50, 50 });
        up(c.to);
        EXPECT_EQ(!log->states.empty(), c.recognized) << c.to.x << "," << c.to.y;
        EXPECT_EQ(recognizer->state(), State::Possible);
    }
}

TEST_F(TapGestureRecognizerTest, DoubleTapNeedsTheSecondTapSoonAndNearby)
{
    recognizer->setNumberOfTapsRequired(2);

    tap({ 50, 50 });
    EXPECT_TRUE(log->states.empty());
    EXPECT_EQ(recognizer->state(), State::Possible);
    advance(0.3);
    tap({ 60, 55 });
    EXPECT_EQ(log->states, std::vector<State> { State::Recognized });

    // Too late: the first tap's wait runs out on the clock and the gesture fails; the late tap
    // starts a new one.
    log->states.clear();
    tap({ 50, 50 });
    advance(0.36);
    tap({ 50, 50 });
    EXPECT_TRUE(log->states.empty());
    advance(0.1);
    tap({ 50, 50 });
    EXPECT_EQ(log->states.size(), 1u);

    // Too far from the first tap.
    log->states.clear();
    advance(1);
    tap({ 50, 50 });
    advance(0.1);
    tap({ 50, 100 });
    advance(1);
    EXPECT_TRUE(log->states.empty());
}

TEST_F(TapGestureRecognizerTest, TouchesCountTapsByTheSameRuleAsTheDoubleTap)
{
    recognizer->setNumberOfTapsRequired(2);
    struct Case {
        float dx;
        double pause;
        bool doubled;
    };
    const Case cases[] = {
        { 30, 0.3, true }, // more than a fingertip apart, still one run
        { 44, 0.3, true }, { 46, 0.3, false }, // too far from the first
        { 10, 0.4, false }, // too late
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        advance(1);
        log->states.clear();
        tap({ 50, 50 });
        advance(c.pause);
        down({ 50 + c.dx, 50 });
        const auto touches = Application::shared().activeTouches();
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches.front()->tapCount(), c.doubled ? 2 : 1);
        up({ 50 + c.dx, 50 });
        EXPECT_EQ(!log->states.empty(), c.doubled);
    }
}

TEST_F(TapGestureRecognizerTest, SingleTapWaitsForTheDoubleTapToFail)
{
    std::shared_ptr<ActionRecorder> doubleLog;
    auto twice = attach<TapGestureRecognizer>(outer, doubleLog);
    twice->setNumberOfTapsRequired(2);
    recognizer->requireGestureRecognizerToFail(twice);

    tap({ 50, 50 });
    advance(0.34);
    EXPECT_TRUE(log->states.empty());
    advance(0.02);
    EXPECT_EQ(log->states, std::vector<State> { State::Recognized });
    EXPECT_TRUE(doubleLog->states.empty());

    log->states.clear();
    tap({ 50, 50 });
    advance(0.1);
    tap({ 50, 50 });
    advance(1);
    EXPECT_EQ(doubleLog->states, std::vector<State> { State::Recognized });
    EXPECT_TRUE(log->states.empty());
}

TEST_F(TapGestureRecognizerTest, FingersRequiredMustBeDownTogether)
{
    recognizer->setNumberOfTouchesRequired(2);
    uint32_t touchesSeen = 0;
    Point location;
    log->onAction = [&](GestureRecognizer& r) {
        touchesSeen = r.numberOfTouches();
        location = r.locationInView(outer.get());
    };

    send({ { 1, TouchPhase::Began, { 40, 40 } }, { 2, TouchPhase::Began, { 80, 60 } } });
    send({ { 1, TouchPhase::Ended, { 40, 40 } }, { 2, TouchPhase::Ended, { 80, 60 } } });
    EXPECT_EQ(log->states, std::vector<State> { State::Recognized });
    EXPECT_EQ(touchesSeen, 2u);
    EXPECT_EQ(location, Point(60, 50));

    // One after the other, the second landing after the first lifted or after some time.
    log->states.clear();
    down({ 40, 40 }, 1);
    down({ 80, 60 }, 2);
    up({ 40, 40 }, 1);
    up({ 80, 60 }, 2);
    EXPECT_EQ(log->states.size(), 1u);

    tap({ 40, 40 });
    EXPECT_EQ(log->states.size(), 1u);

    // Three fingers are one too many.
    send({ { 1, TouchPhase::Began, { 40, 40 } }, { 2, TouchPhase::Began, { 80, 60 } },
        { 3, TouchPhase::Began, { 60, 90 } } });
    send({ { 1, TouchPhase::Ended, { 40, 40 } }, { 2, TouchPhase::Ended, { 80, 60 } },
        { 3, TouchPhase::Ended, { 60, 90 } } });
    EXPECT_EQ(log->states.size(), 1u);
}

TEST_F(TapGestureRecognizerTest, ThreeFingerTapOnTheWindowCancelsTheViewsTouches)
{
    // The testers' tap: three fingers on the window, taking the touches from the views.
    std::shared_ptr<ActionRecorder> windowLog;
    auto debugTap = attach<TapGestureRecognizer>(window, windowLog);
    debugTap->setNumberOfTouchesRequired(3);
    recognizer->setEnabled(false);
    inner->setMultipleTouchEnabled(true);
    send({ { 1, TouchPhase::Began, { 120, 120 } }, { 2, TouchPhase::Began, { 140, 120 } },
        { 3, TouchPhase::Began, { 160, 120 } } });
    send({ { 1, TouchPhase::Ended, { 120, 120 } }, { 2, TouchPhase::Ended, { 140, 120 } },
        { 3, TouchPhase::Ended, { 160, 120 } } });
    EXPECT_EQ(windowLog->states, std::vector<State> { State::Recognized });
    EXPECT_EQ(inner->log, (QStringList { "began 3", "cancelled 1", "cancelled 1", "cancelled 1" }));
}

} // namespace
