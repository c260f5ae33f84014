// Pinches: scale from the fingers' distance, its velocity, a finger lifting and landing again, and
// the touches' own locations.
#include "GestureTestSupport.h"

#include "platform/ui/PinchGestureRecognizer.h"

using namespace platform;
using namespace gesturetest;

namespace {

class PinchGestureRecognizerTest : public GestureTest {
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        recognizer = attach<PinchGestureRecognizer>(outer, log);
        log->onAction = [this](GestureRecognizer& r) {
            scales.push_back(recognizer->scale());
            touchCounts.push_back(r.numberOfTouches());
        };
    }
    // Both fingers, centred on (160, 240), d points apart horizontally.
    void fingers(TouchPhase phase, float d)
    {
        send({ { 1, phase, { 160 - d / 2, 240 } }, { 2, phase, { 160 + d / 2, 240 } } });
    }
    std::shared_ptr<PinchGestureRecognizer> recognizer;
    std::shared_ptr<ActionRecorder> log;
    std::vector<float> scales;
    std::vector<uint32_t> touchCounts;
};

TEST_F(PinchGestureRecognizerTest, ScaleFollowsTheDistanceFromWhenTheFingersLanded)
{
    fingers(TouchPhase::Began, 100);
    advance(0.01);
    fingers(TouchPhase::Moved, 107);
    EXPECT_TRUE(log->states.empty());
    advance(0.01);
    fingers(TouchPhase::Moved, 110);
    ASSERT_EQ(log->states, std::vector<State> { State::Began });
    EXPECT_FLOAT_EQ(scales.back(), 1.1f);
    for (int i = 1; i <= 10; ++i) {
        advance(0.01);
        fingers(TouchPhase::Moved, 110 + 9.f * static_cast<float>(i));
    }
    EXPECT_EQ(log->states.back(), State::Changed);
    EXPECT_FLOAT_EQ(scales.back(), 2.0f);
    // 0.9 of scale over the last tenth of a second.
    EXPECT_NEAR(recognizer->velocity(), 9, 0.01);
    // The touches' own locations, in order of landing.
    EXPECT_EQ(recognizer->locationOfTouch(0, outer.get()), Point(60, 240));
    EXPECT_EQ(recognizer->locationOfTouch(1, inner.get()), Point(160, 140));
    fingers(TouchPhase::Ended, 200);
    EXPECT_EQ(log->states.back(), State::Ended);
    EXPECT_FLOAT_EQ(scales.back(), 2.0f);
    EXPECT_FLOAT_EQ(recognizer->scale(), 1.0f); // reset once over
}

TEST_F(PinchGestureRecognizerTest, OneFingerLiftingKeepsThePinchWithItsScale)
{
    fingers(TouchPhase::Began, 100);
    advance(0.01);
    fingers(TouchPhase::Moved, 80);
    EXPECT_FLOAT_EQ(scales.back(), 0.8f);

    up({ 200, 240 }, 2);
    advance(0.01);
    move({ 130, 250 }, 1);
    EXPECT_EQ(log->states.back(), State::Changed);
    EXPECT_EQ(touchCounts.back(), 1u);
    EXPECT_FLOAT_EQ(scales.back(), 0.8f);

    // A finger landing again takes the pinch up from the new distance.
    down({ 230, 250 }, 3);
    advance(0.01);
    move({ 280, 250 }, 3);
    EXPECT_EQ(touchCounts.back(), 2u);
    EXPECT_FLOAT_EQ(scales.back(), 0.8f * 150 / 100);
    send({ { 1, TouchPhase::Ended, { 130, 250 } }, { 3, TouchPhase::Ended, { 280, 250 } } });
    EXPECT_EQ(log->states.back(), State::Ended);
}

TEST_F(PinchGestureRecognizerTest, OneFingerAloneIsNoPinch)
{
    drag({ 100, 100 }, { 200, 200 });
    EXPECT_TRUE(log->states.empty());
    // The second finger lifting before the distance changed enough.
    fingers(TouchPhase::Began, 100);
    up({ 210, 240 }, 2);
    advance(0.01);
    move({ 50, 240 }, 1);
    up({ 50, 240 }, 1);
    EXPECT_TRUE(log->states.empty());
}

} // namespace
