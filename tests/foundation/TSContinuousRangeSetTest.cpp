/*
 * Checks how ranges of floats merge when added to a set, and what a single range does when it is
 * misused. Each table row fills a new set in the given order, then compares its sorted ranges, its
 * total length and the number of assertions raised. An ExpectAssertions object is made before the
 * range code it watches.
 */
#include "foundation/TSMutableContinuousRangeSet.h"

#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Stretch = std::pair<float, float>;

// Sorts by start, then end, so the comparison does not depend on the order in which the set hands
// out its ranges.
std::vector<Stretch> sorted(const TSMutableContinuousRangeSet& set)
{
    std::vector<Stretch> out;
    for (const TSContinuousRange& r : set.continuousRanges())
        out.emplace_back(r.startPosition(), r.endPosition());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TSContinuousRangeSet, MergesOverlapsAndKeepsTouchingRangesApart)
{
    struct Case {
        const char* name;
        std::vector<Stretch> added;
        std::vector<Stretch> stored;
        float total;
    };
    // In "bridge", 0–5 and 10–15 stay apart until 4–11 overlaps both and joins them into 0–15. An
    // empty range inside another is kept as its own entry and adds nothing to the total.
    const Case cases[] = {
        { "overlap", { { 0, 10 }, { 5, 15 } }, { { 0, 15 } }, 15 },
        { "touching", { { 0, 10 }, { 10, 20 } }, { { 0, 10 }, { 10, 20 } }, 20 },
        { "bridge", { { 0, 5 }, { 10, 15 }, { 4, 11 } }, { { 0, 15 } }, 15 },
        { "inside", { { 0, 10 }, { 2, 3 } }, { { 0, 10 } }, 10 },
        { "empty inside", { { 0, 10 }, { 3, 3 } }, { { 0, 10 }, { 3, 3 } }, 10 },
        { "covering", { { 2, 3 }, { 5, 6 }, { 0, 10 } }, { { 0, 10 } }, 10 },
        { "twice", { { 1, 4 }, { 1, 4 } }, { { 1, 4 } }, 3 },
        // A stretch given backwards is turned round, never subtracted.
        { "reversed", { { 0, 1 }, { 5, 2 } }, { { 0, 1 }, { 2, 5 } }, 4 },
        { "reversed overlap", { { 0, 10 }, { 15, 5 } }, { { 0, 15 } }, 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ExpectAssertions log;
        TSMutableContinuousRangeSet set;
        for (const auto& [start, end] : c.added)
            set.addRange(start, end);
        EXPECT_EQ(sorted(set), c.stored) << c.name;
        EXPECT_FLOAT_EQ(set.totalLength(), c.total) << c.name;
        EXPECT_EQ(log.assertions(), 0) << c.name;
    }
}

TEST(TSContinuousRangeSet, RangeAssertsOnMisuseAndGoesOn)
{
    // Two misuses follow: a backwards range and a union across a gap.
    testsupport::ExpectAssertions log(2);
    const TSContinuousRange backwards(5, 2);
    EXPECT_EQ(log.assertions(), 1);
    // A range keeps its ends as given, so the length is 2 - 5 = -3; addRange() on the set turns
    // them round instead.
    EXPECT_FLOAT_EQ(backwards.length(), -3);

    const TSContinuousRange covering = TSContinuousRange(0, 1).unionWith(TSContinuousRange(2, 3));
    EXPECT_EQ(log.assertions(), 2);
    // The union still covers both ranges and the gap from 1 to 2.
    EXPECT_EQ(covering, TSContinuousRange(0, 3));
    EXPECT_EQ(
        log.count(platform::LogFlagError, QStringLiteral("Attempting to union to discontiguous ranges!")), 1);

    EXPECT_TRUE(TSContinuousRange(0, 2).intersects(TSContinuousRange(1, 3)));
    // Sharing only the point 2 is no intersection, which is why touching ranges stay separate in
    // the set.
    EXPECT_FALSE(TSContinuousRange(0, 2).intersects(TSContinuousRange(2, 3)));
    EXPECT_EQ(TSContinuousRange(), TSContinuousRange(0, 0));
    EXPECT_EQ(TSContinuousRange(1, 2).hash(), TSContinuousRange(1, 2).hash());
}

} // namespace
