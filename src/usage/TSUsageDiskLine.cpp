#include "usage/TSUsageDiskLine.h"

#include "foundation/SharedOperationQueues.h"
#include "platform/base/Operation.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"

void TSUsageDiskLine::add(std::shared_ptr<platform::Operation> operation)
{
    std::unique_lock lock(mutex_);
    waiting_.push_back(std::move(operation));
    if (!running_)
        startNextLocked(lock);
}

void TSUsageDiskLine::startNextLocked(std::unique_lock<std::mutex>& lock)
{
    if (waiting_.empty()) {
        running_ = false;
        idle_.notify_all();
        return;
    }
    running_ = true;
    auto operation = std::move(waiting_.front());
    waiting_.pop_front();
    operation->setQueuePriority(platform::Operation::QueuePriority::VeryLow);
    operation->setCompletionBlock([weak = weak_from_this()] {
        if (const auto line = weak.lock()) {
            std::unique_lock lock(line->mutex_);
            line->startNextLocked(lock);
        }
    });
    lock.unlock();
    diskOperationQueue()->addOperation(std::move(operation));
    lock.lock();
}

void TSUsageDiskLine::waitUntilIdle()
{
    // A page turn holds the shared disk queue back for its length, and only the main thread lets it
    // go again: a main-thread wait on work held there would never end (quitting during a turn did
    // not). The wait lets the queue go; the turn's own resume then finds it running.
    if (platform::RunLoop::isMainThread() && !isIdle()) {
        const auto queue = diskOperationQueue();
        if (queue->isSuspended())
            queue->setSuspended(false);
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_ && waiting_.empty(); });
}

bool TSUsageDiskLine::isIdle() const
{
    std::lock_guard lock(mutex_);
    return !running_ && waiting_.empty();
}
