/*
 * Checks the order, overlap and thread of blocks on serial, global and main queues, and delayed
 * blocks against a virtual clock. Blocks record what they saw in locals of the test, so a test
 * waits for them, with sync or by pumping the main run loop, before it reads the results. Tests
 * run on the main thread, and blocks sent to the main queue with async or after run only when the
 * test pumps or advances the clock.
 */
#include "platform/base/DispatchQueue.h"
#include "platform/base/RunLoop.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using platform::DispatchQueue;
using platform::RunLoop;
using testsupport::pumpUntil;

namespace {

// Counts how many blocks run at once and the most ever seen.
struct Overlap {
    std::atomic<int> now { 0 };
    std::atomic<int> most { 0 };
    // Raises the maximum without a lock. When the exchange fails, "seen" takes the value another
    // thread stored: with n at 3 and 4 stored meanwhile, the loop ends and 4 stays.
    void enter()
    {
        const int n = ++now;
        int seen = most.load();
        while (n > seen && !most.compare_exchange_weak(seen, n)) { }
    }
    void leave() { --now; }
};

} // namespace

TEST(DispatchQueue, SerialQueueRunsBlocksOneAtATimeInOrder)
{
    auto queue = DispatchQueue::createSerial("test.serial");
    std::mutex mutex;
    std::vector<int> order;
    Overlap overlap;
    for (int i = 0; i < 200; ++i) {
        // The index is captured by value because the loop moves on before the block runs; the rest
        // is captured by reference and must outlive the block.
        queue->async([&, i] {
            overlap.enter();
            EXPECT_TRUE(queue->isCurrent());
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            overlap.leave();
        });
    }
    // On a serial queue this empty block runs after the 200 before it, so once it returns they are
    // done and the vector can be read without the lock.
    queue->sync([] {});
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_EQ(overlap.most.load(), 1);
    EXPECT_FALSE(queue->isCurrent());
}

TEST(DispatchQueue, QueuesSharingASerialTargetNeverOverlap)
{
    auto target
        = DispatchQueue::createSerial("test.target", DispatchQueue::global(DispatchQueue::Priority::High));
    auto a = DispatchQueue::createSerial("test.a", target);
    auto b = DispatchQueue::createSerial("test.b", target);
    // The priority comes down through the target, which itself targets the high global queue.
    EXPECT_EQ(a->priority(), DispatchQueue::Priority::High);
    Overlap overlap;
    std::mutex mutex;
    std::vector<int> aOrder;
    for (int i = 0; i < 100; ++i) {
        a->async([&, i] {
            overlap.enter();
            EXPECT_TRUE(target->isCurrent()) << "a block runs inside its target's turn";
            std::lock_guard lock(mutex);
            aOrder.push_back(i);
            overlap.leave();
        });
        b->async([&] {
            overlap.enter();
            overlap.leave();
        });
    }
    // Each sync drains its own queue only, so both are needed before the results are read and the
    // locals go away.
    a->sync([] {});
    b->sync([] {});
    EXPECT_EQ(overlap.most.load(), 1);
    ASSERT_EQ(aOrder.size(), 100u);
    EXPECT_TRUE(std::is_sorted(aOrder.begin(), aOrder.end()));
}

TEST(DispatchQueue, SerialQueueOnTheMainQueueRunsOnTheMainThread)
{
    auto queue = DispatchQueue::createSerial("test.onmain", DispatchQueue::main());
    std::vector<int> order;
    bool allOnMain = true;
    for (int i = 0; i < 5; ++i)
        queue->async([&, i] {
            allOnMain = allOnMain && RunLoop::isMainThread();
            order.push_back(i);
        });
    // Nothing has pumped the main run loop yet, so no block can have run. As they all run on this
    // same thread, the vector needs no lock.
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(pumpUntil([&] { return order.size() == 5; }));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2, 3, 4 }));
}

TEST(DispatchQueue, MainQueueSyncIsInlineOnMainAndWaitsFromAWorker)
{
    bool inlineRun = false;
    // The caller is already on the main thread; a block queued here and waited for could never
    // start.
    DispatchQueue::main()->sync([&] { inlineRun = true; });
    EXPECT_TRUE(inlineRun);

    std::atomic<bool> onMain { false };
    std::atomic<bool> workerDone { false };
    DispatchQueue::global()->async([&] {
        // The worker blocks here until the main thread takes the block, which happens while the
        // test pumps below.
        DispatchQueue::main()->sync([&] { onMain = DispatchQueue::main()->isCurrent(); });
        // Copies the result instead of storing true, so the wait below succeeds only if the block
        // ran on the main queue.
        workerDone = onMain.load();
    });
    EXPECT_TRUE(pumpUntil([&] { return workerDone.load(); }));
}

TEST(DispatchQueue, GlobalQueueRunsBlocksConcurrently)
{
    // Each block waits for the other: only a concurrent queue lets both finish. The state outlives the
    // test body, since a worker may still be leaving meet() when the test has seen both arrive.
    struct Meeting {
        std::mutex mutex;
        std::condition_variable changed;
        int arrived = 0;
        // Atomic because the test reads it while pumping, without taking the mutex.
        std::atomic<int> met { 0 };
    };
    auto meeting = std::make_shared<Meeting>();
    auto meet = [meeting] {
        std::unique_lock lock(meeting->mutex);
        ++meeting->arrived;
        meeting->changed.notify_all();
        // The limit ends the wait if the blocks never meet. On a serial queue the first would give
        // up after five seconds with one arrival and only the second would count, leaving "met" at
        // 1.
        if (meeting->changed.wait_for(lock, std::chrono::seconds(5), [&] { return meeting->arrived == 2; }))
            ++meeting->met;
    };
    auto queue = DispatchQueue::global(DispatchQueue::Priority::Low);
    queue->async(meet);
    queue->async(meet);
    EXPECT_TRUE(pumpUntil([&] { return meeting->met.load() == 2; }));
}

class DispatchAfterTest : public testsupport::VirtualClockTest { };

TEST_F(DispatchAfterTest, AfterWaitsForTheClock)
{
    std::atomic<int> ran { 0 };
    std::vector<int> mainOrder;
    DispatchQueue::global()->after(2.0, [&] { ++ran; });
    DispatchQueue::main()->after(1.0, [&] { mainOrder.push_back(1); });
    // Has the same due time as the block before it, so the order of the calls must decide.
    DispatchQueue::main()->after(1.0, [&] { mainOrder.push_back(2); });
    advance(1.0);
    EXPECT_EQ(mainOrder, (std::vector<int> { 1, 2 }));
    // The clock stands at 1.9 seconds, just short of the 2.0 the global block waits for; pumping
    // then gives a block that was released too early the chance to show.
    advance(0.9);
    testsupport::pumpEvents();
    EXPECT_EQ(ran.load(), 0);
    advance(0.1);
    // The clock only releases the block, which then runs on a worker thread, so the test still has
    // to wait for it.
    EXPECT_TRUE(pumpUntil([&] { return ran.load() == 1; }));
}
