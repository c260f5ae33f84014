/*
 * Runs hint rules from a JSON file through the manager that picks a due hint, the provider that
 * counts events and the presenter that puts the hint on screen. A request goes in by tag, waits
 * out the hint's delay and is shown, and the showing is recorded as an event named "hint-" plus
 * the identifier, which later decisions read. These are shared objects, so the fixture resets or
 * empties them around each test. Tests move time with advance, so delays, durations and the pause
 * between hints are crossed by a chosen number of seconds.
 */
#include "support/ui/TabletScreenTest.h"

#include "notifications/TSHint.h"
#include "notifications/TSHintConditionProvider.h"
#include "notifications/TSHintManager.h"
#include "notifications/TSHintPresentationController.h"
#include "notifications/TSHintView.h"
#include "platform/base/UserDefaults.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSButton.h"
#include "usage/TSUsageAnalyticsService.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

using platform::Rect;
using platform::Value;

namespace {

// An upload service that keeps what it is given.
class KeptEvents : public TSUsageAnalyticsService {
public:
    void startSession() override { }
    void endSession() override { }
    void tryAddEvent(const std::shared_ptr<TSUsageEvent>& event) override { events.push_back(event); }
    void upload() override { }
    void saveToDisk() override { }
    bool acceptsChangesToEvent(const std::shared_ptr<TSUsageEvent>&) const override { return true; }
    void waitUntilDiskWorkFinished() override { }
    void saveToDiskAndWait() override { }
    std::vector<std::shared_ptr<TSUsageEvent>> events;
};

// "once" has no conditions, yet it is due only until its first showing; "third-launch" spells that
// limit out with a max of 0 on its own hint event. The tests' waits and positions come from the
// numbers here, such as the 0.5 delay, the duration of 4 and the compose offset, so they change
// together.
const QByteArray kHintRulesJSON = R"({"hints":[
  {"identifier":"once","tags":["compose"],"title":"Write something","subtitle":"Share a thought with your followers.","duration":4,"presentationDelay":0.5},
  {"identifier":"third-launch","tags":["guide"],"title":"Find more","conditions":[
     {"event":"appLaunch","min":3},{"event":"hint-third-launch","max":0}]},
  {"identifier":"recent","tags":["refresh"],"title":"Refresh","conditions":[
     {"event":"pulled","maxSecondsSince":60}]},
  {"identifier":"modal-help","tags":["help"],"type":"modal","title":"How it works"},
  {"identifier":"no-tags","title":"Never"}
 ],"hintOffsets":{"compose":[10,4]}})";

class TSHintRulesTest : public testsupport::TabletScreenTest, public testsupport::TouchDriver {
protected:
    // The order matters: old counts and the old manager go first, the rules file is in place
    // before a new manager is asked for, and the presenter is emptied before it gets this test's
    // controller.
    void SetUp() override
    {
        TabletScreenTest::SetUp();
        setTouchedWindow(window);
        TSHintConditionProvider::sharedProvider()->reset();
        TSHintManager::resetSharedHintManagerForTesting();
        QDir().mkpath(QFileInfo(TSHintManager::hintsFilePath()).path());
        QFile file(TSHintManager::hintsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kHintRulesJSON);
        // The file object lives to the end of SetUp, so without this close the text could still
        // sit in its buffer when the manager wants to read it.
        file.close();
        manager = TSHintManager::sharedHintManager();
        presenter = TSHintPresentationController::sharedPresentationController();
        presenter->cancelPresentedHints();
        presenter->setViewControllerForPresentingHints(rootController);
        TSHintPresentationController::install();
    }
    // The presenter is shared, so it must let go of a hint still up and of rootController before
    // the base class takes the screen down.
    void TearDown() override
    {
        presenter->cancelPresentedHints();
        presenter->setViewControllerForPresentingHints(nullptr);
        TSHinting::setShared(nullptr);
        TSHintManager::resetSharedHintManagerForTesting();
        QFile::remove(TSHintManager::hintsFilePath());
        TabletScreenTest::TearDown();
    }

public:
    // Public because the lambdas in the table below reach it through a TSHintRulesTest reference.
    // A test body belongs to a derived class, which may not use protected members through a
    // reference to its base.
    void record(const char* event, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            TSHintConditionProvider::sharedProvider()->recordEventWithIdentifier(QString::fromLatin1(event));
    }
    // Asks without showing, so nothing is recorded and a test can repeat the question. No due hint
    // gives a null string.
    QString due(const char* tag) const
    {
        const auto hint = manager->dueHintForTag(QString::fromLatin1(tag));
        return hint ? hint->identifier() : QString();
    }

    std::shared_ptr<TSHintManager> manager;

protected:
    std::shared_ptr<TSHintPresentationController> presenter;
};

TEST_F(TSHintRulesTest, HintsAreDueAsTheirConditionsSay)
{
    // A hint without tags is no hint.
    ASSERT_EQ(manager->allHints().size(), 4u);
    // before sets up the row's events or switches, wait then lets that many seconds pass, and
    // expected is the identifier due for tag. Two rows pin down a pause between hints: 10 seconds
    // after "hint-any" the compose hint is held back, after 40 it is due again.
    const struct {
        const char* name;
        std::function<void(TSHintRulesTest&)> before;
        double wait;
        const char* tag;
        const char* expected;
    } rows[] = {
        { "once, fresh", {}, 0, "compose", "once" },
        { "once, after it was shown", [](TSHintRulesTest& t) { t.record("hint-once"); }, 60, "compose", "" },
        { "third launch, too early", [](TSHintRulesTest& t) { t.record("appLaunch", 2); }, 0, "guide", "" },
        { "third launch", [](TSHintRulesTest& t) { t.record("appLaunch", 3); }, 0, "guide", "third-launch" },
        { "within a minute of the event", [](TSHintRulesTest& t) { t.record("pulled"); }, 30, "refresh",
            "recent" },
        { "too long after the event", [](TSHintRulesTest& t) { t.record("pulled"); }, 90, "refresh", "" },
        { "event never happened", {}, 0, "refresh", "" },
        { "another hint just now", [](TSHintRulesTest& t) { t.record("hint-any"); }, 10, "compose", "" },
        { "another hint a while ago", [](TSHintRulesTest& t) { t.record("hint-any"); }, 40, "compose",
            "once" },
        { "excluded",
            [](TSHintRulesTest& t) { t.manager->excludeHintWithIdentifier(QStringLiteral("once")); }, 0,
            "compose", "" },
        { "forced by its own switch",
            [](TSHintRulesTest& t) {
                // The event starts with a small "hint-", the switch with a capital "Hint-". As
                // this row has no wait, the switch has to overrule both the earlier showing and
                // the pause after a recent hint.
                t.record("hint-once");
                platform::UserDefaults::standard()->setBool(QStringLiteral("Hint-once"), true);
            },
            0, "compose", "once" },
        { "forced by the switch for all",
            [](TSHintRulesTest& t) {
                t.record("hint-once", 5);
                platform::UserDefaults::standard()->setBool(TSHintManager::kShowAllHintsKey, true);
            },
            0, "compose", "once" },
        { "unknown tag", {}, 0, "nothing", "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture and one set of defaults, so what a row leaves behind is wiped
        // first; a switch left on could otherwise answer for the next row.
        TSHintConditionProvider::sharedProvider()->reset();
        auto defaults = platform::UserDefaults::standard();
        for (const QString& key : { TSHintManager::kExcludedHintIDsKey, TSHintManager::kShowAllHintsKey,
                 QStringLiteral("Hint-once") })
            defaults->removeObjectForKey(key);
        if (row.before)
            row.before(*this);
        if (row.wait > 0)
            advance(row.wait);
        EXPECT_EQ(due(row.tag), QString::fromLatin1(row.expected));
    }
}

TEST_F(TSHintRulesTest, AHintPointsAtItsViewShowsOnceAndNeverHoldsTouchesBack)
{
    auto button = std::make_shared<TSButton>(Rect(300, 200, 44, 44));
    int presses = 0;
    root->addSubview(button);
    auto other = std::make_shared<TSButton>(Rect(600, 800, 80, 44));
    root->addSubview(other);
    // With no target the action climbs from the button to root, whose handler below counts the
    // press.
    other->addTarget(
        nullptr, platform::ControlAction { "hintTestOtherPressed:" }, platform::ControlEventTouchUpInside);
    root->handle(
        platform::ControlAction { "hintTestOtherPressed:" }, [&presses](platform::Control*) { ++presses; });
    window->layoutIfNeeded();

    TSHinting::tryShowHintWithTag(button.get(), QStringLiteral("compose"));
    // The hint has a delay of 0.5, so right after the request it is pending but not up; the 0.6
    // seconds below take it past that.
    EXPECT_TRUE(presenter->isHintPending());
    EXPECT_EQ(presenter->presentedHint(), nullptr);
    advance(0.6);
    ASSERT_NE(presenter->presentedHint(), nullptr);
    auto* view = presenter->presentedHintView();
    ASSERT_NE(view, nullptr);
    // Held weakly so that expired() can later show that the view was freed, not just taken off the
    // screen.
    const std::weak_ptr<platform::View> shownView
        = platform::Object::weakFrom(static_cast<platform::View*>(view));
    EXPECT_EQ(view->superview(), root.get());
    // The arrow's tip sits at the tag's offset on the button.
    EXPECT_TRUE(view->pointsUp());
    // The button's corner is at 300, 200 and the compose offset is 10, 4, so the tip belongs at
    // 310, 204. The view points up, so its top edge is at the tip's height, and arrowX counts from
    // its left edge.
    EXPECT_EQ(view->frame().origin.y, 204);
    EXPECT_EQ(view->frame().origin.x + view->arrowX(), 310);
    testsupport::renderForLooking(*root, QStringLiteral("notifications-hint"));

    // The rest of the screen goes on working while the hint is up.
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
    tap(platform::Point(640, 820));
    EXPECT_EQ(presses, 1);
    // The hint goes after its time and is not shown again.
    advance(4.1);
    EXPECT_EQ(presenter->presentedHint(), nullptr);
    EXPECT_TRUE(shownView.expired());
    // A minute is longer than the pause between hints, which is over by 40 seconds in the table
    // above. What keeps the hint away now is its earlier showing.
    advance(60);
    TSHinting::tryShowHintWithTag(button.get(), QStringLiteral("compose"));
    advance(1);
    EXPECT_EQ(presenter->presentedHint(), nullptr);
}

TEST_F(TSHintRulesTest, AHintWhoseViewLeftTheScreenIsNotShownAndStaysDue)
{
    auto button = std::make_shared<TSButton>(Rect(100, 100, 44, 44));
    root->addSubview(button);
    TSHinting::tryShowHintWithTag(button.get(), QStringLiteral("compose"));
    // Removed while the 0.5 second delay still runs, so the button has to be checked again when
    // the delay ends. No showing is recorded, which is why "once" stays due.
    button->removeFromSuperview();
    advance(1);
    EXPECT_EQ(presenter->presentedHint(), nullptr);
    EXPECT_EQ(due("compose"), QStringLiteral("once"));
    // A tap on a shown hint closes it; cancelling with nothing up is harmless.
    root->addSubview(button);
    TSHinting::tryShowHintWithTag(button.get(), QStringLiteral("compose"));
    advance(1);
    ASSERT_NE(presenter->presentedHintView(), nullptr);
    const Rect frame = presenter->presentedHintView()->frame();
    tap(platform::Point(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2));
    EXPECT_EQ(presenter->presentedHint(), nullptr);
    TSHinting::cancelPresentedHintView();
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

// The rules see what the usage logger counts: three launches logged make the "third launch" hint
// due, and its showing, logged as a usage event, makes it done.
TEST_F(TSHintRulesTest, TheRulesSeeTheUsageLoggersCounts)
{
    auto kept = std::make_shared<KeptEvents>();
    auto logger = TSUsageLogger::create({ kept });
    TSUsageLogger::setSharedLogger(logger);
    TSHintConditionProvider::sharedProvider()->reset();
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        // Asked before logging, so the rounds cover zero, one and two launches; the third is
        // logged last and the hint is due only after the loop.
        EXPECT_EQ(due("guide"), QString());
        logger->tryAddUsageEvent(TSUsageFactoryV1::appLaunchEvent());
    }
    EXPECT_EQ(
        TSHintConditionProvider::sharedProvider()->countForEventIdentifier(QStringLiteral("appLaunch")), 3);
    EXPECT_LT(TSHintConditionProvider::sharedProvider()->timeIntervalSinceEventWithIdentifierWasPerformed(
                  QStringLiteral("appLaunch")),
        1);
    ASSERT_EQ(due("guide"), QStringLiteral("third-launch"));
    // The assertion just above makes the dereference valid. One showing is already over the rule's
    // max of 0.
    manager->didShowHint(*manager->dueHintForTag(QStringLiteral("guide")));
    EXPECT_EQ(due("guide"), QString());
    // The empty answer alone could also come from the pause after a recent hint; the count shows
    // that the showing itself was logged.
    EXPECT_EQ(logger->countForEventIdentifier(QStringLiteral("hint-third-launch")), 1);
    ASSERT_FALSE(kept->events.empty());
    EXPECT_EQ(kept->events.back()->hintIdentifier(), QStringLiteral("hint-third-launch"));
    // Resetting the provider clears the logger's count too, so the two do not keep separate
    // tallies.
    TSHintConditionProvider::sharedProvider()->reset();
    EXPECT_EQ(logger->countForEventIdentifier(QStringLiteral("appLaunch")), 0);
    TSUsageLogger::setSharedLogger(nullptr);
}

// A modal hint's page closed by the screen under it (Escape, a sign-in) rather than by its Done button
// no longer counts as the hint on screen: later hints still come.
TEST_F(TSHintRulesTest, AModalHintClosedFromOutsideLetsLaterHintsCome)
{
    auto button = std::make_shared<TSButton>(Rect(300, 200, 44, 44));
    root->addSubview(button);
    TSHinting::tryShowHintWithTag(button.get(), QStringLiteral("help"));
    advance(1);
    ASSERT_TRUE(rootController->presentedViewController());
    ASSERT_TRUE(presenter->presentedHint());
    EXPECT_EQ(presenter->presentedHint()->identifier(), QStringLiteral("modal-help"));
    // The dismissal goes through rootController, and the test tells the presenter nothing. If it
    // still held the old hint, the next request could not get through.
    rootController->dismissViewController(false);
    advance(1);
    EXPECT_EQ(presenter->presentedHint(), nullptr);
    advance(60);
    TSHinting::tryShowHintWithTag(button.get(), QStringLiteral("compose"));
    advance(1);
    ASSERT_TRUE(presenter->presentedHint());
    EXPECT_EQ(presenter->presentedHint()->identifier(), QStringLiteral("once"));
}

TEST_F(TSHintRulesTest, AHintReadsAsKeysAndAsText)
{
    // The hints keep the file's order, so the front one is "once".
    const auto hint = manager->allHints().front();
    EXPECT_EQ(
        hint->valueForKey(QStringLiteral("tags")), Value::Array { Value(QStringLiteral("compose")) }.build());
    EXPECT_EQ(hint->valueForKey(QStringLiteral("duration")).toDouble(), 4);
    EXPECT_FALSE(hint->valueForKey(QStringLiteral("url")).isValid());
    EXPECT_TRUE(hint->humanReadableDescription().contains(QStringLiteral("identifier: once")));
    // An event that never happened counts as the longest time a float can hold, so a limit such as
    // a maxSecondsSince of 60 is not met by it.
    EXPECT_EQ(TSHintConditionProvider::sharedProvider()->timeIntervalSinceEventWithIdentifierWasPerformed(
                  QStringLiteral("never")),
        std::numeric_limits<float>::max());
}

} // namespace
