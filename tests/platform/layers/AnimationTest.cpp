// Presentation values on the virtual clock for each kind of animation and timing.
#include "platform/layers/AnimationGroup.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/GradientLayer.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "support/VirtualClockTest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace platform;

namespace {

// Each test gets a fresh layer, commits an animation on it with add(), moves the inherited virtual
// clock with advance() and reads the result with presented(). No real time passes, so values at
// chosen instants can be compared tightly.
class AnimationTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        layer = Layer::create();
        // Commits the creation of the layer, so that what a test sets later falls in a later
        // transaction than the one that made it.
        Transaction::flush();
    }
    // Asks for the presentation layer on each call, so a reading taken after advance() shows the
    // new time. The model layer would give only the value that was set.
    float presented(const QString& keyPath)
    {
        return floatValue(layer->presentationLayer()->valueForKeyPath(keyPath));
    }
    // The flush commits the animation before the clock moves again, so later advances count from
    // the moment of adding. A test that adds two animations to one layer passes a second key.
    void add(const std::shared_ptr<Animation>& a, const QString& key = QStringLiteral("k"))
    {
        layer->addAnimation(a, key);
        Transaction::flush();
    }
    std::shared_ptr<Layer> layer;
};

TEST(TimingFunctionTest, NamedCurvesAndControlPoints)
{
    EXPECT_DOUBLE_EQ(TimingFunction::linear().evaluate(0.3), 0.3);
    const TimingFunction easeIn = TimingFunction::easeIn();
    // With control points (0.42, 0) and (1, 1), x reaches 0.5 at a curve parameter of about 0.374,
    // where y is about 0.3153. Ease-out is the same curve turned about its middle, hence 1 -
    // 0.3153 on the next line.
    EXPECT_NEAR(easeIn.evaluate(0.5), 0.3153, 1e-3);
    EXPECT_NEAR(TimingFunction::easeOut().evaluate(0.5), 1 - 0.3153, 1e-3);
    EXPECT_NEAR(TimingFunction::easeInEaseOut().evaluate(0.5), 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(easeIn.evaluate(0), 0);
    EXPECT_DOUBLE_EQ(easeIn.evaluate(1), 1);
    float x, y;
    easeIn.getControlPoint(1, &x, &y);
    EXPECT_FLOAT_EQ(x, 0.42f);
    EXPECT_FLOAT_EQ(y, 0);
    // An overshooting curve leaves 0…1 in y.
    EXPECT_GT(TimingFunction(0.3f, 1.6f, 0.7f, 1.0f).evaluate(0.6), 1.0);
}

TEST(TimingFunctionTest, SpringsComeToRestAtTheEnd)
{
    struct Case {
        const char* name;
        double damping;
        double velocity;
        bool overshoots;
    };
    const Case cases[] = {
        { "far past critical", 500, 0, false },
        { "critical", 1, 0, false },
        { "bouncy", 0.3, 0, true },
        { "thrown", 2, 5, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimingFunction spring = TimingFunction::spring(c.damping, c.velocity);
        EXPECT_TRUE(spring.isSpring());
        EXPECT_NEAR(spring.evaluate(0), 0, 1e-9);
        // The end must be exactly 1, while the check just before it, at 0.999, shows the spring
        // has already settled there, so landing on 1 makes no visible jump.
        EXPECT_DOUBLE_EQ(spring.evaluate(1), 1);
        EXPECT_NEAR(spring.evaluate(0.999), 1, 2e-3);
        double highest = 0;
        for (int i = 0; i <= 100; ++i)
            highest = std::max(highest, spring.evaluate(i / 100.0));
        // The peak is taken over 101 samples, and the margin of 1e-3 keeps rounding near 1 from
        // counting as an overshoot.
        EXPECT_EQ(highest > 1 + 1e-3, c.overshoots) << highest;
    }
    // Damped far past critical it moves most early on, unlike a linear curve: at half time about
    // 1 - e^(-ln(1000)/2).
    EXPECT_NEAR(TimingFunction::spring(500, 0).evaluate(0.5), 1 - std::exp(-std::log(1000.0) / 2), 1e-3);
    // A throw starts it off faster than one released at rest.
    EXPECT_GT(TimingFunction::spring(2, 5).evaluate(0.02), TimingFunction::spring(2, 0).evaluate(0.02));
    EXPECT_NE(TimingFunction::spring(500, 0), TimingFunction::linear());
}

TEST_F(AnimationTest, BasicAnimationFromToAtChosenTimes)
{
    // The model value differs from both ends of the animation, so reading 0.5 after 1.25 s shows
    // that the animation has let go and is not holding its last value of 1.
    layer->setOpacity(0.5f);
    auto a = BasicAnimation::create("opacity");
    a->setFromValue(0.0f);
    a->setToValue(1.0f);
    a->setDuration(1.0);
    add(a);
    EXPECT_FLOAT_EQ(presented("opacity"), 0.0f);
    advance(0.25);
    EXPECT_NEAR(presented("opacity"), 0.25f, 1e-5);
    advance(0.5);
    EXPECT_NEAR(presented("opacity"), 0.75f, 1e-5);
    advance(0.5);
    // Removed at the end: the model value shows again.
    EXPECT_FLOAT_EQ(presented("opacity"), 0.5f);
    EXPECT_EQ(layer->animationForKey("k"), nullptr);
}

// Only the from value is set, so the run ends at the model's x of 100 and is at 50 half-way. The y
// coordinate, outside the key path, keeps its model value.
TEST_F(AnimationTest, MissingFromAndToUseTheUnderlyingAndModelValues)
{
    layer->setPosition({ 100, 0 });
    auto a = BasicAnimation::create("position.x");
    a->setFromValue(0.0f);
    a->setDuration(1.0);
    add(a);
    advance(0.5);
    EXPECT_NEAR(presented("position.x"), 50.0f, 1e-4);
    EXPECT_NEAR(presented("position.y"), 0.0f, 1e-6);
}

TEST_F(AnimationTest, TimingRepeatAutoreverseAndFill)
{
    struct Case {
        const char* name;
        float repeat;
        bool autoreverses;
        FillMode fill;
        // Seconds from the adding to the begin time; 0 leaves the begin time unset.
        double delay;
        bool removed;
        // Seconds from the adding to the reading.
        double at;
        float expected; // NAN: the model value 7
    };
    // One pass lasts 1 s from 0 to 1, and a repeat count of 0 still plays it once. At 1.25 s a
    // second repeat is 0.25 into its pass, while an autoreversing run is 0.25 into its way back
    // and shows 0.75; that run ends at 2 s on 0, which the forwards fill still holds at 5 s.
    const Case cases[] = {
        { "eased half-way", 0, false, FillMode::Removed, 0, true, 0.5, NAN },
        { "second repeat", 2, false, FillMode::Removed, 0, true, 1.25, 0.25f },
        { "autoreverse on the way back", 0, true, FillMode::Removed, 0, true, 1.25, 0.75f },
        { "before a delayed begin, no fill", 0, false, FillMode::Removed, 1, true, 0.5, NAN },
        { "before a delayed begin, backwards fill", 0, false, FillMode::Backwards, 1, true, 0.5, 0.0f },
        { "kept at the end, forwards fill", 0, false, FillMode::Forwards, 0, false, 3, 1.0f },
        { "kept at the end, no fill", 0, false, FillMode::Removed, 0, false, 3, NAN },
        { "autoreverse ends at the start", 0, true, FillMode::Forwards, 0, false, 5, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new layer for each row, because rows that are not removed on completion would leave
        // their animation on the old one. It replaces the fixture's member, which add() and
        // presented() use.
        layer = Layer::create();
        Transaction::flush();
        // 7 lies outside the animated range of 0 to 1, so the model value cannot be mistaken for
        // an animated one.
        layer->setZPosition(7);
        auto a = BasicAnimation::create("zPosition");
        a->setFromValue(0.0f);
        a->setToValue(1.0f);
        a->setDuration(1.0);
        a->setRepeatCount(c.repeat);
        a->setAutoreverses(c.autoreverses);
        a->setFillMode(c.fill);
        a->setRemovedOnCompletion(c.removed);
        if (c.delay > 0)
            a->setBeginTime(clock().mediaTime() + c.delay);
        if (std::string(c.name) == "eased half-way")
            a->setTimingFunction(TimingFunction::easeIn());
        add(a);
        advance(c.at);
        const float expected = std::isnan(c.expected) ? 7.0f : c.expected;
        // For this row NAN does not stand for the model value: the reading is compared with
        // ease-in at half time, with a wider tolerance for the rounded constant.
        if (std::string(c.name) == "eased half-way")
            EXPECT_NEAR(presented("zPosition"), 0.3153f, 1e-3);
        else
            EXPECT_NEAR(presented("zPosition"), expected, 1e-4);
    }
}

TEST_F(AnimationTest, KeyframesWithKeyTimesAndPerSegmentTiming)
{
    auto a = KeyframeAnimation::create("transform.rotation.x");
    a->setValues({ 0.0f, 1.0f, 3.0f });
    a->setKeyTimes({ 0, 0.25, 1 });
    // One function for each segment, so one fewer than the values.
    a->setTimingFunctions({ TimingFunction::linear(), TimingFunction::easeOut() });
    a->setDuration(1.0);
    add(a);
    advance(0.125);
    EXPECT_NEAR(presented("transform.rotation.x"), 0.5f, 1e-4);
    // The clock now stands at 0.625. The second segment runs from 0.25 to 1, so 0.375 of its 0.75
    // s has passed; ease-out gives about 0.685 there, and the value is about 1 + 2 × 0.685 = 2.37.
    advance(0.125 + 0.375);
    // Half-way through the second segment, eased out.
    const double eased = TimingFunction::easeOut().evaluate(0.5);
    EXPECT_NEAR(presented("transform.rotation.x"), 1.0 + 2.0 * eased, 1e-3);
}

TEST_F(AnimationTest, CubicKeyframesPassThroughTheValuesSmoothly)
{
    auto a = KeyframeAnimation::create("opacity");
    a->setValues({ 0.0f, 1.0f, 0.0f });
    a->setKeyTimes({ 0, 0.4, 1 });
    a->setCalculationMode(CalculationMode::Cubic);
    a->setDuration(1.0);
    add(a);
    advance(0.4);
    EXPECT_NEAR(presented("opacity"), 1.0f, 1e-4);
    layer->removeAnimation("k");
    Transaction::flush();
    // Linear mode makes a corner at the peak; the cubic curve stays above the straight segment.
    auto cubic = KeyframeAnimation::create("zPosition");
    cubic->setValues({ 0.0f, 1.0f, 0.0f });
    cubic->setCalculationMode(CalculationMode::Cubic);
    cubic->setDuration(1.0);
    add(cubic, "c");
    // Without key times the three values are spread evenly and the peak falls at 0.5 s. At 0.25 s
    // a straight segment would give exactly 0.5, so anything above it comes from the curve.
    advance(0.25);
    EXPECT_GT(presented("zPosition"), 0.5f);
}

TEST_F(AnimationTest, RotationAboutYWithAValueFunctionAndColorsOfAGradient)
{
    auto a = KeyframeAnimation::create("transform");
    // The value function lets the keyframes be plain angles, though the key path names a whole
    // transform; half of the quarter turn is π/4.
    a->setValueFunction(ValueFunction::RotateY);
    a->setValues({ 0.0f, float(std::numbers::pi / 2) });
    a->setDuration(1.0);
    add(a);
    advance(0.5);
    EXPECT_NEAR(presented("transform.rotation.y"), std::numbers::pi / 4, 1e-5);

    auto gradient = GradientLayer::create();
    Transaction::flush();
    auto colors = KeyframeAnimation::create("colors");
    // Colour lists are blended entry by entry: half-way, the alphas are 0.3 (0 to 0.6) and 0.5 (0
    // to 1).
    colors->setValues({ std::vector<Color> { Color::white(0, 0), Color::white(0, 0) },
        std::vector<Color> { Color::white(0, 0.6f), Color::white(0, 1) } });
    colors->setDuration(1.0);
    gradient->addAnimation(colors, "shadow");
    Transaction::flush();
    advance(0.5);
    auto shown = std::static_pointer_cast<GradientLayer>(gradient->presentationLayer());
    // Stops the test here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(shown->colors().size(), 2u);
    EXPECT_NEAR(shown->colors()[0].alpha(), 0.3f, 1e-5);
    EXPECT_NEAR(shown->colors()[1].alpha(), 0.5f, 1e-5);
}

TEST_F(AnimationTest, GroupMembersRunOnTheGroupTimeline)
{
    auto fade = BasicAnimation::create("opacity");
    fade->setFromValue(0.0f);
    fade->setToValue(1.0f); // duration 0: as long as the group
    auto move = BasicAnimation::create("position.x");
    move->setFromValue(0.0f);
    move->setToValue(10.0f);
    // A member's begin time counts from the start of the group, not on the media clock: at 1.5 s
    // the move is half-way through its own second and shows 5. The fade spreads over the group's 2
    // s, so it shows 0.25 at 0.5 s.
    move->setBeginTime(1.0);
    move->setDuration(1.0);
    auto group = AnimationGroup::create();
    group->setAnimations({ fade, move });
    group->setDuration(2.0);
    add(group);
    advance(0.5);
    EXPECT_NEAR(presented("opacity"), 0.25f, 1e-5);
    EXPECT_NEAR(presented("position.x"), 0.0f, 1e-5); // not begun, no fill: the model value
    advance(1.0);
    EXPECT_NEAR(presented("position.x"), 5.0f, 1e-4);
}

} // namespace

namespace {

// Slow motion stretches a delayed start, the run and the reported stop alike; a factor that would
// freeze or reverse time is refused.
TEST_F(AnimationTest, TheSpeedFactorStretchesDelayRunAndStop)
{
    // The factor is static and shared by all animations, so it is put back however the test ends;
    // otherwise later tests would run at quarter speed.
    struct RestoreSpeed {
        ~RestoreSpeed() { Animation::setSpeedFactor(1); }
    } restore;
    Animation::setSpeedFactor(0.25);
    // Each refused value must leave the earlier 0.25 in place, not reset it to 1.
    for (double refused : { 0.0, -1.0, double(NAN), double(INFINITY) })
        Animation::setSpeedFactor(refused);
    EXPECT_DOUBLE_EQ(Animation::speedFactor(), 0.25);

    auto a = BasicAnimation::create("opacity");
    a->setFromValue(0.0f);
    a->setToValue(1.0f);
    a->setDuration(1.0);
    a->setBeginTime(clock().mediaTime() + 0.5); // starts 2 s from now at quarter speed
    a->setFillMode(FillMode::Backwards);
    a->setTimingFunction(TimingFunction::linear());
    bool stopped = false;
    // Stays false until the handler runs and reports a finished animation, so one flag checks
    // both. It is captured by reference, so the animation has to stop before the test returns.
    a->setStopHandler([&](const std::shared_ptr<Animation>&, bool finished) { stopped = finished; });
    layer->setOpacity(0.7f);
    add(a, "fade");
    // At quarter speed the run begins at 2 s, lasts 4 s and stops at 6 s. At 1.9 s the backwards
    // fill shows the from value instead of the model's 0.7.
    advance(1.9);
    EXPECT_FLOAT_EQ(presented("opacity"), 0.0f);
    advance(0.1 + 2.0); // half of the run, four times as long
    EXPECT_NEAR(presented("opacity"), 0.5f, 1e-5);
    // The clock reaches 5.9 s here and 6.1 s after the next advance, which brackets the stop at 6
    // s.
    advance(1.9);
    EXPECT_FALSE(stopped);
    advance(0.2);
    EXPECT_TRUE(stopped);
    EXPECT_FLOAT_EQ(presented("opacity"), 0.7f);
}

} // namespace
