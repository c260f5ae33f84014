/*
 * Runs the application delegate through launch and process end, and checks what reaches the
 * window, the banners, the push manager, the outside clients' settings and the support metadata. A
 * typical test writes user defaults, calls launch() and then reads the delegate or root->calls,
 * the list of strings in which the recording root notes what it was asked to do. Calling
 * endProcess() and then launch() again stands for a restart, which the tests need wherever a
 * setting takes effect during launch. Since launching can itself add entries to root->calls, tests
 * that compare the whole list clear it first.
 */
#include "AppTestSupport.h"

#include "foundation/TSRemoteAudioPlayer.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "notifications/TSPushNotificationManager.h"
#include "settings/TSWatchdog.h"

#include "foundation/TSPreferences.h"
#include "platform/base/JSON.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/RemoteControlCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include "user/TSPocketLoginClient.h"
#include "user/TSUser.h"

#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

// Notes each command as a verb followed by its reason, so one string shows both which method ran
// and which button was named. The commands do not touch the streaming flag, so a test decides the
// state before each one.
class RecordingPlayer : public TSRemoteAudioPlayer {
public:
    bool isStreaming() const override { return streaming; }
    void pauseStreaming(const QString& reason) override { calls << QStringLiteral("pause ") + reason; }
    void resumeStreaming(const QString& reason) override { calls << QStringLiteral("resume ") + reason; }
    void skipForward(const QString& reason) override { calls << QStringLiteral("forward ") + reason; }
    void skipBack(const QString& reason) override { calls << QStringLiteral("back ") + reason; }
    std::optional<PageAudio> pageAudio() const override { return std::nullopt; }
    bool streaming = false;
    QStringList calls;
};

using WindowAndClientsTest = AppTest;

// Builds a push with nothing but an id. The recording root repeats that id in its note, so
// payload("p1") is found again as "push p1 background=0".
platform::Value payload(const char* id)
{
    platform::Value::Dictionary dictionary;
    dictionary.set(QStringLiteral("id"), platform::Value(QString::fromLatin1(id)));
    // The builder is passed to build() as an rvalue and must not be used after this.
    return std::move(dictionary).build();
}

// Writes to the standard defaults shared by the whole process. For anything decided during launch,
// call it before launch(); handleDebugGesture() sees a change at once.
void setBool(const char* key, bool value)
{
    platform::UserDefaults::standard()->setBool(QString::fromLatin1(key), value);
}

TEST_F(WindowAndClientsTest, RemoteCommandsReachThePlayerOnlyWhileTheWindowIsKey)
{
    auto player = std::make_shared<RecordingPlayer>();
    // The recording player becomes the shared one before launch, so code that looks up the shared
    // player finds it.
    TSRemoteAudioPlayer::setShared(player);
    launch();
    auto& center = platform::RemoteControlCenter::shared();
    EXPECT_TRUE(center.isReceivingRemoteControlEvents());
    // The route the device's stand-in uses: an event through the application to the key window.
    center.setHandler([](std::int32_t subtype) {
        platform::Event event(platform::Event::Type::RemoteControl, 0);
        event.setSubtype(subtype);
        platform::Application::shared().sendEvent(event);
    });

    // One command with the player's state before it and the single note it should leave.
    struct Case {
        std::int32_t subtype;
        bool streaming;
        const char* expected; // empty: nothing happens
    };
    // Between pausing and resuming, the player's state decides and not the button: 100 pauses
    // while streaming is true and resumes while it is false, and 101 also resumes when nothing is
    // streaming. The reason names the action taken, which is why 100 can report remotePauseButton.
    const Case cases[] = {
        { 100, true, "pause remotePauseButton" }, // play while streaming pauses
        { 100, false, "resume remotePlayButton" },
        { 101, false, "resume remotePlayButton" }, // pause while stopped plays
        { 103, true, "pause remotePauseButton" },
        { 102, true, "" }, // stop does nothing
        { 104, false, "forward remoteSkipForwardButton" },
        { 105, true, "back remoteSkipBackButton" },
        { 106, true, "" },
        { 0, true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        // Each case starts from an empty list and its own state, because the player is shared by
        // the whole table.
        player->calls.clear();
        player->streaming = c.streaming;
        // A true result means the command was delivered, not that the player acted: 102, 106 and 0
        // return true as well and leave no note.
        EXPECT_TRUE(center.send(c.subtype));
        // An empty expected string has the terminator as its first character, so it stands for an
        // empty list and not for a list holding one empty string.
        EXPECT_EQ(
            player->calls, c.expected[0] ? QStringList { QString::fromLatin1(c.expected) } : QStringList {});
    }

    // Another kind of event at the window is not a command.
    player->calls.clear();
    // Calls the window directly, past the control center, so the window's own check of the event
    // type is what gets tested.
    delegate->window()->remoteControlReceived(platform::Event(platform::Event::Type::Motion, 0));
    EXPECT_TRUE(player->calls.isEmpty());

    // Giving up key status ends the receiving, so send() now reports false and the player hears
    // nothing.
    delegate->window()->resignKeyWindow();
    EXPECT_FALSE(center.send(platform::RemoteControlSubtype::Play));
    EXPECT_TRUE(player->calls.isEmpty());

    // A window that goes while it receives stops the commands with it.
    delegate->window()->becomeKeyWindow();
    // Receiving has to be on again here, otherwise the check after endProcess() would pass without
    // the window having stopped anything.
    EXPECT_TRUE(center.isReceivingRemoteControlEvents());
    endProcess();
    EXPECT_FALSE(center.isReceivingRemoteControlEvents());
}

// Two separate checks are covered: the recognizer is put on the window during launch, while
// handleDebugGesture() looks at the tester setting each time it is called.
TEST_F(WindowAndClientsTest, DebugGestureOnlyForInternalTestersAndOnlyWhenEnded)
{
    launch();
    EXPECT_EQ(delegate->window()->debugGestureRecognizer(), nullptr);
    EXPECT_FALSE(delegate->handleDebugGesture(platform::GestureRecognizerState::Ended));
    endProcess();

    // Must be set before the next launch, since the window of the first one was made without a
    // recognizer.
    setBool("VavOvive", true);
    launch();
    const auto& recognizer = delegate->window()->debugGestureRecognizer();
    ASSERT_NE(recognizer, nullptr);
    EXPECT_EQ(recognizer->numberOfTouchesRequired(), 3u);
    EXPECT_TRUE(recognizer->cancelsTouchesInView());
    // The root's current item ends up in the debug note, here as "debug item-7".
    root->itemID = QStringLiteral("item-7");
    root->calls.clear();
    EXPECT_FALSE(delegate->handleDebugGesture(platform::GestureRecognizerState::Began));
    EXPECT_TRUE(delegate->handleDebugGesture(platform::GestureRecognizerState::Ended));
    // Exactly one entry also proves that the Began call before it added nothing.
    EXPECT_EQ(root->calls, QStringList { QStringLiteral("debug item-7") });
    // No longer a tester: the gesture stays on the window but does nothing.
    setBool("VavOvive", false);
    EXPECT_FALSE(delegate->handleDebugGesture(platform::GestureRecognizerState::Ended));
}

TEST_F(WindowAndClientsTest, LaunchHandsTheRootToTheBannersAndPushesGoThroughThem)
{
    launch();
    auto banners = TSNotificationPresentationManager::sharedManager();
    EXPECT_EQ(banners->parentView(), root->view());
    // The root is cast to the hooks type first, because a base class part may have another address
    // than the whole object.
    EXPECT_EQ(banners->delegate().get(), static_cast<TSAppRootHooks*>(root.get()));
    ASSERT_NE(delegate->pushNotificationManager(), nullptr);
    EXPECT_FALSE(delegate->pushNotificationManager()->hasPushNotificationToken());

    // The second argument appears in the note as background=0; a push that started the process
    // gives background=1 instead.
    banners->showNotificationWithRemoteNotificationDictionary(payload("p1"), false);
    EXPECT_TRUE(root->calls.contains(QStringLiteral("push p1 background=0")));

    // A banner identifier already queued is ignored until it is cancelled.
    EXPECT_TRUE(banners->showNotificationWithText(QStringLiteral("Saved"), QStringLiteral("save")));
    // Duplicates are judged by identifier alone: the text differs here and the banner is still
    // refused.
    EXPECT_FALSE(banners->showNotificationWithText(QStringLiteral("Saved again"), QStringLiteral("save")));
    banners->cancelNotificationWithIdentifier(QStringLiteral("save"));
    EXPECT_TRUE(banners->showNotificationWithText(QStringLiteral("Saved"), QStringLiteral("save")));
}

TEST_F(WindowAndClientsTest, PushThatLaunchedTheProcessArrivesAsFromTheBackground)
{
    // Does by hand what launch() does for other tests, because the push has to be passed to
    // didFinishLaunching().
    root = std::make_shared<RecordingRoot>();
    TSAppDelegate::Services services;
    // The same recording root fills both places of the Root, so calls through either one land in
    // one list.
    delegate = TSAppDelegate::create(services, [r = root] { return TSAppDelegate::Root { r, r }; });
    delegate->didFinishLaunching(payload("p9"));
    EXPECT_TRUE(root->calls.contains(QStringLiteral("push p9 background=1")));
}

TEST_F(WindowAndClientsTest, PushManagerSubscribesOnlyWithAToken)
{
    TSPushNotificationManager manager;
    EXPECT_FALSE(manager.trySubscribeForPushNotifications());
    // The length is given explicitly, so the token is exactly these two bytes whatever their
    // values.
    manager.applicationDidRegisterForRemoteNotificationsWithToken(QByteArray("\x01\x02", 2));
    EXPECT_TRUE(manager.hasPushNotificationToken());
    EXPECT_TRUE(manager.trySubscribeForPushNotifications());
}

// The user a reset drops is kept to unsubscribe from this device's pushes, with the token they had;
// a user without an id (nobody ever signed on with the service) is not.
TEST_F(WindowAndClientsTest, AResetUserIsKeptToUnsubscribeFromPushes)
{
    launch();
    const auto pushes = delegate->pushNotificationManager();
    ASSERT_TRUE(pushes);
    const auto defaults = platform::UserDefaults::standard();
    auto user = TSUser::currentUser();
    ASSERT_TRUE(user);
    // This first user has an id but no push token was registered, so the reset must leave no
    // pending record.
    user->setUserId(4711);
    TSUser::resetUserAndTOCSections(true);
    // A missing key reads as 0, so this holds when no record was written at all.
    EXPECT_EQ(defaults->dictionaryForKey(kTSPendingSubscriptionToRemoveKey)
                  .value(QStringLiteral("userid"))
                  .toUInt32(),
        0u)
        << "no token, nothing to unsubscribe";

    pushes->applicationDidRegisterForRemoteNotificationsWithToken(QByteArray("\x01\xab", 2));
    // The reset dropped the earlier user, so the current one is fetched again before it gets an
    // id.
    user = TSUser::currentUser();
    user->setUserId(4712);
    // Read before the reset, because the record must carry the identifier of the user being
    // dropped and not that of the one who follows.
    const QString installId = user->tenaciousUUID();
    TSUser::resetUserAndTOCSections(true);
    const platform::Value pending = defaults->dictionaryForKey(kTSPendingSubscriptionToRemoveKey);
    EXPECT_EQ(pending.value(QStringLiteral("userid")).toUInt32(), 4712u);
    // The token is kept as lowercase hex with two digits per byte: 0x01 and 0xab become "01ab",
    // with the leading zero preserved.
    EXPECT_EQ(pending.value(QStringLiteral("token")).toString(), QStringLiteral("01ab"));
    EXPECT_EQ(pending.value(QStringLiteral("tuuid")).toString(), installId);
}

TEST_F(WindowAndClientsTest, DebugToastsAndTheWatchdogFollowTheSettings)
{
    launch();
    // filter() keeps entries containing the word, so a size of 0 means that launch showed no toast
    // of any kind.
    EXPECT_FALSE(root->calls.filter(QStringLiteral("toast")).size());
    EXPECT_FALSE(TSWatchdogIsRunning());
    endProcess();

    // The watchdog is for internal testers only.
    setBool("DebugWatchdogEnabled", true);
    launch();
    EXPECT_FALSE(TSWatchdogIsRunning());
    endProcess();

    // Both settings are in place before this launch; the previous one had the watchdog setting
    // without the tester setting and started nothing.
    setBool("VavOvive", true);
    setBool("DebugWatchdogEnabled", true);
    launch();
    EXPECT_TRUE(TSWatchdogIsRunning());
    EXPECT_TRUE(root->calls.contains(QStringLiteral("toast UI watchdog enabled!")));
}

TEST_F(WindowAndClientsTest, OutsideClientsAreGivenWhatTheSettingsSay)
{
    // Reports are sent unless the person turned them off (the registered default is on).
    launch();
    // Nothing was written beforehand, so this reads the registered default.
    EXPECT_EQ(delegate->crashReporterSettings().value(QStringLiteral("sendingMode")).toString(),
        QStringLiteral("automatic"));
    endProcess();

    setBool("AppStoreCrashReportingEnabled", false);
    launch();
    const platform::Value crash = delegate->crashReporterSettings();
    EXPECT_EQ(crash.value(QStringLiteral("sendingMode")).toString(), QStringLiteral("disabled"));
    // The settings say only whether an identifier exists, as a flag, which lets them be inspected
    // without holding its value.
    EXPECT_FALSE(crash.value(QStringLiteral("identifierSet")).toBool());
    // The key is absent altogether, which isValid() tells apart from an empty address.
    EXPECT_FALSE(crash.value(QStringLiteral("userEmail")).isValid());
    EXPECT_FALSE(crash.value(QStringLiteral("checkForUpdateOnLaunch")).toBool());
    EXPECT_EQ(delegate->supportSettings().value(QStringLiteral("apiKeySet")).toBool(), false);
    endProcess();

    platform::UserDefaults::standard()->setObject(
        QStringLiteral("CrashReportIdentifier"), platform::Value(QStringLiteral("abc")));
    launch();
    EXPECT_TRUE(delegate->crashReporterSettings().value(QStringLiteral("identifierSet")).toBool());
    // The secret itself is never among what is kept or logged.
    EXPECT_FALSE(platform::JSON::write(delegate->crashReporterSettings()).contains("abc"));
    endProcess();

    // Internal testers always send, whatever the setting says.
    setBool("VavOvive", true);
    launch();
    EXPECT_EQ(delegate->crashReporterSettings().value(QStringLiteral("sendingMode")).toString(),
        QStringLiteral("automatic"));
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

TEST_F(WindowAndClientsTest, CrashReportProgressForInternalTestersWhoseReportsGoAutomatically)
{
    launch();
    // Not a tester: the reporter sends without a word.
    EXPECT_FALSE(delegate->crashReporterWillSendReport());
    EXPECT_FALSE(delegate->crashReporterDidFinishSendingReport());
    endProcess();

    platform::UserDefaults::standard()->setBool(QStringLiteral("VavOvive"), true);
    // The stored assertion text is quoted in the toast that follows a successful submission.
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("TSLastAssertString"), platform::Value(QStringLiteral("index out of range")));
    launch();
    // Drops the notes made during launch so the whole list can be compared below.
    root->calls.clear();
    EXPECT_TRUE(delegate->crashReporterWillSendReport());
    EXPECT_TRUE(delegate->isShowingCrashReportProgress());
    // Finishing takes the progress down, so the failure reported next finds nothing to replace,
    // returns false and adds no toast.
    EXPECT_TRUE(delegate->crashReporterDidFinishSendingReport());
    EXPECT_FALSE(delegate->crashReporterDidFailSendingReport()); // nothing left on screen
    // A second submission brings the progress back, which lets the failure path run with something
    // on screen.
    EXPECT_TRUE(delegate->crashReporterWillSendReport());
    EXPECT_TRUE(delegate->crashReporterDidFailSendingReport());
    // Five calls leave four toasts, in order, because the failure after the finished submission is
    // silent.
    EXPECT_EQ(root->calls,
        (QStringList { QStringLiteral("toast Submitting crash report\u2026"),
            QStringLiteral("toast Submitted crash report for assertion:\nindex out of range"),
            QStringLiteral("toast Submitting crash report\u2026"),
            QStringLiteral("toast Failed to submit crash report.") }));
}

TEST_F(WindowAndClientsTest, CustomCrashReportKeepsWhatWasReadOutUnlessChosen)
{
    launch();
    // Written after launch, so it belongs to the running process and not to the one before.
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("LastViewedItemRemoteID"), platform::Value(QStringLiteral("secret-item")));
    const QString without = delegate->descriptionForCustomCrashReport(false);
    EXPECT_TRUE(without.startsWith(QStringLiteral("LastLaunch:\n")));
    // Nothing follows the last heading, so the recent log is empty in this run.
    EXPECT_TRUE(without.endsWith(QStringLiteral("Recent Log:\n")));
    EXPECT_FALSE(without.contains(QStringLiteral("secret-item")));
    EXPECT_TRUE(delegate->descriptionForCustomCrashReport(true).contains(QStringLiteral("secret-item")));
    // Read, not removed: the running process's facts stay for the next run's bookkeeping.
    EXPECT_TRUE(
        platform::UserDefaults::standard()->objectForKey(QStringLiteral("LastViewedItemRemoteID")).isValid());
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

TEST_F(WindowAndClientsTest, TheReadLaterClientIsMadeOnlyWithAConsumerKeySetting)
{
    launch();
    EXPECT_EQ(TSReadLaterLoginClient::shared(), nullptr);
    endProcess();

    platform::UserDefaults::standard()->setObject(
        QStringLiteral("ReadLaterConsumerKey"), platform::Value(QStringLiteral("12345-abc")));
    launch();
    // The cast gives null both when no client was made and when it is of another type, so the one
    // check below covers both.
    auto client = std::dynamic_pointer_cast<TSPocketLoginClient>(TSReadLaterLoginClient::shared());
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->redirectURI().startsWith(QStringLiteral("tessary://")));
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

// Stands in for the sign-in client: it remembers each URL offered to it and claims only those
// whose host is "authorize".
class AcceptingReadLaterClient : public TSReadLaterLoginClient {
public:
    void logout() override { }
    // The completion is never called, so a test must not wait for a login to end.
    void login(Completion) override { }
    QString accessToken() const override { return QString(); }
    bool handleOpenURL(const platform::URL& url) override
    {
        // Noted before the decision, so refused URLs count too.
        seen << url.absoluteString();
        return url.host() == QLatin1String("authorize");
    }
    QStringList seen;
};

TEST_F(WindowAndClientsTest, TheReadLaterSignInReturnGoesToItsClientBeforeAnyCommand)
{
    auto client = std::make_shared<AcceptingReadLaterClient>();
    // Set before launch, so the delegate finds a client without a consumer key being stored.
    TSReadLaterLoginClient::setShared(client);
    launch();
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
    root->calls.clear();
    // The host is "authorize", so the client claims the URL and the root is not called.
    EXPECT_TRUE(delegate->openURL(
        platform::URL(QStringLiteral("tessary://authorize?state=s")), TSAppDelegate::URLOrigin::Outside));
    EXPECT_TRUE(root->calls.isEmpty());
    // Anything else is still a command of ours.
    delegate->openURL(
        platform::URL(QStringLiteral("tessary://showSearch?term=x")), TSAppDelegate::URLOrigin::Outside);
    // Two entries show that the client was also asked about showSearch; it declined, and only then
    // did the URL become a command for the root.
    EXPECT_EQ(client->seen.size(), 2);
    EXPECT_FALSE(root->calls.isEmpty());
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

TEST_F(WindowAndClientsTest, SupportMetadataFollowsThePushTokenAndTheCurrentFacts)
{
    launch();
    platform::Value metadata = delegate->supportMetadata();
    EXPECT_EQ(metadata.value(QStringLiteral("Push Notification State")).toString(),
        QStringLiteral("Push not available"));
    // Only the type is checked, so the test does not depend on a particular text size.
    EXPECT_TRUE(metadata.value(QStringLiteral("Text Size")).isString());

    delegate->pushNotificationManager()->applicationDidRegisterForRemoteNotificationsWithToken("token");
    // Asked for again, because the value taken earlier describes the moment before the token
    // arrived.
    metadata = delegate->supportMetadata();
    EXPECT_TRUE(metadata.value(QStringLiteral("Push Notification State"))
                    .toString()
                    .startsWith(QStringLiteral("Push available")));
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

// Joins the launched application with the touch driver, so touches take the route through the
// window and its recognizers instead of calling the delegate directly.
class DebugTapTest : public AppTest, public testsupport::TouchDriver { };

// Three fingers that land and lift together on the window open the debug screen; one finger does
// not. The tap waits out the interval for a further tap before it is recognized.
TEST_F(DebugTapTest, ThreeFingersOnTheWindowOpenTheDebugScreenForTesters)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("VavOvive"), true);
    launch();
    // The window exists only after launch, so the driver can be aimed at it no earlier.
    setTouchedWindow(delegate->window());
    root->itemID = QStringLiteral("item-3");
    root->calls.clear();

    tap(platform::Point { 100, 100 });
    // Lets the wait for a further tap run out. Without it the check below could pass merely
    // because a recognition was still pending.
    advance(1.0);
    EXPECT_FALSE(root->calls.contains(QStringLiteral("debug item-3")));

    // Makes one touch per finger with ids 1 to 3 at x 140, 180 and 220 and y 200. Both phases use
    // the same ids and points, so each lift belongs to its landing and no finger moves.
    auto fingers = [](platform::TouchPhase phase) {
        std::vector<platform::Application::TouchInput> inputs;
        for (std::int64_t id = 1; id <= 3; ++id)
            inputs.push_back({ id, phase, platform::Point { 100.0f + 40 * id, 200 } });
        return inputs;
    };
    // All three touches go in one send, so they land together.
    send(fingers(platform::TouchPhase::Began));
    send(fingers(platform::TouchPhase::Ended));
    advance(1.0);
    // Other notes are filtered out, and the exact list shows that the screen was opened once, not
    // once per finger.
    EXPECT_EQ(root->calls.filter(QStringLiteral("debug")), QStringList { QStringLiteral("debug item-3") });
}

} // namespace
} // namespace apptest
