/*
 * Checks the run loop's timers, posted blocks and hops between threads. Many tests use a virtual
 * clock: advance() moves time by hand and fires what falls due on the main loop, so firing times
 * can be compared exactly, while posted blocks and zero-delay timers need the loop to be pumped.
 * The real-time tests go back to the system clock and check order and loose bounds. The current
 * clock and the main loop are shared by the whole program, so a test that installs its own clock
 * has to put the system one back.
 */
#include "platform/base/RunLoop.h"
#include "platform/base/Clock.h"
#include "platform/base/VirtualClock.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using platform::RunLoop;
using testsupport::pumpEvents;
using testsupport::pumpUntil;

namespace {

class RunLoopTest : public testsupport::VirtualClockTest {
protected:
    RunLoop& loop() { return RunLoop::main(); }
    // Timer fire log: (label, media time seen when it fired).
    std::vector<std::pair<QString, double>> fired;
    // Reads the clock at the moment of firing, not after advance() returns, so each entry shows
    // the time the callback itself saw.
    void record(const QString& label) { fired.emplace_back(label, clock().mediaTime()); }
};

} // namespace

TEST_F(RunLoopTest, TimersFireInDeadlineOrderEachAtItsOwnDeadline)
{
    auto late = loop().scheduleTimer(3.0, false, [&] { record("c"); });
    auto early = loop().scheduleTimer(1.0, false, [&] {
        record("a");
        // Made inside a timer, due within the span being advanced: fires in the same advance.
        loop().addTimer(0.5, false, [&] { record("a+0.5"); });
        loop().addTimer(0.0, false, [&] { record("a+0"); });
    });
    // Due at 1.0 like "a" but scheduled after it, so it fires second; "a+0", also due at 1.0 but
    // made later still, comes third.
    auto tie = loop().scheduleTimer(1.0, false, [&] { record("b"); });

    pumpEvents();
    EXPECT_TRUE(fired.empty()) << "nothing fires before the clock moves";

    advance(2.0);
    const std::vector<std::pair<QString, double>> expected { { "a", 1.0 }, { "b", 1.0 }, { "a+0", 1.0 },
        { "a+0.5", 1.5 } };
    EXPECT_EQ(fired, expected);
    EXPECT_DOUBLE_EQ(clock().mediaTime(), 2.0);
    EXPECT_FALSE(early->isValid()) << "a one-shot timer is spent once fired";
    EXPECT_TRUE(late->isValid());

    advance(1.0);
    ASSERT_EQ(fired.size(), 5u);
    EXPECT_EQ(fired.back(), std::make_pair(QString("c"), 3.0));
}

TEST_F(RunLoopTest, RepeatingTimerKeepsItsPhaseUntilInvalidated)
{
    // Declared before it is assigned because the callback captures it by reference to invalidate
    // it.
    std::unique_ptr<platform::Timer> timer;
    timer = loop().scheduleTimer(0.25, true, [&] {
        record("tick");
        if (fired.size() == 6)
            timer->invalidate();
    });
    advance(1.0);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_DOUBLE_EQ(fired[0].second, 0.25);
    EXPECT_DOUBLE_EQ(fired[3].second, 1.0);
    // Ten more seconds would hold 40 ticks, yet only those at 1.25 and 1.5 come, since the sixth
    // invalidates the timer.
    advance(10.0);
    EXPECT_EQ(fired.size(), 6u) << "invalidated from inside its own callback";
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, DestroyingTheHandleCancels)
{
    auto timer = loop().scheduleTimer(1.0, false, [&] { record("x"); });
    auto repeating = loop().scheduleTimer(1.0, true, [&] { record("y"); });
    timer.reset();
    repeating.reset();
    advance(5.0);
    EXPECT_TRUE(fired.empty());
    // The loop must drop its entries too, not merely skip their callbacks.
    EXPECT_EQ(loop().timerCount(), 0u);
}

TEST_F(RunLoopTest, ZeroDelayTimerFiresOnALaterTurnWithoutAdvancing)
{
    loop().addTimer(0.0, false, [&] { record("now"); });
    EXPECT_TRUE(fired.empty()) << "never inside the scheduling call";
    EXPECT_TRUE(pumpUntil([&] { return !fired.empty(); }));
    EXPECT_DOUBLE_EQ(fired[0].second, 0.0);
}

TEST_F(RunLoopTest, PostedBlocksRunInOrderOnALaterTurn)
{
    std::vector<int> order;
    loop().post([&] {
        order.push_back(1);
        // Posted while draining: waits for a later turn, after those already queued.
        loop().post([&] { order.push_back(3); });
    });
    loop().post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    // One turn runs the two blocks queued before it; the block posted during that turn is left for
    // the next.
    pumpEvents(1);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(pumpUntil([&] { return order.size() == 3; }));
}

TEST_F(RunLoopTest, ABlockThatPumpsCannotLetLaterBlocksOvertakeEarlierOnes)
{
    std::vector<QString> order;
    // This block pumps the loop from inside itself. By then "b" is already queued and "c" has just
    // joined behind it, so the nested turns must take "b" before "c". "a" is recorded last because
    // its push comes after the pumping.
    loop().post([&] {
        loop().post([&] { order.push_back("c"); });
        pumpEvents(2); // runs b, then c: b was posted first
        order.push_back("a");
    });
    loop().post([&] { order.push_back("b"); });
    EXPECT_TRUE(pumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<QString> { "b", "c", "a" }));
}

TEST_F(RunLoopTest, PerformOnMainThreadSyncHopsAndWaits)
{
    bool ranInline = false;
    // On the main thread the block has to run at once: waiting for a later turn would block the
    // very thread that must take it.
    platform::performOnMainThreadSync([&] { ranInline = RunLoop::isMainThread(); });
    EXPECT_TRUE(ranInline);

    std::atomic<bool> ranOnMain { false };
    std::atomic<bool> returnedAfter { false };
    std::atomic<bool> done { false };
    std::thread worker([&] {
        platform::performOnMainThreadSync([&] { ranOnMain = RunLoop::isMainThread(); });
        returnedAfter = ranOnMain.load();
        done = true;
    });
    // The worker is held until the main thread runs its block, so the loop is pumped first and the
    // thread joined after. Joining first would leave each waiting for the other.
    EXPECT_TRUE(pumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(returnedAfter) << "the worker resumes only after the main thread ran the block";
}

TEST_F(RunLoopTest, CurrentIsNullOnAThreadWithoutALoop)
{
    // Starts non-null, so a null afterwards must have come from the worker. The join orders that
    // write before the read, so a plain pointer is enough.
    RunLoop* seen = &loop();
    std::thread worker([&] { seen = RunLoop::current(); });
    worker.join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(RunLoop::current(), &loop());
}

TEST_F(RunLoopTest, QThreadHasItsOwnLoopDrivenByTheClock)
{
    QThread thread;
    thread.start();
    QObject inThread;
    inThread.moveToThread(&thread);

    std::atomic<RunLoop*> threadLoop { nullptr };
    std::atomic<QThread*> firedOn { nullptr };
    std::atomic<double> firedAt { -1.0 };
    std::unique_ptr<platform::Timer> timer;
    std::atomic<bool> scheduled { false };
    // Runs on the thread that inThread was moved to, so current() gives that thread's loop. The
    // scheduled flag is set last: once the main thread sees it, the plain timer pointer has been
    // written too.
    QMetaObject::invokeMethod(&inThread, [&] {
        threadLoop = RunLoop::current();
        timer = threadLoop.load()->scheduleTimer(1.0, false, [&] {
            // Stored before firedOn, so waiting for firedOn below is enough to read both.
            firedAt = clock().mediaTime();
            firedOn = QThread::currentThread();
        });
        scheduled = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return scheduled.load(); }));
    ASSERT_NE(threadLoop.load(), nullptr);
    EXPECT_NE(threadLoop.load(), &loop());

    // The clock is advanced on the main thread, but the callback runs on the timer's own thread,
    // so its result must be waited for. Time stays at 1.0 meanwhile, which makes the exact check
    // on firedAt possible.
    advance(0.5);
    advance(0.5);
    EXPECT_TRUE(pumpUntil([&] { return firedOn.load() != nullptr; }));
    EXPECT_EQ(firedOn.load(), &thread);
    EXPECT_DOUBLE_EQ(firedAt.load(), 1.0);

    // The handle is dropped on the thread its timer belongs to, and the call waits until that is
    // done. It must come before quit(): with the event loop ended, nothing would run the block and
    // the wait would not end.
    QMetaObject::invokeMethod(
        &inThread, [&] { timer.reset(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    // A QThread must not be destroyed while it is still running, so the test waits for its end
    // before leaving the scope.
    thread.wait();
}

TEST(RunLoopRealTime, TimersRunOnRealTimeWithTheSystemClock)
{
    platform::Clock::setCurrent(nullptr);
    bool firedFlag = false;
    auto timer = RunLoop::main().scheduleTimer(0.01, false, [&] { firedFlag = true; });
    EXPECT_FALSE(firedFlag);
    EXPECT_TRUE(pumpUntil([&] { return firedFlag; }, 5.0));
}

TEST(RunLoopRealTime, TimersPutOffOrBroughtForwardFireInOrderAtTheirDeadlines)
{
    // The system timer stays armed while it goes off no later than the loop's first deadline: a
    // timer brought forward must arm it again, and one put off past it must still fire when the
    // early wake arms it for the next. The margins are wide: only the order and "not before" are
    // exact.
    platform::Clock::setCurrent(nullptr);
    // Taken before any timer is scheduled, so each timer's delay is a lower bound for its recorded
    // time.
    const double start = platform::Clock::current()->mediaTime();
    std::vector<std::pair<char, double>> fired;
    auto record
        = [&](char label) { fired.emplace_back(label, platform::Clock::current()->mediaTime() - start); };
    auto last = RunLoop::main().scheduleTimer(0.5, false, [&] { record('c'); });
    auto broughtForward = RunLoop::main().scheduleTimer(0.02, false, [&] { record('a'); });
    auto putOff = RunLoop::main().scheduleTimer(0.03, false, [&] { record('x'); });
    // Cancelled before the loop is pumped, so the three entries waited for are a, b and c.
    putOff.reset();
    auto later = RunLoop::main().scheduleTimer(0.06, false, [&] { record('b'); });
    ASSERT_TRUE(pumpUntil([&] { return fired.size() == 3; }, 5.0));
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].first, 'a');
    EXPECT_GE(fired[0].second, 0.02);
    EXPECT_LT(fired[0].second, 0.5);
    EXPECT_EQ(fired[1].first, 'b');
    EXPECT_GE(fired[1].second, 0.06);
    EXPECT_LT(fired[1].second, 0.5);
    EXPECT_EQ(fired[2].first, 'c');
    EXPECT_GE(fired[2].second, 0.5);
}

TEST(RunLoopClockSwitch, InstallingAnotherClockKeepsTheRemainingInterval)
{
    auto first = std::make_shared<platform::VirtualClock>(0.0, 100.0);
    platform::Clock::setCurrent(first);
    bool firedFlag = false;
    auto timer = RunLoop::main().scheduleTimer(2.0, false, [&] { firedFlag = true; });
    first->advance(0.5);

    // At the switch 2.0 - 0.5 = 1.5 seconds remain, and these must be counted on the new clock:
    // 1.4 is not enough, and 0.1 more fires the timer. The clocks start from different values,
    // 100.0 and 7.0, so a deadline carried over unchanged would not fit the second one.
    auto second = std::make_shared<platform::VirtualClock>(0.0, 7.0);
    platform::Clock::setCurrent(second);
    second->advance(1.4);
    EXPECT_FALSE(firedFlag);
    second->advance(0.1);
    // No pumping is needed: advance() itself runs the timers that fall due on the main loop.
    EXPECT_TRUE(firedFlag);
    platform::Clock::setCurrent(nullptr);
}
