/*
 * Checks network monitors made for an address or a host name, both on the machine's real network
 * and under flags forced by the test. Forced flags are shared by the monitors, so the fixture
 * clears them after each test. Change callbacks arrive through the main loop, so a test pumps
 * events before it looks at what was heard.
 */
#include "platform/base/Reachability.h"

#include "platform/base/RunLoop.h"

#include "support/Pump.h"

#include <QtCore/QElapsedTimer>
#include <gtest/gtest.h>

#include <vector>

using platform::Reachability;

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    // Without this, forced flags would carry over into later tests and hide the real ones.
    void TearDown() override { Reachability::setTestFlags(std::nullopt); }
};

TEST_F(ReachabilityTest, MonitorsAreMadeForNamesAndAddressesOnly)
{
    EXPECT_TRUE(Reachability::createWithAddress(QStringLiteral("0.0.0.0")));
    EXPECT_TRUE(Reachability::createWithAddress(QStringLiteral("::1")));
    EXPECT_FALSE(Reachability::createWithAddress(QStringLiteral("not an address")));
    EXPECT_TRUE(Reachability::createWithHostName(QStringLiteral("example.com")));
    EXPECT_FALSE(Reachability::createWithHostName(QString()));
}

TEST_F(ReachabilityTest, TheLoopbackHostIsAlwaysDirectlyReachable)
{
    const auto flags = Reachability::createWithHostName(QStringLiteral("localhost"))->flags();
    ASSERT_TRUE(flags);
    // Compared whole, so an extra flag such as IsWWAN would fail as well.
    EXPECT_EQ(*flags, Reachability::Reachable | Reachability::IsLocalAddress | Reachability::IsDirect);
}

TEST_F(ReachabilityTest, RealFlagsAnswerPromptly)
{
    // Whatever the machine's network, reading the flags must not wait on it.
    QElapsedTimer elapsed;
    elapsed.start();
    const auto flags = Reachability::createWithAddress(QStringLiteral("0.0.0.0"))->flags();
    EXPECT_TRUE(flags);
    EXPECT_LT(elapsed.elapsed(), 2000);
}

TEST_F(ReachabilityTest, TestFlagsReachEveryMonitorAndItsCallbackOnChangeOnly)
{
    // Set before the callback is scheduled, so Reachable is the starting state and only later
    // differences are reported.
    Reachability::setTestFlags(Reachability::Reachable);
    auto internet = Reachability::createWithAddress(QStringLiteral("0.0.0.0"));
    std::vector<std::uint32_t> heard;
    ASSERT_TRUE(internet->scheduleCallback([&](Reachability& sender, std::uint32_t flags) {
        EXPECT_EQ(&sender, internet.get());
        EXPECT_TRUE(platform::RunLoop::isMainThread());
        heard.push_back(flags);
    }));

    Reachability::setTestFlags(Reachability::Reachable); // no change: no callback
    Reachability::setTestFlags(0);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(Reachability::currentInternetFlags(), 0u);
    EXPECT_EQ(internet->flags(), 0u);

    const std::uint32_t cellular
        = Reachability::Reachable | Reachability::IsWWAN | Reachability::TransientConnection;
    Reachability::setTestFlags(cellular);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return heard.size() == 2; }));
    // Exactly these two entries also prove that the repeated Reachable was not delivered.
    EXPECT_EQ(heard, std::vector<std::uint32_t>({ 0u, cellular }));

    internet->unscheduleCallback();
    Reachability::setTestFlags(0);
    // Gives a callback that was wrongly queued the chance to run; without pumping, the unchanged
    // count would prove nothing.
    testsupport::pumpEvents();
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
