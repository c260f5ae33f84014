/*
 * Sends a like from a button tap through the flows, a social controller and HTTP to a loopback
 * server, then checks which toast the host shows. The fixture points the controller at that server
 * through the user defaults, and Forwarder carries the controller's answer back into the flows
 * that started the like. A test sets up the served answer first, then taps, then calls settle()
 * before it judges the outcome.
 */
#include "RootFlowTestSupport.h"

#include "app/TSRootFlows.h"
#include "app/TSRootSocialFlow.h"
#include "app/TSSocialControllerActions.h"

#include "net/TSHTTPRequest.h"
#include "ui/TSButton.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialController.h"

#include "platform/base/UserDefaults.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

// The root's social controller answering through the flows, as the root wires them.
class Forwarder : public TSSocialControllerDelegate {
public:
    explicit Forwarder(TSRootFlows& flows)
        : flows_(flows)
    {
    }
    void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request) override
    {
        flows_.social().socialRequestFinished(request);
    }
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error) override
    {
        flows_.social().socialRequestFailed(request, error);
    }

private:
    TSRootFlows& flows_;
};

class RootFlowsWithSocialControllerTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        auto defaults = platform::UserDefaults::standard();
        // Scheme and host are in the defaults before the controller is created. The port is
        // already known, because the server is a member built before SetUp runs.
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        controller = TSSocialController::create();
        controller->setDelegate(forwarder);
        host.realSocial = std::make_shared<TSSocialControllerActions>(controller);
        TSServiceManager::defaultManager()
            ->service(QStringLiteral("twitter"))
            ->setPastTenseLikeAlertTitleKey(QStringLiteral("Liked"));
    }
    void TearDown() override
    {
        host.realSocial.reset();
        controller.reset();
        // The list of active requests is static, so a request left over here would also hold up
        // settle() in the next test.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        RootFlowTest::TearDown();
    }
    bool settle()
    {
        const bool done = testsupport::pumpUntil([] { return TSHTTPRequest::activeRequests().empty(); });
        testsupport::pumpEvents();
        return done;
    }
    void like(const std::shared_ptr<TSItem>& item)
    {
        auto button = std::make_shared<TSButton>();
        button->setContext(item);
        flows.social().likeButtonTapped(button, true);
    }

    testsupport::LoopbackServer server;
    TSRootFlows flows { host };
    // Declared after flows and so destroyed before it, which keeps the reference inside Forwarder
    // valid for its whole life.
    std::shared_ptr<Forwarder> forwarder = std::make_shared<Forwarder>(flows);
    std::shared_ptr<TSSocialController> controller;
};

TEST_F(RootFlowsWithSocialControllerTest, TheLikeToastFollowsTheServersAnswer)
{
    server.serve("/v1/social/like", "{\"success\":true}", "application/json");
    like(post(QStringLiteral("1")));
    // Checked before any events are pumped, so a toast here could come only from the tap itself.
    EXPECT_TRUE(host.toasts.isEmpty());
    ASSERT_TRUE(settle());
    EXPECT_EQ(host.toasts, QStringList { QStringLiteral("Liked (1s)") });
}

TEST_F(RootFlowsWithSocialControllerTest, AFailedLikeShowsNoConfirmation)
{
    // Ge(0) accepts any number of assertions, none included.
    testsupport::ExpectAssertions quiet(testing::Ge(0));
    server.serve("/v1/social/like", "{\"success\":false,\"errorcode\":1}", "application/json");
    like(post(QStringLiteral("1")));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(host.toasts.isEmpty());
}

} // namespace
