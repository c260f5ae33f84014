// Pans: the travel before one begins, translation and velocity in views with their own transforms,
// setting the translation, and the numbers of fingers.
#include "GestureTestSupport.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>
#include <numbers>

using namespace platform;
using namespace gesturetest;

namespace {

class PanGestureRecognizerTest : public GestureTest {
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        recognizer = attach<PanGestureRecognizer>(outer, log);
        log->onAction = [this](GestureRecognizer&) {
            translations.push_back(recognizer->translationInView(outer.get()));
            velocities.push_back(recognizer->velocityInView(outer.get()));
        };
    }
    std::shared_ptr<PanGestureRecognizer> recognizer;
    std::shared_ptr<ActionRecorder> log;
    std::vector<Point> translations;
    std::vector<Point> velocities;
};

TEST_F(PanGestureRecognizerTest, BeginsAfterTheHysteresisWithTheTravelSinceLanding)
{
    down({ 100, 100 });
    advance(0.01);
    move({ 106, 107 }); // 9.2 points
    EXPECT_TRUE(log->states.empty());
    advance(0.01);
    move({ 106, 108 }); // 10 points
    ASSERT_EQ(log->states, std::vector<State> { State::Began });
    EXPECT_EQ(translations.back(), Point(6, 8));
    // The start point is where the finger landed: location minus translation.
    const Point location = recognizer->locationInView(outer.get());
    EXPECT_EQ(Point(location.x - translations.back().x, location.y - translations.back().y), Point(100, 100));

    advance(0.01);
    move({ 80, 120 });
    EXPECT_EQ(log->states.back(), State::Changed);
    EXPECT_EQ(translations.back(), Point(-20, 20));
    up({ 80, 120 });
    EXPECT_EQ(log->states.back(), State::Ended);
    EXPECT_EQ(translations.back(), Point(-20, 20));

    // A finger that lands and lifts without travelling makes no pan at all.
    log->states.clear();
    down({ 100, 100 });
    move({ 105, 100 });
    up({ 105, 100 });
    EXPECT_TRUE(log->states.empty());
}

TEST_F(PanGestureRecognizerTest, VelocityFromTheLastMovesOnTheMediaClock)
{
    // 100 points to the right in a tenth of a second: 1000 points per second.
    drag({ 50, 200 }, { 150, 200 }, 10, false);
    EXPECT_NEAR(velocities.back().x, 1000, 1);
    EXPECT_NEAR(velocities.back().y, 0, 1e-3);
    // Slower at the end: only the recent moves count.
    for (int i = 1; i <= 10; ++i) {
        advance(0.02);
        move({ 150.f + static_cast<float>(i), 200 });
    }
    EXPECT_NEAR(velocities.back().x, 50, 1);
    // Resting before lifting leaves no speed.
    advance(0.3);
    up({ 160, 200 });
    EXPECT_EQ(log->states.back(), State::Ended);
    EXPECT_EQ(velocities.back(), Point(0, 0));

    // A quick flick keeps its speed into the end.
    drag({ 50, 300 }, { 50, 100 }, 4);
    EXPECT_EQ(log->states.back(), State::Ended);
    EXPECT_NEAR(velocities.back().y, -5000, 1);
}

TEST_F(PanGestureRecognizerTest, ShouldBeginSeesTheVelocityAndTranslationOfTheStart)
{
    // A delegate judging the pan's angle when it is about to begin, as the page flip does: only
    // horizontal strokes may begin.
    auto delegate = std::make_shared<ScriptedDelegate>();
    Point seenVelocity;
    delegate->shouldBegin = [&](GestureRecognizer&) {
        seenVelocity = recognizer->velocityInView(outer.get());
        return std::fabs(seenVelocity.x) > std::fabs(seenVelocity.y);
    };
    recognizer->setDelegate(delegate);

    drag({ 100, 100 }, { 100, 160 }, 6);
    EXPECT_NEAR(seenVelocity.y, 1000, 1);
    EXPECT_TRUE(log->states.empty());

    drag({ 100, 100 }, { 160, 110 }, 6);
    EXPECT_NEAR(seenVelocity.x, 1000, 1);
    EXPECT_EQ(log->states.front(), State::Began);
    EXPECT_EQ(log->states.back(), State::Ended);
}

TEST_F(PanGestureRecognizerTest, TranslationAndVelocityInATurnedAndScaledView)
{
    // The inner view turned a quarter clockwise and doubled: moving right in the window is moving
    // toward its negative y, at half the distance.
    inner->setTransform(AffineTransform::makeRotation(std::numbers::pi_v<float> / 2).scaled(2, 2));
    Point t, v;
    log->onAction = [&](GestureRecognizer&) {
        t = recognizer->translationInView(inner.get());
        v = recognizer->velocityInView(inner.get());
    };
    drag({ 100, 100 }, { 140, 100 }, 4, false);
    EXPECT_NEAR(t.x, 0, 1e-3);
    EXPECT_NEAR(t.y, -20, 1e-3);
    EXPECT_NEAR(v.x, 0, 0.1);
    EXPECT_NEAR(v.y, -500, 0.5);

    // Setting the translation in that view re-bases it there.
    recognizer->setTranslation({ 5, 5 }, inner.get());
    EXPECT_NEAR(recognizer->translationInView(inner.get()).x, 5, 1e-3);
    EXPECT_NEAR(recognizer->translationInView(inner.get()).y, 5, 1e-3);
    advance(0.01);
    move({ 140, 120 });
    EXPECT_NEAR(t.x, 15, 1e-3);
    EXPECT_NEAR(t.y, 5, 1e-3);
    up({ 140, 120 });
}

TEST_F(PanGestureRecognizerTest, NumbersOfFingers)
{
    // At most one finger: a second one fails a pan that has not begun.
    recognizer->setMaximumNumberOfTouches(1);
    send({ { 1, TouchPhase::Began, { 100, 100 } }, { 2, TouchPhase::Began, { 150, 100 } } });
    advance(0.01);
    send({ { 1, TouchPhase::Moved, { 100, 150 } }, { 2, TouchPhase::Moved, { 150, 150 } } });
    send({ { 1, TouchPhase::Ended, { 100, 150 } }, { 2, TouchPhase::Ended, { 150, 150 } } });
    EXPECT_TRUE(log->states.empty());
    // ... and is left out of one that has.
    drag({ 100, 100 }, { 100, 150 }, 5, false);
    down({ 200, 100 }, 2);
    advance(0.01);
    move({ 200, 300 }, 2);
    EXPECT_EQ(recognizer->numberOfTouches(), 1u);
    EXPECT_EQ(translations.back(), Point(0, 50));
    send({ { 1, TouchPhase::Ended, { 100, 150 } }, { 2, TouchPhase::Ended, { 200, 300 } } });
    EXPECT_EQ(log->states.back(), State::Ended);

    // At least two: one finger never begins; two move the centroid.
    recognizer->setMaximumNumberOfTouches(5);
    recognizer->setMinimumNumberOfTouches(2);
    log->states.clear();
    drag({ 100, 100 }, { 100, 200 }, 5);
    EXPECT_TRUE(log->states.empty());
    send({ { 1, TouchPhase::Began, { 100, 100 } }, { 2, TouchPhase::Began, { 140, 100 } } });
    advance(0.01);
    send({ { 1, TouchPhase::Moved, { 100, 130 } }, { 2, TouchPhase::Moved, { 140, 130 } } });
    EXPECT_EQ(log->states, std::vector<State> { State::Began });
    EXPECT_EQ(translations.back(), Point(0, 30));
    EXPECT_EQ(recognizer->locationInView(outer.get()), Point(120, 130));

    // A third finger joining moves the centroid but not the translation.
    down({ 300, 400 }, 3);
    advance(0.01);
    move({ 300, 410 }, 3);
    EXPECT_NEAR(translations.back().y, 30 + 10.f / 3, 1e-3);
    EXPECT_NEAR(translations.back().x, 0, 1e-3);
}

} // namespace
