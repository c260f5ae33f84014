/*
 * Takes the app delegate through whole process lives: launch, pauses, memory warnings, timers,
 * state restoration and termination. Calling endProcess and then launch plays the next run, and
 * what one run leaves for the next passes through stored defaults and files. Events, metrics,
 * calls to outside services and calls to the root are recorded as strings, which the tests search
 * and count. Time is moved on with advance, and work left to the main loop takes effect once
 * events are pumped.
 */
#include "AppTestSupport.h"

#include "app/TSHistoryController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "usage/TSUsageEventV1.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gmock/gmock.h>

namespace apptest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

TEST_F(AppTest, LaunchInstallsTheShellAndShowsTheRoot)
{
    launch();
    EXPECT_EQ(TSHTTPRequest::classDelegate(), delegate);
    ASSERT_TRUE(delegate->window());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    EXPECT_EQ(delegate->window()->rootViewController(), root);
    EXPECT_EQ(delegate->window()->tintColor(), TSColorPalette::buttonColor());
    EXPECT_TRUE(delegate->networkRetryQueue());
    EXPECT_TRUE(QFileInfo(platform::Paths::documents() + "/NetworkQueue").isDir());
    // With no saved state the section is null, and the page index holds the same value that makes
    // shouldSaveApplicationState refuse in the restoration test below.
    EXPECT_EQ(delegate->restoreSection(), nullptr);
    EXPECT_EQ(delegate->restoreContentPageIndex(), 0x7FFFFFFFu);
    EXPECT_EQ(TSPreferences::sharedInstance()->unixTimeOfApplicationSuspension(), delegate->launchDate());
    // The launch time is measured once the loop turns.
    EXPECT_TRUE(metrics.filter("launch_time").isEmpty());
    testsupport::pumpEvents();
    EXPECT_EQ(metrics.filter("launch_time").size(), 1);
}

TEST_F(AppTest, FirstLaunchAndANormalEndAreNoCrashButAKillInTheForegroundIs)
{
    // First launch: nothing stored yet, which must not read as a run that died.
    launch();
    EXPECT_TRUE(events.isEmpty()); // no crash event
    EXPECT_TRUE(metrics.filter("crash").isEmpty());
    EXPECT_EQ(TSPreferences::sharedInstance()->unixTimeOfLastCrash(), 0);
    // Going to the background marks the coming end as expected, and the next launch reads that
    // mark.
    delegate->applicationDidEnterBackground();
    endProcess();

    // The previous run went to the background before it ended.
    launch();
    EXPECT_TRUE(metrics.filter("crash").isEmpty());
    EXPECT_FALSE(TSPreferences::sharedInstance()->applicationDidTerminateUnexpectedly());
    // This run did not go to the background first, so no end was expected and the next launch must
    // count it as a crash.
    endProcess(); // killed while in the foreground

    launch();
    // The crash reporter has found nothing at this point, since previousRunCrashed is not set yet,
    // so the crash is counted as one without a log.
    EXPECT_THAT(metrics, Contains(QStringLiteral("crash_without_log:0:")));
    EXPECT_EQ(events.size(), 1); // the crash event
    EXPECT_TRUE(TSPreferences::sharedInstance()->applicationDidTerminateUnexpectedly());
    EXPECT_GT(TSPreferences::sharedInstance()->unixTimeOfLastCrash(), 0);
    endProcess();

    // A crash report found by the reporter counts even after a normal end.
    previousRunCrashed = true;
    // With the end marked as expected, the stored mark alone would report no crash. The reporter's
    // finding must be enough by itself.
    TSPreferences::sharedInstance()->setApplicationExpectingTermination(true);
    launch();
    EXPECT_EQ(metrics.filter("crash_with_log").size(), 1);
}

TEST_F(AppTest, LastLaunchInformationDescribesThePreviousRunOnce)
{
    launch();
    // Taken during the first run, to be compared with what the second run reports as the launch
    // before it.
    const QString firstLaunchTime = platform::UserDefaults::standard()->stringForKey("LastLaunchTime");
    ASSERT_FALSE(firstLaunchTime.isEmpty());
    // Besides storing its own time, a memory warning writes the heartbeat file, which this test
    // needs because no heartbeat interval has passed yet.
    delegate->applicationDidReceiveMemoryWarning();
    // The file is written in the background, so the write must be finished before the run ends and
    // the next launch reads the file.
    TSAppDelegate::waitForHeartbeatWrites();
    endProcess();

    launch();
    // The launch has already collected the information and kept it here. Collecting it again, as
    // below, no longer finds the time of the memory warning.
    const platform::Value info = delegate->lastLaunchInfo();
    EXPECT_EQ(info.value("lastLaunchTime").toString(), firstLaunchTime);
    EXPECT_TRUE(info.value("lastMemoryWarningTime").isString());
    EXPECT_TRUE(info.value("lastHeartbeatTime").isString());
    EXPECT_TRUE(info.value("lastMemoryStats").value("RSIZE").isString());
    // Popped: asking again gives only what the heartbeat file holds.
    const platform::Value again = delegate->getLastLaunchInfo(true);
    EXPECT_FALSE(again.value("lastMemoryWarningTime").isValid());
    EXPECT_TRUE(again.value("lastHeartbeatTime").isValid());
}

TEST_F(AppTest, LockAndUnlockDropTheLockEventWithinTheSession)
{
    launch();
    // The launch itself logs no event; appLaunch comes with the first activation.
    delegate->applicationDidBecomeActive();
    EXPECT_THAT(events, ElementsAre(QStringLiteral("appLaunch")));
    delegate->applicationWillResignActive();
    // Resigning active prepares the lock event but does not log it. Coming back without having
    // been in the background drops it, so a short lock leaves no trace in the events.
    EXPECT_TRUE(delegate->lockEvent());
    EXPECT_THAT(outside, Contains(QStringLiteral("transmit")));
    advance(5);
    delegate->applicationDidBecomeActive();
    EXPECT_FALSE(delegate->lockEvent());
    EXPECT_THAT(events, ElementsAre(QStringLiteral("appLaunch"))); // nothing else logged
    EXPECT_THAT(outside, Not(Contains(QStringLiteral("newSession"))));
}

TEST_F(AppTest, ALongPauseStartsANewSession)
{
    launch();
    delegate->applicationDidBecomeActive();
    delegate->applicationWillResignActive();
    const double refresh = TSPreferences::sharedInstance()->sessionIDRefreshInterval();
    // The stored suspension time is moved back by the refresh interval plus one second, which
    // makes the pause just longer than a session may rest.
    TSPreferences::sharedInstance()->setUnixTimeOfApplicationSuspension(
        TSPreferences::sharedInstance()->unixTimeOfApplicationSuspension() - refresh - 1);
    delegate->applicationDidBecomeActive();
    EXPECT_THAT(outside, Contains(QStringLiteral("newSession")));
}

TEST_F(AppTest, ASwitchAwayAndBackLogsTheSwitchEventFilledWithWhatWasOnScreen)
{
    launch();
    // What the root shows now must end up in the switch event, which is checked at the end of the
    // test.
    root->itemID = "item-1";
    root->feedIdentifier = "feed-1";
    delegate->applicationDidBecomeActive();
    delegate->applicationWillResignActive();
    delegate->applicationDidEnterBackground();
    // This mark keeps the next launch from taking an end in the background for a crash.
    EXPECT_TRUE(TSPreferences::sharedInstance()->isApplicationExpectingTermination());
    EXPECT_THAT(outside, Contains(QStringLiteral("saveUser")));
    EXPECT_THAT(root->calls, Contains(QStringLiteral("saveLoadedFeeds")));
    EXPECT_THAT(root->calls, Contains(QStringLiteral("closeAppStoreWebView")));
    // Kept here so that its content can still be read after the delegate has logged it.
    auto switchEvent = delegate->appSwitchEvent();
    ASSERT_TRUE(switchEvent);
    int timeChanges = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSignificantTimeChangeNotification, nullptr, [&](const platform::Notification&) { ++timeChanges; });
    delegate->applicationWillEnterForeground(platform::ApplicationState::Background);
    EXPECT_EQ(timeChanges, 1);
    // Back in the foreground the mark is taken away again, so an end from here on counts as
    // unexpected.
    EXPECT_FALSE(TSPreferences::sharedInstance()->isApplicationExpectingTermination());
    EXPECT_THAT(events, ElementsAre(QStringLiteral("appLaunch"), QStringLiteral("appSwitch")));
    // Having been in the background turns the pause into a switch: the switch event is logged, and
    // the lock event made on resigning is gone without being logged.
    EXPECT_FALSE(delegate->lockEvent());
    EXPECT_EQ(switchEvent->contentIdentifier(), "item-1");
}

TEST_F(AppTest, PlatformStateChangesReachTheDelegate)
{
    launch();
    auto& application = platform::Application::shared();
    // The state is changed on the platform's application and not by calling the delegate, which
    // shows that the two are connected. Going from Background straight to Active must still take
    // the delegate through its return to the foreground, where the switch event is logged.
    application.setApplicationState(platform::ApplicationState::Background);
    application.setApplicationState(platform::ApplicationState::Active);
    EXPECT_THAT(events, Contains(QStringLiteral("appSwitch")));
}

TEST_F(AppTest, TerminationLogsOneCloseEventOnlyAfterAnOpenEvent)
{
    launch();
    delegate->applicationWillTerminate();
    EXPECT_TRUE(events.filter("appClose").isEmpty()); // no open event: nothing to measure from
    // The end is marked as expected even when there is no event to log. Without that the next
    // launch would report a crash.
    EXPECT_TRUE(TSPreferences::sharedInstance()->isApplicationExpectingTermination());

    // Activation logs the open event, which gives the close event its starting point.
    delegate->applicationDidBecomeActive();
    delegate->applicationWillTerminate();
    EXPECT_EQ(events.filter("appClose").size(), 1);
    EXPECT_TRUE(delegate->window()->isHidden());
}

TEST_F(AppTest, MemoryWarningsCountAndTrimTheHistory)
{
    launch();
    // The delegate trims the shared controller, so the frames have to go there and not into a
    // controller of the test's own.
    auto history = TSHistoryController::sharedController();
    for (int i = 0; i < 4; ++i) {
        auto frame = std::make_shared<TSHistoryControllerStackFrame>();
        frame->setSectionPages({ std::make_shared<platform::Object>() });
        history->pushBackButtonStackFrame(frame);
    }
    for (int i = 0; i < 3; ++i)
        delegate->applicationDidReceiveMemoryWarning();
    EXPECT_EQ(delegate->memoryWarningCount(), 3u);
    EXPECT_FALSE(platform::UserDefaults::standard()->stringForKey("LastMemoryWarningTime").isEmpty());
    // The oldest frame has lost its page, while the newest still has one after three warnings in a
    // row: trimming again does not eat further into the frames that are kept.
    EXPECT_TRUE(history->backButtonStackFrames().front()->sectionPages().empty());
    EXPECT_FALSE(history->backButtonStackFrames().back()->sectionPages().empty());
}

TEST_F(AppTest, UsageUploadsFirstAfterTheFirstIntervalThenOnOneRepeatingTimer)
{
    launch();
    auto preferences = TSPreferences::sharedInstance();
    const double first = preferences->usageSendFirstInterval();
    const double repeat = preferences->usageSendRepeatInterval();
    // Both intervals must be above zero, or the steps in time below would not tell an upload that
    // is due from one that comes too early.
    ASSERT_GT(first, 0);
    ASSERT_GT(repeat, 0);
    // Calls recorded during the launch would spoil the counts below.
    outside.clear();
    // Stops a hundredth of a second short of the first interval; the next step goes past it by the
    // same amount.
    advance(first - 0.01);
    EXPECT_FALSE(outside.contains("transmit"));
    advance(0.02);
    EXPECT_EQ(outside.count("transmit"), 1);
    EXPECT_TRUE(delegate->hasRepeatingUsageUpload());
    // Two more uploads, one for each repeat interval: 1 + 2 = 3.
    advance(repeat * 2);
    EXPECT_EQ(outside.count("transmit"), 3);
    delegate->uploadUsage(); // a call by hand makes no second timer
    advance(repeat);
    // 3 so far, 1 by hand and 1 from the timer make 5. A second timer would have made it 6.
    EXPECT_EQ(outside.count("transmit"), 5);
}

TEST_F(AppTest, HeartbeatTimerWritesTheFileAtTheConfiguredInterval)
{
    launch();
    const double interval = platform::UserDefaults::standard()->doubleForKey("HeartbeatInterval");
    // The first step below is the interval less half a second, so the interval must be clearly
    // longer than that for the step to go forward at all.
    ASSERT_GT(interval, 0.9);
    advance(interval - 0.5);
    // Waiting before the file is looked for means that a write started too early would be finished
    // and seen.
    TSAppDelegate::waitForHeartbeatWrites();
    EXPECT_FALSE(QFile::exists(TSAppDelegate::defaultHeartbeatPath()));
    // This ends half a second past the interval. With an interval of 60 the two looks at the file
    // are at 59.5 and 60.5 seconds.
    advance(1);
    TSAppDelegate::waitForHeartbeatWrites();
    EXPECT_TRUE(QFile::exists(TSAppDelegate::defaultHeartbeatPath()));
}

TEST_F(AppTest, StateRestorationRoundTripsTheSectionAndPage)
{
    launch();
    root->section = TSModelObject::createWithDictionary<TSSection>(platform::Value::Dictionary {
        { "remoteid", platform::Value("sec/1") },
        { "title", platform::Value("One") } }.build());
    root->pageIndex = 4;
    ASSERT_TRUE(delegate->shouldSaveApplicationState());
    // Entering the background is what writes the state file checked next.
    delegate->applicationDidEnterBackground();
    ASSERT_TRUE(QFile::exists(TSAppDelegate::restorableStatePath()));

    // A second delegate decodes what the first encodes, so the section and page it ends up with
    // can have come only from the encoded state.
    auto other = TSAppDelegate::create({});
    other->decodeRestorableState(delegate->encodeRestorableState());
    ASSERT_TRUE(other->restoreSection());
    EXPECT_EQ(other->restoreSection()->identifier(), "sec/1");
    EXPECT_EQ(other->restoreContentPageIndex(), 4u);

    // With this value as the page index there is no page to come back to, and nothing is saved
    // although a section is set.
    root->pageIndex = 0x7FFFFFFF;
    EXPECT_FALSE(delegate->shouldSaveApplicationState());
    // Back to a page that can be saved, so that the default set next is the only reason left for
    // refusing.
    root->pageIndex = 4;
    platform::UserDefaults::standard()->setBool("DisableSectionRestoreOnLaunch", true);
    EXPECT_FALSE(delegate->shouldSaveApplicationState());
    EXPECT_FALSE(delegate->shouldRestoreApplicationState());
}

TEST_F(AppTest, NothingIsRestoredAfterTheFirstLaunchOfAVersionOrACrash)
{
    launch();
    // This process is the first of its version.
    EXPECT_EQ(TSPreferences::sharedInstance()->currentVersionLaunchCount(), 1);
    EXPECT_FALSE(delegate->shouldRestoreApplicationState());
    // A second launch of the same version lifts the refusal. The crash set below must then bring
    // it back by itself.
    TSPreferences::sharedInstance()->incrementLaunchCount();
    EXPECT_TRUE(delegate->shouldRestoreApplicationState());
    previousRunCrashed = true;
    EXPECT_FALSE(delegate->shouldRestoreApplicationState());
}

TEST_F(AppTest, DebugStateDefaultsWorkOnlyForInternalTesters)
{
    auto store = platform::UserDefaults::standard();
    const QString marker = platform::Paths::documents() + "/keep.txt";
    ASSERT_TRUE(platform::writeFileAtomically(marker, "x"));
    store->setBool("DebugShouldDeleteEverything", true);
    TSAppDelegate::prepareProcessState();
    // For anyone but an internal tester the default is not acted on.
    EXPECT_TRUE(QFile::exists(marker));
    // It is cleared all the same. If it stayed, it would take effect later, as soon as internal
    // testing was turned on.
    EXPECT_FALSE(store->boolForKey("DebugShouldDeleteEverything"));

    TSPreferences::sharedInstance()->setInternalTesting(true);
    // The call above has cleared the default, so it has to be set again.
    store->setBool("DebugShouldDeleteEverything", true);
    TSAppDelegate::prepareProcessState();
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(store->boolForKey("DebugShouldDeleteEverything"));
    // The file comes back while the default stays cleared, so a second deletion would show here.
    ASSERT_TRUE(platform::writeFileAtomically(marker, "x"));
    TSAppDelegate::prepareProcessState(); // once only
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(AppTest, TheConfigurationFileCannotSetTheDebugStateDefaults)
{
    // Any number of assertions is accepted, since the test is about which settings result and not
    // about what is reported on the way.
    testsupport::ExpectAssertions expect(::testing::_);
    TSPreferences::sharedInstance()->applyConfigJSONWithDictionary(platform::Value::Dictionary {
        { "DebugShouldDeleteEverything", platform::Value(true) }, { "UseDebugState", platform::Value(true) },
        { "VavOvive", platform::Value(true) } }.build());
    auto store = platform::UserDefaults::standard();
    // The first two defaults lead to the person's files being deleted or replaced, and internal
    // testing is what lets them act, so a configuration must not be able to turn on any of the
    // three.
    EXPECT_FALSE(store->boolForKey("DebugShouldDeleteEverything"));
    EXPECT_FALSE(store->boolForKey("UseDebugState"));
    EXPECT_FALSE(TSPreferences::sharedInstance()->isInternalTesting());
}

TEST_F(AppTest, UseDebugStateReplacesDocumentsAndCaches)
{
    // Internal testing comes first, because the debug state is meant for internal testers.
    TSPreferences::sharedInstance()->setInternalTesting(true);
    const QString state = platform::Paths::home() + "/SavedState";
    // The saved state has to hold folders with the same names as the real ones, so the names are
    // taken from the real paths and not written out.
    const QString documentsName = QFileInfo(platform::Paths::documents()).fileName();
    const QString cachesName = QFileInfo(platform::Paths::caches()).fileName();
    // The file lies one folder down to show that whole trees are copied and not just the files at
    // the top.
    ASSERT_TRUE(platform::writeFileAtomically(state + "/" + documentsName + "/sub/a.txt", "a"));
    ASSERT_TRUE(platform::writeFileAtomically(state + "/" + cachesName + "/c.txt", "c"));
    ASSERT_TRUE(platform::writeFileAtomically(platform::Paths::documents() + "/old.txt", "o"));
    auto store = platform::UserDefaults::standard();
    store->setBool("UseDebugState", true);
    store->setObject("DebugStatePath", platform::Value(state));
    TSAppDelegate::prepareProcessState();
    // The folder is replaced and not merged: what was there before must be gone.
    EXPECT_FALSE(QFile::exists(platform::Paths::documents() + "/old.txt"));
    EXPECT_TRUE(QFile::exists(platform::Paths::documents() + "/sub/a.txt"));
    EXPECT_TRUE(QFile::exists(platform::Paths::caches() + "/c.txt"));
}

TEST_F(AppTest, SecretsOfOutsideClientsAreSettings)
{
    auto store = platform::UserDefaults::standard();
    // There is no built-in value to fall back on, so the key is empty until it is set. A value
    // stored later is seen without another launch.
    EXPECT_TRUE(TSAppDelegate::readLaterConsumerKey().isEmpty());
    store->setObject("ReadLaterConsumerKey", platform::Value("12345-abc"));
    store->setObject("SupportAPIKey", platform::Value("k"));
    store->setObject("CrashReportIdentifier", platform::Value("c"));
    EXPECT_EQ(TSAppDelegate::readLaterConsumerKey(), "12345-abc");
    EXPECT_EQ(TSAppDelegate::supportAPIKey(), "k");
    EXPECT_EQ(TSAppDelegate::crashReportIdentifier(), "c");
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

TEST_F(AppTest, ForcedFirstLaunchSetupIsForInternalTestersOnly)
{
    auto store = platform::UserDefaults::standard();
    const QString feeds = TSItemSource::cachedFeedsPath();
    ASSERT_TRUE(platform::writeFileAtomically(feeds, "{}"));
    // Set once for both launches. The first launch refuses to act on it but must leave it in
    // place, unlike DebugShouldDeleteEverything, which is cleared either way.
    store->setBool("DebugForceFirstLaunchSetup", true);
    store->setBool("firstLaunchLightboxAlreadyShown", true);
    launch();
    EXPECT_TRUE(QFile::exists(feeds));
    EXPECT_TRUE(store->boolForKey("firstLaunchLightboxAlreadyShown"));
    endProcess();

    // Turned on between the two runs, as the launch is where the default is acted on.
    TSPreferences::sharedInstance()->setInternalTesting(true);
    launch();
    // Forcing the first launch setup removes the cached feeds and forgets that the first screen
    // was already shown, so the app starts as if it were new.
    EXPECT_FALSE(QFile::exists(feeds));
    EXPECT_FALSE(platform::UserDefaults::standard()->boolForKey("firstLaunchLightboxAlreadyShown"));
}

} // namespace
} // namespace apptest

namespace apptest {

TEST_F(AppTest, ShareHelperDownloadsReachTheRootAtLaunchAndOnReturn)
{
    using platform::BackgroundTransferSession;
    const platform::URL shared(QStringLiteral("https://api.example/v1/social/shareWithComment/7?url=x"));
    // Stored before the launch, so it is already waiting when the delegate looks for finished
    // transfers.
    ASSERT_TRUE(BackgroundTransferSession::storeFinishedDownload(
        QStringLiteral("share.1"), "{\"success\":true}", shared));
    // A name that is not plain is never a folder of ours.
    EXPECT_FALSE(BackgroundTransferSession::storeFinishedDownload(QStringLiteral("../x"), "{}", shared));

    launch();
    // The launch opens the session, but the download is handed over when the main loop turns. That
    // is why the count is 1 here and 0 after pumping.
    EXPECT_EQ(delegate->backgroundTransferSessionCount(), 1u);
    testsupport::pumpEvents();
    EXPECT_TRUE(root->calls.contains(
        QStringLiteral("backgroundTask ") + shared.absoluteString() + QStringLiteral(" {\"success\":true}")))
        << root->calls.join(QStringLiteral(" | ")).toStdString();
    // Delivered once: the file is gone and the session finished.
    EXPECT_EQ(delegate->backgroundTransferSessionCount(), 0u);
    EXPECT_TRUE(BackgroundTransferSession::sessionsWithEvents().isEmpty());

    // Two deliveries for one identifier keep one session and the newer completion handler.
    ASSERT_TRUE(BackgroundTransferSession::storeFinishedDownload(QStringLiteral("share.2"), "a", shared));
    int first = 0, second = 0;
    delegate->handleEventsForBackgroundTransferSession(QStringLiteral("share.2"), [&] { ++first; });
    // The second handler replaces the first, which is dropped without being called. Hence 0 and 1
    // below, although the download is delivered once.
    delegate->handleEventsForBackgroundTransferSession(QStringLiteral("share.2"), [&] { ++second; });
    EXPECT_EQ(delegate->backgroundTransferSessionCount(), 1u);
    testsupport::pumpEvents();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Coming back to the foreground takes up what arrived meanwhile.
    ASSERT_TRUE(BackgroundTransferSession::storeFinishedDownload(QStringLiteral("share.3"), "b", shared));
    // Takes out the earlier deliveries, so that the count below is for share.3 alone.
    root->calls.clear();
    // No handler is passed in for this one: the delegate has to look for waiting downloads by
    // itself when it returns, as it does at launch.
    delegate->applicationWillEnterForeground(platform::ApplicationState::Background);
    testsupport::pumpEvents();
    EXPECT_EQ(root->calls.filter(QStringLiteral("backgroundTask ")).size(), 1);
}

} // namespace apptest
