/*
 * Takes the application from process start through launch to the saving of its state. Launch runs
 * once and in a fixed order: settings, the previous run's diagnostics, configuration, logging and
 * usage, then the window with its root, and only then the platform's notifications, pushes and the
 * retry queue. Timers and observers hold the delegate weakly, so a late one finds it gone and does
 * nothing. Usage, crash and saving work goes through the replaceable functions in Services. What a
 * run leaves in the user defaults, the heartbeat file and the restorable state is picked up by the
 * next launch.
 */
#include "TSAppDelegate.h"

#include "TSPlainRootViewController.h"
#include "TSServiceAddresses.h"

#include "TSWindow.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "notifications/TSPushNotificationManager.h"
#include "platform/base/Bundle.h"
#include "platform/base/Clock.h"
#include "platform/base/Date.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "settings/TSDebugLogger.h"
#include "settings/TSRemoteErrorLogger.h"
#include "ui/TSPopoverController.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSPocketLoginClient.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using platform::Value;

namespace {

std::shared_ptr<TSAppDelegate>& sharedSlot()
{
    static std::shared_ptr<TSAppDelegate> shared;
    return shared;
}

std::shared_ptr<platform::UserDefaults> defaults()
{
    return platform::UserDefaults::standard();
}

double unixNow()
{
    return platform::Date::now().timeIntervalSince1970();
}

// The previous run's diagnostics: user-default key, and its key in the last-launch information.
struct LastLaunchKey {
    const char* defaultsKey;
    const char* infoKey;
};
constexpr LastLaunchKey kLastLaunchKeys[] = {
    { "LastLaunchTime", "lastLaunchTime" },
    { "LastMemoryWarningTime", "lastMemoryWarningTime" },
    { "LastViewedItemRemoteID", "lastViewedItemID" },
    { "LastViewedItemURLString", "lastViewedItemSourceURL" },
    { "LastViewedFeedIdentifier", "lastViewedSection" },
    { "LastLoadedURLs", "lastLoadedURLs" },
};

// Heartbeats are written one after another, at background priority.
const std::shared_ptr<platform::DispatchQueue>& heartbeatQueue()
{
    static const auto queue = platform::DispatchQueue::createSerial(QStringLiteral("heartbeat"),
        platform::DispatchQueue::global(platform::DispatchQueue::Priority::Background));
    return queue;
}

} // namespace

void TSAppDelegate::waitForHeartbeatWrites()
{
    // The queue is serial, so this empty block runs, and the call returns, only after the writes
    // queued before it have ended. Calling it from a block on that same queue would deadlock.
    heartbeatQueue()->sync([] {});
}

TSAppDelegate::Services TSAppDelegate::Services::standard()
{
    // Each function looks up its shared object when it is called, not here, so building the set
    // creates no logger or updater. saveUser asks only for a user already loaded: saving must not
    // load one.
    Services services;
    services.addUsageEvent = [](const std::shared_ptr<TSUsageEventV1>& event) {
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
    };
    services.logMetric = [](const QString& name, std::uint32_t type, float value, const QString& timestamp) {
        TSUsageLogger::sharedLogger()->logMetricEventWithName(name, type, value, timestamp);
    };
    services.startNewUsageSession = [] { TSUsageLogger::sharedLogger()->startNewSession(); };
    services.transmitUsage = [] { TSUsageLogger::sharedLogger()->transmitCollectedUsageDataToBackend(); };
    services.saveUsage = [] { TSUsageLogger::sharedLogger()->saveToDisk(); };
    services.saveUser = [] {
        if (auto user = TSUser::currentUserIfLoaded())
            user->save();
    };
    // No crash reporter runs on this platform: an unexpected end is known only from the bookkeeping.
    services.previousRunCrashed = [] { return false; };
    services.openExternalURL = [](const platform::URL&) { return false; };
    services.startConfigUpdates = [] { TSConfigUpdater::sharedUpdater()->beginUpdatingConfig(); };
    return services;
}

TSAppDelegate::TSAppDelegate(Key, Services services, RootFactory rootFactory)
    : services_(std::move(services))
    , rootFactory_(std::move(rootFactory))
{
    // Without a factory, one plain root serves both as the controller the window shows and as the
    // hooks that are asked for the selected section and page.
    if (!rootFactory_) {
        rootFactory_ = [] {
            auto root = std::make_shared<TSPlainRootViewController>();
            return Root { root, root };
        };
    }
}

TSAppDelegate::~TSAppDelegate()
{
    // Null when launch never ran or gave no reachability object.
    if (reachability_)
        reachability_->stopNotifier();
}

std::shared_ptr<TSAppDelegate> TSAppDelegate::create(Services services, RootFactory rootFactory)
{
    return std::make_shared<TSAppDelegate>(Key(), std::move(services), std::move(rootFactory));
}

std::shared_ptr<TSAppDelegate> TSAppDelegate::shared()
{
    return sharedSlot();
}

void TSAppDelegate::setShared(std::shared_ptr<TSAppDelegate> delegate)
{
    auto& slot = sharedSlot();
    // The delegate that goes takes back its place among the requests' delegates: held there, it and
    // its screens would go only among the statics at exit, after what they need to go.
    if (slot && slot != delegate && TSHTTPRequest::classDelegate() == slot)
        TSHTTPRequest::setClassDelegate(nullptr);
    slot = std::move(delegate);
}

// -- Process entry ------------------------------------------------------------------------------

void TSAppDelegate::removeContentsOfDirectory(const QString& path)
{
    // Empties the folder but keeps the folder itself. Hidden and system entries are listed too,
    // and a link to a folder is removed as a link: following it would delete files outside the
    // folder.
    const QDir folder(path);
    const QFileInfoList entries
        = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const bool removed = entry.isDir() && !entry.isSymLink()
            ? QDir(entry.absoluteFilePath()).removeRecursively()
            : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            TS_ASSERTION_FAILURE(platform::format(
                QStringLiteral("Error removing destination files: %@"), entry.absoluteFilePath()));
    }
}

void TSAppDelegate::replaceContentsOfDirectory(const QString& source, const QString& destination)
{
    // The destination is emptied first because QFile::copy refuses to overwrite an existing file,
    // and because old files would otherwise stay among the new ones. mkpath then covers a
    // destination that did not exist.
    removeContentsOfDirectory(destination);
    QDir().mkpath(destination);
    // The lambda calls itself for subfolders, so it needs a named std::function captured by
    // reference. That reference is good only while this function runs, which is as long as it is
    // used.
    const std::function<bool(const QString&, const QString&)> copy
        = [&copy](const QString& from, const QString& to) {
              const QFileInfo info(from);
              if (info.isSymLink())
                  return true; // a saved state holds files, never links out of it
              if (!info.isDir())
                  return QFile::copy(from, to);
              if (!QDir().mkpath(to))
                  return false;
              // In the loop below, copy() stands to the left of "&& ok", so it runs for every
              // entry even after one has failed. Written the other way round, the first failure
              // would skip the rest of the folder.
              bool ok = true;
              for (const QString& name :
                  QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                  ok = copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name) && ok;
              return ok;
          };
    for (const QString& name :
        QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!copy(source + QLatin1Char('/') + name, destination + QLatin1Char('/') + name))
            TS_ASSERTION_FAILURE(platform::format(QStringLiteral("Error copying %@ into place"), name));
    }
}

void TSAppDelegate::prepareProcessState()
{
    // The settings are registered before anything reads them.
    auto preferences = TSPreferences::sharedInstance();
    preferences->registerStandardUserDefaults();
    auto store = defaults();
    const QString deleteKey = QStringLiteral("DebugShouldDeleteEverything");
    const QString useStateKey = QStringLiteral("UseDebugState");
    // Both wipe the person's reading state: they are tools of internal testers only.
    if (!preferences->isInternalTesting()) {
        // Outside internal testing the settings are removed as well as ignored, so they cannot
        // take effect later if internal testing is turned on.
        if (store->boolForKey(deleteKey) || store->boolForKey(useStateKey)) {
            TS_LOG_WARNING(QStringLiteral("Ignoring debug state settings outside internal testing"));
            store->removeObjectForKey(deleteKey);
            store->removeObjectForKey(useStateKey);
            store->synchronize();
        }
        return;
    }
    if (store->boolForKey(deleteKey)) {
        // Cleared and written out before the removal, so one request empties the folders once,
        // even if the process ends halfway through.
        store->setBool(deleteKey, false);
        store->synchronize();
        removeContentsOfDirectory(platform::Paths::documents());
        removeContentsOfDirectory(platform::Paths::caches());
        TS_LOG_WARNING(QStringLiteral("Removed application state"));
    }
    // Unlike the deletion, this setting is not cleared: while it stays on, each start puts the
    // saved state in place again. With both settings on, the deletion comes first and the copied
    // state is what remains. An empty path, or one that is no folder, leaves everything as it was.
    if (store->boolForKey(useStateKey)) {
        const QString path = preferences->debugStatePath();
        if (!path.isEmpty() && QFileInfo(path).isDir()) {
            store->synchronize();
            const QString documents = platform::Paths::documents();
            const QString caches = platform::Paths::caches();
            // The saved state has a subfolder for each target, found by the target's last path
            // component: with the state at /saved and the documents at /home/Documents, the source
            // is /saved/Documents.
            replaceContentsOfDirectory(path + QLatin1Char('/') + QFileInfo(documents).fileName(), documents);
            replaceContentsOfDirectory(path + QLatin1Char('/') + QFileInfo(caches).fileName(), caches);
            store->synchronize();
            TS_LOG_WARNING(platform::format(QStringLiteral("Copied state from %@ into place."), path));
        }
    }
}

// -- Launch -------------------------------------------------------------------------------------

namespace {
// A time on the media clock. At 0, its value until setProcessStartTime() is called,
// didFinishLaunching() measures from its own beginning instead.
double processStartTime = 0;
}

void TSAppDelegate::setProcessStartTime(double mediaTime)
{
    processStartTime = mediaTime;
}

// Does the whole set-up on the first call; later calls return true and change nothing. The
// argument is the push that launched the process, and any value that is not a dictionary counts as
// none.
bool TSAppDelegate::didFinishLaunching(const Value& remoteNotification)
{
    TS_ASSERT_MAIN_THREAD();
    if (launched_)
        return true;
    launched_ = true;
    const double processStart
        = processStartTime > 0 ? processStartTime : platform::Clock::current()->mediaTime();
    auto preferences = TSPreferences::sharedInstance();
    auto store = defaults();
    // Registered first: every step below reads settings, and an unregistered default would read as
    // a value nobody chose.
    preferences->registerStandardUserDefaults();

    launchDate_ = unixNow();
    // Switches of the phone interface asked for earlier take effect here, before the root is made,
    // and each pending flag is cleared so that it acts once. If both are pending, disabling runs
    // second and wins.
    if (preferences->isSimplePhoneUIEnablingPending()) {
        preferences->setSimplePhoneUIEnabled(true);
        preferences->setSimplePhoneUIEnablingPending(false);
    }
    if (preferences->isSimplePhoneUIDisablingPending()) {
        preferences->setSimplePhoneUIEnabled(false);
        preferences->setSimplePhoneUIDisablingPending(false);
    }

    // Needs a delegate already owned by a shared pointer, as create() makes it; in the constructor
    // this would not work. setShared() takes the registration back when another delegate replaces
    // this one.
    TSHTTPRequest::setClassDelegate(sharedFrom(this));

    reachability_ = TSReachability::reachabilityForInternetConnection();
    if (reachability_) {
        reachability_->startNotifier();
        observations_.push_back(
            platform::NotificationCenter::defaultCenter().addObserver(kTSReachabilityChangedNotification,
                reachability_.get(), [weak = weakFrom(this)](const platform::Notification&) {
                    if (auto self = weak.lock())
                        self->reachabilityDidChange();
                }));
    }

    // The setting itself is not cleared here, so the reset happens again at each launch while it
    // is on. It comes before the root is made, which then finds the user and the sections already
    // reset.
    if (preferences->isInternalTesting() && store->boolForKey(QStringLiteral("DebugForceFirstLaunchSetup"))) {
        TSUser::resetUserAndTOCSections(true);
        store->setBool(QStringLiteral("firstLaunchLightboxAlreadyShown"), false);
        store->setBool(QStringLiteral("educationSimplePhoneUIHomefeedShown"), false);
        QFile::remove(TSItemSource::cachedFeedsPath());
    }

    preferences->setUnixTimeOfApplicationSuspension(launchDate_);
    // Has to come before LastLaunchTime is written below, or the previous run's time would be
    // lost. Passing true also removes the stored values, so what this run does not record cannot
    // pass for its own at the next launch.
    lastLaunchInfo_ = getLastLaunchInfo(true);
    const QString assertKey = QStringLiteral("TSLastAssertString");
    // Moved from the settings into the member, so that an assertion is known to the one launch
    // after it and not to later ones.
    if (store->objectForKey(assertKey).isValid()) {
        lastAssertString_ = store->stringForKey(assertKey);
        store->removeObjectForKey(assertKey);
        store->synchronize();
    }
    store->setObject(QStringLiteral("LastLaunchTime"), Value(timestampString()));
    preferences->incrementLaunchCount();

    // The old value is kept before the flag is reset, since recordCrashOfPreviousRun() needs it
    // further down. From the reset on, a run that ends without setting the flag again counts as
    // ended unexpectedly at the next launch.
    const bool expectedTermination = preferences->isApplicationExpectingTermination();
    preferences->setApplicationDidTerminateUnexpectedly(!expectedTermination);
    preferences->setApplicationExpectingTermination(false);
    if (preferences->unixTimeOfFirstLaunch() == 0)
        preferences->setUnixTimeOfFirstLaunch(launchDate_);

    // The cached server configuration comes before the set-up steps that read its intervals, so
    // that a first launch does not upload at once with an interval of nothing.
    preferences->applyConfigJSON();
    TSServiceAddresses::pointConfigurationAtService();
    observations_.push_back(TSServiceAddresses::followConfigurationUpdates());
    setupLogger();
    setupUsageLogger();
    setupCrashReporter();
    setupSupport();
    setupDefaultAppearance();
    recordCrashOfPreviousRun(expectedTermination);

    // The update alert waits a moment after launch, and comes again with each new configuration.
    updateAlertTimer_ = platform::RunLoop::main().scheduleTimer(1.0, false, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->tryShowAppUpdateAlert();
    });
    observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kTSPreferencesDidUpdateFromConfigJSONNotification, nullptr,
        [weak = weakFrom(this)](const platform::Notification&) {
            if (auto self = weak.lock())
                self->tryShowAppUpdateAlert();
        }));
    updateLastLaunchedVersionString();
    // On the first launch of a version, testers' font choices are removed, and the registered
    // defaults, if there are any, apply again. The count is 1 then because incrementLaunchCount()
    // has already run above.
    if (preferences->isInternalTesting() && preferences->currentVersionLaunchCount() == 1) {
        for (const char* key : { "DebugSerifFont", "DebugSansSerifFontFamily",
                 "DebugShouldSectionTitleUseSerifFont", "DebugShouldExcerptUseSerifFont" })
            store->removeObjectForKey(QString::fromLatin1(key));
        store->synchronize();
    }

    // The window and root must stand before the steps below: a push that launched the process is
    // presented, and pending transfers are handed over, through them.
    createWindowAndRoot();
    observePlatform();

    pushNotificationManager_ = std::make_shared<TSPushNotificationManager>();
    pushNotificationManager_->trySubscribeForPushNotifications();
    // The push that launched the process came while it was not running: as from the background.
    if (remoteNotification.isDictionary())
        presentRemoteNotification(remoteNotification, true);
    // What a share helper fetched while the application was away reaches the root now.
    handlePendingBackgroundTransfers();

    // Measured when the main loop first turns.
    platform::RunLoop::main().post([weak = weakFrom(this), processStart] {
        auto self = weak.lock();
        if (!self)
            return;
        // Both times are on the media clock, so a change of the wall clock does not disturb the
        // result: a start at 100.0 and a first turn at 101.25 log 1.25s.
        const double elapsed = platform::Clock::current()->mediaTime() - processStart;
        TS_LOG_INFO(platform::format(QStringLiteral("Time to launch: %.2fs"), elapsed));
        if (self->services_.logMetric)
            self->services_.logMetric(
                QStringLiteral("launch_time"), 1, static_cast<float>(elapsed), QString());
    });
    showDebugToasts();

    const double heartbeatInterval = store->doubleForKey(QStringLiteral("HeartbeatInterval"));
    // A value of 0.9 or less starts no timer, which turns the heartbeat off and also limits how
    // often the file is written: 0.5 gives none, 1 gives a beat each second.
    if (heartbeatInterval > 0.9) {
        heartbeat_
            = platform::RunLoop::main().scheduleTimer(heartbeatInterval, true, [weak = weakFrom(this)] {
                  if (auto self = weak.lock())
                      self->writeHeartbeatToDisk();
              });
    }

    // The read-later client takes the consumer key of this build's settings; without one the
    // service's sign-in is not offered.
    const QString readLaterKey = readLaterConsumerKey();
    if (!readLaterKey.isEmpty() && !TSReadLaterLoginClient::shared())
        TSReadLaterLoginClient::setShared(std::make_shared<TSPocketLoginClient>(
            QStringLiteral("https://getpocket.com"), readLaterKey, QStringLiteral("tessary")));

    networkRetryQueue_
        = TSNetworkRetryQueue::createWithPath(platform::Paths::documents() + QStringLiteral("/NetworkQueue"));
    if (services_.startConfigUpdates)
        services_.startConfigUpdates();
    // Posted at the end, so that observers find the window, the root and the retry queue in place.
    platform::NotificationCenter::defaultCenter().post(kApplicationDidFinishLaunchingNotification);
    return true;
}

void TSAppDelegate::recordCrashOfPreviousRun(bool expectedTermination)
{
    // There are two signs of a bad end: the termination flag and the crash reporter. An unexpected
    // end without a report is sent as "crash_without_log" and sets the time of the last crash. A
    // report after an expected end is sent as "crash_with_log" and leaves that time alone. With
    // neither sign nothing is sent.
    const bool didCrash = services_.previousRunCrashed && services_.previousRunCrashed();
    if (!expectedTermination || didCrash) {
        addUsageEvent(TSUsageFactoryV1::appDidCrashEventWithCrashReport(didCrash, lastLaunchInfo_));
        // The metric carries the time of the last heartbeat, the latest moment the previous run is
        // known to have been alive, and an empty string when no heartbeat was found.
        const Value heartbeat = lastLaunchInfo_.isDictionary()
            ? lastLaunchInfo_.value(QStringLiteral("lastHeartbeatTime"))
            : Value();
        if (services_.logMetric)
            services_.logMetric(
                didCrash ? QStringLiteral("crash_with_log") : QStringLiteral("crash_without_log"), 0, 1.0f,
                heartbeat.isString() ? heartbeat.toString() : QString());
    }
    if (!expectedTermination)
        TSPreferences::sharedInstance()->setUnixTimeOfLastCrash(unixNow());
}

void TSAppDelegate::createWindowAndRoot()
{
    // State saved by the previous run reopens its section, unless that run gave reason not to.
    if (shouldRestoreApplicationState()) {
        // Decoded before the root factory runs, so that the root can take up the section and page
        // while it is being made. A file that cannot be read leaves nothing to restore, and the
        // launch goes on as usual.
        QByteArray data;
        if (platform::readFile(restorableStatePath(), &data))
            decodeRestorableState(platform::JSON::parse(data, platform::JSON::Fragments::Refused));
    }
    const platform::Rect bounds = platform::Screen::mainScreen().bounds();
    window_ = TSWindow::create(bounds);
    window_->setBackgroundColor(platform::Color::white(0));
    window_->setTintColor(TSColorPalette::buttonColor());
    setupDebugGestureRecognizers();
    // Made before the root, which may ask it for the user's state as it loads.
    TSUserSyncManager::syncManager();
    root_ = rootFactory_();
    // A factory may give no controller: the window is then shown without a root and the banners
    // get no parent view. Outside phones the root's view is sized to the screen here.
    if (root_.controller) {
        window_->setRootViewController(root_.controller);
        if (!platform::DeviceInfo::current()->isPhone())
            root_.controller->view()->setFrame(bounds);
    }
    window_->makeKeyAndVisible();
    window_->becomeKeyWindow();
    auto banners = TSNotificationPresentationManager::sharedManager();
    banners->setParentView(root_.controller ? root_.controller->view() : nullptr);
    banners->setDelegate(root_.hooks);
    // A push's address is opened as a link from outside: the command's own checks apply too.
    const std::weak_ptr<TSAppDelegate> weakDelegate = weakFrom(this);
    banners->setURLOpener([weakDelegate](const platform::URL& url) {
        const auto delegate = weakDelegate.lock();
        return delegate && delegate->openURL(url, URLOrigin::Outside);
    });
    // The saved place serves the making of the root only. Dropping it now keeps a later reader
    // from going back to it, and the index returns to the value that shouldSaveApplicationState()
    // does not save.
    restoreSection_.reset();
    restoreContentPageIndex_ = 0x7FFFFFFF;
}

void TSAppDelegate::observePlatform()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The helper captures this and the center directly, but it is used only inside this function.
    // What it registers holds a weak reference and hands the locked delegate to the action, which
    // keeps the delegate alive while the action runs.
    auto on = [this, &center](const QString& name, std::function<void(TSAppDelegate&)> action) {
        observations_.push_back(center.addObserver(name, nullptr,
            [weak = weakFrom(this), action = std::move(action)](const platform::Notification&) {
                if (auto self = weak.lock())
                    action(*self);
            }));
    };
    on(platform::kApplicationDidBecomeActiveNotification,
        [](TSAppDelegate& d) { d.applicationDidBecomeActive(); });
    on(platform::kApplicationWillResignActiveNotification,
        [](TSAppDelegate& d) { d.applicationWillResignActive(); });
    on(platform::kApplicationDidEnterBackgroundNotification,
        [](TSAppDelegate& d) { d.applicationDidEnterBackground(); });
    // The platform has already moved on to inactive when it posts this; the return is from the
    // background.
    on(platform::kApplicationWillEnterForegroundNotification,
        [](TSAppDelegate& d) { d.applicationWillEnterForeground(platform::ApplicationState::Background); });
    on(platform::kApplicationWillTerminateNotification,
        [](TSAppDelegate& d) { d.applicationWillTerminate(); });
    on(platform::kApplicationDidReceiveMemoryWarningNotification,
        [](TSAppDelegate& d) { d.applicationDidReceiveMemoryWarning(); });
    // The program's own opens of its scheme come back here, as from inside.
    platform::Application::shared().setOpenURLHandler([weak = weakFrom(this)](const platform::URL& url) {
        auto self = weak.lock();
        if (!self)
            return false;
        // Addresses of the program's own scheme go to openURL() with the application as their
        // origin, unlike those from banners, which count as from outside. All others go to the
        // Services function; if none is set, the answer is false.
        if (hasTessaryScheme(url))
            return self->openURL(
                url, URLOrigin::Application, platform::Bundle::mainBundle()->bundleIdentifier());
        return self->services_.openExternalURL && self->services_.openExternalURL(url);
    });
}

// -- Logging, usage upload, outside clients -------------------------------------------------------

void TSAppDelegate::setupDefaultAppearance()
{
    TSPopoverController::setNavigationBarFonts(defaultFontOfSize(20, 1), defaultFontOfSize(18, 1));
}

void TSAppDelegate::setupLogger()
{
    // One rolling set of files under the cache folder: a file a day (or sooner, at a megabyte), at
    // most seven of them.
    const QString folder = platform::Paths::caches() + QStringLiteral("/Logs");
    // The end of the previous run's log, for a crash report the person may choose to send.
    QByteArray previous;
    // Read before file logging is turned on below for the same folder, while the file still ends
    // with the previous run's lines. The limit counts characters after decoding, not bytes, so the
    // cut cannot fall inside a UTF-8 sequence; a shorter log is kept whole.
    if (platform::readFile(folder + QStringLiteral("/tessary.log"), &previous))
        lastLaunchLog_ = QString::fromUtf8(previous).right(5120);
    // Tests that launch in-process keep both the files and the system log out of it.
    if (!qEnvironmentVariableIsSet("TESSARY_NO_FILE_LOG")) {
        platform::Logger::setSystemLogEnabled(true);
        platform::Logger::enableFileLogging(folder, 1024 * 1024, 7, 86400);
    }
    // Error lines as usage events for testers and the configured portion; the console screen's log
    // for testers only.
    TSRemoteErrorLogger::addOrRemoveRemoteErrorLoggerIfNeeded();
    if (TSPreferences::sharedInstance()->isInternalTesting())
        platform::Logger::addSink(TSDebugLogger::sharedInstance());
    // A setting that is absent or not a number leaves the logger's level as it is.
    const Value level = defaults()->objectForKey(QStringLiteral("LogLevel"));
    if (level.isNumber())
        platform::Logger::setLevel(static_cast<std::uint32_t>(level.toInt64()));
}

void TSAppDelegate::setupUsageLogger()
{
    const double first = TSPreferences::sharedInstance()->usageSendFirstInterval();
    // Only the first upload is scheduled here; uploadUsage() starts the repeating timer when it
    // first runs. With a first interval of 60 and a repeat of 300, uploads come about 60, 360 and
    // 660 seconds after launch.
    firstUpload_ = platform::RunLoop::main().scheduleTimer(first, false, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->uploadUsage();
    });
}

void TSAppDelegate::uploadUsage()
{
    // The repeating timer calls this method too, and the check keeps each upload from starting one
    // more timer. The interval is read when the timer starts, so a later configuration does not
    // change a timer that is running. With an interval of 0 or less there is no timer, and only
    // the upload below takes place.
    if (!repeatingUpload_) {
        const double repeat = TSPreferences::sharedInstance()->usageSendRepeatInterval();
        if (repeat > 0) {
            repeatingUpload_ = platform::RunLoop::main().scheduleTimer(repeat, true, [weak = weakFrom(this)] {
                if (auto self = weak.lock())
                    self->uploadUsage();
            });
        }
    }
    if (services_.transmitUsage)
        services_.transmitUsage();
}

QString TSAppDelegate::readLaterConsumerKey()
{
    return defaults()->stringForKey(QStringLiteral("ReadLaterConsumerKey"));
}

QString TSAppDelegate::supportAPIKey()
{
    return defaults()->stringForKey(QStringLiteral("SupportAPIKey"));
}

QString TSAppDelegate::crashReportIdentifier()
{
    return defaults()->stringForKey(QStringLiteral("CrashReportIdentifier"));
}

// -- Run bookkeeping ------------------------------------------------------------------------------

QString TSAppDelegate::defaultHeartbeatPath()
{
    return platform::Paths::caches() + QStringLiteral("/heartbeat.plist");
}

Value TSAppDelegate::getLastLaunchInfo(bool pop)
{
    auto store = defaults();
    // Values that were never stored are left out, so a reader must expect missing keys. With pop
    // the settings are removed as they are read, but the heartbeat file stays: it holds the last
    // beat written, whichever run wrote it.
    Value::Dictionary info;
    for (const LastLaunchKey& key : kLastLaunchKeys) {
        const QString defaultsKey = QString::fromLatin1(key.defaultsKey);
        info.setIfValid(QString::fromLatin1(key.infoKey), store->objectForKey(defaultsKey));
        if (pop)
            store->removeObjectForKey(defaultsKey);
    }
    QByteArray data;
    if (platform::readFile(defaultHeartbeatPath(), &data)) {
        const Value heartbeat = platform::PropertyList::read(data);
        // A heartbeat file that does not hold a dictionary is passed over, and the values from the
        // settings are still returned.
        if (heartbeat.isDictionary()) {
            info.setIfValid(
                QStringLiteral("lastHeartbeatTime"), heartbeat.value(QStringLiteral("LastHeartbeatTime")));
            info.setIfValid(
                QStringLiteral("lastMemoryStats"), heartbeat.value(QStringLiteral("LastMemoryStats")));
        }
    }
    return std::move(info).build();
}

void TSAppDelegate::writeHeartbeatToDisk()
{
    const auto device = platform::DeviceInfo::current();
    Value::Dictionary stats;
    stats.set(QStringLiteral("RSIZE"), Value(QString::number(device->residentMemory())));
    stats.set(QStringLiteral("System"), Value(QString::number(device->usedMemory())));
    stats.set(QStringLiteral("Free"), Value(QString::number(device->freeMemory())));
    Value::Dictionary heartbeat;
    heartbeat.set(QStringLiteral("LastMemoryStats"), std::move(stats).build());
    heartbeat.set(QStringLiteral("LastHeartbeatTime"), Value(timestampString()));
    // The figures are taken and serialised on the calling thread. The block below captures only
    // the bytes and the path, not the delegate, so a queued write can still finish after the
    // delegate has gone.
    const QByteArray data
        = platform::PropertyList::write(std::move(heartbeat).build(), platform::PropertyList::Format::XML);
    const QString path = defaultHeartbeatPath();
    // Written off the main thread: a beat never waits on the disk.
    heartbeatQueue()->async([data, path] {
        QString error;
        // Replaced as a whole, so a process that ends in the middle of a write does not leave half
        // a file for getLastLaunchInfo() to read. A failure is logged, and the next beat tries
        // again.
        if (!platform::writeFileAtomically(path, data, &error))
            TS_LOG_WARNING(platform::format(QStringLiteral("Could not write the heartbeat file: %@"), error));
    });
}

// -- State restoration ----------------------------------------------------------------------------

QString TSAppDelegate::restorableStatePath()
{
    return platform::Paths::library() + QStringLiteral("/RestorableState.json");
}

bool TSAppDelegate::shouldSaveApplicationState() const
{
    if (defaults()->boolForKey(QStringLiteral("DisableSectionRestoreOnLaunch")) || !root_.hooks)
        return false;
    // A section alone is not enough: a page index of 0x7FFFFFFF, the value createWindowAndRoot()
    // resets to, is not saved.
    return root_.hooks->selectedSection() && root_.hooks->selectedContentPageIndex() != 0x7FFFFFFF;
}

Value TSAppDelegate::encodeRestorableState() const
{
    // The two keys must match those that decodeRestorableState() reads. Without a selected section
    // the dictionary is empty.
    Value::Dictionary state;
    if (root_.hooks && root_.hooks->selectedSection()) {
        state.set(QStringLiteral("RestoreSection"), root_.hooks->selectedSection()->dictionaryValue());
        state.set(QStringLiteral("RestoreContentPageIndex"),
            Value(static_cast<std::int64_t>(root_.hooks->selectedContentPageIndex())));
    }
    return std::move(state).build();
}

bool TSAppDelegate::shouldRestoreApplicationState() const
{
    auto preferences = TSPreferences::sharedInstance();
    // After a reported crash nothing is reopened, since the same section could bring the crash
    // back. An unexpected end without a report does not prevent it.
    if (services_.previousRunCrashed && services_.previousRunCrashed())
        return false;
    // A count of 1 is the first launch of this version, when the saved state was written by
    // another one. The count must already include this launch, which is why didFinishLaunching()
    // raises it before the root is made.
    return preferences->currentVersionLaunchCount() != 1
        && !defaults()->boolForKey(QStringLiteral("DisableSectionRestoreOnLaunch"));
}

void TSAppDelegate::decodeRestorableState(const Value& state)
{
    if (!state.isDictionary())
        return;
    // The section and the index are taken independently: if one is missing or of the wrong kind,
    // the other is still used.
    const Value section = state.value(QStringLiteral("RestoreSection"));
    if (section.isDictionary())
        restoreSection_ = TSModelObject::createWithDictionary<TSSection>(section);
    const Value index = state.value(QStringLiteral("RestoreContentPageIndex"));
    // The range is checked before the value is narrowed to 32 bits: otherwise -1 would turn into
    // 4294967295 and 4294967296 into 0. A number outside the range leaves the member as it was.
    if (index.isNumber() && index.toInt64() >= 0 && index.toInt64() <= 0x7FFFFFFF)
        restoreContentPageIndex_ = static_cast<std::uint32_t>(index.toInt64());
}

void TSAppDelegate::saveRestorableState()
{
    const QString path = restorableStatePath();
    // When there is nothing to save, the old file is removed too; otherwise the next launch would
    // reopen a place from an earlier run.
    if (!shouldSaveApplicationState()) {
        QFile::remove(path);
        return;
    }
    if (!platform::writeFileAtomically(path, platform::JSON::write(encodeRestorableState())))
        TS_LOG_WARNING(QStringLiteral("Could not save the restorable state"));
}
