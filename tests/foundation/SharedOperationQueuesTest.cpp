/*
 * Checks that the shared queues are created once and limit how many operations run together. A
 * gate makes operations block inside their slot until the test hands out permits, and keeps the
 * highest number seen running. The tests drain the queue before the gate goes out of scope,
 * because its operations point back to it.
 */
#include "foundation/SharedOperationQueues.h"

#include "platform/base/OperationQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Operations that hold their slot until released, so a test can see how many run at once.
class Gate {
public:
    std::function<void()> operation()
    {
        return [this] {
            // Waiting gives up the mutex, so several operations can be inside at once while the
            // counters still change under the lock.
            std::unique_lock lock(mutex_);
            ++running_;
            ++started_;
            peak_ = std::max(peak_, running_);
            changed_.notify_all();
            // Permits are counted, so one released before an operation arrives is not lost; the
            // operation takes it on entering the wait.
            changed_.wait(lock, [this] { return released_ > 0; });
            --released_;
            --running_;
            changed_.notify_all();
        };
    }
    void release(int n = 1)
    {
        std::lock_guard lock(mutex_);
        released_ += n;
        changed_.notify_all();
    }
    // Waits (bounded) until count operations have started; answers whether they did.
    bool waitForStarted(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return started_ >= count; });
    }
    int started()
    {
        std::lock_guard lock(mutex_);
        return started_;
    }
    int peak()
    {
        std::lock_guard lock(mutex_);
        return peak_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int running_ = 0, started_ = 0, peak_ = 0, released_ = 0;
};

} // namespace

TEST(SharedOperationQueues, EachIsMadeOnceEvenWhenThreadsRaceForIt)
{
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::set<platform::OperationQueue*> seen;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // The queue is fetched outside the lock so that the threads really compete for its
            // creation; the mutex guards the set alone.
            auto* queue = deviceOperationQueue().get();
            std::lock_guard lock(mutex);
            seen.insert(queue);
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(diskOperationQueue(), diskOperationQueue());
    EXPECT_NE(diskOperationQueue(), networkOperationQueue());
}

TEST(SharedOperationQueues, TheFourthDiskOperationWaitsForOneOfTheFirstThree)
{
    Gate gate;
    auto queue = diskOperationQueue();
    for (int i = 0; i < 4; ++i)
        queue->addOperation(gate.operation());
    ASSERT_TRUE(gate.waitForStarted(3));
    EXPECT_EQ(gate.started(), 3) << "three slots, all held";
    // One permit frees one slot, which lets the fourth operation start; the three permits after it
    // finish the rest, four in total.
    gate.release();
    ASSERT_TRUE(gate.waitForStarted(4));
    gate.release(3);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(gate.peak(), 3);
}

TEST(SharedOperationQueues, TheDeviceQueueRunsOneAtATime)
{
    Gate gate;
    auto queue = deviceOperationQueue();
    for (int i = 0; i < 3; ++i)
        queue->addOperation(gate.operation());
    gate.release(3);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(gate.started(), 3);
    // All three permits are available, so a queue with more than one slot could have raised the
    // peak above one.
    EXPECT_EQ(gate.peak(), 1);
    EXPECT_GE(cpuOperationQueue()->maxConcurrentOperationCount(), 1);
}
