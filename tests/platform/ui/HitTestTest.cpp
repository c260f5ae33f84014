// Which view a point hits.
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace platform;

namespace {

// Builds a small view tree for each test and asks the window which view lies under a point. The
// fixture's views overlap, so one point can have several candidates and the answer shows order,
// depth or a skipped subtree. Points are in window coordinates, and answers are compared by
// address with views the test still holds. A round view shows that a view's own inside test
// decides, not just its rectangle.
class RoundView : public View {
public:
    using View::View;
    // Only the inscribed circle takes touches.
    bool pointInside(Point p, const Event*) const override
    {
        const Rect b = bounds();
        const float dx = p.x - b.midX(), dy = p.y - b.midY();
        // Compares squares, so no root is needed. The radius is half the width, which takes the
        // bounds to be square; a width of 100 gives a limit of 2500.
        return dx * dx + dy * dy <= b.width() * b.width() / 4;
    }
};

class HitTestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Window::create(Rect(0, 0, 320, 480));
        back = View::create(Rect(0, 0, 200, 200));
        front = View::create(Rect(100, 100, 200, 200));
        // The origin is in front's coordinates, so in the window inner covers 110 to 160 both
        // ways.
        inner = View::create(Rect(10, 10, 50, 50));
        window->addSubview(back);
        window->addSubview(front);
        front->addSubview(inner);
    }
    View* hit(Point p) { return window->hitTest(p, nullptr); }
    std::shared_ptr<Window> window;
    std::shared_ptr<View> back, front, inner;
};

TEST_F(HitTestTest, FrontmostDeepestViewWins)
{
    EXPECT_EQ(hit(Point(50, 50)), back.get());
    EXPECT_EQ(hit(Point(170, 170)), front.get()); // front covers back here
    EXPECT_EQ(hit(Point(115, 115)), inner.get());
    EXPECT_EQ(hit(Point(310, 10)), window.get());
    EXPECT_EQ(hit(Point(400, 10)), nullptr);
    // The order changes the answer.
    window->sendSubviewToBack(front.get());
    EXPECT_EQ(hit(Point(170, 170)), back.get());
}

TEST_F(HitTestTest, SkipsHiddenDisabledAndNearlyTransparentSubtrees)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> undo;
    };
    const std::vector<Case> cases = {
        { "hidden", [&] { front->setHidden(true); }, [&] { front->setHidden(false); } },
        { "interaction off", [&] { front->setUserInteractionEnabled(false); },
            [&] { front->setUserInteractionEnabled(true); } },
        { "alpha 0.01", [&] { front->setAlpha(0.01f); }, [&] { front->setAlpha(1); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // Neither front nor inner: the view behind takes the point.
        EXPECT_EQ(hit(Point(115, 115)), back.get()) << c.name;
        // Inside front but beyond back, which ends at 200, so only the window is left.
        EXPECT_EQ(hit(Point(250, 250)), window.get()) << c.name;
        c.undo();
    }
    front->setAlpha(0.02f);
    EXPECT_EQ(hit(Point(115, 115)), inner.get());
}

TEST_F(HitTestTest, SubviewsOutsideTheBoundsAreNotReachedAndPointInsideDecides)
{
    auto sticking = View::create(Rect(180, 180, 50, 50)); // partly outside front
    front->addSubview(sticking);
    EXPECT_EQ(hit(Point(290, 290)), sticking.get());
    EXPECT_EQ(hit(Point(305, 305)), window.get()); // inside sticking, outside front

    auto round = std::make_shared<RoundView>(Rect(0, 300, 100, 100));
    window->addSubview(round);
    EXPECT_EQ(hit(Point(50, 350)), round.get());
    // Locally (5, 5), which is 45 from the centre on each axis: 2025 + 2025 = 4050, over 2500.
    EXPECT_EQ(hit(Point(5, 305)), window.get()); // the corner is outside the circle
}

TEST_F(HitTestTest, FollowsTransformsAndBoundsOrigin)
{
    front->setTransform(AffineTransform::makeRotation(std::numbers::pi_v<float>)); // upside down
    // inner now sits at the far corner of front: (300 − 10 − 50, …).
    EXPECT_EQ(hit(Point(265, 265)), inner.get());
    // The half turn about (200, 200) takes this point to (285, 285), which is 185 within front and
    // past inner's end at 60.
    EXPECT_EQ(hit(Point(115, 115)), front.get());
    front->setTransform(AffineTransform::identity());
    front->setBounds(Rect(10, 10, 200, 200)); // scrolls the contents up and left by 10
    EXPECT_EQ(hit(Point(101, 101)), inner.get());
    // 55 into front plus the origin of 10 gives 65, past inner's end at 60; unscrolled, 55 would
    // hit inner.
    EXPECT_EQ(hit(Point(155, 155)), front.get());
}

} // namespace
