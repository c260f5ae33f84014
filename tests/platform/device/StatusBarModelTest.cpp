// The status bar model: its height and the nested network activity indicator.
#include "platform/device/StatusBarModel.h"

#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(StatusBarModel, ActivityIndicatorIsNestedAndChangesArePosted)
{
    StatusBarModel::resetForTesting();
    StatusBarModel& bar = StatusBarModel::shared();
    int changes = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        kStatusBarModelDidChangeNotification, nullptr, [&](const Notification&) { ++changes; });
    EXPECT_EQ(bar.height(), 20);
    bar.beginNetworkActivity();
    bar.beginNetworkActivity();
    bar.endNetworkActivity();
    // Two begins and one end leave one activity open, so the indicator stays on.
    EXPECT_TRUE(bar.isNetworkActivityIndicatorVisible());
    bar.endNetworkActivity();
    bar.endNetworkActivity(); // one end too many changes nothing
    EXPECT_FALSE(bar.isNetworkActivityIndicatorVisible());
    bar.beginNetworkActivity();
    EXPECT_TRUE(bar.isNetworkActivityIndicatorVisible()) << "an extra end does not swallow a later begin";
    // Posts follow visibility, not calls: shown by the first begin, hidden by the second end,
    // shown again by the last begin.
    EXPECT_EQ(changes, 3);

    bar.setHeight(0);
    bar.setHeight(-5);
    EXPECT_EQ(bar.height(), 0);
    // Going from 20 to 0 is one change. The negative height is held at 0, which is already the
    // height, so it posts nothing.
    EXPECT_EQ(changes, 4);
    StatusBarModel::resetForTesting();
}

} // namespace
