/*
 * Feeds the app delegate server response headers and remote notifications and checks what it
 * stores or passes on. Header tests follow a response into the shared preferences, while push
 * tests follow a payload either straight to the root or into a queue that is emptied once alerts
 * are gone. Each test launches first, since the delegate and root exist for it from then on, and
 * later steps build on the state left by earlier ones.
 */
#include "AppTestSupport.h"

#include "foundation/TSPreferences.h"
#include "net/TSConfigUpdater.h"
#include "platform/base/URLResponse.h"
#include "platform/ui/Application.h"
#include "usage/TSUsageEventV1.h"

#include <gmock/gmock.h>

namespace apptest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The status is fixed at 200, so these tests cover successful responses.
platform::URLResponse response(const QString& url, platform::HTTPHeaderFields headers)
{
    return platform::URLResponse(platform::URL(url), 200, headers);
}

TEST_F(AppTest, PrivilegesComeOnlyFromTheAPIHostOverHTTPS)
{
    launch();
    auto preferences = TSPreferences::sharedInstance();
    const QString host = preferences->host();
    // With an empty host the addresses built below would name no server, and the refusals would
    // prove nothing.
    ASSERT_FALSE(host.isEmpty());
    const QString api = "https://" + host + "/v1/x";

    // The first response has HTTPS but the wrong host, the second the right host but plain HTTP.
    // One check after both shows that neither was accepted.
    delegate->applyResponseHeaders(
        response("https://evil.example/", { { "X-Tessary-Privileges", "basic,full" } }));
    delegate->applyResponseHeaders(response("http://" + host + "/", { { "X-Tessary-Privileges", "full" } }));
    EXPECT_FALSE(preferences->isInternalTesting());

    // The lower-case name shows that header names match regardless of case. It is "full" that
    // switches internal testing on: "basic,full" gives true here, and "basic" alone takes it back
    // below.
    delegate->applyResponseHeaders(response(api, { { "x-tessary-privileges", "basic,full" } }));
    EXPECT_TRUE(preferences->isInternalTesting());
    delegate->applyResponseHeaders(response(api, {}));
    EXPECT_TRUE(preferences->isInternalTesting()); // no header: no change
    delegate->applyResponseHeaders(response(api, { { "X-Tessary-Privileges", "basic" } }));
    EXPECT_FALSE(preferences->isInternalTesting());
}

TEST_F(AppTest, CountryCodeIsStoredWhenItChanges)
{
    launch();
    auto preferences = TSPreferences::sharedInstance();
    // Unlike privileges, the country is taken from a host other than the API's. The empty value
    // that follows doesn't erase the stored "DE".
    delegate->applyResponseHeaders(response("https://x/", { { "X-Tessary-Geoip_country_code", "DE" } }));
    EXPECT_EQ(preferences->geoCountryCode().toString(), "DE");
    delegate->applyResponseHeaders(response("https://x/", { { "X-Tessary-Geoip_country_code", "" } }));
    EXPECT_EQ(preferences->geoCountryCode().toString(), "DE");
}

TEST_F(AppTest, APushWhileAnAlertIsUpWaitsForIt)
{
    launch();
    const platform::Value payload = platform::Value::Dictionary { { "id", platform::Value("p1") } }.build();
    root->alertShowing = true;
    delegate->didReceiveRemoteNotification(payload, platform::ApplicationState::Background);
    EXPECT_THAT(root->calls, IsEmpty()); // no escape to the top either
    EXPECT_EQ(delegate->pendingRemoteNotificationCount(), 1u);
    root->alertShowing = false;
    // Delivers the waiting push with the background=1 it arrived with, and without an escape to
    // the top, since the list must match exactly.
    delegate->alertsDidDismiss();
    EXPECT_THAT(root->calls, ElementsAre("push p1 background=1"));
    EXPECT_EQ(delegate->pendingRemoteNotificationCount(), 0u);

    // Cleared because ElementsAre compares the whole list. With no alert up, the push goes through
    // at once, after an escape to the top, and the inactive state also counts as background=1.
    root->calls.clear();
    delegate->didReceiveRemoteNotification(payload, platform::ApplicationState::Inactive);
    EXPECT_THAT(root->calls, ElementsAre("escapeToTop", "push p1 background=1"));
}

TEST_F(AppTest, PushContextNamesTheApplicationState)
{
    launch();
    // Walks the app from active through resigning to the background before the push comes in.
    delegate->applicationDidBecomeActive();
    delegate->applicationWillResignActive();
    delegate->applicationDidEnterBackground();
    const platform::Value payload = platform::Value::Dictionary { { "id", platform::Value("p") } }.build();
    delegate->didReceiveRemoteNotification(payload, platform::ApplicationState::Background);
    // Stops the test if no event was made, as the next line dereferences it.
    ASSERT_TRUE(delegate->appSwitchEvent());
    EXPECT_THAT(delegate->appSwitchEvent()->description().toStdString(), ::testing::HasSubstr("background"));
}

} // namespace
} // namespace apptest
