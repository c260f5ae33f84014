/*
 * Checks the 32-bit not-found marker and the arithmetic on ranges given as a start and a length. A
 * range stops before its max(), so one of length 0 holds no index.
 */
#include "platform/base/Range.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

using platform::Range;

TEST(Range, NotFoundIsThe32BitSentinel)
{
    EXPECT_EQ(platform::NotFound, 2147483647);
    const Range r = Range::notFound();
    EXPECT_TRUE(r.isNotFound());
    EXPECT_EQ(r.max(), 2147483647); // no overflow with a length either
    // 2147483647 + 5 = 2147483652 does not fit 32 signed bits, so max() must add in a wider type.
    EXPECT_EQ(Range(platform::NotFound, 5).max(), 2147483652LL);
}

TEST(Range, ContainsAndFits)
{
    const Range r(2, 3); // 2, 3, 4
    EXPECT_FALSE(r.contains(qsizetype(1)));
    EXPECT_TRUE(r.contains(qsizetype(2)));
    EXPECT_TRUE(r.contains(qsizetype(4)));
    EXPECT_FALSE(r.contains(qsizetype(5)));
    EXPECT_FALSE(Range(2, 0).contains(qsizetype(2)));
    EXPECT_TRUE(r.contains(Range(3, 2)));
    // Range(3, 3) ends at 6, past r's end at 5; Range(3, 2) ends exactly there.
    EXPECT_FALSE(r.contains(Range(3, 3)));
    EXPECT_TRUE(r.isWithin(5));
    EXPECT_FALSE(r.isWithin(4));
    // An empty range may sit right at the end: 5 + 0 does not exceed 5.
    EXPECT_TRUE(Range(5, 0).isWithin(5));
    EXPECT_FALSE(Range(-1, 1).isWithin(5));
    EXPECT_FALSE(Range::notFound().isWithin(5));
}

TEST(Range, IntersectionAndUnion)
{
    struct Case {
        Range a, b, intersection, unionRange;
    };
    // In the first row the later start is 3 and the earlier end is 5, giving {3, 2}; the second
    // swaps the operands and must match.
    const Case cases[] = {
        { { 0, 5 }, { 3, 5 }, { 3, 2 }, { 0, 8 } },
        { { 3, 5 }, { 0, 5 }, { 3, 2 }, { 0, 8 } },
        { { 0, 3 }, { 3, 2 }, { 3, 0 }, { 0, 5 } }, // touching: empty at the meeting point
        { { 0, 2 }, { 5, 2 }, { 0, 0 }, { 0, 7 } }, // apart: {0, 0}; the union spans the gap
        { { 1, 8 }, { 2, 2 }, { 2, 2 }, { 1, 8 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        EXPECT_EQ(platform::intersection(c.a, c.b), c.intersection) << c.a.location << "," << c.b.location;
        EXPECT_EQ(platform::unionRange(c.a, c.b), c.unionRange) << c.a.location << "," << c.b.location;
    }
}
