// Sharing by e-mail: the addresses travel in the POST body, the demo of the service takes it.
#include "support/SocialTestSupport.h"

#include "net/TSJSONRequest.h"
#include "platform/base/UserDefaults.h"
#include "social/TSEmailShare.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

using namespace socialtest;

namespace {

using TSEmailShareTest = SocialTest;

// Points the service address at a loopback server, shares one item with two addresses and one user
// identifier, and inspects the request that arrives. The Scheme and Host defaults have to be set
// before the share starts, since the request must go to the port the server was given.
TEST_F(TSEmailShareTest, AddressesGoInThePostBodyNotTheQuery)
{
    testsupport::LoopbackServer server;
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
    defaults->setObject(
        QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    // The handler fills these before its answer goes out, so they are settled once the completion
    // has run.
    std::string method, target, body;
    server.server().Post(
        "/v1/social/shareWithFriend/7", [&](const httplib::Request& request, httplib::Response& response) {
            method = request.method;
            target = request.target;
            body = request.body;
            response.set_content(R"({"success":true})", "application/json");
        });
    bool finished = false;
    platform::ErrorPtr error;
    TSEmailShare::shareItem(sharedPost(),
        { QStringLiteral("ann@example.com"), QStringLiteral("bo@example.com") }, { QStringLiteral("12") },
        QStringLiteral("<b>look</b>"), [&](platform::ErrorPtr e) {
            finished = true;
            error = e;
        });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return finished; }));
    EXPECT_FALSE(error);
    EXPECT_EQ(method, "POST");
    // The domain alone is searched for, so the check holds however the @ would be encoded in a
    // query.
    EXPECT_EQ(target.find("example.com"), std::string::npos) << target;
    // Form encoding turns @ into %40, and the key is repeated for each address.
    EXPECT_NE(body.find("emails=ann%40example.com"), std::string::npos) << body;
    EXPECT_NE(body.find("emails=bo%40example.com"), std::string::npos) << body;
    EXPECT_NE(body.find("oid=post-1"), std::string::npos) << body;
    defaults->removeObjectForKey(QStringLiteral("Scheme"));
    defaults->removeObjectForKey(QStringLiteral("Host"));
}

} // namespace
