/*
 * Checks rect arithmetic, 2-D affine transforms and 4x4 transforms against values that can be
 * worked out by hand. Rects with several inputs of the same shape run as tables, and the row is
 * added to the trace so a failure can be placed. Results are compared exactly where the arithmetic
 * is exact, and within a tolerance where rotation or inversion rounds. The tests share no state,
 * so they can run in any order.
 */
#include "platform/graphics/Geometry.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Transform3D.h"
#include "support/Rows.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace platform;
using testsupport::near;

TEST(Geometry, StandardisingAndEdges)
{
    // A negative size runs back from the origin: x covers 6 to 10 and y covers 14 to 20, so midY
    // is 17.
    const Rect r(10, 20, -4, -6);
    EXPECT_TRUE(near(r.standardized(), Rect(6, 14, 4, 6)));
    EXPECT_EQ(r.minX(), 6);
    EXPECT_EQ(r.maxX(), 10);
    EXPECT_EQ(r.midY(), 17);
    EXPECT_EQ(r.width(), 4);
    EXPECT_TRUE(r.equalTo(Rect(6, 14, 4, 6)));
    // Equality compares the fields as stored, so two spellings of one area differ here though
    // equalTo, just above, accepts them.
    EXPECT_FALSE(r == Rect(6, 14, 4, 6));
}

TEST(Geometry, NullEmptyAndInfinite)
{
    EXPECT_TRUE(Rect::null().isNull());
    EXPECT_TRUE(Rect::null().isEmpty());
    EXPECT_FALSE(Rect::zero().isNull());
    EXPECT_TRUE(Rect::zero().isEmpty());
    EXPECT_TRUE(Rect(0, 0, 5, 0).isEmpty());
    EXPECT_FALSE(Rect::infinite().isEmpty());
    EXPECT_TRUE(Rect::infinite().isInfinite());
    EXPECT_TRUE(Rect::infinite().contains(Rect(-1e6f, 3, 1e6f, 5)));
    EXPECT_TRUE(Rect::null().equalTo(Rect::null()));
    EXPECT_FALSE(Rect::null().contains(Point(0, 0)));
}

struct PairCase {
    Rect a, b, expected;
};

TEST(Geometry, Union)
{
    // In the first row the right edge is max(10, 25) and the bottom max(10, 25), hence 25 by 25.
    // The second row also shows that the surviving rect comes back standardised.
    const PairCase cases[] = {
        { Rect(0, 0, 10, 10), Rect(20, 5, 5, 20), Rect(0, 0, 25, 25) },
        { Rect::null(), Rect(5, 5, -1, 1), Rect(4, 5, 1, 1) },
        { Rect(5, 5, 1, 1), Rect::null(), Rect(5, 5, 1, 1) },
        // An empty rect still counts: only the null rect is ignored.
        { Rect(0, 0, 0, 0.5f), Rect(5, 5, 1, 1), Rect(0, 0, 6, 6) },
        { Rect::null(), Rect::null(), Rect::null() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        EXPECT_TRUE(near(c.a.unionWith(c.b), c.expected));
    }
}

TEST(Geometry, Intersection)
{
    // Rects that are apart give null, while touching ones give a rect of zero width that still has
    // a place. Code that tells the two apart relies on this.
    const PairCase cases[] = {
        { Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(5, 5, 5, 5) },
        { Rect(0, 0, 10, 10), Rect(20, 20, 1, 1), Rect::null() },
        // Touching rects meet along a line.
        { Rect(0, 0, 10, 10), Rect(10, 0, 10, 10), Rect(10, 0, 0, 10) },
        { Rect(10, 10, -10, -10), Rect(2, 2, 2, 2), Rect(2, 2, 2, 2) },
        { Rect::null(), Rect(0, 0, 10, 10), Rect::null() },
        { Rect::infinite(), Rect(1, 2, 3, 4), Rect(1, 2, 3, 4) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        EXPECT_TRUE(near(c.a.intersection(c.b), c.expected));
    }
    EXPECT_FALSE(Rect(0, 0, 1, 1).intersects(Rect(2, 2, 1, 1)));
}

TEST(Geometry, InsetOffsetIntegral)
{
    // An inset is taken from both sides: 10 - 2*2 = 6 across and 10 - 2*3 = 4 down.
    EXPECT_TRUE(near(Rect(0, 0, 10, 10).insetBy(2, 3), Rect(2, 3, 6, 4)));
    EXPECT_TRUE(near(Rect(0, 0, 10, 10).insetBy(-2, 0), Rect(-2, 0, 14, 10)));
    // Taking 6 from both sides of 10 would leave -2. The answer must be null, since a negative
    // width would otherwise be read as a real rect 2 wide.
    EXPECT_TRUE(near(Rect(0, 0, 10, 10).insetBy(6, 0), Rect::null()));
    EXPECT_TRUE(near(Rect::null().offsetBy(1, 1), Rect::null()));
    // The rect spans x from -1 to 1 before the move, so the result is standardised as well as
    // shifted.
    EXPECT_TRUE(near(Rect(1, 1, -2, 2).offsetBy(1, 1), Rect(0, 2, 2, 2)));
    // Edges are rounded outwards, not the size: y runs from 1.2 to 11.2, which becomes 1 to 12, a
    // height of 11.
    EXPECT_TRUE(near(Rect(0.5f, 1.2f, 10, 10).integral(), Rect(0, 1, 11, 11)));
    EXPECT_TRUE(near(Rect(-0.5f, -0.5f, 1, 1).integral(), Rect(-1, -1, 2, 2)));
    // An empty rect between whole pixels grows to the pixel around it, as 1.5 goes down to 1 and
    // up to 2.
    EXPECT_TRUE(near(Rect(1.5f, 1.5f, 0, 0).integral(), Rect(1, 1, 1, 1)));
    EXPECT_TRUE(near(Rect(0, 0, 100, 50).inset(EdgeInsets(5, 0, 0, 0)), Rect(0, 5, 100, 45)));
    EXPECT_TRUE(near(Rect(0, 0, 100, 50).inset(EdgeInsets(0, -5, 0, 0)), Rect(-5, 0, 105, 50)));
}

TEST(Geometry, Divide)
{
    struct Case {
        RectEdge edge;
        float amount;
        Rect slice, remainder;
    };
    const Rect r(0, 0, 100, 50);
    // The amount is held to the rect's extent: 60 of a height of 50 takes it all, and -5 takes
    // nothing. The empty part keeps its place on the edge instead of becoming null.
    const Case cases[] = {
        { RectEdge::MinX, 30, Rect(0, 0, 30, 50), Rect(30, 0, 70, 50) },
        { RectEdge::MaxX, 30, Rect(70, 0, 30, 50), Rect(0, 0, 70, 50) },
        { RectEdge::MinY, 60, Rect(0, 0, 100, 50), Rect(0, 50, 100, 0) },
        { RectEdge::MaxY, -5, Rect(0, 50, 100, 0), Rect(0, 0, 100, 50) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        Rect slice, rest;
        r.divide(&slice, &rest, c.amount, c.edge);
        EXPECT_TRUE(near(slice, c.slice));
        EXPECT_TRUE(near(rest, c.remainder));
    }
}

TEST(Geometry, Containment)
{
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(Point(0, 0)));
    // For points the far edges are outside, yet a rect reaching exactly to them is contained, as
    // the next check shows.
    EXPECT_FALSE(r.contains(Point(10, 5)));
    EXPECT_TRUE(r.contains(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(r.contains(Rect(2, 2, 0, 0)));
    EXPECT_FALSE(r.contains(Rect(5, 5, 10, 1)));
    EXPECT_TRUE(r.contains(Rect::null()));
}

TEST(Geometry, Description)
{
    // The text shows the stored -2, not the standardised height.
    EXPECT_EQ(Rect(0.5f, 1, 100, -2).description(), QStringLiteral("{{0.5, 1}, {100, -2}}"));
}

TEST(AffineTransform, OrderOfOperations)
{
    // The new operation acts first: scale, then translate.
    const auto t = AffineTransform::makeTranslation(10, 0).scaled(2, 2);
    // (1, 1) scales to (2, 2), then moves to (12, 2); the other order would give (22, 2).
    EXPECT_EQ(t.apply(Point(1, 1)), Point(12, 2));
    // concat: this first, then the argument.
    const auto u = AffineTransform::makeScale(2, 2).concat(AffineTransform::makeTranslation(10, 0));
    EXPECT_EQ(u.apply(Point(1, 1)), Point(12, 2));
    const auto r = AffineTransform::makeRotation(float(std::numbers::pi / 2));
    const Point p = r.apply(Point(1, 0));
    // The float nearest to half of pi isn't exact, so its cosine isn't quite zero.
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(AffineTransform, InvertAndApply)
{
    const auto t = AffineTransform::makeTranslation(5, -3).rotated(0.3f).scaled(2, 0.5f);
    const auto back = t.concat(t.inverted());
    EXPECT_NEAR(back.a, 1, 1e-5);
    EXPECT_NEAR(back.b, 0, 1e-5);
    EXPECT_NEAR(back.tx, 0, 1e-5);
    EXPECT_NEAR(back.ty, 0, 1e-5);
    const auto singular = AffineTransform::makeScale(0, 1);
    // A scale of zero has no inverse; the transform comes back unchanged, so callers get no error
    // to test for.
    EXPECT_EQ(singular.inverted(), singular);
    EXPECT_EQ(AffineTransform::makeScale(2, -1).apply(Size(3, 4)), Size(6, -4));
    // A rect maps to the box around its turned corners: (10, 20) goes to (-20, 10), so x spans -20
    // to 0 and y 0 to 10.
    EXPECT_TRUE(near(AffineTransform::makeRotation(float(std::numbers::pi / 2)).apply(Rect(0, 0, 10, 20)),
        Rect(-20, 0, 20, 10), 1e-5f));
    EXPECT_TRUE(near(AffineTransform::makeScale(2, 2).apply(Rect::null()), Rect::null()));
    EXPECT_TRUE(AffineTransform().isIdentity());
}

TEST(Transform3D, RowVectorConvention)
{
    const auto t = Transform3D::makeTranslation(10, 20, 0).scaled(2, 2, 1);
    const Point p = t.apply(Point(1, 1));
    EXPECT_EQ(p, Point(12, 22));
    EXPECT_TRUE(t.isAffine());
    EXPECT_EQ(t.affine().apply(Point(1, 1)), Point(12, 22));

    // A z rotation agrees with the 2-D one.
    const auto r3 = Transform3D::makeRotation(0.7f, 0, 0, 1);
    const auto r2 = AffineTransform::makeRotation(0.7f);
    EXPECT_NEAR(r3.m11, r2.a, 1e-6);
    EXPECT_NEAR(r3.m12, r2.b, 1e-6);
    EXPECT_NEAR(r3.m21, r2.c, 1e-6);
    // An axis of no length can't be normalised, so the turn is dropped whatever its angle.
    EXPECT_EQ(Transform3D::makeRotation(1, 0, 0, 0), Transform3D::identity());
}

TEST(Transform3D, PerspectiveAndInverse)
{
    Transform3D perspective;
    perspective.m34 = -1.0f / 500;
    EXPECT_FALSE(perspective.isAffine());
    // Turning about y moves the far edge away, so it shrinks towards the centre.
    const auto t = Transform3D::makeRotation(float(std::numbers::pi / 4), 0, 1, 0).concat(perspective);
    // This local hides the near() helper for the rest of the test.
    const Point near = t.apply(Point(-100, 50));
    const Point far = t.apply(Point(100, 50));
    EXPECT_LT(std::fabs(far.y), std::fabs(near.y));

    const auto back = t.concat(t.inverted());
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(back.data()[i], Transform3D::identity().data()[i], 1e-5) << i;

    // The projective QTransform of the plane agrees with applying the matrix.
    const QPointF q = t.toQTransformForPlane().map(QPointF(100, 50));
    EXPECT_NEAR(q.x(), far.x, 1e-3);
    EXPECT_NEAR(q.y(), far.y, 1e-3);
}
