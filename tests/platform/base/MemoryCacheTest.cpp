/*
 * Checks a cache that holds shared objects by key, each with a cost, and evicts the least recently
 * used once the total passes the limit. Lookups count as use, so the order of calls in these tests
 * decides what is evicted.
 */
#include "platform/base/MemoryCache.h"

#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

namespace {

class Entry : public platform::Object {
public:
    QString className() const override { return QStringLiteral("Entry"); }
};

} // namespace

TEST(MemoryCache, EvictsTheLeastRecentlyUsedBeyondItsCostLimit)
{
    platform::MemoryCache cache(10);
    const auto a = std::make_shared<Entry>();
    const auto b = std::make_shared<Entry>();
    cache.setObject(QStringLiteral("a"), a, 4);
    cache.setObject(QStringLiteral("b"), b, 4);
    EXPECT_EQ(cache.objectForKey(QStringLiteral("a")), a); // a is now the most recent
    // The total would be 4 + 4 + 4 = 12, over the limit of 10. Dropping b, unused since it was
    // added, brings it back to 8.
    cache.setObject(QStringLiteral("c"), std::make_shared<Entry>(), 4);
    EXPECT_EQ(cache.objectForKey(QStringLiteral("b")), nullptr);
    EXPECT_EQ(cache.objectForKey(QStringLiteral("a")), a);
    EXPECT_EQ(cache.totalCost(), 8u);

    cache.setObject(QStringLiteral("a"), b, 1); // replacing an entry replaces its cost
    // 8 - 4 + 1 = 5.
    EXPECT_EQ(cache.totalCost(), 5u);
    cache.setObject(QStringLiteral("huge"), a, 11); // beyond the limit on its own: not kept
    EXPECT_EQ(cache.objectForKey(QStringLiteral("huge")), nullptr);
}

TEST(MemoryCache, ANullObjectChangesNothing)
{
    platform::MemoryCache cache;
    const auto kept = std::make_shared<Entry>();
    cache.setObject(QStringLiteral("k"), kept, 3);
    // Neither the object nor its cost is touched: the total stays 3 and does not become 5.
    cache.setObjectOrNil(QStringLiteral("k"), nullptr, 5);
    EXPECT_EQ(cache.objectForKey(QStringLiteral("k")), kept);
    EXPECT_EQ(cache.totalCost(), 3u);
    {
        testsupport::ExpectAssertions expected(1); // setting null outright is a caller's mistake
        cache.setObject(QStringLiteral("k"), nullptr);
    }
    EXPECT_EQ(cache.objectForKey(QStringLiteral("k")), kept);
}
