/*
 * Lets tests launch the app delegate with its surroundings replaced by recorders. SetUp empties
 * the stored files and resets shared objects, launch() builds the delegate with services and a
 * root that write each call down as text, and TearDown takes it all apart. endProcess() comes
 * between two launches when a test needs a second run on the files of the first.
 */
#include "AppTestSupport.h"

#include "foundation/TSRemoteAudioPlayer.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "platform/device/RemoteControlCenter.h"
#include "settings/TSWatchdog.h"
#include "user/TSReadLaterLoginClient.h"
#include "user/TSUserSyncManager.h"

#include "app/TSHistoryController.h"

#include "foundation/TSPreferences.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSReachability.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "usage/TSUsageEventV1.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace apptest {

// A missing section is recorded with an empty identifier. The flags appear as 1 or 0, and the
// context, which has no short text form, is kept whole beside the list.
void RecordingRoot::showSection(
    const std::shared_ptr<TSSection>& s, bool push, bool resetStack, const platform::Value& context)
{
    lastContext = context;
    calls << QStringLiteral("showSection %1 push=%2 reset=%3")
                 .arg(s ? s->identifier() : QString())
                 .arg(push)
                 .arg(resetStack);
}

void RecordingRoot::showContentGuide(const QStringList& path, const QString& scrollTo)
{
    // The path a, b is written "a|b". Both values are filled in by one call, so a marker such as
    // %2 inside the path is left as it is.
    calls << QStringLiteral("showContentGuide %1 %2").arg(path.join(QLatin1Char('|')), scrollTo);
}

void RecordingRoot::presentAccountSetup(const QString& service, const QString& from)
{
    calls << QStringLiteral("signIn %1 %2").arg(service, from);
}

void RecordingRoot::presentTessaryAccountSetup(const QString& context)
{
    calls << QStringLiteral("signUp %1").arg(context);
}

void RecordingRoot::presentLightbox(const QString& url, const QString& title)
{
    calls << QStringLiteral("lightbox %1 %2").arg(url, title);
}

void RecordingRoot::showSearch(const QString& term)
{
    calls << QStringLiteral("search %1").arg(term);
}

void RecordingRoot::showQuickPick(const QString& url, const QString& success, const QString& cancel)
{
    calls << QStringLiteral("quickPick %1 success=%2 cancel=%3").arg(url, success, cancel);
}

void RecordingRoot::playAudio(const platform::Value& item, bool pause)
{
    calls << QStringLiteral("audio %1 pause=%2")
                 .arg(item.value(QStringLiteral("audioURL")).toString())
                 .arg(pause);
}

void RecordingRoot::presentMailComposer(const platform::Value& item, std::int32_t type,
    const platform::Value& addresses, const QString& body, const QString& from)
{
    // Only the number of addresses is recorded, and 0 when the value is not an array.
    calls << QStringLiteral("mail %1 type=%2 to=%3 body=%4 from=%5")
                 .arg(item.value(QStringLiteral("sourceURL")).toString())
                 .arg(type)
                 .arg(addresses.isArray() ? addresses.size() : 0)
                 .arg(body, from);
}

void RecordingRoot::handleBackgroundTaskWithResultURL(
    const platform::URL& result, const platform::URL& original)
{
    // The file is the root's to read until this returns.
    QFile file(result.path());
    // "-" stands for a file that could not be opened, which keeps it apart from an empty one.
    const QString contents
        = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("-");
    // Joined with + because the address and the contents may hold percent signs that arg() would
    // take for markers.
    calls << QStringLiteral("backgroundTask ") + original.absoluteString() + QStringLiteral(" ") + contents;
}

void RecordingRoot::presentRemoteNotification(const platform::Value& payload, bool wasInBackground)
{
    calls << QStringLiteral("push %1 background=%2")
                 .arg(payload.value(QStringLiteral("id")).toString())
                 .arg(wasInBackground);
}

bool RecordingRoot::showAlert(const QString& title, const QString& message, const QStringList& buttons,
    std::function<void(const QString&)> done)
{
    calls << QStringLiteral("alert %1 | %2 | %3").arg(title, message, buttons.join(QLatin1Char(',')));
    // Kept and not called, so that the test can answer the alert when it chooses. A second alert
    // replaces the first one's answer.
    alertDone = std::move(done);
    return true;
}

void AppTest::SetUp()
{
    VirtualClockTest::SetUp();
    // The watchdog's observer and sampler run in the running reader; tests of the launch check only
    // that it starts.
    TSWatchdogSetTestingOptions({ .installsRunLoopObserver = false, .runsSampler = false });
    // Comes before the files are removed, or a late write of the previous test could put one back.
    TSAppDelegate::waitForHeartbeatWrites();
    qputenv("TESSARY_NO_FILE_LOG", "1");
    // Drops the stores held in memory before their files go, so that old values are not served
    // after the cleaning.
    platform::UserDefaults::resetSharedStoresForTesting();
    QDir(platform::Paths::preferences()).removeRecursively();
    QDir(platform::Paths::documents()).removeRecursively();
    QDir(platform::Paths::caches()).removeRecursively();
    QFile::remove(TSAppDelegate::restorableStatePath());
    // Comes after the cleaning, so the next instance starts from empty storage.
    TSPreferences::resetSharedInstanceForTesting();
    platform::Application::resetForTesting();
    TSHistoryController::resetSharedForTesting();
    // A network that is always there, without the platform's monitor.
    TSReachability::setInternetReachabilityForTesting(
        TSReachability::create([] { return std::optional<std::uint32_t>(TSReachability::kFlagReachable); }));
}

void AppTest::TearDown()
{
    // The delegate goes before the root it was given, and both before the shared objects below are
    // reset.
    delegate.reset();
    root.reset();
    TSHTTPRequest::setClassDelegate(nullptr);
    platform::Application::resetForTesting();
    TSReachability::setInternetReachabilityForTesting(nullptr);
    TSHistoryController::resetSharedForTesting();
    TSNotificationPresentationManager::setSharedManager(nullptr);
    TSRemoteAudioPlayer::setShared(nullptr);
    TSReadLaterLoginClient::setShared(nullptr);
    TSUserSyncManager::resetSyncManagerForTesting();
    TSWatchdogResetForTesting();
    platform::RemoteControlCenter::shared().endReceivingRemoteControlEvents();
    VirtualClockTest::TearDown();
}

std::shared_ptr<TSAppDelegate> AppTest::launch()
{
    TSAppDelegate::Services services;
    // The recorders capture the fixture, so the delegate must not outlive it; TearDown releases
    // it.
    services.addUsageEvent
        = [this](const std::shared_ptr<TSUsageEventV1>& event) { events << event->debugIdentifier(); };
    // The float value is left out of the record.
    services.logMetric = [this](const QString& name, std::uint32_t type, float, const QString& timestamp) {
        metrics << QStringLiteral("%1:%2:%3").arg(name).arg(type).arg(timestamp);
    };
    services.startNewUsageSession = [this] { outside << QStringLiteral("newSession"); };
    services.transmitUsage = [this] { outside << QStringLiteral("transmit"); };
    services.saveUsage = [this] { outside << QStringLiteral("saveUsage"); };
    services.saveUser = [this] { outside << QStringLiteral("saveUser"); };
    // Read when the delegate asks, so a test sets the field before calling launch().
    services.previousRunCrashed = [this] { return previousRunCrashed; };
    services.openExternalURL = [this](const platform::URL& url) {
        opened << url.absoluteString();
        return true;
    };
    services.startConfigUpdates = [this] { outside << QStringLiteral("configUpdates"); };
    root = std::make_shared<RecordingRoot>();
    // The factory holds its own reference to the root and hands out that one object for both
    // parts.
    delegate = TSAppDelegate::create(services, [r = root] { return TSAppDelegate::Root { r, r }; });
    // The field is set before this call, so code that runs during the launch can already reach the
    // delegate through the fixture.
    delegate->didFinishLaunching();
    return delegate;
}

// Unlike SetUp this leaves the files in place, so the next launch() finds what the first one
// saved. Only what a process holds in memory is dropped.
void AppTest::endProcess()
{
    delegate.reset();
    root.reset();
    TSHTTPRequest::setClassDelegate(nullptr);
    platform::Application::resetForTesting();
    platform::UserDefaults::resetSharedStoresForTesting();
    TSPreferences::resetSharedInstanceForTesting();
    // Empties these three lists so that what follows belongs to the second run; the opened
    // addresses are kept across both.
    events.clear();
    metrics.clear();
    outside.clear();
}

} // namespace apptest
