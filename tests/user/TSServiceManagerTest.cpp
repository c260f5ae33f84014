/*
 * Checks how the service manager chooses, filters and replaces its list of services. The list
 * comes from a working copy on disk when that is usable and from the shipped list otherwise, and
 * entries are then filtered by version, language, locale and variant. Tests write a working copy
 * or set defaults and device settings first, because these are read while the list loads. One test
 * downloads a new list from a local server and follows the rebuild that the updater's notification
 * sets off. The last one covers the static questions about installed applications and sign-ins,
 * which are answered through a replaceable device object.
 */
#include "user/TSServiceManager.h"

#include "user/TSDeviceServices.h"
#include "user/TSService.h"
#include "user/TSSubscriptionServiceController.h"

#include "foundation/ApplicationUtility.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

// Keeps the order and any duplicates, so comparisons with it also check the order of the list.
QStringList identifiers(const std::vector<std::shared_ptr<TSService>>& services)
{
    QStringList out;
    for (const auto& service : services)
        out << service->identifier();
    return out;
}

class TSServiceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A working copy left on disk would be loaded in place of the shipped list, so it is
        // removed both before and after each test.
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        // A fixed language and locale keep the filters from depending on the machine that runs the
        // tests.
        device = std::make_shared<platform::DeviceInfo>();
        device->setPreferredLanguages({ QStringLiteral("en") });
        device->setLocaleIdentifier(QStringLiteral("en_US"));
        platform::DeviceInfo::setCurrentForTesting(device);
    }
    void TearDown() override
    {
        TSServiceManager::resetDefaultManagerForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSDeviceServices::setShared(nullptr);
        auto defaults = platform::UserDefaults::standard();
        // Both keys change which list is loaded and live in the shared defaults, so they must not
        // outlast the test that set them.
        for (const QString& key : { QStringLiteral("forceBundledServices"), kTSChinaVariantOverride })
            defaults->removeObjectForKey(key);
        QFile::remove(TSServiceManager::allServicesFilePath());
    }

    static void writeWorkingCopy(const QByteArray& json)
    {
        ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(), json));
    }

    // Kept so that a test can change the language or locale; it must do so before a manager loads,
    // as the filters use the values of that moment.
    std::shared_ptr<platform::DeviceInfo> device;
};

TEST_F(TSServiceManagerTest, LoadsTheShippedListWhenNoWorkingCopyExists)
{
    const auto manager = TSServiceManager::defaultManager();
    // Getting the default manager has also left a working copy on disk, though SetUp removed it.
    EXPECT_TRUE(QFile::exists(TSServiceManager::allServicesFilePath()));
    // The default manager also serves as the shared catalogue.
    EXPECT_EQ(TSServiceCatalogue::shared(), manager);

    const QStringList all = identifiers(manager->allServices());
    for (const char* id : { "twitter", "facebook", "tessary", "device", "nytimes" })
        EXPECT_TRUE(all.contains(QLatin1String(id))) << id;
    EXPECT_FALSE(all.contains(QStringLiteral("weibo"))); // listed for Chinese readers only
    // Read-later services have a list of their own and stay out of allServices, yet the lookup by
    // identifier below finds them as well.
    EXPECT_FALSE(all.contains(QStringLiteral("readitlater")));
    EXPECT_TRUE(identifiers(manager->readLaterServices()).contains(QStringLiteral("readitlater")));

    const auto pocket = manager->service(QStringLiteral("readitlater"));
    ASSERT_NE(pocket, nullptr);
    EXPECT_TRUE(pocket->isReadLaterService());
    EXPECT_EQ(manager->serviceWithId(QString()), nullptr);
    EXPECT_EQ(manager->serviceWithId(QStringLiteral("nosuch")), nullptr);

    const auto controller = manager->subscriptionServiceControllerWithId(kTSServiceNYTimes);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->className(), "TSNYTServiceController");
    EXPECT_EQ(manager->titleForShowSectionButtonWithService(kTSServiceTwitter), "Show Tweets");
    EXPECT_EQ(manager->titleForShowSectionButtonWithService(kTSServiceTessary), "Show Profile");
    // An unknown service gives a null title, not an empty or generic one.
    EXPECT_TRUE(manager->titleForShowSectionButtonWithService(QStringLiteral("nosuch")).isNull());
}

TEST_F(TSServiceManagerTest, UnusableOrForbiddenWorkingCopiesGiveWayToTheShippedOne)
{
    const QByteArray mine = R"({"version":1,"services":[{"id":"mine"}]})";
    // Four unusable copies: one without a version, one with version 0, one whose top level is an
    // array, and one that is cut off. In each case "mine" must be absent and the shipped twitter
    // present.
    for (const QByteArray& stale :
        { QByteArray(R"({"services":[{"id":"mine"}]})"),
            QByteArray(R"({"version":0,"services":[{"id":"mine"}]})"), QByteArray("[1]"), QByteArray("{") }) {
        writeWorkingCopy(stale);
        TSServiceManager manager;
        manager.loadServices();
        EXPECT_EQ(manager.service(QStringLiteral("mine")), nullptr) << stale.constData();
        EXPECT_NE(manager.service(kTSServiceTwitter), nullptr);
    }

    writeWorkingCopy(mine);
    {
        TSServiceManager manager;
        manager.loadServices();
        // Only "mine" is listed, so a usable copy replaces the shipped list and is not merged with
        // it.
        EXPECT_EQ(identifiers(manager.allServices()), QStringList { QStringLiteral("mine") });
    }
    // The copy on disk was usable a moment ago, so it is this setting alone that brings the
    // shipped list back.
    platform::UserDefaults::standard()->setBool(QStringLiteral("forceBundledServices"), true);
    TSServiceManager forced;
    forced.loadServices();
    EXPECT_EQ(forced.service(QStringLiteral("mine")), nullptr);
    EXPECT_NE(forced.service(kTSServiceTwitter), nullptr);
}

TEST_F(TSServiceManagerTest, FiltersEntriesByVersionLanguageLocaleAndVariant)
{
    // The language is written with a hyphen and the locale with an underscore, and the entries
    // below follow the same forms.
    device->setPreferredLanguages({ QStringLiteral("en-GB") });
    device->setLocaleIdentifier(QStringLiteral("en_GB"));
    // The version compared against is 1: max0 and min2 fall out, max1 and max5 stay. A negative
    // maxVersion sets no limit, whereas a negative minVersion shuts the entry out. Languages match
    // on the whole tag regardless of case, so en-gb fits en-GB but EN does not; locales match the
    // same way. Entries without an id, or that are not dictionaries, are skipped without spoiling
    // the rest.
    writeWorkingCopy(R"({"version":1,
        "services":[
            {"id":"max0","maxVersion":0}, {"id":"max1","maxVersion":1}, {"id":"max5","maxVersion":5},
            {"id":"maxNeg","maxVersion":-1}, {"id":"min2","minVersion":2}, {"id":"minNeg","minVersion":-1},
            {"id":"langEN","languages":["EN","fr"]}, {"id":"langEnGB","languages":["en-gb"]},
            {"id":"localeGB","locales":["EN_gb"]}, {"id":"localeUS","locales":["en_US"]},
            {"id":"twitter"}, {"displayNameKey":"NO_ID"}, "not an entry",
            {"id":"dup","canShare":false}, {"id":"dup","canShare":true}],
        "readLaterServices":[{"id":"later"}]})");
    TSServiceManager manager;
    manager.loadServices();
    EXPECT_EQ(identifiers(manager.allServices()),
        QStringList({ "max1", "max5", "maxNeg", "langEnGB", "localeGB", "twitter", "dup", "dup" }));
    // Both entries named dup stay in the list, but a lookup by identifier gives only one of them.
    EXPECT_TRUE(manager.service(QStringLiteral("dup"))->canShare()); // the later one answers lookups
    EXPECT_EQ(manager.allServices()[0]->serviceInfo().value(QStringLiteral("maxVersion")).toInt64(), 1);

    // The same working copy loaded under the variant loses twitter and keeps max1, so blocked
    // services are removed even when the copy names them.
    platform::UserDefaults::standard()->setBool(kTSChinaVariantOverride, true);
    TSServiceManager china;
    china.loadServices();
    EXPECT_EQ(china.service(kTSServiceTwitter), nullptr);
    EXPECT_NE(china.service(QStringLiteral("max1")), nullptr);
}

TEST_F(TSServiceManagerTest, ChinaVariantFallsBackToItsOwnList)
{
    platform::UserDefaults::standard()->setBool(kTSChinaVariantOverride, true);
    // SetUp removed the working copy, so this load has to fall back on a shipped list, and for
    // this variant it is one that includes weibo.
    device->setPreferredLanguages({ QStringLiteral("zh-Hans") });
    TSServiceManager manager;
    manager.loadServices();
    EXPECT_NE(manager.service(kTSServiceWeibo), nullptr);
    for (const QString& id : TSServiceManager::IDsOfServicesBlockedInChina())
        EXPECT_EQ(manager.service(id), nullptr) << id.toStdString();
}

// Remembers which partner controllers stopped their timers.
class RecordingController : public TSSubscriptionServiceController {
public:
    // The counter is shared with the test, so it can still be read after the manager has dropped
    // the controller.
    RecordingController(const QString& id, std::shared_ptr<int> stops)
        : TSSubscriptionServiceController(QStringLiteral("TSNYTServiceController"), id)
        , stops_(std::move(stops))
    {
    }
    void stopMeterResetTimer() override { ++*stops_; }

private:
    std::shared_ptr<int> stops_;
};

TEST_F(TSServiceManagerTest, RebuildsFromADownloadedListOnTheUpdatersNotification)
{
    auto stops = std::make_shared<int>(0);
    // Registered before the default manager is first asked for, so that the controller it hands
    // out is already a recording one.
    TSSubscriptionServiceController::registerControllerClass(QStringLiteral("TSNYTServiceController"),
        [stops](const QString& id) { return std::make_shared<RecordingController>(id, stops); });
    const auto manager = TSServiceManager::defaultManager();
    // Holding the old controller and descriptor keeps them alive, so their addresses can't be
    // reused and the comparisons at the end do prove new objects.
    const auto oldController = manager->subscriptionServiceControllerWithId(kTSServiceNYTimes);
    const auto oldTwitter = manager->service(kTSServiceTwitter);
    ASSERT_NE(oldController, nullptr);

    testsupport::LoopbackServer server;
    server.server().Get("/v1/static/services.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Tessary-Server", "1");
        res.set_content(R"({"version":2,"services":[{"id":"twitter","canShare":true},
            {"id":"nytimes","isSubscriptionService":true}],"readLaterServices":[]})",
            "application/json");
    });
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
    defaults->setObject(
        QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    TSConfigUpdater::setTrustedTestOriginForTesting(server.baseURL());
    bool announced = false;
    // The observer is added before the download begins, so the notification can't slip past it.
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSServicesJSONDidUpdateNotification, {}, [&](const platform::Notification&) { announced = true; });

    TSConfigUpdater::sharedUpdater()->beginUpdatingFilePath(TSServiceManager::allServicesFilePath(),
        TSHTTPRequest::urlWithMethodName(QStringLiteral("v1/static/services.json")),
        kTSServicesJSONDidUpdateNotification);
    EXPECT_TRUE(testsupport::pumpUntil([&] { return announced; }));
    TSConfigUpdater::setTrustedTestOriginForTesting(QString());
    defaults->removeObjectForKey(QStringLiteral("Scheme"));
    defaults->removeObjectForKey(QStringLiteral("Host"));
    // Registration is static and would reach into later tests, so an empty factory takes the place
    // of the recording one.
    TSSubscriptionServiceController::registerControllerClass(QStringLiteral("TSNYTServiceController"), {});

    // The downloaded list replaces the old one as a whole: facebook is gone and the read-later
    // list is empty.
    EXPECT_EQ(identifiers(manager->allServices()), QStringList({ "twitter", "nytimes" }));
    EXPECT_TRUE(manager->readLaterServices().empty());
    EXPECT_EQ(manager->service(kTSServiceFacebook), nullptr);
    EXPECT_NE(manager->service(kTSServiceTwitter), oldTwitter); // a new descriptor
    // Exactly one stop: the replaced controller's timer was stopped, and the new controller's was
    // not.
    EXPECT_EQ(*stops, 1);
    EXPECT_NE(manager->subscriptionServiceControllerWithId(kTSServiceNYTimes), oldController);
}

// Answers as a device with some applications and sign-ins.
class FakeDevice : public TSDeviceServices {
public:
    bool canOpenURL(const platform::URL& url) const override
    {
        return url.scheme() == QLatin1String("second");
    }
    // Three answers are possible: yes, no, or no value when the device can't tell. Only the last
    // lets the manager turn to canSendTweet.
    std::optional<bool> isComposeAvailableForService(const QString& id) const override
    {
        if (!answersCompose)
            return std::nullopt;
        return id == QLatin1String("facebook");
    }
    bool canSendTweet() const override { return true; }
    bool answersCompose = true;
};

TEST_F(TSServiceManagerTest, AsksTheDeviceAboutApplicationsAndSignIns)
{
    const auto device = std::make_shared<FakeDevice>();
    TSDeviceServices::setShared(device);
    TSService apps;
    // The schemes are given with a trailing colon, while FakeDevice compares the bare scheme.
    // Neither "first" nor "none" can be opened, but "second" can, so the additional application is
    // found although it is not first in its array.
    apps.updateWithDictionary(platform::Value::Dictionary(
        { { QStringLiteral("id"), QStringLiteral("twitter") },
            { QStringLiteral("defaultAppURLScheme"), QStringLiteral("first:") },
            { QStringLiteral("additionalAppURLSchemes"),
                platform::Value::Array({ QStringLiteral("none:"), QStringLiteral("second:") }).build() } })
                                  .build());
    EXPECT_FALSE(TSServiceManager::isDefaultAppInstalledOnDevice(apps));
    EXPECT_TRUE(TSServiceManager::isAdditionalAppInstalledOnDevice(apps));
    EXPECT_FALSE(TSServiceManager::isLoggedInNatively(apps)); // the compose sheet says no
    device->answersCompose = false;
    EXPECT_TRUE(TSServiceManager::isLoggedInNatively(apps)); // the older question says yes

    TSService facebook;
    facebook.setIdentifier(kTSServiceFacebook);
    // canSendTweet says yes here too, but that answer counts for twitter and not for facebook.
    EXPECT_FALSE(TSServiceManager::isLoggedInNatively(facebook));
    device->answersCompose = true;
    // No application scheme is set on this service, so the compose answer alone makes the combined
    // question true.
    EXPECT_TRUE(TSServiceManager::isDefaultOrAdditionalAppInstalledOnDeviceOrLoggedInNatively(facebook));

    TSDeviceServices::setShared(nullptr); // the desktop's answers: nothing installed, no sign-ins
    EXPECT_FALSE(TSServiceManager::isDefaultOrAdditionalAppInstalledOnDeviceOrLoggedInNatively(apps));
}

} // namespace
