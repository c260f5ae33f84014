/*
 * Drives taps, long presses and pinches through the window and checks which item opens, closes or
 * asks for its actions. The fixture puts three items on the page, and the tests send touches at
 * points taken from their views. Time passes only through advance on the virtual clock, so a
 * gesture's delay or an opening animation is over just when a test has moved the clock far enough.
 * Results are read from the grid's selected view, the recording delegate and the items marked as
 * read.
 */
#include "GridTestSupport.h"

#include "foundation/ControlUtility.h"
#include "ui/TSButton.h"

using namespace gridtest;
using platform::Point;
using platform::Rect;
using platform::TouchPhase;

namespace {

// The button's action and the root controller's handler are matched by this name.
constexpr platform::ControlAction kButtonTapped { "buttonTapped:" };

class GridViewGesturesTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        items = { post(QStringLiteral("a")), post(QStringLiteral("b")), post(QStringLiteral("c")) };
        // Frames are fractions of the item area: the first item fills the upper half, the other
        // two share the lower half, left and right.
        grid->setPage(pageWithTemplate(items, R"([
            {"frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.5]}, {"frame": [0.5, 0.5, 0.5, 0.5]}])"));
        // The views have no final frames before this, and the tests take their touch points from
        // them.
        layOut();
    }

    // Two fingers on a horizontal line through the centre, from one distance apart to another in one
    // move (so that the scale is exactly their ratio), lifted together.
    void pinch(Point center, float from, float to)
    {
        // Each finger is half the distance from the centre. From 100 to 126 they move from 50 to
        // 63 on either side, a scale of 1.26.
        auto at = [&](float d, int side) { return Point(center.x + side * d / 2, center.y); };
        send({ { 1, TouchPhase::Began, at(from, -1) }, { 2, TouchPhase::Began, at(from, 1) } });
        const int steps = 1;
        for (int i = 1; i <= steps; ++i) {
            const float d = from + (to - from) * i / steps;
            // The clock moves on before the fingers do, so that the move has a later time than the
            // touch down.
            advance(0.02);
            send({ { 1, TouchPhase::Moved, at(d, -1) }, { 2, TouchPhase::Moved, at(d, 1) } });
        }
        send({ { 1, TouchPhase::Ended, at(to, -1) }, { 2, TouchPhase::Ended, at(to, 1) } });
    }

    // The tests use this as a point in the window, so the page has to stay at the window's origin.
    // It is read anew on each call, since an opened view has moved.
    Point centerOf(const std::shared_ptr<TSItem>& item) { return grid->viewForItem(item)->center(); }

    TSItemList items;
};

TEST_F(GridViewGesturesTest, TapOpensAnItemButLeavesButtonsAndTheOpenDetailAlone)
{
    // A tap on a button inside an item view is the button's.
    auto& a = viewOf(items[0]);
    auto button = std::make_shared<TSButton>(Rect(10, 10, 80, 40));
    int buttonTaps = 0;
    rootController->handle(kButtonTapped, [&](platform::Control*) { ++buttonTaps; });
    // With no target the action travels up from the button until something handles it, here the
    // root controller.
    button->addTarget(nullptr, kButtonTapped, platform::ControlEventTouchUpInside);
    a.addSubview(button);
    // (50, 30) is the middle of the button, which covers 10 to 90 across and 10 to 50 down. A null
    // view converts to window coordinates.
    tap(a.convertPointToView(Point(50, 30), nullptr));
    advance(0.1);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_FALSE(grid->selectedView());

    tap(centerOf(items[2]));
    advance(0.1);
    EXPECT_EQ(grid->selectedView(), grid->viewForItem(items[2]));
    // Touches are held while the detail opens, and once it is open the page's tap is off.
    tap(Point(100, 100));
    advance(0.5);
    EXPECT_EQ(grid->selectedView(), grid->viewForItem(items[2]));
    tap(Point(100, 100));
    advance(0.1);
    EXPECT_EQ(grid->selectedView(), grid->viewForItem(items[2]));
    // One entry, although the page was tapped twice more: those taps neither opened nor marked
    // anything.
    EXPECT_EQ(itemsMarkedRead, (std::vector<std::shared_ptr<TSItem>> { items[2] }));
}

TEST_F(GridViewGesturesTest, LongPressAsksTheOwnerForTheItemsActions)
{
    const Point at = centerOf(items[1]);
    down(at);
    // A hold of 0.7 seconds asks for nothing yet; the extra 0.1 below takes it past the delay.
    advance(0.7);
    EXPECT_TRUE(gridDelegate->actionsFor.empty());
    advance(0.1);
    up(at);
    advance(0.1);
    ASSERT_EQ(gridDelegate->actionsFor.size(), 1u);
    // The delegate gets the root item, which need not be the item shown.
    EXPECT_EQ(gridDelegate->actionsFor.front(), items[1]->rootItem());
    EXPECT_EQ(gridDelegate->actionsAt.front(), at);
    // The press did not open the item.
    EXPECT_FALSE(grid->selectedView());

    // Not on a view whose item must not respond, and not during a page turn.
    viewOf(items[0]).setAuthorMuted(true);
    down(centerOf(items[0]));
    advance(0.8);
    up(centerOf(items[0]));
    // The page turn is never ended, so the press that follows falls within it.
    grid->willBeginFlipping();
    down(at);
    advance(0.8);
    up(at);
    advance(0.1);
    // Still the one request from the first press.
    EXPECT_EQ(gridDelegate->actionsFor.size(), 1u);
}

TEST_F(GridViewGesturesTest, PinchOpensOrClosesPastItsThresholdsAndOtherwiseSnapsBack)
{
    // Both limits are exclusive: opening needs a scale above 1.25, and closing one below 0.85.
    // From 200 to 170 is exactly 0.85 and keeps the detail, while 168 gives 0.84 and closes it.
    const struct {
        const char* name;
        bool fromDetail;
        float from, to;
        bool selectedAfter;
    } rows[] = {
        { "grow to 1.25 snaps back", false, 100, 125, false },
        { "grow to 1.26 opens", false, 100, 126, true },
        { "shrink the detail to 0.85 keeps it", true, 200, 170, true },
        { "shrink the detail to 0.84 closes it", true, 200, 168, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto view = grid->viewForItem(items[2]);
        // Asked for before the detail opens, as the frame to expect when the item ends up closed.
        const Rect box = grid->unselectedFrameForView(*view);
        if (row.fromDetail) {
            grid->setSelectedView(view, false);
            layOut();
        }
        pinch(view->center(), row.from, row.to);
        // The fingers are up, so no view is held any more, but the page animates in each row, even
        // when it just snaps back.
        EXPECT_FALSE(grid->pinchingView());
        EXPECT_TRUE(grid->isAnimatingLayout());
        advance(0.6);
        EXPECT_FALSE(grid->isAnimatingLayout());
        // Touches must be accepted again once the animation is over, or the page would stay dead.
        EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
        EXPECT_EQ(grid->selectedView() == view, row.selectedAfter);
        EXPECT_EQ(view->frame(), row.selectedAfter ? grid->selectedItemFrame() : box);
        // The end state is carried by the frame alone; a scale left over from the pinch would
        // distort the view.
        EXPECT_EQ(view->transform(), platform::AffineTransform::identity());
        // Closes the detail without animation, so that the next row starts from the plain page.
        grid->setSelectedView(nullptr, false);
        layOut();
    }
}

TEST_F(GridViewGesturesTest, PinchGrowsTheViewWithTheFingersAndNeedsThemAllOnIt)
{
    auto view = grid->viewForItem(items[2]);
    const Rect box = view->frame();
    const Point c = view->center();

    // Scale 4 grows the view to the page's full size; the fingers still hold it.
    send({ { 1, TouchPhase::Began, Point(c.x - 50, c.y) }, { 2, TouchPhase::Began, Point(c.x + 50, c.y) } });
    // The distance goes from 100 to 200 to 400, so the scale reaches 4 in two moves.
    advance(0.02);
    send(
        { { 1, TouchPhase::Moved, Point(c.x - 100, c.y) }, { 2, TouchPhase::Moved, Point(c.x + 100, c.y) } });
    advance(0.02);
    send(
        { { 1, TouchPhase::Moved, Point(c.x - 200, c.y) }, { 2, TouchPhase::Moved, Point(c.x + 200, c.y) } });
    EXPECT_EQ(grid->pinchingView(), view);
    EXPECT_EQ(view->frame().size, grid->bounds().size);
    // The overlay behind the view has reached its full strength together with the view's full
    // size.
    EXPECT_NEAR(grid->grayOverlayView()->alpha(), TSGridView::kGrayOverlayAlpha, 1e-5);
    send(
        { { 1, TouchPhase::Ended, Point(c.x - 200, c.y) }, { 2, TouchPhase::Ended, Point(c.x + 200, c.y) } });
    advance(0.6);
    EXPECT_EQ(grid->selectedView(), view);
    grid->setSelectedView(nullptr, false);
    layOut();

    // One finger off the view: nothing moves, and the page still lays itself out again.
    const Point off(box.origin.x - 40, c.y);
    // The first finger starts 40 to the left of the view, the second 60 inside it. They spread
    // from 100 to 180, a scale of 1.8 that would open the item if both were on it.
    send({ { 1, TouchPhase::Began, off }, { 2, TouchPhase::Began, Point(off.x + 100, c.y) } });
    advance(0.02);
    send({ { 1, TouchPhase::Moved, Point(off.x - 40, c.y) },
        { 2, TouchPhase::Moved, Point(off.x + 140, c.y) } });
    EXPECT_FALSE(grid->pinchingView());
    EXPECT_EQ(view->frame(), box);
    send({ { 1, TouchPhase::Ended, Point(off.x - 40, c.y) },
        { 2, TouchPhase::Ended, Point(off.x + 140, c.y) } });
    advance(0.1);
    // Lifting the fingers must not open the item either.
    EXPECT_FALSE(grid->selectedView());
}

} // namespace
