/*
 * Gives guide tests a clean user, empty preferences and documents directories, and a local server
 * to answer requests. SetUp clears stored state before it creates the service manager and installs
 * the user, then points the scheme and host settings at the server. TearDown cancels running
 * requests before it drops the user and manager. The static helpers switch the device, install the
 * guide file and build model objects and answer lines for the server to send.
 */
#pragma once

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSSectionManager.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/ui/FrameClockTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace guidetest {

// A fresh user on a tablet, the service's requests going to a loopback server of the test's own.
class GuideTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSUser::forgetCurrentUserForTesting();
        // The stores in memory and the files on disk are both cleared, since either could carry
        // values over from an earlier test.
        platform::UserDefaults::resetSharedStoresForTesting();
        QDir(platform::Paths::preferences()).removeRecursively();
        QDir(TSDocumentsDirectory()).removeRecursively();
        QDir().mkpath(TSDocumentsDirectory());
        TSPreferences::resetSharedInstanceForTesting();
        // The file goes before the manager is reset and fetched again, so the new manager can't
        // pick up services left by an earlier test.
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        TSServiceManager::defaultManager();
        TSUser::registerArchiveClasses();
        TSUser::install();
        setPhone(false);
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        // The port is known only at run time. These settings have to follow the reset of the
        // stores above, which would otherwise discard them.
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    }
    void TearDown() override
    {
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        // Lets events still queued after the cancelling run while the user and the service manager
        // exist.
        testsupport::pumpEvents();
        TSUser::forgetCurrentUserForTesting();
        TSServiceManager::resetDefaultManagerForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }
    // SetUp chooses the tablet. A phone test calls this with true before it builds its views.
    static void setPhone(bool phone)
    {
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(phone ? platform::UserInterfaceIdiom::Phone : platform::UserInterfaceIdiom::Pad);
        platform::DeviceInfo::setCurrentForTesting(info);
    }
    // The guide the reader ships with (its editions, featured group and categories), as if just
    // downloaded.
    static void installShippedContentGuide()
    {
        // QFile::copy refuses to overwrite, so an existing file would make the copy fail. The
        // assertion then leaves this helper before the notification is posted, but the calling
        // test goes on.
        QFile::remove(TSSectionManager::allSectionsFilePath());
        ASSERT_TRUE(QFile::copy(
            QString::fromLocal8Bit(qgetenv("TESSARY_RESOURCES")) + QStringLiteral("/contentGuide.json"),
            TSSectionManager::allSectionsFilePath()));
        platform::NotificationCenter::defaultCenter().post(kTSSectionsJSONDidUpdateNotification);
    }
    static std::shared_ptr<TSSection> section(const QString& identifier, const QString& name)
    {
        return TSSection::sectionWithIdentifier(identifier, name);
    }
    static std::shared_ptr<TSAccount> account(const QString& service, const QString& userID)
    {
        // The screen name joins the two arguments, so "examplenet" and "42" give "examplenet42".
        return TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
            { "service", service }, { "userid", userID },
            { "screenname", service + userID } }.build());
    }
    // One streamed answer line.
    static std::string resultLine(const std::string& remoteid, const std::string& title,
        const std::string& list, const std::string& category, int weight, int categoryWeight = 0,
        bool lowPriority = false)
    {
        // Strings are inserted without JSON escaping, so arguments must not hold quotes or
        // backslashes. The newline ends the record, and lowPriority is left out when false.
        return "{\"category\":\"topic\",\"remoteid\":\"" + remoteid + "\",\"title\":\"" + title
            + "\",\"categoryList\":\"" + list + "\",\"categoryListWeight\":1,\"categoryTitle\":\"" + category
            + "\",\"categoryWeight\":" + std::to_string(categoryWeight)
            + ",\"weight\":" + std::to_string(weight) + (lowPriority ? ",\"lowPriority\":true" : "") + "}\n";
    }

    // A member, so it is ready before SetUp asks for its port and outlives the requests cancelled
    // in TearDown.
    testsupport::LoopbackServer server;
};

} // namespace guidetest
