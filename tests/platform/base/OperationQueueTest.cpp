/*
 * Checks how a queue schedules operations: width, suspension, priority, cancellation, completion
 * blocks and the main queue. Most tests use operations that report their start and then wait at a
 * gate, which lets the test hold workers at a known point instead of relying on timing. pumpUntil
 * waits for a condition that a worker will bring about. Gates must be opened before
 * waitUntilAllOperationsAreFinished, or the wait would not return. The last test feeds a queue
 * from the main thread as its count changes.
 */
#include "platform/base/OperationQueue.h"
#include "platform/base/BlockOperation.h"
#include "platform/base/RunLoop.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

using platform::BlockOperation;
using platform::Operation;
using platform::OperationQueue;
using testsupport::pumpUntil;

namespace {

// Holds workers until the test opens it.
class Gate {
public:
    void wait()
    {
        std::unique_lock lock(mutex_);
        // The predicate covers both a gate opened before the worker arrives and a spurious wakeup.
        changed_.wait(lock, [&] { return open_; });
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        // Stays open for good, so opening a gate a second time does no harm; some tests open one
        // early and later open them all.
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// An operation that records its start, then waits at its own gate.
class GatedOperation : public Operation {
public:
    explicit GatedOperation(std::atomic<int>& started)
        : started_(started)
    {
    }
    // The order is what the tests rely on. ran and sawExecuting are set before the count goes up,
    // so a test that has seen the count may read them. Cancellation is read after the gate, so a
    // test can cancel while the operation is held there.
    void main() override
    {
        ran = true;
        sawExecuting = isExecuting();
        ++started_;
        gate.wait();
        sawCancelled = isCancelled();
    }
    Gate gate;
    std::atomic<bool> ran { false };
    std::atomic<bool> sawExecuting { false };
    std::atomic<bool> sawCancelled { false };

private:
    // Refers to the test's counter, which must outlive the operation.
    std::atomic<int>& started_;
};

std::vector<std::shared_ptr<GatedOperation>> gatedOperations(int n, std::atomic<int>& started)
{
    std::vector<std::shared_ptr<GatedOperation>> operations;
    for (int i = 0; i < n; ++i)
        operations.push_back(std::make_shared<GatedOperation>(started));
    return operations;
}

} // namespace

TEST(OperationQueue, WidthBoundsHowManyRunAtOnce)
{
    auto queue = std::make_shared<OperationQueue>();
    queue->setMaxConcurrentOperationCount(3);
    std::atomic<int> started { 0 };
    auto ops = gatedOperations(4, started);
    for (auto& op : ops)
        queue->addOperation(op);

    ASSERT_TRUE(pumpUntil([&] { return started.load() == 3; }));
    EXPECT_FALSE(ops[3]->ran) << "the fourth waits for a free slot";
    EXPECT_TRUE(ops[0]->sawExecuting);
    // Counts running and waiting operations alike: three at their gates and one without a slot.
    EXPECT_EQ(queue->operationCount(), 4u);

    // One finish frees one slot, which is enough for the fourth to start while two others are
    // still held.
    ops[1]->gate.open();
    ASSERT_TRUE(pumpUntil([&] { return started.load() == 4; }));
    for (auto& op : ops)
        op->gate.open();
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(queue->operationCount(), 0u);
    for (auto& op : ops)
        EXPECT_TRUE(op->isFinished());
}

TEST(OperationQueue, SerialQueueNeverOverlapsAndDefaultWidthRunsAllAtOnce)
{
    auto serial = std::make_shared<OperationQueue>();
    serial->setMaxConcurrentOperationCount(1);
    std::atomic<int> now { 0 };
    std::atomic<int> most { 0 };
    for (int i = 0; i < 50; ++i)
        serial->addOperation([&] {
            // The number running, this one included. An overlap would make it 2 or more and leave
            // that in most.
            const int n = ++now;
            most = std::max(most.load(), n);
            --now;
        });
    serial->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(most.load(), 1);

    auto wide = std::make_shared<OperationQueue>();
    EXPECT_EQ(wide->maxConcurrentOperationCount(), OperationQueue::kDefaultMaxConcurrentOperationCount);
    std::atomic<int> started { 0 };
    auto ops = gatedOperations(6, started);
    for (auto& op : ops)
        wide->addOperation(op);
    // None can finish while the gates are closed, so six starts mean that six run at the same
    // time.
    EXPECT_TRUE(pumpUntil([&] { return started.load() == 6; }));
    for (auto& op : ops)
        op->gate.open();
    wide->waitUntilAllOperationsAreFinished();
}

TEST(OperationQueue, SuspendLetsRunningWorkFinishAndStartsNothingNew)
{
    auto queue = std::make_shared<OperationQueue>();
    queue->setMaxConcurrentOperationCount(1);
    std::atomic<int> changes { 0 };
    queue->setOperationCountChangedHandler([&] { ++changes; });
    std::atomic<int> started { 0 };
    auto ops = gatedOperations(2, started);
    queue->addOperation(ops[0]);
    ASSERT_TRUE(pumpUntil([&] { return started.load() == 1; }));

    // Suspended before the second operation is added and before the first is let go, so there is
    // no moment at which the second could start.
    queue->setSuspended(true);
    queue->addOperation(ops[1]);
    ops[0]->gate.open();
    // The finish is reported after the queue has decided what to start next.
    ASSERT_TRUE(pumpUntil([&] { return changes.load() == 3; }));
    EXPECT_TRUE(ops[0]->isFinished());
    EXPECT_FALSE(ops[1]->ran);
    EXPECT_EQ(queue->operationCount(), 1u);

    queue->setSuspended(false);
    ASSERT_TRUE(pumpUntil([&] { return started.load() == 2; }));
    ops[1]->gate.open();
    queue->waitUntilAllOperationsAreFinished();
    // The last change is reported by the finishing worker, possibly just after the wait returns.
    EXPECT_TRUE(pumpUntil([&] { return changes.load() == 4; }));
}

TEST(OperationQueue, HigherPriorityStartsFirstAndTiesKeepOrder)
{
    auto queue = std::make_shared<OperationQueue>();
    queue->setMaxConcurrentOperationCount(1);
    // Suspended while adding, so that the queue chooses among all six. Otherwise "low", added
    // first, could start before the others were there.
    queue->setSuspended(true);
    std::mutex mutex;
    std::vector<QString> order;
    auto add = [&](const QString& name, Operation::QueuePriority priority) {
        // The name is captured by value, since the parameter is gone when the block runs; the
        // mutex and the list are shared by reference.
        auto op = BlockOperation::create([&, name] {
            std::lock_guard lock(mutex);
            order.push_back(name);
        });
        op->setQueuePriority(priority);
        queue->addOperation(op);
    };
    add("low", Operation::QueuePriority::Low);
    add("normal1", Operation::QueuePriority::Normal);
    add("veryHigh", Operation::QueuePriority::VeryHigh);
    add("normal2", Operation::QueuePriority::Normal);
    add("veryLow", Operation::QueuePriority::VeryLow);
    add("high", Operation::QueuePriority::High);
    queue->setSuspended(false);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(order, (std::vector<QString> { "veryHigh", "high", "normal1", "normal2", "low", "veryLow" }));
}

TEST(OperationQueue, CancelledOperationsFinishWithoutRunningAndCompletionBlocksStillRun)
{
    auto queue = std::make_shared<OperationQueue>();
    queue->setMaxConcurrentOperationCount(1);
    std::atomic<int> started { 0 };
    auto ops = gatedOperations(3, started);
    std::atomic<int> completions { 0 };
    std::atomic<bool> finishedInCompletion { true };
    for (auto& op : ops) {
        // Captures a plain pointer: a shared one held in the operation's own block would make the
        // operation keep itself alive.
        op->setCompletionBlock([&, raw = op.get()] {
            finishedInCompletion = finishedInCompletion && raw->isFinished();
            ++completions;
        });
        queue->addOperation(op);
    }
    ASSERT_TRUE(pumpUntil([&] { return started.load() == 1; }));

    ops[2]->cancel();
    // A cancelled operation does not wait for a slot: it finishes while the first still runs.
    ASSERT_TRUE(pumpUntil([&] { return ops[2]->isFinished(); }));
    // The queue lets go of it just after it is marked finished, on the worker that ended it.
    EXPECT_TRUE(pumpUntil([&] { return queue->operationCount() == 2u; }));

    // Marks the first, still at its gate, as cancelled and ends the second without running it.
    // This comes before the gate opens, so the first is certain to see the flag.
    queue->cancelAllOperations();
    ops[0]->gate.open();
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(ops[0]->sawCancelled) << "a running operation sees its cancellation";
    EXPECT_FALSE(ops[1]->ran);
    EXPECT_FALSE(ops[2]->ran);
    EXPECT_TRUE(ops[1]->isCancelled() && ops[1]->isFinished());
    // Operations that did not run have their completion blocks called as well, and the wait covers
    // them: 1 that ran and 2 that did not.
    EXPECT_EQ(completions.load(), 3);
    EXPECT_TRUE(finishedInCompletion);
}

TEST(OperationQueue, AnOperationRunsOnlyOnce)
{
    auto queue = std::make_shared<OperationQueue>();
    std::atomic<int> runs { 0 };
    auto op = BlockOperation::create([&] { ++runs; });
    queue->addOperation(op);
    queue->addOperation(op);
    // Started by hand although it is queued and may already be running on a worker; still it runs
    // once.
    op->start();
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(runs.load(), 1);

    auto direct = BlockOperation::create([&] { ++runs; });
    direct->start();
    EXPECT_TRUE(direct->isFinished());
    // An operation that has already finished is not taken in: the count stays 0 and the block does
    // not run again.
    queue->addOperation(direct);
    EXPECT_EQ(queue->operationCount(), 0u);
    EXPECT_EQ(runs.load(), 2);
}

TEST(OperationQueue, MainQueueRunsOnTheMainThreadInOrder)
{
    auto queue = OperationQueue::mainQueue();
    EXPECT_EQ(queue, OperationQueue::mainQueue());
    // Plain variables are enough here, because the operations run on the same thread as the test.
    std::vector<int> order;
    bool onMain = true;
    for (int i = 0; i < 4; ++i)
        queue->addOperation([&, i] {
            onMain = onMain && platform::RunLoop::isMainThread();
            order.push_back(i);
        });
    EXPECT_TRUE(order.empty()) << "operations start on a later turn";
    // The main thread is the one waiting, so the operations have to be run from within the wait.
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_TRUE(onMain);
}

TEST(OperationQueue, CountChangesCanFeedTheQueueFromTheMainThread)
{
    // A holder of pending work that hands it over as slots free, moving each change to the main thread.
    auto queue = std::make_shared<OperationQueue>();
    queue->setMaxConcurrentOperationCount(2);
    std::vector<std::shared_ptr<Operation>> pending;
    std::atomic<int> ran { 0 };
    for (int i = 0; i < 5; ++i)
        pending.push_back(BlockOperation::create([&] { ++ran; }));
    int handedOver = 0;
    bool handingOver = false;
    // Tops the queue up to two operations. The flag marks the count changes that its own adds
    // cause, which need no further fill because the loop is already checking the count.
    auto fill = [&] {
        handingOver = true;
        while (!pending.empty() && queue->operationCount() < 2) {
            queue->addOperation(pending.front());
            pending.erase(pending.begin());
            ++handedOver;
        }
        handingOver = false;
    };
    std::atomic<int> notified { 0 };
    queue->setOperationCountChangedHandler([&] {
        // Posts a fill unless the change comes from fill itself. The thread is tested first, so a
        // worker does not read handingOver, a plain bool that belongs to the main thread.
        if (!(platform::RunLoop::isMainThread() && handingOver))
            platform::RunLoop::main().post(fill);
        ++notified;
    });
    // With nothing able to finish, the first fill hands over exactly two and leaves three pending.
    queue->setSuspended(true);
    fill();
    EXPECT_EQ(handedOver, 2);
    queue->setSuspended(false);
    EXPECT_TRUE(pumpUntil([&] { return ran.load() == 5 && queue->operationCount() == 0; }));
    EXPECT_EQ(handedOver, 5);
    // Five adds and five finishes; the fills they posted run before the test's state goes.
    EXPECT_TRUE(pumpUntil([&] { return notified.load() == 10; }));
    testsupport::pumpEvents();
}
