#include "net/TSOperationQueue.h"

#include "platform/base/BlockOperation.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <vector>

namespace {

// Operations that run until the test opens their gate, so the test decides when slots free.
class Gates {
public:
    std::shared_ptr<platform::BlockOperation> make(int id)
    {
        return platform::BlockOperation::create([this, id] {
            std::unique_lock lock(mutex_);
            started_.push_back(id);
            opened_.wait(lock, [&] { return open_.count(id) > 0; });
        });
    }
    void open(int id)
    {
        std::lock_guard lock(mutex_);
        open_.insert(id);
        opened_.notify_all();
    }
    std::vector<int> started() const
    {
        std::lock_guard lock(mutex_);
        return started_;
    }
    ~Gates()
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < 100; ++i)
            open_.insert(i);
        opened_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    std::vector<int> started_;
    std::set<int> open_;
};

TEST(TSOperationQueueTest, HandsOverUpToTheLimitAndRefillsAsOperationsFinish)
{
    Gates gates;
    auto queue = TSOperationQueue::create();
    queue->setMaxConcurrentOperationCount(2);
    std::vector<std::shared_ptr<platform::BlockOperation>> ops;
    for (int i = 0; i < 5; ++i) {
        ops.push_back(gates.make(i));
        queue->addOperation(ops.back());
    }
    EXPECT_EQ(queue->innerQueue()->operationCount(), 2u);
    EXPECT_EQ(queue->unqueuedOperations().size(), 3u);
    EXPECT_EQ(queue->allOperations().size(), 5u);

    // The last pending one goes to the front and starts next.
    queue->sendOperationToFront(ops[4]);
    // An operation already handed over is not moved.
    queue->sendOperationToFront(ops[0]);
    EXPECT_EQ(queue->unqueuedOperations().front(), ops[4]);

    // Both handed-over operations are running before a slot frees, so the third to start is the
    // one sent to the front.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return gates.started().size() == 2; }));
    gates.open(0);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return gates.started().size() == 3; }));
    EXPECT_EQ(gates.started()[2], 4);
    EXPECT_EQ(queue->innerQueue()->operationCount(), 2u);

    for (int i = 1; i < 5; ++i)
        gates.open(i);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return queue->allOperations().empty(); }));
    EXPECT_EQ(gates.started().size(), 5u);
}

TEST(TSOperationQueueTest, CancellingDropsPendingOperationsWithoutMarkingThem)
{
    Gates gates;
    auto queue = TSOperationQueue::create();
    queue->setMaxConcurrentOperationCount(1);
    auto running = gates.make(0);
    auto pendingA = gates.make(1);
    auto pendingB = gates.make(2);
    queue->addOperation(running);
    queue->addOperation(pendingA);
    queue->addOperation(pendingB);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return gates.started().size() == 1; }));

    queue->cancelOperation(pendingA);
    EXPECT_TRUE(pendingA->isCancelled());
    EXPECT_EQ(queue->unqueuedOperations().size(), 1u);

    queue->cancelAllOperations();
    EXPECT_TRUE(queue->unqueuedOperations().empty());
    EXPECT_FALSE(pendingB->isCancelled());
    EXPECT_TRUE(running->isCancelled());
    gates.open(0);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return queue->allOperations().empty(); }));
    EXPECT_EQ(gates.started(), std::vector<int> { 0 });
}

TEST(TSOperationQueueTest, UnlimitedQueueTakesEverythingAtOnceAndWaitRunsThePendingOnes)
{
    std::atomic<int> ran { 0 };
    auto unlimited = TSOperationQueue::create();
    for (int i = 0; i < 4; ++i)
        unlimited->addOperation(platform::BlockOperation::create([&] { ++ran; }));
    EXPECT_TRUE(unlimited->unqueuedOperations().empty());

    auto limited = TSOperationQueue::create();
    limited->setMaxConcurrentOperationCount(1);
    limited->setPaused(true);
    for (int i = 0; i < 3; ++i)
        limited->addOperation(platform::BlockOperation::create([&] { ++ran; }));
    EXPECT_EQ(limited->unqueuedOperations().size(), 2u);
    limited->setPaused(false);
    limited->waitUntilAllOperationsAreFinished();
    unlimited->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran.load(), 7);
    EXPECT_TRUE(limited->allOperations().empty());
}

} // namespace
