// TSAppDelegate: the lifecycle after launch, its usage events and the saves.
#include "TSAppDelegate.h"

#include "TSHistoryController.h"

#include "TSWindow.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "net/TSReachability.h"
#include "platform/base/Clock.h"
#include "platform/base/Date.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSFacebookSingleSignOnController.h"

namespace {

// Wall-clock seconds, not time since start-up, so that a moment stored earlier can be compared
// with one read later.
double lifecycleUnixNow()
{
    return platform::Date::now().timeIntervalSince1970();
}

} // namespace

void TSAppDelegate::addUsageEvent(const std::shared_ptr<TSUsageEventV1>& event)
{
    if (event && services_.addUsageEvent)
        services_.addUsageEvent(event);
}

void TSAppDelegate::applicationDidBecomeActive()
{
    TS_ASSERT_MAIN_THREAD();
    auto preferences = TSPreferences::sharedInstance();
    // Created once and then kept: its absence tells the push handler that the application was not
    // running, and its start time gives the length of the run at termination.
    if (!appOpenEvent_) {
        appOpenEvent_ = TSUsageFactoryV1::appLaunchEvent();
        addUsageEvent(appOpenEvent_);
    }
    // Whatever applicationWillEnterForeground did not take is dropped unsent, so a short
    // interruption that never reached the background leaves no lock event in the usage.
    lockEvent_.reset();
    appSwitchEvent_.reset();
    // Measured from the time stored by applicationWillResignActive. With an interval of 1800
    // seconds, an absence of 1900 counts as a new launch and starts a new session, while one of
    // exactly 1800 continues the old one.
    if (lifecycleUnixNow() - preferences->unixTimeOfApplicationSuspension()
        > preferences->sessionIDRefreshInterval()) {
        preferences->incrementLaunchCount();
        if (services_.startNewUsageSession)
            services_.startNewUsageSession();
    }
    platform::UserDefaults::standard()->synchronize();
    // A Facebook sign-in that sent the person away hears of the return, with or without its answer.
    TSFacebookSingleSignOnController::routeDidBecomeActive();
}

void TSAppDelegate::applicationWillResignActive()
{
    TS_ASSERT_MAIN_THREAD();
    TSPreferences::sharedInstance()->setUnixTimeOfApplicationSuspension(lifecycleUnixNow());
    if (services_.transmitUsage)
        services_.transmitUsage();
    // Starts measuring the absence but is not submitted yet; the way the application comes back
    // decides whether it is kept.
    lockEvent_ = TSUsageFactoryV1::appLockEvent();
    TS_LOG_VIEWING(QStringLiteral("[usage] App became inactive"));
}

void TSAppDelegate::applicationDidEnterBackground()
{
    TS_ASSERT_MAIN_THREAD();
    if (root_.hooks)
        root_.hooks->closeAppStoreWebViewIfNeeded();
    // The lock event from applicationWillResignActive is normally still held, so both now run side
    // by side until the return picks one.
    appSwitchEvent_ = TSUsageFactoryV1::appSwitchEvent();
    auto store = platform::UserDefaults::standard();
    store->setDouble(QStringLiteral("UnixTimeOfApplicationBackground"), lifecycleUnixNow());
    store->synchronize();
    TS_LOG_VIEWING(QStringLiteral("[usage] App entered background"));
    // Set before the saves and cleared on the next return to the foreground, so a process that
    // ends while in the background leaves it set.
    TSPreferences::sharedInstance()->setApplicationExpectingTermination(true);
    saveData();
    saveRestorableState();
}

void TSAppDelegate::applicationWillEnterForeground(platform::ApplicationState stateNow)
{
    TS_ASSERT_MAIN_THREAD();
    if (lockEvent_)
        lockEvent_->setDurationOffset(0);
    if (appSwitchEvent_)
        appSwitchEvent_->setDurationOffset(0);
    std::shared_ptr<TSUsageEventV1> finished;
    // One absence is reported once: an inactive state keeps the lock event, a background state
    // keeps the switch event, and the other is discarded. In a different state neither is finished
    // here, and applicationDidBecomeActive drops both.
    if (stateNow == platform::ApplicationState::Inactive) {
        // The exchange empties the member as it hands the event over, so the same event cannot be
        // submitted again.
        finished = std::exchange(lockEvent_, nullptr);
        appSwitchEvent_.reset();
    } else if (stateNow == platform::ApplicationState::Background) {
        finished = std::exchange(appSwitchEvent_, nullptr);
        lockEvent_.reset();
    }
    if (finished) {
        // The event is ended and given its item and feed before it is submitted.
        finished->finish();
        handleInactivityEventFinished(finished);
        addUsageEvent(finished);
    }
    // Posted on every return, so observers of a significant time change also run after an absence
    // in which the date may have moved on.
    platform::NotificationCenter::defaultCenter().post(
        kTSSignificantTimeChangeNotification, sharedFrom(this));
    auto preferences = TSPreferences::sharedInstance();
    preferences->setApplicationExpectingTermination(false);
    // Counts the returns made while a switch of this mode, on or off, is still pending.
    if (preferences->isSimplePhoneUIEnablingPending() || preferences->isSimplePhoneUIDisablingPending()) {
        auto store = platform::UserDefaults::standard();
        const QString key = QStringLiteral("userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey");
        store->setInteger(key, store->integerForKey(key) + 1);
    }
    handlePendingBackgroundTransfers();
}

// Records what was selected at the return. An empty identifier is left out of the event and not
// stored as an empty string.
void TSAppDelegate::handleInactivityEventFinished(const std::shared_ptr<TSUsageEventV1>& event)
{
    if (!root_.hooks)
        return;
    const QString item = root_.hooks->selectedItemRemoteID();
    if (!item.isEmpty())
        event->setContentIdentifier(item);
    const QString feed = root_.hooks->selectedFeedIdentifier();
    if (!feed.isEmpty())
        event->setInteractionDataValue(platform::Value(feed), QStringLiteral("sectionIdentifier"));
}

void TSAppDelegate::applicationWillTerminate()
{
    TS_ASSERT_MAIN_THREAD();
    if (window_)
        window_->setHidden(true);
    // A close event measures the time since the open event; without one there is nothing to measure.
    if (appOpenEvent_) {
        auto close = TSUsageFactoryV1::appCloseEvent();
        // If the open event started at 100 and the close event at 460, the duration is 360.
        close->setDuration(close->startTime() - appOpenEvent_->startTime());
        addUsageEvent(close);
    }
    // Comes after the close event has been added, so that saving the usage can include it.
    saveData();
    saveRestorableState();
    TSPreferences::sharedInstance()->setApplicationExpectingTermination(true);
}

// Shared by backgrounding and termination. Each part is skipped on its own when its service or the
// hooks are not there, so one that is missing does not stop the rest.
void TSAppDelegate::saveData()
{
    if (services_.saveUser)
        services_.saveUser();
    if (root_.hooks)
        root_.hooks->saveLoadedFeeds();
    if (services_.saveUsage)
        services_.saveUsage();
}

void TSAppDelegate::applicationDidReceiveMemoryWarning()
{
    TS_ASSERT_MAIN_THREAD();
    // The count and time are updated before the heartbeat is written, so it is written with this
    // warning already counted.
    ++memoryWarningCount_;
    lastMemoryWarningInterval_ = platform::Clock::current()->mediaTime();
    writeHeartbeatToDisk();
    auto store = platform::UserDefaults::standard();
    store->setObject(QStringLiteral("LastMemoryWarningTime"), platform::Value(timestampString()));
    store->synchronize();
    // Trimming comes last, once the warning has been recorded.
    TSHistoryController::sharedController()->trimForMemoryWarning();
}

void TSAppDelegate::applicationSignificantTimeChange()
{
    platform::NotificationCenter::defaultCenter().post(
        kTSSignificantTimeChangeNotification, sharedFrom(this));
}

void TSAppDelegate::reachabilityDidChange()
{
    // Only a change to reachable sends the usage; losing the network does nothing here.
    if (reachability_ && reachability_->isReachable() && services_.transmitUsage)
        services_.transmitUsage();
}
