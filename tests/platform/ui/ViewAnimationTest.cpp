// Block animations, the begin/commit form, the global switch and completions.
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Tests change a view inside an animation block, flush so that the change is committed and its
// animation starts, advance the clock and compare two values: the view's own, which is new at
// once, and that of the presentation layer, which is what the screen shows. The view starts as 100
// x 100 with its centre at (50, 50).
class ViewAnimationTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        view = View::create(Rect(0, 0, 100, 100));
        window->addSubview(view);
        // Commits the window and the view, so that a later change has an old value on the screen
        // to start from.
        Transaction::flush();
    }
    void TearDown() override
    {
        // The switch is global. A test that ended while it was off would leave the next tests
        // without animations.
        View::setAnimationsEnabled(true);
        Transaction::flush();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // Reads what is shown at the present time of the virtual clock; view->center() would give the
    // final value from the start.
    Point shownCenter() const { return view->layer()->presentationLayer()->position(); }
    float shownAlpha() const { return view->layer()->presentationLayer()->opacity(); }
    std::shared_ptr<Window> window;
    std::shared_ptr<View> view;
};

TEST_F(ViewAnimationTest, ChangesInTheBlockAnimateFromOldToNew)
{
    std::vector<bool> done;
    View::animate(
        1.0, 0, ViewAnimationOptionCurveLinear,
        [&] {
            view->setCenter(Point(150, 50));
            view->setAlpha(0);
        },
        [&](bool finished) { done.push_back(finished); });
    // The model changes at once, the screen over time.
    EXPECT_EQ(view->center(), Point(150, 50));
    Transaction::flush();
    advance(0.5);
    // Half way on a straight line: x goes from 50 to 150, so 100, and the opacity goes from 1 to
    // 0, so 0.5.
    EXPECT_NEAR(shownCenter().x, 100, 0.5);
    EXPECT_NEAR(shownAlpha(), 0.5, 0.01);
    EXPECT_TRUE(done.empty());
    advance(0.6);
    // By now 1.1 seconds have passed. Two properties were animated, yet the completion ran once
    // for the whole block.
    EXPECT_EQ(done, std::vector<bool> { true });
    EXPECT_EQ(shownCenter(), Point(150, 50));
}

TEST_F(ViewAnimationTest, ChangesOutsideBlocksAndWithAnimationsOffJump)
{
    view->setCenter(Point(150, 50));
    EXPECT_TRUE(view->layer()->animationKeys().empty());
    int completions = 0;
    // The switch counts at the time animate is called: it is on again right after, and the change
    // has still jumped. The completion is told true although nothing moved.
    View::setAnimationsEnabled(false);
    View::animate(
        1.0, [&] { view->setCenter(Point(10, 10)); },
        [&](bool finished) {
            EXPECT_TRUE(finished);
            ++completions;
        });
    View::setAnimationsEnabled(true);
    EXPECT_TRUE(view->layer()->animationKeys().empty());
    // The completion still runs, after the caller's code, on the next turn.
    EXPECT_EQ(completions, 0);
    testsupport::pumpEvents();
    EXPECT_EQ(completions, 1);

    // Inside a block, a part done without animation jumps while the rest animates.
    View::animate(1.0, [&] {
        View::performWithoutAnimation([&] { view->setAlpha(0.5f); });
        view->setCenter(Point(20, 20));
    });
    // The opacity is missing from the list because its change was made without animation, even
    // though it was inside the block.
    EXPECT_EQ(view->layer()->animationKeys(), (std::vector<QString> { "position" }));
}

TEST_F(ViewAnimationTest, AViewMadeThisTurnFadesIn)
{
    auto fresh = View::create(Rect(0, 0, 10, 10));
    // The view starts at 0 and joins the window without animation, which gives the fade a starting
    // value. From 0 to 0.5, half way is 0.25.
    View::performWithoutAnimation([&] {
        fresh->setAlpha(0);
        window->addSubview(fresh);
    });
    View::animate(1.0, 0, ViewAnimationOptionCurveLinear, [&] { fresh->setAlpha(0.5f); });
    Transaction::flush();
    advance(0.5);
    EXPECT_NEAR(fresh->layer()->presentationLayer()->opacity(), 0.25f, 0.01f);
}

TEST_F(ViewAnimationTest, AViewMadeInsideABlockTakesItsFirstValuesAtOnce)
{
    // A view that sets up its own look while it is being made, inside someone's animation block.
    struct Badge : View {
        Badge()
            : View(Rect(0, 0, 10, 10))
        {
            setBackgroundColor(Color::rgb(1, 0, 0));
            setCenter(Point(40, 40));
        }
    };
    std::shared_ptr<Badge> badge;
    View::animate(1.0, 0, ViewAnimationOptionCurveLinear, [&] {
        // The constructor runs inside the block, so its own setters are called while animation is
        // on.
        badge = std::make_shared<Badge>();
        window->addSubview(badge);
    });
    Transaction::flush();
    advance(0.1);
    // Animated, the centre would have gone from (5, 5) towards (40, 40) and shown about (8.5, 8.5)
    // after a tenth of the second. It must be at its place from the first moment.
    EXPECT_EQ(badge->layer()->presentationLayer()->position(), Point(40, 40));
}

TEST_F(ViewAnimationTest, ALayoutForcedInsideTheBlockAnimates)
{
    class Laying : public View {
    public:
        using View::View;
        std::shared_ptr<View> child = View::create(Rect(0, 0, 10, 10));
        // The child is half as wide as its parent, so a parent growing from 100 to 200 takes it
        // from 50 to 100.
        void layoutSubviews() override { child->setFrame(Rect(0, 0, bounds().size.width / 2, 10)); }
    };
    auto laying = std::make_shared<Laying>(Rect(0, 0, 100, 100));
    laying->addSubview(laying->child);
    window->addSubview(laying);
    // Lays out and commits the child at width 50 before the block, as the value the animation
    // starts from.
    laying->layoutIfNeeded();
    Transaction::flush();
    View::animate(1.0, 0, ViewAnimationOptionCurveLinear, [&] {
        laying->setFrame(Rect(0, 0, 200, 100));
        // This makes the child's change happen inside the block. Left to a later layout pass, it
        // would come after the block and jump.
        laying->layoutIfNeeded();
    });
    Transaction::flush();
    advance(0.5);
    const Rect shown = laying->child->layer()->presentationLayer()->bounds();
    EXPECT_NEAR(shown.size.width, 75, 0.5); // half way from 50 to 100
}

TEST_F(ViewAnimationTest, CompletionLearnsOfInterruptionAndOfLeavingTheWindow)
{
    std::vector<bool> first, second;
    View::animate(
        1.0, [&] { view->setAlpha(0); }, [&](bool f) { first.push_back(f); });
    Transaction::flush();
    advance(0.3);
    // A new animation of the same property ends the running one unfinished.
    View::animate(
        1.0, [&] { view->setAlpha(1); }, [&](bool f) { second.push_back(f); });
    Transaction::flush();
    // The first completion comes when it is replaced, 0.3 seconds in, and not when its full second
    // would have been over.
    EXPECT_EQ(first, std::vector<bool> { false });
    advance(0.3);
    // Taking the view out of the window ends the second animation well before its time, so its
    // completion is told false as well.
    view->removeFromSuperview();
    Transaction::flush();
    EXPECT_EQ(second, std::vector<bool> { false });
    EXPECT_TRUE(view->layer()->animationKeys().empty());

    // A view released in flight ends its animations too.
    std::vector<bool> third;
    auto doomed = View::create(Rect(0, 0, 10, 10)); // in no window
    Transaction::flush();
    View::animate(
        1.0, [&] { doomed->setAlpha(0); }, [&](bool f) { third.push_back(f); });
    Transaction::flush();
    // The test held the last reference, so the view goes while its animation is running.
    doomed.reset();
    Transaction::flush();
    advance(2);
    // Two seconds are past the animation's full length, and there is still exactly one call: the
    // completion does not run again at the time it would have ended.
    EXPECT_EQ(third, std::vector<bool> { false });
}

TEST_F(ViewAnimationTest, BeginFromCurrentStateStartsWhereTheScreenIs)
{
    View::animate(1.0, 0, ViewAnimationOptionCurveLinear, [&] { view->setCenter(Point(150, 50)); });
    Transaction::flush();
    advance(0.5); // shown at x 100
    // The model is at 150 but the screen is at 100, and the option makes 100 the start. From there
    // to 200, half way is 150.
    View::animate(1.0, 0, ViewAnimationOptionCurveLinear | ViewAnimationOptionBeginFromCurrentState,
        [&] { view->setCenter(Point(200, 50)); });
    Transaction::flush();
    // No time has passed since the new animation began, so this shows that the view did not jump.
    EXPECT_NEAR(shownCenter().x, 100, 0.5);
    advance(0.5);
    EXPECT_NEAR(shownCenter().x, 150, 0.5);

    // Without the option, the new animation starts from the old model value.
    View::animate(1.0, 0, ViewAnimationOptionCurveLinear, [&] { view->setCenter(Point(0, 50)); });
    Transaction::flush();
    // The screen was at 150, but the last value set was 200, so the view jumps there before it
    // moves to 0.
    EXPECT_NEAR(shownCenter().x, 200, 0.5);
}

TEST_F(ViewAnimationTest, DelayHoldsTheOldValueAndCurvesShapeTheMotion)
{
    View::animate(1.0, 0.5, ViewAnimationOptionCurveEaseIn, [&] { view->setAlpha(0); });
    Transaction::flush();
    advance(0.25);
    // Half of the delay is over: the old value is still shown although the model is 0 already.
    EXPECT_FLOAT_EQ(shownAlpha(), 1);
    advance(0.75); // half way through the animation: ease-in has moved less than half
    // One second has passed, 0.5 of it delay, so the animation is half done. A straight line would
    // show 0.5; the slow start leaves more than that.
    EXPECT_GT(shownAlpha(), 0.55f);
}

TEST_F(ViewAnimationTest, BeginCommitFormReportsStartAndStop)
{
    QStringList log;
    View::beginAnimations("slide");
    // Settings made between begin and commit belong to this animation, and they come before the
    // frame change they are meant for.
    View::setAnimationDuration(0.4);
    View::setAnimationWillStartCallback([&](const QString& id) { log << "start " + id; });
    View::setAnimationDidStopCallback(
        [&](const QString& id, bool finished) { log << QStringLiteral("stop %1 %2").arg(id).arg(finished); });
    view->setFrame(Rect(50, 0, 100, 100));
    View::commitAnimations();
    Transaction::flush();
    advance(0.2);
    // Half of the 0.4 seconds is over, so the start has been reported and the stop has not.
    EXPECT_EQ(log, QStringList({ "start slide" }));
    advance(0.3);
    // After 0.5 seconds the animation is done; the finished flag is written as 1 for true.
    EXPECT_EQ(log, QStringList({ "start slide", "stop slide 1" }));
}

TEST_F(ViewAnimationTest, NonInteractiveAnimationsHideTheViewFromTouches)
{
    View::animate(1.0, [&] { view->setCenter(Point(60, 60)); });
    Transaction::flush();
    // The point lies inside the view both at its old place and at its new one (10 to 110), so the
    // miss comes from the running animation and not from the move. The window behind gets the
    // touch.
    EXPECT_EQ(window->hitTest(Point(50, 50), nullptr), window.get());
    advance(1.1);
    EXPECT_EQ(window->hitTest(Point(50, 50), nullptr), view.get());
    View::animate(1.0, 0, ViewAnimationOptionAllowUserInteraction, [&] { view->setCenter(Point(50, 50)); });
    Transaction::flush();
    // The animation is running again, but the option leaves the view open to touches.
    EXPECT_EQ(window->hitTest(Point(50, 50), nullptr), view.get());
}

TEST_F(ViewAnimationTest, ATurnRunsThroughTheAngles)
{
    View::animate(1.0, 0, ViewAnimationOptionCurveLinear,
        [&] { view->setTransform(AffineTransform::makeRotation(3.14159265f / 2)); });
    Transaction::flush();
    advance(0.5);
    const AffineTransform shown = view->layer()->presentationLayer()->affineTransform();
    // Half of a quarter turn is 45 degrees, whose cosine and sine are both 0.7071. Mixing the
    // matrices entry by entry would give a = (1 + 0) / 2 = 0.5.
    EXPECT_NEAR(shown.a, 0.7071f, 1e-3); // an eighth of a turn, not a half-shrunk matrix
    EXPECT_NEAR(shown.b, 0.7071f, 1e-3);
    advance(0.6);
    EXPECT_EQ(view->layer()->presentationLayer()->affineTransform(), view->transform());
    // Other transforms interpolate as matrices.
    View::animate(1.0, 0, ViewAnimationOptionCurveLinear,
        [&] { view->setTransform(AffineTransform::makeScale(3, 3)); });
    Transaction::flush();
    advance(0.5);
    // Entry a goes from 0, its value after the quarter turn, to 3, so half way is 1.5.
    EXPECT_NEAR(view->layer()->presentationLayer()->affineTransform().a, 1.5f, 1e-3);
}

TEST_F(ViewAnimationTest, NestedBlocksInheritTheDuration)
{
    // The outer block's 2 seconds win over the 0.1 asked for inside it, unless the inner block
    // carries the override option.
    View::animate(2.0, [&] {
        View::animate(0.1, [&] { view->setAlpha(0.5f); });
        View::animate(
            0.1, 0, ViewAnimationOptionOverrideInheritedDuration, [&] { view->setCenter(Point(1, 1)); });
    });
    // The animations are on the layer as soon as the values are set, so they can be read here
    // without a flush.
    EXPECT_DOUBLE_EQ(view->layer()->animationForKey("opacity")->duration(), 2.0);
    EXPECT_DOUBLE_EQ(view->layer()->animationForKey("position")->duration(), 0.1);
}

} // namespace
