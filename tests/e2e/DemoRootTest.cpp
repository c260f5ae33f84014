/*
 * Runs the reader's roots against a demo service started for the test. SetUp starts the service,
 * installs the service layers and the tablet's parts, then writes the service's address to the
 * settings. A test then makes its root, on the phone through showPhoneRoot, and moves it on with
 * run. TearDown lets go of the screens first, then the requests and the shared state, and stops
 * the service near the end, so nothing on screen outlives what it talks to.
 */
#include "DemoRootTest.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "net/TSConfigUpdater.h"
#include "net/TSFeedRequest.h"
#include "net/TSHTTPRequest.h"
#include "net/TSSectionManager.h"
#include "pad/parts/TSPadParts.h"
#include "phone/parts/TSNanoParts.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/Application.h"
#include "support/Pump.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include <QtCore/QDir>

void DemoRootTest::SetUp()
{
    RootClockTest::SetUp();
    advance(100);
    startService();
    // An ASSERT inside startService returns from startService alone, so its failure has to be
    // asked for here; going on would point the reader at a service that never started.
    if (HasFatalFailure())
        return;
    QDir().mkpath(TSDocumentsDirectory());
    installServiceLayers();
    TSPadParts::install();
    defaults = platform::UserDefaults::standard();
    pointAtService();
}

void DemoRootTest::startService()
{
    DemoServiceOptions options;
    options.contentFolder = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
    options.logRequests = false;
    options.keepAliveMaxCount = 1;
    // The variable wins whenever it is set, even to an empty value; the compiled-in path serves
    // only when it is unset.
    options.resourcesFolder
        = qEnvironmentVariable("TESSARY_RESOURCES", QStringLiteral(TESSARY_SOURCE_RESOURCES));
    service = std::make_unique<DemoService>(options);
    QString error;
    ASSERT_TRUE(service->start(&error)) << error.toStdString();
}

void DemoRootTest::pointAtService()
{
    pointAtDemoService(*service);
    TSConfigUpdater::setTrustedTestOriginForTesting(service->baseURL());
}

void DemoRootTest::fetchConfiguration()
{
    TSConfigUpdater::sharedUpdater()->beginUpdatingConfig();
    // A feed count above zero is taken as the sign that the configuration has arrived.
    ASSERT_TRUE(
        testsupport::pumpUntil([] { return TSPreferences::sharedInstance()->feedFetchInitialCount() > 0; }));
}

void DemoRootTest::startPastTheFirstLaunch()
{
    TSServiceManager::resetDefaultManagerForTesting();
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
    // Only the flip hint is written here; the other key is named too, so that a visit recorded
    // during the test is forgotten as well.
    forgetSettingsAtEnd({ "NanoTimelineHasShownFlipHint", "UserHasVisitedAnySection" });
    defaults->setBool("NanoTimelineHasShownFlipHint", true);
}

void pointAtDemoService(const DemoService& service)
{
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service.port());
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
    defaults->setObject(QStringLiteral("Host"), platform::Value(host));
    TSPreferences::setServiceForThisRun(QStringLiteral("http"), host);
}

void forgetDemoService()
{
    const auto defaults = platform::UserDefaults::standard();
    defaults->removeObjectForKey(QStringLiteral("Scheme"));
    defaults->removeObjectForKey(QStringLiteral("Host"));
    TSPreferences::setServiceForThisRun({}, {});
}

void DemoRootTest::TearDown()
{
    window.reset();
    padRoot.reset();
    phoneRoot.reset();
    // The shared user-state sync goes with its requests: one whose pull was cancelled under it
    // would take that pull for still running and send none for the next test.
    TSUserSyncManager::resetSyncManagerForTesting();
    // A feed's fetch still in flight ends as failed, so that its feed does not stay loading: the
    // shared item source's feeds (the notifications among them) outlive the test, and a feed that
    // says it is loading is not fetched again by the next one.
    for (const auto& request : TSHTTPRequest::activeRequests()) {
        if (std::dynamic_pointer_cast<TSFeedRequest>(request))
            request->cancelAndFail();
        else
            request->cancel();
    }
    // Events still queued after the cancelling are handled here, while the item source and the
    // shared caches are still in place.
    testsupport::pumpEvents();
    itemSource.reset();
    TSUser::setCurrentUser(nullptr);
    TSHistoryController::resetSharedForTesting();
    TSSnapshotCache::resetSharedCacheForTesting();
    TSImageCache::resetSharedCacheForTesting();
    platform::Application::resetForTesting();
    // Both forms' parts are taken out, since showPhoneRoot may have swapped the tablet's for the
    // phone's.
    TSPadParts::uninstall();
    TSNanoParts::uninstall();
    padrootcore::uninstallItemViews();
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    forgetDemoService();
    // TearDown runs even when SetUp stopped at a service that did not start, and then defaults was
    // never assigned.
    if (defaults)
        for (const char* key : settingsToForget_)
            defaults->removeObjectForKey(key);
    TSConfigUpdater::setTrustedTestOriginForTesting(QString());
    service.reset();
    RootClockTest::TearDown();
}

void DemoRootTest::forgetSettingsAtEnd(std::initializer_list<const char*> keys)
{
    // Only the pointers are kept, so the keys must live until TearDown has run, as string literals
    // do.
    settingsToForget_.insert(settingsToForget_.end(), keys.begin(), keys.end());
}

TSRootEnvironment DemoRootTest::environment()
{
    itemSource = TSItemSource::create();
    TSRootEnvironment env = baseEnvironment(itemSource, TSSectionManager::defaultManager());
    env.showBanner = [](const TSRootEnvironment::Banner&) {};
    return env;
}

void DemoRootTest::run(double seconds)
{
    testsupport::pumpEvents();
    // The bound absorbs the rounding left by repeated subtraction, which would otherwise add a
    // sliver of a frame. A run of 0.02 takes one full frame of about 0.0167 and a last step of
    // about 0.0033.
    while (seconds > 1e-9) {
        const double step = std::min(seconds, kFrame);
        advance(step);
        testsupport::pumpEvents();
        seconds -= step;
    }
}

void DemoRootTest::showPhoneRoot(double width, double height)
{
    // The device is made current before the parts and the root, so that whatever they read of it
    // while being made is the phone.
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setScreenSize(QSizeF(width, height));
    platform::DeviceInfo::setCurrentForTesting(device);
    // The phone's parts in place of the tablet's, as the program installs them for a phone.
    TSPadParts::uninstall();
    padrootcore::uninstallItemViews();
    TSNanoParts::install();
    window = platform::Window::create(platform::Rect(0, 0, width, height));
    phoneRoot = TSRootViewController::create<TSNanoRootViewController>(
        nullptr, TSRootViewController::kNotFound, environment());
    window->setRootViewController(phoneRoot);
    window->makeKeyAndVisible();
    run(0.5);
}
