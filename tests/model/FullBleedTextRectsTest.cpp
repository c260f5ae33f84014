// The text-free corner rectangles of a picture, on small synthetic outlines.
#include "model/TSFullBleedTextRects.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

namespace {

TEST(FullBleedTextRectsTest, CrossingsCountOnlyStrictlyInsideASegment)
{
    const std::vector<Point> slope { Point(0, 0), Point(100, 100) };
    const auto crossing = TSFullBleedTextRects::intersectionPointsOfLineWithYCoord(25, slope, 0, 300);
    EXPECT_FLOAT_EQ(crossing.left, 25);
    EXPECT_FLOAT_EQ(crossing.right, 25);
    const std::vector<Point> reversed { Point(100, 100), Point(0, 0) };
    EXPECT_FLOAT_EQ(TSFullBleedTextRects::intersectionPointsOfLineWithYCoord(75, reversed, 0, 300).left, 75);

    // Touching an end, lying along a flat segment, or the closing segment (there is none): no crossing.
    const std::vector<Point> open { Point(10, 0), Point(10, 50), Point(90, 50), Point(90, 0) };
    for (const float y : { 0.0f, 50.0f, 60.0f }) {
        const auto none = TSFullBleedTextRects::intersectionPointsOfLineWithYCoord(y, open, 0, 300);
        EXPECT_EQ(none.left, 300) << y;
        EXPECT_EQ(none.right, 0) << y;
    }
    const auto both = TSFullBleedTextRects::intersectionPointsOfLineWithYCoord(20, open, 0, 300);
    EXPECT_EQ(both.left, 10);
    EXPECT_EQ(both.right, 90);
}

TEST(FullBleedTextRectsTest, AStickSplitsTheFrameIntoNarrowAndWideSides)
{
    // A vertical outline at x = 100 from y = 60 to 240 in a 300 × 300 frame (lines every 10).
    const std::vector<Point> stick { Point(100, 60), Point(100, 240) };
    const auto rects = TSFullBleedTextRects::textRectsForFrame(stick, Rect(0, 0, 300, 300), 0);
    EXPECT_EQ(rects,
        (std::vector<Rect> {
            Rect(100, 0, 200, 290), Rect(100, 10, 200, 290), Rect(0, 0, 100, 290), Rect(0, 10, 100, 290) }))
        << "top-right, bottom-right, top-left, bottom-left by area; left ones no wider than the stick allows";

    // A minimum width above the narrow side leaves only the wide side and the full-width strips.
    const auto wide = TSFullBleedTextRects::textRectsForFrame(stick, Rect(0, 0, 300, 300), 150);
    EXPECT_EQ(wide[0], Rect(100, 0, 200, 290));
    EXPECT_EQ(wide[2], Rect(0, 0, 300, 60)) << "above the stick the whole width is free";
}

TEST(FullBleedTextRectsTest, AnOutlineAcrossTheWholeWidthEndsTheRectanglesAtItsEdges)
{
    const std::vector<Point> band { Point(0, 100), Point(0, 200), Point(300, 200), Point(300, 100) };
    const auto rects = TSFullBleedTextRects::textRectsForFrame(band, Rect(0, 0, 300, 300), 0);
    EXPECT_EQ(rects,
        (std::vector<Rect> {
            Rect(0, 0, 300, 100), Rect(0, 0, 300, 100), Rect(0, 200, 300, 100), Rect(0, 200, 300, 100) }));
}

TEST(FullBleedTextRectsTest, DegenerateInputs)
{
    EXPECT_TRUE(TSFullBleedTextRects::textRectsForFrame({}, Rect(0, 0, 300, 300), 0).empty());
    const std::vector<Point> stick { Point(100, 60), Point(100, 240) };
    EXPECT_EQ(TSFullBleedTextRects::textRectsForFrame(stick, Rect(0, 0, 300, 0), 0), std::vector<Rect>(4))
        << "a frame of height 0";
    EXPECT_EQ(TSFullBleedTextRects::textRectsForFrame(stick, Rect(0, 0, 300, 300), 400), std::vector<Rect>(4))
        << "a minimum wider than the frame";
}

} // namespace
