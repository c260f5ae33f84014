#include "net/TSReachability.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Reachability.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using R = TSReachability;

struct FlagCase {
    std::uint32_t flags;
    R::NetworkStatus network;
    R::NetworkStatus localWiFi;
};

TEST(TSReachabilityTest, StatusFromFlagTables)
{
    const FlagCase cases[] = {
        { 0, R::NotReachable, R::NotReachable },
        { R::kFlagReachable, R::ReachableViaWiFi, R::NotReachable },
        { R::kFlagReachable | R::kFlagConnectionRequired, R::NotReachable, R::NotReachable },
        { R::kFlagReachable | R::kFlagConnectionRequired | R::kFlagConnectionOnDemand
                | R::kFlagInterventionRequired,
            R::NotReachable, R::NotReachable },
        { R::kFlagReachable | R::kFlagConnectionRequired | R::kFlagConnectionOnDemand, R::ReachableViaWiFi,
            R::NotReachable },
        { R::kFlagReachable | R::kFlagConnectionRequired | R::kFlagConnectionOnTraffic, R::ReachableViaWiFi,
            R::NotReachable },
        { R::kFlagReachable | R::kFlagIsWWAN, R::ReachableViaWWAN, R::NotReachable },
        { R::kFlagReachable | R::kFlagIsWWAN | R::kFlagConnectionRequired, R::ReachableViaWWAN,
            R::NotReachable },
        { R::kFlagIsWWAN | R::kFlagIsDirect, R::NotReachable, R::NotReachable },
        { R::kFlagReachable | R::kFlagIsDirect, R::ReachableViaWiFi, R::ReachableViaWiFi },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(R::networkStatusForFlags(c.flags), c.network);
        EXPECT_EQ(R::localWiFiStatusForFlags(c.flags), c.localWiFi);

        auto reachability = R::create([&] { return std::optional<std::uint32_t>(c.flags); });
        EXPECT_EQ(reachability->currentReachabilityStatus(), c.network);
        EXPECT_EQ(reachability->isReachable(), c.network != R::NotReachable);
        EXPECT_EQ(reachability->connectionRequired(), (c.flags & R::kFlagConnectionRequired) != 0);
        reachability->setLocalWiFiRef(true);
        EXPECT_EQ(reachability->currentReachabilityStatus(), c.localWiFi);
    }
}

TEST(TSReachabilityTest, UnreadableFlagsAreNotReachable)
{
    auto unreadable = R::create([] { return std::optional<std::uint32_t>(); });
    EXPECT_EQ(unreadable->currentReachabilityStatus(), R::NotReachable);
    EXPECT_FALSE(unreadable->connectionRequired());
    EXPECT_FALSE(R::reachabilityWithHostName(QString()));
    EXPECT_FALSE(R::reachabilityWithAddress(QStringLiteral("not an address")));
    // The loopback host is always reachable directly.
    const auto loopback = R::reachabilityWithHostName(QStringLiteral("localhost"));
    ASSERT_TRUE(loopback);
    loopback->setLocalWiFiRef(true);
    EXPECT_EQ(loopback->currentReachabilityStatus(), R::ReachableViaWiFi);
    auto noSource = R::create({});
    testsupport::ExpectAssertions noReachabilityRef(1);
    EXPECT_FALSE(noSource->isReachable());
    EXPECT_FALSE(noSource->startNotifier());
}

TEST(TSReachabilityTest, SharedObjectIsKeptAndEachChangePostsOnceWithIt)
{
    R::setInternetReachabilityForTesting(nullptr);
    const auto shared = R::reachabilityForInternetConnection();
    EXPECT_EQ(R::reachabilityForInternetConnection(), shared);

    std::uint32_t flags = R::kFlagReachable;
    std::function<void()> announce;
    auto table = R::create([&] { return std::optional<std::uint32_t>(flags); },
        [&](std::function<void()> changed) {
            announce = std::move(changed);
            return std::make_shared<int>(0);
        });
    R::setInternetReachabilityForTesting(table);
    ASSERT_TRUE(table->startNotifier());

    std::vector<std::shared_ptr<platform::Object>> senders;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(kTSReachabilityChangedNotification,
        {}, [&](const platform::Notification& n) { senders.push_back(n.sender()); });
    EXPECT_FALSE(R::isOffline());
    flags = 0;
    announce();
    EXPECT_TRUE(R::isOffline());
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], table);
    R::setInternetReachabilityForTesting(nullptr);
}

// The shared object over the platform monitor: a change of the monitor's flags reaches observers
// on the main loop.
TEST(TSReachabilityTest, PlatformMonitorChangesPostTheNotification)
{
    platform::Reachability::setTestFlags(platform::Reachability::Reachable);
    R::setInternetReachabilityForTesting(nullptr);
    const auto shared = R::reachabilityForInternetConnection();
    ASSERT_TRUE(shared->startNotifier());
    EXPECT_TRUE(shared->isReachable());
    int posts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSReachabilityChangedNotification, shared, [&](const platform::Notification&) { ++posts; });
    platform::Reachability::setTestFlags(platform::Reachability::Reachable | platform::Reachability::IsWWAN);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return posts >= 1; }));
    EXPECT_EQ(shared->currentReachabilityStatus(), R::ReachableViaWWAN);
    platform::Reachability::setTestFlags(0);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return posts >= 2; }));
    EXPECT_TRUE(R::isOffline());
    shared->stopNotifier();
    platform::Reachability::setTestFlags(std::nullopt);
}

} // namespace
