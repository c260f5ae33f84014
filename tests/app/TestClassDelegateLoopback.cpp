/*
 * Runs real HTTP requests against loopback servers and checks what the app's class delegate takes
 * from the response headers. Both servers answer with the same headers, but only one of them is
 * registered as the trusted origin, so a difference in outcome comes from the origin alone. That
 * origin is process-wide state: it is set before launch and cleared in teardown.
 */
#include "AppTestSupport.h"

#include "foundation/TSPreferences.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

class ClassDelegateLoopbackTest : public AppTest {
protected:
    void TearDown() override
    {
        TSConfigUpdater::setTrustedTestOriginForTesting(QString());
        AppTest::TearDown();
    }
    void fetch(testsupport::LoopbackServer& server, const QString& path)
    {
        auto request = TSHTTPRequest::requestWithURL(server.url(path));
        bool done = false;
        request->setCompletionBlock([&](const TSHTTPRequest::Pointer&) { done = true; });
        request->begin();
        // The wait also ends when no request is active, so a request that goes away without
        // calling its completion block does not hold up the test.
        ASSERT_TRUE(testsupport::pumpUntil([&] { return done || TSHTTPRequest::activeRequests().empty(); }));
    }
};

TEST_F(ClassDelegateLoopbackTest, ResponsesOfRealRequestsReachTheDelegate)
{
    testsupport::LoopbackServer api;
    testsupport::LoopbackServer elsewhere;
    const httplib::Headers full { { "X-Tessary-Privileges", "basic,full" },
        { "X-Tessary-Geoip_country_code", "FR" } };
    api.serve("/v1/x", "{}", "application/json", 200, full);
    elsewhere.serve("/page", "<html/>", "text/html", 200, full);
    TSConfigUpdater::setTrustedTestOriginForTesting(api.baseURL()); // stands in for the API host
    launch();
    auto preferences = TSPreferences::sharedInstance();

    // The server that is not trusted goes first. The country code is taken from it, the privilege
    // is not; in the other order the flag would already be on.
    fetch(elsewhere, "/page");
    EXPECT_FALSE(preferences->isInternalTesting());
    EXPECT_EQ(preferences->geoCountryCode().toString(), "FR");

    fetch(api, "/v1/x");
    EXPECT_TRUE(preferences->isInternalTesting());
    // Ordinary addresses are opened as they are.
    const platform::URL plain = api.url("/v1/x");
    EXPECT_EQ(delegate->rewrittenURLForRequestURL(plain).absoluteString(), plain.absoluteString());
}

} // namespace
} // namespace apptest
