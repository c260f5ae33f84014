/*
 * Drives the root view controller and checks what it does to its surroundings, which the fixture
 * records in lists: calls for the steps the root would show, outside for effects beyond it, and
 * usage for logged events. Control enters in three ways: through notifications posted to the
 * default center, through the delegate methods of the item source and the social controller, and
 * through direct calls. Time moves when a test calls advance, so an absence is a resign
 * notification, an advance and an activation, in that order. Settings are written to the standard
 * user defaults before the step that depends on them.
 */
#include "RootTestSupport.h"

#include "app/TSPendingSocialAction.h"
#include "app/TSRootFlows.h"
#include "app/TSRootReadMarksFlow.h"
#include "app/TSRootSignInFlow.h"
#include "foundation/ErrorUtility.h"
#include "foundation/TSPreferences.h"
#include "items/TSItemNotifications.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "support/ExpectAssertions.h"
#include "ui/TSButton.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include <gtest/gtest.h>

using namespace apptest;
using platform::Value;

namespace {

// The root takes its intervals, time stamps and launch counts from the standard defaults, so what
// a test writes here steers it.
std::shared_ptr<platform::UserDefaults> rootControllerStore()
{
    return platform::UserDefaults::standard();
}

// Sends a bare notification without sender or payload, enough for the application's state changes.
// Two tests below have a local variable of the same name, which hides this helper there.
void post(const QString& name)
{
    platform::NotificationCenter::defaultCenter().post(name);
}

// Gives the feed and its section the same identifier, so that lookups by either one agree.
std::shared_ptr<TSFeed> feedWithSection(const QString& identifier)
{
    auto feed = std::make_shared<TSFeed>(identifier);
    feed->setSection(TSSection::sectionWithIdentifier(identifier));
    return feed;
}

// Cancels without animation, so the alerts of one step are not counted in the next.
void dismissAllAlerts()
{
    for (const auto& alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
}

} // namespace

TEST_F(RootTest, ConstructionSetsTheFlagsAndBecomesTheDelegateOfItsControllers)
{
    auto root = makeRoot();
    EXPECT_TRUE(root->unreadCountsNeedUpdate());
    EXPECT_TRUE(root->notificationUnreadCountNeedsUpdate());
    EXPECT_TRUE(root->canShowNotificationSummary());
    EXPECT_TRUE(root->shouldUpdateCachedMagazines());
    EXPECT_FALSE(root->hasUpdatedConfig());
    EXPECT_FALSE(root->activatedFromPushNotification());
    EXPECT_FALSE(root->canShowUnderConstructionAlert());
    EXPECT_EQ(root->startInactiveInterval(), 0);
    EXPECT_EQ(root->userFeedbackView(), nullptr);
    // The cast selects the delegate part of the root. The root has several base classes, so the
    // address of this part can differ from that of the root itself.
    EXPECT_EQ(itemSource->delegate().get(), static_cast<TSItemSourceDelegate*>(root.get()));
    ASSERT_NE(root->socialController(), nullptr);
    EXPECT_EQ(
        root->socialController()->delegate().get(), static_cast<TSSocialControllerDelegate*>(root.get()));
}

// One first run and five repeats make six runs at most, however often the step asks for more.
TEST_F(RootTest, EscapingToTheTopRepeatsAStepAtMostFiveMoreTimes)
{
    struct Case {
        const char* name;
        // With 4, runs one to four answer YES and the fifth answers NO, which gives 5 steps. With
        // 5, the sixth run answers NO and the warning is still expected: it depends on the repeats
        // being used up, not on the last answer.
        int yesAnswers; // answers YES this many times, then NO
        int expectedSteps;
        bool warns;
    };
    const Case cases[] = {
        { "stepAnswersNoAtOnce", 0, 1, false },
        { "fourRepeatsThenNo", 4, 5, false },
        { "fiveRepeatsThenNo", 5, 6, true },
        { "alwaysYes", 1000, 6, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one row, so a warning logged by an earlier row cannot satisfy a later one.
        testsupport::ExpectAssertions expect(0);
        int steps = 0;
        TSRootViewController::escapeRepeatedly([&] { return steps++ < c.yesAnswers; });
        EXPECT_EQ(steps, c.expectedSteps);
        EXPECT_EQ(
            expect.contains(platform::LogFlagWarning, QStringLiteral("Forced out of likely infinite loop")),
            c.warns);
    }
}

TEST_F(RootTest, EscapingCloseOnlyTheIssueReportFormWhenItIsUp)
{
    auto root = makeRoot();
    EXPECT_FALSE(root->escapeCurrentView());
    // The answer tells whether something was closed. It is true while the form is up and false
    // once it is gone, which is the answer that ends the repeating loop tested above.
    root->setIssueReportViewController(std::make_shared<platform::ViewController>());
    EXPECT_TRUE(root->escapeCurrentView());
    EXPECT_EQ(root->issueReportViewController(), nullptr);
    EXPECT_FALSE(root->escapeCurrentView());
}

TEST_F(RootTest, ActivationReloadsOnlyAfterAnAbsenceLongerThanTheInterval)
{
    rootControllerStore()->setDouble(QStringLiteral("InactiveAutomaticReloadInterval"), 600);
    // An update time of now together with a very long refetch duration keeps the configuration
    // refresh out of the recorded effects.
    rootControllerStore()->setDouble(QStringLiteral("UnixTimeOfLastSuccessfulConfigUpdate"), clock().now());
    rootControllerStore()->setDouble(QStringLiteral("RefetchSectionsAndConfigJSONBackgroundDuration"), 1e9);
    auto root = makeRoot();

    // The activation after launch had no resignation before it: nothing happens.
    post(platform::kApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(root->calls.isEmpty());
    EXPECT_TRUE(outside.isEmpty());

    post(platform::kApplicationWillResignActiveNotification);
    // Exactly 600 seconds is still within the interval, as the absence has to be longer; the 601
    // seconds further down are the first whole second that reloads.
    advance(600);
    post(platform::kApplicationDidBecomeActiveNotification);
    EXPECT_FALSE(root->calls.contains(QStringLiteral("reloadAllSections")));
    // Zero means that no absence is running. The activation has to reset it, or a later activation
    // without a resignation would measure from the old start.
    EXPECT_EQ(root->startInactiveInterval(), 0);

    post(platform::kApplicationWillResignActiveNotification);
    advance(601);
    post(platform::kApplicationDidBecomeActiveNotification);
    // The exact match shows one reload over both absences, so the 600-second one added none.
    EXPECT_EQ(root->calls, QStringList { QStringLiteral("reloadAllSections") });
    // 601 seconds is enough for a reload but far short of the hour that the audio player is
    // allowed, as the next test shows.
    EXPECT_FALSE(outside.contains(QStringLiteral("resetAudioPlayer")));
}

TEST_F(RootTest, LongAbsencesResetTheAudioPlayerUnlessItPlaysOrIsShown)
{
    // The four absences add up to 21601 seconds, so an update time a million seconds ahead stays
    // in the future for the whole loop.
    rootControllerStore()->setDouble(
        QStringLiteral("UnixTimeOfLastSuccessfulConfigUpdate"), clock().now() + 1e6);
    auto root = makeRoot();
    struct Case {
        const char* name;
        // In seconds. An absence of 3600 keeps the player and 3601 resets it; the two cases of
        // 7200 are long enough, so there the streaming or the visible controls are what prevents
        // the reset.
        double away;
        bool streaming;
        bool controlsShown;
        bool resets;
    };
    const Case cases[] = {
        { "anHour", 3600, false, false, false },
        { "longer", 3601, false, false, true },
        { "streaming", 7200, true, false, false },
        { "controlsOnScreen", 7200, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one root and one list, so a reset recorded by an earlier row has to be
        // removed first.
        outside.clear();
        audioStreaming = c.streaming;
        root->audioControlsShown = c.controlsShown;
        post(platform::kApplicationWillResignActiveNotification);
        advance(c.away);
        post(platform::kApplicationDidBecomeActiveNotification);
        EXPECT_EQ(outside.contains(QStringLiteral("resetAudioPlayer")), c.resets);
    }
}

TEST_F(RootTest, APushActivationSkipsTheNotificationSummaryOnce)
{
    auto root = makeRoot();
    // Starts from false because a new root starts from true: this way the first activation can be
    // seen to leave the flag alone and the second to turn it back on.
    root->setCanShowNotificationSummary(false);
    root->setActivatedFromPushNotification(true);
    post(platform::kApplicationWillResignActiveNotification);
    advance(1);
    post(platform::kApplicationDidBecomeActiveNotification);
    EXPECT_FALSE(root->canShowNotificationSummary());
    // The activation consumes the push mark. If the mark stayed, the summary would be skipped
    // after the next absence too.
    EXPECT_FALSE(root->activatedFromPushNotification());

    post(platform::kApplicationWillResignActiveNotification);
    advance(1);
    post(platform::kApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(root->canShowNotificationSummary());
}

TEST_F(RootTest, ConfigurationRefreshStartsOncePerWindow)
{
    rootControllerStore()->setDouble(QStringLiteral("RefetchSectionsAndConfigJSONBackgroundDuration"), 3600);
    rootControllerStore()->setDouble(QStringLiteral("UnixTimeOfLastSuccessfulConfigUpdate"), clock().now());
    auto root = makeRoot();
    root->tryUpdatingConfig();
    // The first call starts an update even though the stored time says that one has just
    // succeeded; the second call falls into the window that the first one opened.
    root->tryUpdatingConfig();
    EXPECT_EQ(outside.count(QStringLiteral("beginUpdatingConfig")), 1);

    // An activation within the window does not start another; one past it does.
    post(platform::kApplicationWillResignActiveNotification);
    // After these 10 seconds the refresh stays at one. The later 3600 bring the time since the
    // first start to 3610, past the window of 3600.
    advance(10);
    post(platform::kApplicationDidBecomeActiveNotification);
    EXPECT_EQ(outside.count(QStringLiteral("beginUpdatingConfig")), 1);
    post(platform::kApplicationWillResignActiveNotification);
    advance(3600);
    post(platform::kApplicationDidBecomeActiveNotification);
    EXPECT_EQ(outside.count(QStringLiteral("beginUpdatingConfig")), 2);

    // The forced update ignores the window: no time has passed since the activation started the
    // second one.
    root->forceUpdateConfig();
    EXPECT_EQ(outside.count(QStringLiteral("beginUpdatingConfig")), 3);
}

TEST_F(RootTest, DebugOverlaysFollowInternalTesting)
{
    // Both settings are on from the start, so the missing views below can only be due to internal
    // testing being off.
    rootControllerStore()->setBool(QStringLiteral("ShowSystemUsage"), true);
    rootControllerStore()->setBool(QStringLiteral("DebugShowUpcomingAdOverlay"), true);
    auto root = makeRoot();
    root->view()->setFrame(platform::Rect(0, 0, 1024, 768));
    root->updateDebugViews();
    root->updateUpcomingAdOverlayView();
    EXPECT_EQ(root->debugMemoryLabel(), nullptr);
    EXPECT_EQ(root->upcomingAdView(), nullptr);

    TSPreferences::sharedInstance()->setInternalTesting(true);
    // The views are not created by the change of the preference itself in this test; both update
    // methods are called again after it.
    root->updateDebugViews();
    root->updateUpcomingAdOverlayView();
    ASSERT_NE(root->debugMemoryLabel(), nullptr);
    EXPECT_TRUE(root->debugMemoryLabel()->text().startsWith(QStringLiteral(" RPRVT: ")));
    EXPECT_FALSE(root->debugMemoryLabel()->isHidden());
    ASSERT_NE(root->upcomingAdView(), nullptr);
    // In the 1024 by 768 view the overlay keeps 20 points from the right and bottom edges: 800 +
    // 204 is 1004 and 595 + 153 is 748.
    EXPECT_EQ(root->upcomingAdView()->frame(), platform::Rect(800, 595, 204, 153));

    // The usage label follows its setting on the next beat of its one-second loop.
    rootControllerStore()->setBool(QStringLiteral("ShowSystemUsage"), false);
    advance(1.0);
    EXPECT_TRUE(root->debugMemoryLabel()->isHidden());
}

// --- The item source's delegate ----------------------------------------------------------------------

TEST_F(RootTest, OnlyTheFirstFortyTableOfContentsSectionsAreCachedToDisk)
{
    auto user = TSUser::currentUser();
    TSRootViewController::SectionList toc;
    // Makes 41 sections, numbered 0 to 40, so that toc[39] is the fortieth and toc[40] the first
    // one past the limit.
    for (int i = 0; i < 41; ++i)
        toc.push_back(TSSection::sectionWithIdentifier(QStringLiteral("toc/%1").arg(i)));
    user->addTOCSections(toc);
    auto restore = TSSection::sectionWithIdentifier(QStringLiteral("restore/1"));
    auto root = makeRoot(restore);
    root->feed = feedWithSection(QStringLiteral("selected/1"));

    EXPECT_TRUE(root->shouldCacheItemsToDiskForSection(itemSource, toc[39]));
    EXPECT_FALSE(root->shouldCacheItemsToDiskForSection(itemSource, toc[40]));
    // The limit counts table of contents entries. The section to restore, the selected one, the
    // cover stories and the notifications are cached although they are not among the first forty.
    EXPECT_TRUE(root->shouldCacheItemsToDiskForSection(itemSource, restore));
    EXPECT_TRUE(root->shouldCacheItemsToDiskForSection(itemSource, root->feed->section()));
    EXPECT_TRUE(root->shouldCacheItemsToDiskForSection(itemSource, sectionManager->coverStoriesSection()));
    EXPECT_TRUE(
        root->shouldCacheItemsToDiskForSection(itemSource, sectionManager->allNotificationsSection()));

    // The lookup is wider than the caching rule: toc[40] is found by its identifier although it
    // would not be cached to disk. An identifier that is neither in the table of contents nor the
    // section to restore gives null.
    EXPECT_EQ(root->sectionForCachedFeedIdentifier(itemSource, QStringLiteral("toc/40")), toc[40]);
    EXPECT_EQ(root->sectionForCachedFeedIdentifier(itemSource, QStringLiteral("restore/1")), restore);
    EXPECT_EQ(root->sectionForCachedFeedIdentifier(itemSource, QStringLiteral("elsewhere/1")), nullptr);

    // Dropping the cache forgets what was to be reopened from it.
    root->itemSourceDidRemoveCachedFeeds(itemSource);
    EXPECT_EQ(root->restoreSection(), nullptr);
    EXPECT_EQ(root->restoreContentPageIndex(), 0u);
}

TEST_F(RootTest, RemovedSectionsOnTheNavigationStackKeepTheirFeeds)
{
    auto root = makeRoot();
    auto stacked = TSSection::sectionWithIdentifier(QStringLiteral("stacked/1"));
    auto tocOnly = TSSection::sectionWithIdentifier(QStringLiteral("toc/1"));
    // The stack's entry comes from its own lookup of the same identifier. Whether or not that is
    // the same object, the answer has to hold the pointer that the caller passed in.
    root->stackSections = { TSSection::sectionWithIdentifier(QStringLiteral("stacked/1")) };
    const auto kept = root->sectionsToKeepCachedOfRemovedTOCSections(itemSource, { stacked, tocOnly });
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], stacked);
}

TEST_F(RootTest, LoadingErrorsAreHandledByKind)
{
    auto root = makeRoot();
    root->feed = feedWithSection(QStringLiteral("flickr/1"));
    // The service name is set on the section because the sign-in prompt for a feed needs it; the
    // identifier alone is not used for that, as the feed named twitter/1 shows below.
    root->feed->section()->setServiceName(QStringLiteral("flickr"));
    const auto underConstruction = platform::Error::create(TSHTTPRequestErrorDomain, 418, Value());
    const auto relogin = platform::Error::create(TSErrorDomain, 45, Value());
    const auto other = platform::Error::create(TSErrorDomain, 12, Value());
    const auto offline = platform::Error::create(QStringLiteral("NSURLErrorDomain"), -1009, Value());

    // Two feeds failing as under construction in one load cycle give one alert; the next cycle may
    // show it again.
    root->willBeginLoadingFeeds(itemSource, {});
    root->handleLoadingError(underConstruction, root->feed);
    root->handleLoadingError(underConstruction, feedWithSection(QStringLiteral("other/1")));
    // The second failure comes from another feed, so the limit of one alert applies to the load
    // cycle and not to the feed.
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    auto alert = platform::AlertView::visibleAlerts().front();
    // The tap both opens the support answers and closes the alert, which matters for the count in
    // the next cycle.
    alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
    EXPECT_EQ(outside, QStringList { QStringLiteral("supportFAQs") });
    // Lets the dismissal run to its end, so that the single alert counted after the next cycle
    // begins is a new one.
    platform::Transaction::flush();
    advance(1);
    root->willBeginLoadingFeeds(itemSource, {});
    root->handleLoadingError(underConstruction, root->feed);
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    dismissAllAlerts();

    // Relogin goes to the sign-in prompt for the feed's service, selected or not.
    root->handleLoadingError(relogin, feedWithSection(QStringLiteral("twitter/1")));
    root->handleLoadingError(relogin, root->feed);
    // The first entry ends in a blank because the twitter/1 feed never got a service name; the
    // prompt is still asked for.
    EXPECT_EQ(root->calls, (QStringList { QStringLiteral("relogin "), QStringLiteral("relogin flickr") }));

    // Other failures are reported for the selected feed only, and never for being offline.
    root->handleLoadingError(other, feedWithSection(QStringLiteral("other/1")));
    root->handleLoadingError(offline, root->feed);
    // Neither error qualifies: the first would be reported but belongs to a feed that is not
    // selected, and the second belongs to the selected feed but is the offline one.
    EXPECT_TRUE(usage.isEmpty());
    root->handleLoadingError(other, root->feed);
    EXPECT_EQ(usage.size(), 1);
}

TEST_F(RootTest, AServerResetLogsIdentifiersOnly)
{
    auto root = makeRoot();
    const auto reset = platform::Error::create(TSErrorDomain, 44, Value());
    testsupport::ExpectAssertions expect(0);
    root->handleLoadingError(reset, root->feed);
    const QStringList lines = expect.messages(platform::LogFlagViewing);
    ASSERT_EQ(lines.size(), 1);
    // Compares the whole line, so any further detail about the user that found its way into the
    // log would fail here. The 0 is the user id and "(none)" stands in for the absent account.
    EXPECT_EQ(lines[0],
        QStringLiteral("Will reset current user due to server 'resetUser' 0, tessary account (none)"));
    // A user without an id is left as it is.
    EXPECT_EQ(TSUser::currentUser()->userId(), 0u);
}

TEST_F(RootTest, ReadStateChangesAndInvitationsToContributeReachTheirFlows)
{
    auto root = makeRoot();
    auto& marks = root->flows().readMarks();
    // A new root starts with stale counts, so they have to be made fresh first. Without that the
    // last expectation would hold even if the read mark did nothing.
    marks.unreadCountRequestFinished(nullptr);
    ASSERT_FALSE(marks.unreadCountsNeedUpdate());
    // The post belongs to no feed of the root. Its change of read state has to reach the flow on
    // its own.
    auto post = std::make_shared<TSPost>();
    post->setIsRead(true);
    EXPECT_TRUE(marks.unreadCountsNeedUpdate()) << "any read mark makes the counts stale";

    // An invitation for a feed other than the one shown is logged and dropped by the magazine flow.
    auto other = std::make_shared<TSFeed>(QStringLiteral("magazine/12"));
    testsupport::ExpectAssertions expect(0);
    // The payload nests the token in an "invite" dictionary and passes the feed itself beside it.
    // The feed is cast to the object base first, since that is the pointer type the value is built
    // from here.
    platform::NotificationCenter::defaultCenter().post(
        kTSItemSourceDidReceiveInviteToContributeDictionaryNotification, nullptr,
        Value(Value::Dictionary { { QStringLiteral("invite"),
                                      Value(Value::Dictionary { { QStringLiteral("inviteToken"),
                                          Value(QStringLiteral("tok")) } }) },
            { QStringLiteral("feed"), Value(std::static_pointer_cast<platform::Object>(other)) } }));
    EXPECT_EQ(
        expect.count(platform::LogFlagWarning, QStringLiteral("Couldn't process invite to contribute")), 1);
}

TEST_F(RootTest, RemovingAnItemWithoutATargetStillRemovesItAndTellsEveryone)
{
    auto root = makeRoot();
    root->feed = feedWithSection(QStringLiteral("plain/1"));
    auto item = std::make_shared<TSItem>();
    item->setRemoteID(QStringLiteral("a"));
    root->feed->addItem(item);
    // The observer's own check passes silently if it never runs, so the count is needed to prove
    // that the notification came, and came once.
    int notified = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSItemRemovedFromFeedNotification, {}, [&](const platform::Notification& n) {
            ++notified;
            EXPECT_EQ(n.userInfo()[QStringLiteral("item")].objectAs<TSItem>(), item);
        });
    root->removeItemFromFeed(item, root->feed, QString());
    EXPECT_TRUE(root->feed->items().empty());
    EXPECT_EQ(notified, 1);
}

TEST_F(RootTest, AHeldUsageEventIsFinishedWithItsOutcome)
{
    auto root = makeRoot();
    // Without a held event there is nothing to finish, and the call has to pass without logging.
    root->logUsageEvent(nullptr, true, 3);
    EXPECT_TRUE(usage.isEmpty());
    auto event = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("configure"));
    root->logUsageEvent(event, false, 3);
    EXPECT_EQ(usage.size(), 1);
    // The outcome is kept as the text "false", while the number of received items stays a number.
    EXPECT_EQ(
        event->interactionDataValueForKey(QStringLiteral("success")).toString(), QStringLiteral("false"));
    EXPECT_EQ(event->interactionDataValueForKey(QStringLiteral("itemReceivedCount")).toInt64(), 3);
}

// --- Sign-in entry points, user reset ----------------------------------------------------------------

TEST_F(RootTest, SignInEntryPointsEndInTheDeviceHook)
{
    auto root = makeRoot();
    root->presentAccountSetupControllerWithServiceNamed(QStringLiteral("twitter"));
    root->presentFirstLaunchFacebookConnectAccountSetup();
    // The recorded text repeats the arguments in order, and one that is empty shows as nothing
    // after its equals sign. The first-launch route differs from the plain one in the facebook
    // number and in its getStarted context.
    EXPECT_EQ(root->calls,
        (QStringList { QStringLiteral("signIn twitter relogin=0 facebook=0 context= lightbox="),
            QStringLiteral("signIn facebook relogin=0 facebook=4 context=getStarted lightbox=") }));

    // An entry point with an action to complete leaves it pending with the sign-in flow.
    int replays = 0;
    root->calls.clear();
    // The closure is the action to complete. It must not run now, but after the sign-in, which the
    // replay below stands for.
    root->tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
        [&] { ++replays; }, QStringLiteral("settings"), QStringLiteral("lightbox-welcome"));
    EXPECT_EQ(root->calls,
        QStringList { QStringLiteral(
            "signIn facebook relogin=0 facebook=2 context=settings lightbox=lightbox-welcome") });
    auto& pending = root->flows().signIn().pendingSocialAction();
    EXPECT_TRUE(pending.hasPendingSocialAction());
    // Performing the action also removes it, so one sign-in cannot run it twice.
    pending.tryPerformPendingSocialAction();
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(pending.hasPendingSocialAction());
}

// The social buttons of every screen send their actions up the responder chain with themselves;
// the root answers each through its social flow, for the button's item. Without an account of the
// item's service, each waits for a sign-in under its own name.
TEST_F(RootTest, TheSocialButtonsActionsReachTheSocialFlowWithTheButtonsItem)
{
    static constexpr platform::ControlAction kLike { "likeButtonTapped:" };
    static constexpr platform::ControlAction kUnlike { "unlikeButtonTapped:" };
    static constexpr platform::ControlAction kShare { "shareButtonTapped:" };
    auto root = makeRoot();
    auto post = std::make_shared<TSPost>();
    post->setRemoteID(QStringLiteral("p1"));
    post->setServiceName(QStringLiteral("tessary"));
    // The three permissions are set so that a tap is not turned away for the post itself and gets
    // as far as the check for an account.
    post->setCanLike(true);
    post->setCanUnlike(true);
    post->setCanShare(true);
    auto button = std::make_shared<TSButton>();
    button->setContext(post);
    // The button has to sit in the root's view, because an action without a target climbs the
    // responder chain from there until it meets the root.
    root->view()->addSubview(button);
    auto& pending = root->flows().signIn().pendingSocialAction();
    for (const auto* action : { &kLike, &kShare, &kUnlike }) {
        const QString name = action->qName();
        SCOPED_TRACE(name.toStdString());
        pending.clearPendingSocialAction();
        // The same button and pending action serve all three turns. An action left registered
        // would fire as well, and a name left pending could pass for the new one.
        button->removeTarget(nullptr, std::string_view(), platform::ControlEventTouchUpInside);
        button->addTarget(nullptr, *action, platform::ControlEventTouchUpInside);
        button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        // Compares just the beginning, because the name kept for a like goes on with the part for
        // its feedback flag.
        EXPECT_TRUE(pending.name().startsWith(name)) << pending.name().toStdString();
    }
}

TEST_F(RootTest, AUserResetTellsTheSupportDeskTheFullUserId)
{
    auto root = makeRoot();
    // This id is above 2147483647, the largest signed 32-bit number, so it would come out changed
    // if it passed through such a type on its way to the text.
    TSUser::currentUser()->setUserId(3000000000u);
    Value::Dictionary info;
    // The account key marks the reset as one of the user's own account. It alone decides the usage
    // event, as the second reset without a payload logs none.
    info.set(kTSUserDidResetTessaryAccountKey, Value(QStringLiteral("account")));
    root->didResetUser(
        platform::Notification(kTSUserDidResetNotification, platform::SenderIdentity {}, info.build()));
    EXPECT_TRUE(outside.contains(QStringLiteral("supportUser 3000000000")));
    EXPECT_TRUE(outside.contains(QStringLiteral("resetAudioPlayer")));
    EXPECT_EQ(usage.size(), 1) << "the own account's sign-out is logged";

    usage.clear();
    root->didResetUser(
        platform::Notification(kTSUserDidResetNotification, platform::SenderIdentity {}, Value()));
    EXPECT_TRUE(usage.isEmpty());
}

TEST_F(RootTest, TheWelcomeLightboxIsForThisVersionsNewAccountsOnly)
{
    auto root = makeRoot();
    root->setUserDidCreateAccountInThisSession(true);
    // Equal counts mean that all launches were of the current version. With 10 launches in total
    // and 2 of this version, the other 8 came before the upgrade, and the lightbox stays away even
    // though the account is new.
    rootControllerStore()->setInteger(QStringLiteral("LaunchCount"), 2);
    rootControllerStore()->setInteger(QStringLiteral("CurrentVersionLaunchCount"), 2);
    EXPECT_TRUE(root->shouldShowWelcomeLightbox());
    // Upgraded from an earlier version: never.
    rootControllerStore()->setInteger(QStringLiteral("LaunchCount"), 10);
    EXPECT_FALSE(root->shouldShowWelcomeLightbox());
}

TEST_F(RootTest, TheNotificationCountRequestEndsAtTheRoot)
{
    auto root = makeRoot();
    auto request = std::make_shared<TSSocialRequest>();
    root->setNotificationUnreadCountRequest(request);
    root->socialRequestFailed(request, nullptr);
    EXPECT_EQ(root->notificationUnreadCountRequest(), nullptr);
    EXPECT_TRUE(root->notificationUnreadCountNeedsUpdate()) << "a failed count is fetched again";
    // The request has to be set again, since the failure has already dropped it; the root clears
    // the stale flag when the request it holds finishes.
    root->setNotificationUnreadCountRequest(request);
    root->socialRequestFinished(request);
    EXPECT_FALSE(root->notificationUnreadCountNeedsUpdate());
}

TEST_F(RootTest, TheShellsQuestionsAreAnsweredThroughTheHooks)
{
    auto root = makeRoot();
    root->feed = feedWithSection(QStringLiteral("topic/9"));
    // The calls go through the hooks interface, as the shell would make them, so the overrides are
    // tested and not just the root's own methods.
    std::shared_ptr<TSAppRootHooks> hooks = root;
    EXPECT_EQ(hooks->selectedSection(), root->feed->section());
    EXPECT_EQ(hooks->selectedFeedIdentifier(), QStringLiteral("topic/9"));
    hooks->showSearch(QStringLiteral("cats"));
    // The second argument arrives as the sign-in context, so this ends in the same step as the
    // other entry points.
    hooks->presentAccountSetup(QStringLiteral("twitter"), QStringLiteral("url"));
    EXPECT_EQ(root->calls,
        (QStringList { QStringLiteral("search cats"),
            QStringLiteral("signIn twitter relogin=0 facebook=0 context=url lightbox=") }));

    // Filled by the callback when the button is tapped, so it has to outlive the alert.
    QString tapped;
    EXPECT_TRUE(hooks->showAlert(QStringLiteral("T"), QStringLiteral("M"),
        { QStringLiteral("Cancel"), QStringLiteral("Go") }, [&](const QString& title) { tapped = title; }));
    EXPECT_TRUE(hooks->isShowingAlert());
    // Index 1 is the second title in the list. The callback is given the title and not the index.
    platform::AlertView::visibleAlerts().back()->tapButtonAtIndex(1);
    EXPECT_EQ(tapped, QStringLiteral("Go"));
}
