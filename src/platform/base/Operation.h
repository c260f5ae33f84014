#pragma once

#include "platform/base/Object.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class OperationQueue;

// A unit of work for an OperationQueue. Subclasses override main(); BlockOperation wraps a block.
// An operation runs at most once: started, it executes main() unless it was cancelled before, then
// becomes finished and runs its completion block (on the thread that ran it).
class Operation : public Object {
public:
    // Higher-priority ready operations of a queue start first; equal ones in the order they were added.
    enum class QueuePriority : int { VeryLow = -8, Low = -4, Normal = 0, High = 4, VeryHigh = 8 };

    Operation();
    ~Operation() override;

    // Runs the operation on the calling thread. A queue calls it; starting an operation twice, or one
    // that a queue holds, is refused with a warning.
    void start();
    // The work. Long work should look at isCancelled() now and then and stop early.
    virtual void main() { }

    // Marks the operation cancelled. One that has not started will not run main(); a running one sees
    // isCancelled(). A queue lets a cancelled operation that has not started finish right away.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isExecuting() const { return executing_; }
    bool isFinished() const { return finished_; }

    QueuePriority queuePriority() const { return priority_; }
    void setQueuePriority(QueuePriority priority) { priority_ = priority; }

    // Runs once the operation is finished, cancelled or not; released afterwards.
    void setCompletionBlock(std::function<void()> block);

    // Blocks until the operation is finished. Never call it on the main thread for an operation that
    // needs the main thread to finish.
    void waitUntilFinished();

private:
    friend class OperationQueue;
    bool claimStart();
    void run();

    std::atomic<bool> cancelled_ { false };
    std::atomic<bool> executing_ { false };
    std::atomic<bool> finished_ { false };
    std::atomic<bool> started_ { false };
    std::atomic<QueuePriority> priority_ { QueuePriority::Normal };

    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::function<void()> completion_;

    // The queue that holds the operation, guarded by mutex_.
    std::weak_ptr<OperationQueue> queue_;
    std::atomic<bool> enqueued_ { false };
    // Guarded by the holding queue's lock.
    bool queueStarted_ = false;
};

} // namespace platform
