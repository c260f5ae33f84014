/*
 * Tests the base view's enlarged touch area, its size callback and its debug overlay, and then the
 * logo view's grid. Hit tests are called directly with points in the view's own coordinates, so no
 * window or touch is needed. The debug overlay depends on a shared preference, which the test that
 * turns it on also turns off again to see the overlay hide.
 */
#include "UITestSupport.h"

#include "ui/TSLogoView.h"
#include "ui/TSView.h"

using platform::EdgeInsets;
using platform::Point;
using platform::Rect;

namespace {

// Counts the calls of sizeDidChange(), so a test can tell a move from a change of size.
class CountingView : public TSView {
public:
    using TSView::TSView;
    void sizeDidChange() override { ++sizeChanges; }
    int sizeChanges = 0;
};

class TSViewTest : public uitest::UIKitTest { };

// One hit test: outsets, hidden, interaction and alpha configure the view, and hits says whether
// the point must find it.
struct HitRow {
    const char* name;
    EdgeInsets outsets;
    bool hidden;
    bool interaction;
    float alpha;
    Point point;
    bool hits;
};

TEST_F(TSViewTest, OutsetsReachBeyondTheBoundsOnlyForAViewThatTakesTouches)
{
    // The view is 100 × 40. Outsets of 10 extend it to -10 on the left, so x = -5 hits and x = -15
    // misses. The last three rows reuse the point at -5 and each changes one property that makes a
    // view refuse touches.
    const HitRow rows[] = {
        { "inside", {}, false, true, 1, Point(50, 20), true },
        { "5 left with 10 outsets", EdgeInsets(10, 10, 10, 10), false, true, 1, Point(-5, 20), true },
        { "15 left with 10 outsets", EdgeInsets(10, 10, 10, 10), false, true, 1, Point(-15, 20), false },
        { "outside, zero outsets", {}, false, true, 1, Point(-5, 20), false },
        { "hidden", EdgeInsets(10, 10, 10, 10), true, true, 1, Point(-5, 20), false },
        { "no interaction", EdgeInsets(10, 10, 10, 10), false, false, 1, Point(-5, 20), false },
        { "alpha 0.01", EdgeInsets(10, 10, 10, 10), false, true, 0.01f, Point(-5, 20), false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto view = std::make_shared<TSView>(Rect(100, 100, 100, 40));
        view->setHitOutsets(row.outsets);
        view->setHidden(row.hidden);
        view->setUserInteractionEnabled(row.interaction);
        view->setAlpha(row.alpha);
        EXPECT_EQ(view->hitTest(row.point, nullptr) == view.get(), row.hits);
    }
}

// The child ends at 100, the parent's edge, and its outsets reach to 110. The point (105, 105) is
// therefore in the child's touch area but outside the parent, which turns it away until the flag
// is set.
TEST_F(TSViewTest, SubviewOutsetsWorkOutsideTheParentOnlyWhenAllowed)
{
    auto parent = std::make_shared<TSView>(Rect(0, 0, 100, 100));
    auto child = std::make_shared<TSView>(Rect(80, 80, 20, 20));
    child->setHitOutsets(EdgeInsets(10, 10, 10, 10));
    parent->addSubview(child);
    EXPECT_EQ(parent->hitTest(Point(105, 105), nullptr), nullptr);
    parent->setAllowSubviewHitOutsetsOutsideBounds(true);
    EXPECT_EQ(parent->hitTest(Point(105, 105), nullptr), child.get());
    // Nothing claims a point no outset reaches.
    EXPECT_EQ(parent->hitTest(Point(150, 150), nullptr), nullptr);
}

TEST_F(TSViewTest, SizeDidChangeOnlyForRealSizeChanges)
{
    auto view = std::make_shared<CountingView>(Rect(0, 0, 100, 100));
    // This moves the view and keeps 100 × 100, so nothing is counted. The next two calls change
    // the height through the frame and the width through the bounds, and both paths must report
    // it.
    view->setFrame(Rect(30, 40, 100, 100));
    EXPECT_EQ(view->sizeChanges, 0);
    view->setFrame(Rect(30, 40, 100, 120));
    EXPECT_EQ(view->sizeChanges, 1);
    view->setBounds(Rect(0, 0, 90, 120));
    EXPECT_EQ(view->sizeChanges, 2);
    // With the debug setting off no overlay is ever added.
    view->setHitOutsets(EdgeInsets(5, 5, 5, 5));
    EXPECT_TRUE(view->subviews().empty());
}

TEST_F(TSViewTest, DebugOverlayShowsTheTouchArea)
{
    // The preference is set before the outsets, because setting them is what adds the overlay
    // here.
    TSPreferences::sharedInstance()->setShouldShowHitInsets(true);
    auto view = std::make_shared<TSView>(Rect(0, 0, 100, 40));
    view->setHitOutsets(EdgeInsets(4, 6, 4, 6));
    ASSERT_EQ(view->subviews().size(), 1u);
    // The insets are given as top, left, bottom, right. The overlay starts at (-6, -4) and
    // measures 100 + 6 + 6 = 112 by 40 + 4 + 4 = 48.
    EXPECT_EQ(view->subviews().front()->frame(), Rect(-6, -4, 112, 48));
    TSPreferences::sharedInstance()->setShouldShowHitInsets(false);
    // After the preference is switched off, the new frame makes the view update its overlay, which
    // is hidden but stays among the subviews.
    view->setFrame(Rect(0, 0, 50, 40));
    EXPECT_TRUE(view->subviews().front()->isHidden());
}

// The logo is a grid of 5 × 5 squares, tagged from 42 row by row, with a side of a fifth of the
// smaller dimension.
TEST_F(TSViewTest, LogoSquaresFollowTheSmallerSide)
{
    auto logo = std::make_shared<TSLogoView>(Rect(0, 0, 100, 60));
    logo->setNeedsLayout();
    logo->layoutIfNeeded();
    ASSERT_EQ(logo->subviews().size(), 25u);
    // The smaller side is 60, so a square measures 12. Index 24 is row 4, column 4, which puts it
    // at 4 × 12 = 48 both ways.
    EXPECT_EQ(logo->viewWithTag(42 + 24)->frame(), Rect(48, 48, 12, 12));
    const platform::View* firstCell = logo->viewWithTag(42);
    logo->setBounds(Rect(0, 0, 100, 100));
    logo->layoutIfNeeded();
    EXPECT_EQ(logo->subviews().size(), 25u);
    // The same pointer and an unchanged count show that a new layout moves the existing squares
    // instead of adding more.
    EXPECT_EQ(logo->viewWithTag(42), firstCell);
    // The side is now 100 / 5 = 20, and index 6 is row 1, column 1.
    EXPECT_EQ(logo->viewWithTag(42 + 6)->frame(), Rect(20, 20, 20, 20));
    EXPECT_EQ(logo->viewWithTag(42 + 6)->backgroundColor(), platform::Color::white(1));
    EXPECT_EQ(logo->viewWithTag(42 + 12)->backgroundColor(), platform::Color::rgb(0.957f, 0.827f, 0.831f));
    EXPECT_FALSE(logo->isOpaque());
    uitest::renderForLooking(*logo, QStringLiteral("logo"));
}

} // namespace
