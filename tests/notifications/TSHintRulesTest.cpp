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

#include <QtCore/QDir>
#include <QtCore/QFile>

using platform::Rect;
using platform::Value;

namespace {

const QByteArray kHintRulesJSON = R"({"hints":[
  {"identifier":"once","tags":["compose"],"title":"Write something","subtitle":"Share a thought with your followers.","duration":4,"presentationDelay":0.5},
  {"identifier":"third-launch","tags":["guide"],"title":"Find more","conditions":[
     {"event":"appLaunch","min":3},{"event":"hint-third-launch","max":0}]},
  {"identifier":"recent","tags":["refresh"],"title":"Refresh","conditions":[
     {"event":"pulled","maxSecondsSince":60}]},
  {"identifier":"no-tags","title":"Never"}
 ],"hintOffsets":{"compose":[10,4]}})";

class TSHintRulesTest : public testsupport::TabletScreenTest, public testsupport::TouchDriver {
protected:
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
        file.close();
        manager = TSHintManager::sharedHintManager();
        presenter = TSHintPresentationController::sharedPresentationController();
        presenter->cancelPresentedHints();
        presenter->setViewControllerForPresentingHints(rootController);
        TSHintPresentationController::install();
    }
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
    void record(const char* event, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            TSHintConditionProvider::sharedProvider()->recordEventWithIdentifier(QString::fromLatin1(event));
    }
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
    ASSERT_EQ(manager->allHints().size(), 3u);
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
    other->addTarget(
        nullptr, platform::ControlAction { "hintTestOtherPressed:" }, platform::ControlEventTouchUpInside);
    root->handle(
        platform::ControlAction { "hintTestOtherPressed:" }, [&presses](platform::Control*) { ++presses; });
    window->layoutIfNeeded();

    TSHinting::tryShowHintWithTag(button.get(), QStringLiteral("compose"));
    EXPECT_TRUE(presenter->isHintPending());
    EXPECT_EQ(presenter->presentedHint(), nullptr);
    advance(0.6);
    ASSERT_NE(presenter->presentedHint(), nullptr);
    auto* view = presenter->presentedHintView();
    ASSERT_NE(view, nullptr);
    const std::weak_ptr<platform::View> shownView
        = platform::Object::weakFrom(static_cast<platform::View*>(view));
    EXPECT_EQ(view->superview(), root.get());
    // The arrow's tip sits at the tag's offset on the button.
    EXPECT_TRUE(view->pointsUp());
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

TEST_F(TSHintRulesTest, AHintReadsAsKeysAndAsText)
{
    const auto hint = manager->allHints().front();
    EXPECT_EQ(
        hint->valueForKey(QStringLiteral("tags")), Value::Array { Value(QStringLiteral("compose")) }.build());
    EXPECT_EQ(hint->valueForKey(QStringLiteral("duration")).toDouble(), 4);
    EXPECT_FALSE(hint->valueForKey(QStringLiteral("url")).isValid());
    EXPECT_TRUE(hint->humanReadableDescription().contains(QStringLiteral("identifier: once")));
    EXPECT_EQ(TSHintConditionProvider::sharedProvider()->timeIntervalSinceEventWithIdentifierWasPerformed(
                  QStringLiteral("never")),
        std::numeric_limits<float>::max());
}

} // namespace
