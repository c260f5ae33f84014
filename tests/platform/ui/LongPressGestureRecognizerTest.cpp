// Long presses on the virtual clock: the minimum duration, the allowable movement before the press
// begins, the fingers required, and the duration changed between presses.
#include "GestureTestSupport.h"

#include "platform/ui/LongPressGestureRecognizer.h"

using namespace platform;
using namespace gesturetest;

namespace {

// Each test drives the recognizer with touches and steps of the virtual clock, then reads what it
// reported from the recorder's list of states.
class LongPressGestureRecognizerTest : public GestureTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because attach is given outer, which this class doesn't
        // create itself.
        GestureTest::SetUp();
        recognizer = attach<LongPressGestureRecognizer>(outer, log);
    }
    std::shared_ptr<LongPressGestureRecognizer> recognizer;
    std::shared_ptr<ActionRecorder> log;
};

TEST_F(LongPressGestureRecognizerTest, BeginsWhenTheTimeIsUpThenFollowsTheFinger)
{
    EXPECT_DOUBLE_EQ(recognizer->minimumPressDuration(), 0.5);
    Point location;
    // The lambda holds a reference to the local, so each action overwrites the last location,
    // measured in inner's coordinates.
    log->onAction = [&](GestureRecognizer& r) { location = r.locationInView(inner.get()); };

    down({ 150, 150 });
    // 0.49 and 0.01 add up to exactly the 0.5 minimum, so the press must begin at that moment and
    // not a step later.
    advance(0.49);
    EXPECT_TRUE(log->states.empty());
    advance(0.01);
    EXPECT_EQ(log->states, std::vector<State> { State::Began });
    // Inner's origin lies at (100, 100): 150 - 100 gives 50 here, and (250, 300) gives (150, 200)
    // after the move.
    EXPECT_EQ(location, Point(50, 50));

    // Once begun, the finger may go anywhere.
    move({ 250, 300 });
    EXPECT_EQ(log->states.back(), State::Changed);
    EXPECT_EQ(location, Point(150, 200));
    up({ 250, 300 });
    EXPECT_EQ(log->states, (std::vector<State> { State::Began, State::Changed, State::Ended }));
    // After Ended the recognizer is back at Possible, ready for another press.
    EXPECT_EQ(recognizer->state(), State::Possible);
}

TEST_F(LongPressGestureRecognizerTest, FailsWhenLiftedEarlyOrMovedTooFar)
{
    struct Case {
        const char* name;
        std::function<void()> during;
        bool began;
    };
    const Case cases[] = {
        { "lifted early",
            [&] {
                up({ 50, 50 });
            },
            false },
        { "within allowable movement",
            [&] {
                // Moves 8 across and 6 down, a distance of exactly 10, which is still allowed; the
                // next row moves 11 straight down and fails.
                move({ 58, 56 });
            },
            true },
        { "wandered",
            [&] {
                move({ 50, 61 });
            },
            false },
        { "second finger",
            [&] {
                down({ 90, 90 }, 2);
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one recognizer and one log, so states left by the row before would count
        // as a beginning here.
        log->states.clear();
        down({ 50, 50 });
        advance(0.2);
        c.during();
        // Brings the total to 0.7 seconds, past the 0.5 minimum, so an empty log means failure and
        // not a press still waiting.
        advance(0.5);
        EXPECT_EQ(!log->states.empty(), c.began) << c.name;
        // Rows leave different fingers down, so both are ended whichever row ran.
        send({ { 1, TouchPhase::Ended, { 50, 50 } }, { 2, TouchPhase::Ended, { 90, 90 } } });
        advance(1);
    }
}

TEST_F(LongPressGestureRecognizerTest, DurationAndFingersCanChangeBetweenPresses)
{
    // As an editing mode does: shorter presses while it lasts, the usual ones after.
    recognizer->setMinimumPressDuration(0.8);
    down({ 50, 50 });
    advance(0.79);
    EXPECT_TRUE(log->states.empty());
    advance(0.01);
    EXPECT_EQ(log->states.size(), 1u);
    up({ 50, 50 });

    recognizer->setMinimumPressDuration(0.2);
    log->states.clear();
    down({ 50, 50 });
    advance(0.2);
    EXPECT_EQ(log->states, std::vector<State> { State::Began });
    up({ 50, 50 });

    // Two fingers: the time counts from when both are down.
    recognizer->setNumberOfTouchesRequired(2);
    log->states.clear();
    down({ 50, 50 }, 1);
    advance(0.15);
    down({ 80, 50 }, 2);
    // The first finger has now been down for 0.3 seconds, longer than the 0.2 minimum, but the
    // second for only 0.15. The next 0.05 completes the second finger's time.
    advance(0.15);
    EXPECT_TRUE(log->states.empty());
    advance(0.05);
    EXPECT_EQ(log->states, std::vector<State> { State::Began });
    EXPECT_EQ(recognizer->numberOfTouches(), 2u);
    // Lifting one of the two required fingers is enough to end the press.
    up({ 80, 50 }, 2);
    EXPECT_EQ(log->states.back(), State::Ended);
}

} // namespace
