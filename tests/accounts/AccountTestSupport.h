#pragma once

#include "net/RequestTestSupport.h"

#include "foundation/FoundationFunctions.h"
#include "net/TSReachability.h"
#include "net/TSServiceQueryContext.h"
#include "user/TSUser.h"

#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"
#include "platform/ui/Application.h"

#include <httplib.h>

#include <QtCore/QDir>

#include <string>

// Points the service's API at a loopback server for the test, and lets a test take the device
// offline. Requests of the test never outlive it.
class AccountRequestTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        TSUser::forgetCurrentUserForTesting();
        // Each test starts with a device that has kept nobody.
        QDir(TSDocumentsDirectory()).removeRecursively();
        QDir().mkpath(TSDocumentsDirectory());
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        setOnline(true);
    }
    void TearDown() override
    {
        auto defaults = platform::UserDefaults::standard();
        defaults->removeObjectForKey(QStringLiteral("Scheme"));
        defaults->removeObjectForKey(QStringLiteral("Host"));
        TSReachability::setInternetReachabilityForTesting(nullptr);
        TSUser::forgetCurrentUserForTesting();
        // Alerts and progress toasts live in windows of their own: none may outlive the test.
        platform::Application::resetForTesting();
        RequestTest::TearDown();
    }
    static void setOnline(bool online)
    {
        TSReachability::setInternetReachabilityForTesting(
            TSReachability::create([online]() -> std::optional<std::uint32_t> {
                return online ? TSReachability::kFlagReachable : 0u;
            }));
    }
    // Answers every request to the path (any method) with the JSON body.
    void answer(const std::string& pattern, const std::string& json)
    {
        auto handler = [json](const httplib::Request&, httplib::Response& response) {
            response.set_content(json, "application/json");
        };
        server.server().Get(pattern, handler);
        server.server().Post(pattern, handler);
    }
    static std::string userPath(const std::string& path)
    {
        return "/" + path + "/" + std::to_string(TSServiceQueryContext::shared()->userId());
    }
};
