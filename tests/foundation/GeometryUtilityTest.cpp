/*
 * Checks the geometry helpers: rounding to the screen grid, centring and fitting rects, ratios and
 * orientation, trimming edges and rotation transforms. Results that depend on the screen scale are
 * tested at scales 1 and 2 from tables that hold one expected value for each. Most comparisons are
 * exact, so the expected numbers have to follow the same float arithmetic and rounding as the
 * helpers.
 */
#include "foundation/GeometryUtility.h"

#include "support/Rows.h"
#include "support/ui/ScreenScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::EdgeInsets;
using platform::InterfaceOrientation;
using platform::Point;
using platform::Rect;
using platform::Size;
using testsupport::ScreenScale;

namespace {

// Pairs one input with its result on a grid of whole points and on a grid of half points.
struct GridCase {
    float value;
    float atScale1;
    float atScale2;
};

TEST(GeometryUtility, ScreenGridRoundingFollowsTheScale)
{
    // The results match multiplying by the scale, rounding halves away from zero and dividing
    // again. At scale 2, 4.25 becomes 8.5, then 9, then 4.5, and -4.25 mirrors it to -4.5. 2.74
    // becomes 5.48, then 5, then 2.5.
    const GridCase cases[] = {
        { 4.5f, 5, 4.5f },
        { 4.25f, 4, 4.5f },
        { 4.2f, 4, 4 },
        { 2.74f, 3, 2.5f },
        { 0.75f, 1, 1 },
        { -4.5f, -5, -4.5f },
        { -4.25f, -4, -4.5f },
        { 0, 0, 0 },
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.value);
        {
            // Each scale object lives in its own block, so the first is destroyed before the
            // second is created and the two never overlap.
            ScreenScale scale(1);
            EXPECT_EQ(TSRoundToScreenGrid(c.value), c.atScale1) << c.value;
        }
        {
            ScreenScale scale(2);
            EXPECT_EQ(TSRoundToScreenGrid(c.value), c.atScale2) << c.value;
        }
    }
}

// Only the origin differs between the two expected rects; the size must come through unchanged at
// both scales.
struct CenterCase {
    Rect rect;
    Rect bounds;
    Rect atScale1;
    Rect atScale2;
};

TEST(GeometryUtility, CenteringPutsTheOriginOnTheScreenGrid)
{
    // Each origin is the bounds' origin plus half the space left over, put on the grid. In the
    // second row that is 3 + (20 - 10) / 2 = 8 and 7 + (10 - 4) / 2 = 10. In the last row (20 -
    // 31) / 2 = -5.5, which rounds away from zero to -6 at scale 1.
    const CenterCase cases[] = {
        // Half of 9 is 4.5: a whole point at scale 1 (away from zero), a half point at scale 2.
        { { 0, 0, 11, 11 }, { 0, 0, 20, 20 }, { 5, 5, 11, 11 }, { 4.5f, 4.5f, 11, 11 } },
        // The rect's own origin is ignored; the bounds' origin is kept.
        { { 100, 100, 10, 4 }, { 3, 7, 20, 10 }, { 8, 10, 10, 4 }, { 8, 10, 10, 4 } },
        // 4.3 / 2 = 2.15: 2 at scale 1, 2 at scale 2 (round(4.3) / 2 = 2).
        { { 0, 0, 10, 10 }, { 0, 0, 14.3f, 10 }, { 2, 0, 10, 10 }, { 2, 0, 10, 10 } },
        // 4.6 / 2 = 2.3: 2 at scale 1, 2.5 at scale 2.
        { { 0, 0, 10, 10 }, { 0, 0, 14.6f, 10 }, { 2, 0, 10, 10 }, { 2.5f, 0, 10, 10 } },
        // A rect larger than the bounds overhangs both sides equally.
        { { 0, 0, 31, 10 }, { 0, 0, 20, 10 }, { -6, 0, 31, 10 }, { -5.5f, 0, 31, 10 } },
    };
    for (const CenterCase& c : cases) {
        SCOPED_TRACE(c.bounds.description().toStdString());
        {
            ScreenScale scale(1);
            EXPECT_EQ(TSRectCenteredInRect(c.rect, c.bounds), c.atScale1)
                << c.bounds.description().toStdString();
        }
        {
            ScreenScale scale(2);
            EXPECT_EQ(TSRectCenteredInRect(c.rect, c.bounds), c.atScale2)
                << c.bounds.description().toStdString();
        }
    }
}

// The content is only a size, since the test places it at the zero origin. maximumScale limits
// enlargement, center moves the result to the middle of the bounds, and round makes the fitted
// size whole.
struct FitCase {
    Size content;
    Rect bounds;
    float maximumScale;
    bool center;
    bool round;
    Rect atScale1;
    Rect atScale2;
};

TEST(GeometryUtility, ScaledToFitKeepsWithinTheBoundsAndTheMaximum)
{
    // The fitted height is not rounded in these rows and is compared exactly. Another order of
    // operations could differ in the last bit of the float and fail the comparison.
    const float third = 100 * (100.0f / 300.0f); // computed as the fit computes it
    // The smaller of the two side ratios decides. For 400 by 300 in 200 by 200 they are 0.5 and
    // 0.67, so the result is 200 by 150, and centring gives y = 20 + (200 - 150) / 2 = 45. In the
    // row with maximum 1.5 the content could double, but stops at 150 by 75. For 201 by 200 the
    // ratios 0.4975 and 0.5 are close enough to fill the bounds.
    const FitCase cases[] = {
        // Content that fits keeps its size unless the maximum is above 1.01.
        { { 100, 50 }, { 0, 0, 200, 200 }, 1, false, false, { 0, 0, 100, 50 }, { 0, 0, 100, 50 } },
        { { 100, 50 }, { 0, 0, 200, 200 }, 2, false, false, { 0, 0, 200, 100 }, { 0, 0, 200, 100 } },
        { { 100, 50 }, { 0, 0, 200, 200 }, 1.5f, false, false, { 0, 0, 150, 75 }, { 0, 0, 150, 75 } },
        { { 100, 50 }, { 0, 0, 200, 200 }, 1.005f, false, false, { 0, 0, 100, 50 }, { 0, 0, 100, 50 } },
        // Too large: shrunk to the tighter axis, centred on the grid.
        { { 400, 300 }, { 10, 20, 200, 200 }, 1, true, false, { 10, 45, 200, 150 }, { 10, 45, 200, 150 } },
        // The rounded height (149.63 → 150) does not move the origin centred with the unrounded one.
        { { 401, 300 }, { 10, 20, 200, 200 }, 1, true, true, { 10, 45, 200, 150 }, { 10, 45, 200, 150 } },
        // Never wider than the bounds.
        { { 300, 100 }, { 0, 0, 100, 100 }, 1, false, false, { 0, 0, 100, third }, { 0, 0, 100, third } },
        // Centring a third: 33.33 leaves 66.67 / 2 = 33.33, on the grid 33 or 33.5.
        { { 300, 100 }, { 0, 0, 100, 100 }, 1, true, false, { 0, 33, 100, third }, { 0, 33.5f, 100, third } },
        // Ratios within 0.01 of each other take the bounds' size exactly.
        { { 201, 200 }, { 5, 5, 100, 100 }, 1, false, false, { 5, 5, 100, 100 }, { 5, 5, 100, 100 } },
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        const Rect content(Point(), c.content);
        {
            ScreenScale scale(1);
            const Rect r = TSRectScaledToFitRect(content, c.bounds, c.maximumScale, c.center, c.round);
            EXPECT_EQ(r, c.atScale1) << r.description().toStdString();
        }
        {
            ScreenScale scale(2);
            const Rect r = TSRectScaledToFitRect(content, c.bounds, c.maximumScale, c.center, c.round);
            EXPECT_EQ(r, c.atScale2) << r.description().toStdString();
        }
    }
}

// A side of zero or less must give a ratio of 0, not a division by zero or a negative ratio.
TEST(GeometryUtility, SizeRatiosAndOrientationGuardNonPositiveSides)
{
    EXPECT_FLOAT_EQ(TSSizeAspectRatio(Size(4, 2)), 2);
    EXPECT_EQ(TSSizeAspectRatio(Size(4, 0)), 0);
    EXPECT_FLOAT_EQ(TSSizeShortToLongRatio(Size(4, 2)), 0.5f);
    // Swapping width and height does not change this ratio, unlike the aspect ratio above.
    EXPECT_FLOAT_EQ(TSSizeShortToLongRatio(Size(2, 4)), 0.5f);
    EXPECT_EQ(TSSizeShortToLongRatio(Size(-2, 4)), 0);

    struct Case {
        Rect rect;
        bool portrait;
        bool landscape;
    };
    // Exactly one of the two answers is true in each row. A square counts as landscape, and a
    // height of 0 or -1 counts as portrait, as a ratio of 0 would.
    const Case cases[] = {
        { { 0, 0, 10, 0 }, true, false },
        { { 0, 0, 10, 10 }, false, true },
        { { 0, 0, 9, 10 }, true, false },
        { { 0, 0, 11, 10 }, false, true },
        { { 0, 0, 10, -1 }, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.description().toStdString());
        EXPECT_EQ(TSSizeIsPortrait(c.rect), c.portrait) << c.rect.description().toStdString();
        EXPECT_EQ(TSSizeIsLandscape(c.rect), c.landscape) << c.rect.description().toStdString();
    }
}

TEST(GeometryUtility, SmallRectAndPointHelpers)
{
    // Transposing swaps the origin's coordinates as well as the sides.
    EXPECT_EQ(TSRectTransposed(Rect(1, 2, 3, 4)), Rect(2, 1, 4, 3));
    EXPECT_FLOAT_EQ(TSPointDistance(Point(1, 1), Point(4, 5)), 5);
    EXPECT_EQ(TSPointAdd(Point(1, 2), Point(3, -4)), Point(4, -2));
    EXPECT_EQ(TSRectGetCenter(Rect(10, 20, 4, 6)), Point(12, 23));
    // Negative sides round towards minus infinity here, so -1.2 becomes -2, while the ceiling
    // below takes -1.7 up to -1.
    EXPECT_EQ(TSSizeFloor(Size(1.7f, -1.2f)), Size(1, -2));
    EXPECT_EQ(TSSizeCeil(Size(1.2f, -1.7f)), Size(2, -1));

    // Only the exact zero rect is ignored.
    EXPECT_EQ(TSRectUnionIgnoringZero(Rect::zero(), Rect(5, 5, 1, 1)), Rect(5, 5, 1, 1));
    EXPECT_EQ(TSRectUnionIgnoringZero(Rect(5, 5, 1, 1), Rect::zero()), Rect(5, 5, 1, 1));
    // This rect has no width, but its height of 0.5 makes it differ from zero, so it takes part
    // and stretches the union from (0, 0) to (6, 6).
    EXPECT_EQ(TSRectUnionIgnoringZero(Rect(0, 0, 0, 0.5f), Rect(5, 5, 1, 1)), Rect(0, 0, 6, 6));

    const Rect r(10, 20, 100, 50);
    // Trimming the top or left moves the origin along with the side, so the opposite edge stays
    // put: 25 + 45 is still 70. Trimming the bottom or right leaves the origin alone.
    EXPECT_EQ(TSRectRemovingTop(r, 5), Rect(10, 25, 100, 45));
    EXPECT_EQ(TSRectRemovingLeft(r, 5), Rect(15, 20, 95, 50));
    EXPECT_EQ(TSRectRemovingBottom(r, 5), Rect(10, 20, 100, 45));
    EXPECT_EQ(TSRectRemovingRight(r, 5), Rect(10, 20, 95, 50));
    // A negative amount grows the rect: the top moves up from 20 to 15 and the height becomes 55.
    EXPECT_EQ(TSRectRemovingTop(r, -5), Rect(10, 15, 100, 55));
    // The insets are ordered top, left, bottom, right, so the 3 belongs in second place here and
    // in third place below.
    EXPECT_EQ(TSEdgeInsetsLeft(3), EdgeInsets(0, 3, 0, 0));
    EXPECT_EQ(TSEdgeInsetsBottom(3), EdgeInsets(0, 0, 3, 0));
}

TEST(GeometryUtility, InterfaceOrientationTransformIsAPureRotation)
{
    EXPECT_TRUE(TSTransformForInterfaceOrientation(InterfaceOrientation::Portrait).isIdentity());
    // An unknown orientation is treated like the upright one and gets no rotation.
    EXPECT_TRUE(TSTransformForInterfaceOrientation(InterfaceOrientation::Unknown).isIdentity());
    struct Case {
        InterfaceOrientation orientation;
        Point expected; // where (1, 0) goes
    };
    // Following a single point is enough to tell the half turn from the two quarter turns, which
    // send it to opposite sides.
    const Case cases[] = {
        { InterfaceOrientation::PortraitUpsideDown, { -1, 0 } },
        { InterfaceOrientation::LandscapeRight, { 0, 1 } },
        { InterfaceOrientation::LandscapeLeft, { 0, -1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        const auto t = TSTransformForInterfaceOrientation(c.orientation);
        const Point p = t.apply(Point(1, 0));
        // A tolerance is needed because a rotation computed in floating point may leave a tiny
        // remainder where an exact 0 is expected.
        EXPECT_NEAR(p.x, c.expected.x, 1e-6);
        EXPECT_NEAR(p.y, c.expected.y, 1e-6);
        // The translation must be exactly zero, so that the transform turns about the origin and
        // moves nothing.
        EXPECT_EQ(t.tx, 0);
        EXPECT_EQ(t.ty, 0);
    }
}

} // namespace
