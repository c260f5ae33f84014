/*
 * Plays the main run loop for the watchdog and checks which stretches it keeps as hangs, how it
 * describes their samples and how two views present them. The real loop observer and sampler are
 * switched off, so a hang arises just where a test reports a wake, lets test time pass and reports
 * a sleep. Samples come from a signal the test sends to its own thread. The watchdog's state is
 * global, so the fixture resets it before and after each test, and the testing options must be set
 * between a reset and a start.
 */
#include "SettingsTestSupport.h"

#include "settings/TSDebugTextViewController.h"
#include "settings/TSDebugWatchdogViewController.h"
#include "settings/TSWatchdog.h"
#include "settings/TSWatchdogTimelineView.h"

#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/layers/Layer.h"
#include "platform/ui/TableView.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"

#include <pthread.h>

#include <csignal>

using platform::Value;

namespace {

// A watchdog that the test drives: the run loop's wakes and sleeps are reported by the test, and
// samples are taken by sending the signal to the main thread itself.
class TSWatchdogTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // Reset first, options second: the threshold test also sets the options again after each
        // of its resets.
        TSWatchdogResetForTesting();
        TSWatchdogSetTestingOptions({ .installsRunLoopObserver = false, .runsSampler = false });
        // A start is refused unless internal testing and the setting below are both on, so the
        // fixture turns on both and the tests need just start.
        TSPreferences::sharedInstance()->setInternalTesting(true);
        platform::UserDefaults::standard()->setBool(QStringLiteral("DebugWatchdogEnabled"), true);
    }
    void TearDown() override
    {
        TSWatchdogResetForTesting();
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugWatchdogEnabled"));
        TSPreferences::sharedInstance()->setInternalTesting(false);
        SettingsScreenTest::TearDown();
    }
    // The signal goes to the calling thread, so the handler interrupts this very code and the
    // sample shows its stack. Call it after a start: without a handler, SIGUSR1 ends the process
    // by default.
    static void sample() { pthread_kill(pthread_self(), SIGUSR1); }
    // One busy stretch of the main loop, `seconds` long, with `samples` samples taken in it.
    void busy(double seconds, int samples = 0)
    {
        // The wake opens the stretch and the sleep closes it; the test time passed between them is
        // its length. The samples are taken first, before any of that time has gone by.
        TSWatchdogRunLoopDidWake();
        for (int i = 0; i < samples; ++i)
            sample();
        testsupport::advance(seconds);
        TSWatchdogRunLoopWillSleep();
    }
    // Gives 0 both for no list, before a start, and for an empty one, so tests that care about the
    // difference ask TSWatchdogHangs() itself.
    std::size_t hangCount() const { return TSWatchdogHangs() ? TSWatchdogHangs()->size() : 0; }
};

TEST_F(TSWatchdogTest, StartsOnlyOnTheMainThreadInTestingModeWithTheSettingOn)
{
    EXPECT_FALSE(TSWatchdogHangs().has_value()) << "no list before the start";
    {
        testsupport::ExpectAssertions log;
        // One condition is broken at a time. Here the setting is still on, so the refusal can come
        // from testing mode alone.
        TSPreferences::sharedInstance()->setInternalTesting(false);
        TSWatchdogStart();
        EXPECT_TRUE(
            log.contains(platform::LogFlagError, QStringLiteral("Watchdog requires internal testing mode.")));
        TSPreferences::sharedInstance()->setInternalTesting(true);
        platform::UserDefaults::standard()->setBool(QStringLiteral("DebugWatchdogEnabled"), false);
        TSWatchdogStart();
        EXPECT_TRUE(
            log.contains(platform::LogFlagError, QStringLiteral("Watchdog can't run while disabled.")));
        // The join makes sure the other thread has logged before the log is read. The setting is
        // still off here, yet the message is about the thread, so the disabled setting does not
        // hide that check.
        std::thread([] { TSWatchdogStart(); }).join();
        EXPECT_TRUE(log.contains(
            platform::LogFlagError, QStringLiteral("Watchdog must be started from main thread.")));
        EXPECT_FALSE(TSWatchdogIsRunning());
    }
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugWatchdogEnabled"), true);
    testsupport::ExpectAssertions log;
    TSWatchdogStart();
    EXPECT_TRUE(TSWatchdogIsRunning());
    EXPECT_TRUE(log.contains(platform::LogFlagWarning, QStringLiteral("Watchdog started.")));
    // A second start is an error and leaves the running watchdog alone: the threshold stays at
    // 0.03 and does not become 1.0.
    TSWatchdogStartWithInterval(1.0);
    EXPECT_TRUE(log.contains(platform::LogFlagError, QStringLiteral("Watchdog is already started.")));
    EXPECT_DOUBLE_EQ(TSWatchdogThreshold(), 0.03) << "the second start changed nothing";
    // Once started there is a list, though empty. The hang screen relies on this to tell "not
    // running" from "no hangs".
    ASSERT_TRUE(TSWatchdogHangs().has_value());
    EXPECT_TRUE(TSWatchdogHangs()->empty());
}

TEST_F(TSWatchdogTest, TheThresholdIsNeverBelowTwentyMilliseconds)
{
    // The threshold is the interval raised to at least 0.02: 0.01 gives 0.02, while 0.02 and 0.05
    // stay as they are.
    const struct {
        double interval;
        double threshold;
    } rows[] = { { 0.01, 0.02 }, { 0.02, 0.02 }, { 0.05, 0.05 } };
    for (const auto& row : rows) {
        // A start is refused while the watchdog runs, so each row needs a reset before its own
        // interval can take effect.
        TSWatchdogResetForTesting();
        TSWatchdogSetTestingOptions({ .installsRunLoopObserver = false, .runsSampler = false });
        TSWatchdogStartWithInterval(row.interval);
        EXPECT_DOUBLE_EQ(TSWatchdogThreshold(), row.threshold) << row.interval;
    }
}

TEST_F(TSWatchdogTest, AHangIsReportedOnceAndTheLoopRecovers)
{
    TSWatchdogStartWithInterval(0.05);
    std::vector<std::shared_ptr<TSWatchdogHang>> announced;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        TSWatchdogDidObserveHangNotification, {}, [&](const platform::Notification& notification) {
            // The notification's sender is the hang itself, so an observer needs no lookup.
            auto hang = std::dynamic_pointer_cast<TSWatchdogHang>(notification.sender());
            // Already kept when announced.
            EXPECT_EQ(TSWatchdogHangs()->front(), hang);
            announced.push_back(hang);
        });

    // A sleep before any wake is never a hang.
    TSWatchdogRunLoopWillSleep();
    EXPECT_EQ(hangCount(), 0u);

    testsupport::ExpectAssertions log;
    // The hang report is logged at info level, which is added here to the levels already on so
    // that the log can catch it.
    platform::Logger::setLevel(platform::Logger::level() | platform::LogFlagInfo);
    // The comparison is strict: a stretch must last longer than 0.05 to count.
    busy(0.05);
    EXPECT_EQ(hangCount(), 0u) << "exactly the threshold is not a hang";
    busy(0.2005, 3);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]->backtraces().size(), 3u);
    EXPECT_NEAR(announced[0]->duration(), 0.2005, 1e-9);
    EXPECT_TRUE(
        log.contains(platform::LogFlagInfo, QStringLiteral("Watchdog detected 200ms hang (3 stack traces)")));
    // Recovery: short turns record nothing more, and the samples went with the hang.
    for (int i = 0; i < 5; ++i)
        busy(0.01);
    EXPECT_EQ(announced.size(), 1u);
    // One sample now, after three in the first hang: a count of 4 here would mean the buffer was
    // not emptied.
    busy(0.1, 1);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1]->backtraces().size(), 1u) << "no samples left over from the first hang";
    EXPECT_TRUE(log.contains(platform::LogFlagInfo, QStringLiteral("(1 stack trace)")));
    // A hang needs no samples to be recorded. The report's wording follows the count: "trace" for
    // one, "traces" for none or several.
    busy(0.1);
    EXPECT_TRUE(log.contains(platform::LogFlagInfo, QStringLiteral("(0 stack traces)")));
}

TEST_F(TSWatchdogTest, AtMostTenSamplesAndThirtyHangsAreKept)
{
    TSWatchdogStart();
    busy(1.0, 15);
    // Fifteen samples were sent in one stretch and ten are kept.
    EXPECT_EQ(TSWatchdogHangs()->front()->backtraces().size(), 10u);
    // Thirty more hangs, from 0.1 up to 0.129 seconds, make 31 with the first. The list holds 30,
    // so the oldest, the one-second hang, falls out.
    for (int i = 0; i < 30; ++i)
        busy(0.1 + i * 0.001);
    const auto hangs = *TSWatchdogHangs();
    ASSERT_EQ(hangs.size(), 30u);
    EXPECT_NEAR(hangs.front()->duration(), 0.129, 1e-6) << "newest first";
    EXPECT_NEAR(hangs.back()->duration(), 0.1, 1e-6) << "the one-second hang was dropped";
}

TEST_F(TSWatchdogTest, ASampleIsDescribedFromTheInterruptedCode)
{
    TSWatchdogStart();
    busy(0.1, 1);
    // A reference into a hang kept alive by the watchdog's list, so no reset may come while it is
    // in use.
    const auto& backtrace = TSWatchdogHangs()->front()->backtraces().front();
    // Enough frames must be there for some to remain once the handler's own are dropped.
    ASSERT_GT(backtrace.size(), 3u);
    const QString text = TSWatchdogBacktraceDescription(backtrace);
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("0    "))) << lines.front().toStdString();
    EXPECT_LT(lines.size(), qsizetype(backtrace.size()))
        << "the handler's frame and the trampoline are dropped";
    // A newline at the end would also add an empty last line to the split and spoil the count
    // above.
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    // The signal was raised by pthread_kill: the text starts at the C library's frames.
    EXPECT_TRUE(text.contains(QStringLiteral("libc"))) << text.toStdString();

    // An address with all bits set starts the text again.
    TSWatchdogHang::Backtrace marked = backtrace;
    // With the mark at index 2, whatever was written for the two addresses before it is thrown
    // away and numbering begins at 0 again.
    marked.insert(marked.begin() + 2, ~std::uintptr_t(0));
    EXPECT_TRUE(TSWatchdogBacktraceDescription(marked).startsWith(QStringLiteral("0    ")));
    EXPECT_TRUE(TSWatchdogBacktraceDescription({}).isEmpty());
}

TEST_F(TSWatchdogTest, TheTimelineBarSlidesOffOverItsWindow)
{
    show(std::make_shared<platform::ViewController>());
    auto timeline = TSWatchdogTimelineView::create(platform::Rect(0, 0, 768, 1024));
    // The view takes any width offered but is 2 points high.
    EXPECT_EQ(timeline->sizeThatFits(platform::Size(320, 500)), platform::Size(320, 2));
    timeline->sizeToFit();
    window->addSubview(timeline);
    TSWatchdogStart();
    busy(1.5);
    ASSERT_EQ(timeline->subviews().size(), 1u);
    const auto bar = timeline->subviews().front();
    // At 256 points a second, 1.5 seconds make a bar 384 wide, and the 768-point view spans 3
    // seconds. The frame already holds the end of the slide, just past the left edge; the moving
    // position is in the presentation layer.
    EXPECT_EQ(bar->frame(), platform::Rect(-384, 0, 384, 2)) << "where it ends";
    // One frame moves the bar about 4.3 points, which the tolerance of 6 covers.
    advance(1.0 / 60);
    // 256 points a second: a frame's step of tolerance.
    EXPECT_NEAR(bar->layer()->presentationLayer()->frame().origin.x, 384, 6) << "it starts at the right edge";
    advance(1.5);
    EXPECT_NEAR(bar->layer()->presentationLayer()->frame().origin.x, 0, 6)
        << "half way after half the window";
    // About 3.1 seconds have now passed since the hang, more than the 3-second window.
    advance(1.6);
    EXPECT_TRUE(timeline->subviews().empty()) << "gone once the window has passed";

    // Back in a window, only the hangs still young enough show.
    busy(0.5);
    // Out of the window while a second passes, so the bar must be rebuilt from the hang list when
    // the view returns.
    timeline->removeFromSuperview();
    testsupport::advance(1.0);
    window->addSubview(timeline);
    ASSERT_EQ(timeline->subviews().size(), 1u) << "the older hang is out of the window";
    const auto young = timeline->subviews().front();
    advance(1.0 / 60);
    // The hang ended a second ago, so its right edge stands 256 points in from the right, at 512.
    EXPECT_NEAR(young->layer()->presentationLayer()->frame().maxX(), 768 - 256, 6) << "shown at its age";
}

TEST_F(TSWatchdogTest, TheHangListSaysWhyItIsEmptyAndNamesEachHang)
{
    // Shown before any start, so the footer explains that the watchdog is off and does not claim
    // there were no hangs.
    auto stopped = std::make_shared<TSDebugWatchdogViewController>();
    show(stopped);
    auto& table = *stopped->tableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_EQ(stopped->titleForFooterInSection(table, 0),
        QStringLiteral("Enable the watchdog in Internal Settings."));

    TSWatchdogStart();
    auto empty = std::make_shared<TSDebugWatchdogViewController>();
    show(empty);
    EXPECT_EQ(empty->titleForFooterInSection(*empty->tableView(), 0), QStringLiteral("No hangs detected."));

    // Above the default threshold of 0.03, so it is kept. Its 45.9 ms appear as 45 below.
    busy(0.0459);
    busy(0.2005, 2);
    auto list = std::make_shared<TSDebugWatchdogViewController>();
    show(list);
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(list->titleForFooterInSection(*list->tableView(), 0).isEmpty());
    // Newest first: index 0 is the 200 ms hang with two samples, index 1 the 45 ms hang with none.
    const auto& hangs = *list->hangs();
    EXPECT_TRUE(TSDebugWatchdogViewController::titleForHang(*hangs[0]).endsWith(QStringLiteral(" - 200ms")));
    EXPECT_TRUE(TSDebugWatchdogViewController::titleForHang(*hangs[1]).endsWith(QStringLiteral(" - 45ms")))
        << "truncated, not rounded";
    EXPECT_EQ(TSDebugWatchdogViewController::subtitleForHang(*hangs[0]), QStringLiteral("2 backtraces"));
    EXPECT_EQ(TSDebugWatchdogViewController::subtitleForHang(*hangs[1]), QStringLiteral("No backtraces"));
    EXPECT_TRUE(TSDebugWatchdogViewController::backtracesText(*hangs[1]).isEmpty());
    EXPECT_TRUE(
        TSDebugWatchdogViewController::backtracesText(*hangs[0]).contains(QStringLiteral("\n\n0    ")))
        << "an empty line between samples";
    // A hang opens as the text of its samples, made off the main thread.
    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(0, 0));
    auto text = std::dynamic_pointer_cast<TSDebugTextViewController>(navigation->topViewController());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->title().endsWith(QStringLiteral(" - 200ms")));
    // The screen opens with empty text and is filled later from another thread, so the main loop
    // has to be pumped until the text arrives.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !text->text().isEmpty(); }, 10));
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("0    ")));
    navigation->popViewControllerAnimated(false);
    // The snapshot stays as it was.
    busy(0.2);
    // A third hang now exists, but appearing again does not read the list anew. Rows and hangs
    // stay matched for as long as this screen lives.
    list->viewWillAppear(false);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
}

} // namespace
