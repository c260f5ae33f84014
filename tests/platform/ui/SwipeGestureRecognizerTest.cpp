// Swipes: directions allowed by the mask, how straight and quick the stroke must be, and the
// number of fingers.
#include "GestureTestSupport.h"

#include "platform/ui/SwipeGestureRecognizer.h"

using namespace platform;
using namespace gesturetest;

namespace {

// Strokes are played on a virtual clock against a recognizer attached to the outer view, and the
// states it reports collect in a log that the tests read. One test runs a table of single strokes
// through the same recognizer, one stops mid-stroke to see what the inner view is told, and one
// sends two fingers together.
class SwipeGestureRecognizerTest : public GestureTest {
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        recognizer = attach<SwipeGestureRecognizer>(outer, log);
    }
    std::shared_ptr<SwipeGestureRecognizer> recognizer;
    std::shared_ptr<ActionRecorder> log;
};

TEST_F(SwipeGestureRecognizerTest, StrokesAgainstTheDirectionMask)
{
    struct Case {
        SwipeDirections mask;
        Point by;
        double duration;
        bool recognized;
    };
    // The slope limit lies between 25/60, about 0.42, which passes, and 40/60, about 0.67, which
    // fails. A mask with two directions accepts a stroke along either one.
    const Case cases[] = {
        { SwipeDirectionRight, { 60, 0 }, 0.1, true },
        { SwipeDirectionRight, { 60, 25 }, 0.1, true }, // slope under one half
        { SwipeDirectionRight, { 60, 40 }, 0.1, false }, // too steep
        { SwipeDirectionRight, { -60, 0 }, 0.1, false },
        { SwipeDirectionRight, { 45, 0 }, 0.1, false }, // too short
        { SwipeDirectionRight, { 60, 0 }, 0.6, false }, // too slow
        { SwipeDirectionDown, { 0, 80 }, 0.2, true },
        { SwipeDirectionDown, { 0, -80 }, 0.2, false },
        { SwipeDirectionUp | SwipeDirectionLeft, { 0, -80 }, 0.2, true },
        { SwipeDirectionUp | SwipeDirectionLeft, { -80, 0 }, 0.2, true },
        { SwipeDirectionUp | SwipeDirectionLeft, { 80, 0 }, 0.2, false },
    };
    for (const Case& c : cases) {
        recognizer->setDirection(c.mask);
        // The recognizer and log are shared by all cases, so states left from the previous stroke
        // would spoil the count.
        log->states.clear();
        const Point from { 160, 240 };
        const Point to { from.x + c.by.x, from.y + c.by.y };
        down(from);
        // Five equal steps in time and distance: 60 in 0.1 moves 12 every 0.02. The last move
        // already reaches the end point, so lifting adds no distance.
        for (int i = 1; i <= 5; ++i) {
            advance(c.duration / 5);
            const float f = static_cast<float>(i) / 5;
            move({ from.x + c.by.x * f, from.y + c.by.y * f });
        }
        up(to);
        EXPECT_EQ(log->states.size(), c.recognized ? 1u : 0u)
            << "mask " << c.mask.toInt() << " by " << c.by.x << "," << c.by.y << " in " << c.duration;
        advance(1);
    }
}

TEST_F(SwipeGestureRecognizerTest, RecognizedMidStrokeAndTakesTheTouch)
{
    recognizer->setDirection(SwipeDirectionDown);
    down({ 150, 120 });
    advance(0.05);
    // 55 down in 0.05 is enough while the finger is still on the screen. The inner view, which had
    // received the touch, sees it cancelled.
    move({ 150, 175 });
    EXPECT_EQ(log->states, std::vector<State> { State::Recognized });
    EXPECT_EQ(inner->log, (QStringList { "began 1", "cancelled 1" }));
    advance(0.05);
    move({ 150, 250 });
    up({ 150, 250 });
    // The stroke went on to 130 and lifted, yet it was reported once only.
    EXPECT_EQ(log->states.size(), 1u);
}

TEST_F(SwipeGestureRecognizerTest, FingersRequired)
{
    recognizer->setNumberOfTouchesRequired(2);
    // A long enough stroke with one finger must report nothing when two are required.
    drag({ 100, 100 }, { 200, 100 }, 5);
    EXPECT_TRUE(log->states.empty());
    // Both fingers begin in one event and travel side by side from x 100 to 200. No direction is
    // set, so this also relies on the default mask accepting a rightward swipe.
    send({ { 1, TouchPhase::Began, { 100, 100 } }, { 2, TouchPhase::Began, { 100, 140 } } });
    for (int i = 1; i <= 5; ++i) {
        advance(0.02);
        const float x = 100 + 20 * static_cast<float>(i);
        send({ { 1, TouchPhase::Moved, { x, 100 } }, { 2, TouchPhase::Moved, { x, 140 } } });
    }
    EXPECT_EQ(log->states, std::vector<State> { State::Recognized });
    // Read while both fingers are still down.
    EXPECT_EQ(recognizer->numberOfTouches(), 2u);
}

} // namespace
