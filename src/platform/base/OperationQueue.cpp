#include "platform/base/OperationQueue.h"

#include "platform/base/BlockOperation.h"
#include "platform/base/RunLoop.h"
#include "platform/base/WorkerPool.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace platform {

OperationQueue::OperationQueue() = default;

OperationQueue::OperationQueue(Key, bool mainThread)
    : mainThread_(mainThread)
{
    if (mainThread_)
        maxConcurrent_ = 1;
}

OperationQueue::~OperationQueue() = default;

std::shared_ptr<OperationQueue> OperationQueue::mainQueue()
{
    static const auto queue = std::make_shared<OperationQueue>(Key(), true);
    return queue;
}

void OperationQueue::addOperation(std::shared_ptr<Operation> operation)
{
    if (!operation)
        return;
    {
        std::lock_guard lock(mutex_);
        if (operation->enqueued_ || operation->started_) {
            qWarning().noquote() << "OperationQueue: operation" << operation->description()
                                 << "is already in a queue or has run";
            return;
        }
        operation->enqueued_ = true;
        std::lock_guard operationLock(operation->mutex_);
        operation->queue_ = Object::weakFrom(this);
        operations_.push_back(std::move(operation));
    }
    startReadyOperations();
    notifyCountChanged();
}

std::shared_ptr<Operation> OperationQueue::addOperation(std::function<void()> block)
{
    auto operation = BlockOperation::create(std::move(block));
    addOperation(operation);
    return operation;
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const
{
    std::lock_guard lock(mutex_);
    return operations_;
}

std::size_t OperationQueue::operationCount() const
{
    std::lock_guard lock(mutex_);
    return operations_.size();
}

void OperationQueue::setOperationCountChangedHandler(std::function<void()> handler)
{
    std::lock_guard lock(mutex_);
    countChanged_ = std::move(handler);
}

std::int32_t OperationQueue::maxConcurrentOperationCount() const
{
    std::lock_guard lock(mutex_);
    return maxConcurrent_;
}

void OperationQueue::setMaxConcurrentOperationCount(std::int32_t count)
{
    {
        std::lock_guard lock(mutex_);
        maxConcurrent_ = count < 0 ? kDefaultMaxConcurrentOperationCount : count;
    }
    startReadyOperations();
}

bool OperationQueue::isSuspended() const
{
    std::lock_guard lock(mutex_);
    return suspended_;
}

void OperationQueue::setSuspended(bool suspended)
{
    {
        std::lock_guard lock(mutex_);
        suspended_ = suspended;
    }
    if (!suspended)
        startReadyOperations();
}

void OperationQueue::cancelAllOperations()
{
    for (const auto& operation : operations())
        operation->cancel();
}

void OperationQueue::operationCancelled()
{
    startReadyOperations();
}

void OperationQueue::startReadyOperations()
{
    std::vector<std::shared_ptr<Operation>> starting;
    {
        std::lock_guard lock(mutex_);
        if (suspended_)
            return;
        // A cancelled operation only has to finish, so it needs no free slot.
        for (const auto& operation : operations_) {
            if (!operation->queueStarted_ && operation->isCancelled()) {
                operation->queueStarted_ = true;
                ++running_;
                starting.push_back(operation);
            }
        }
        while (maxConcurrent_ < 0 || running_ < static_cast<std::size_t>(maxConcurrent_)) {
            std::shared_ptr<Operation> best;
            for (const auto& operation : operations_) {
                if (operation->queueStarted_)
                    continue;
                if (!best || operation->queuePriority() > best->queuePriority())
                    best = operation;
            }
            if (!best)
                break;
            best->queueStarted_ = true;
            ++running_;
            starting.push_back(std::move(best));
        }
    }
    for (auto& operation : starting)
        dispatch(std::move(operation));
}

void OperationQueue::dispatch(std::shared_ptr<Operation> operation)
{
    auto job = [self = Object::sharedFrom(this), operation = std::move(operation)] {
        if (operation->claimStart())
            operation->run();
        self->operationFinished(operation);
    };
    if (mainThread_)
        RunLoop::main().post(std::move(job));
    else
        WorkerPool::shared().submit(0, std::move(job));
}

void OperationQueue::operationFinished(const std::shared_ptr<Operation>& operation)
{
    {
        std::lock_guard lock(mutex_);
        auto found = std::find(operations_.begin(), operations_.end(), operation);
        if (found != operations_.end())
            operations_.erase(found);
        --running_;
        std::lock_guard operationLock(operation->mutex_);
        operation->queue_.reset();
        if (operations_.empty())
            allFinished_.notify_all();
    }
    startReadyOperations();
    notifyCountChanged();
}

void OperationQueue::notifyCountChanged()
{
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        handler = countChanged_;
    }
    if (handler)
        handler();
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    if (mainThread_ && RunLoop::isMainThread()) {
        RunLoop::main().runUntil([this] { return operationCount() == 0; }, 1.0e9);
        return;
    }
    std::unique_lock lock(mutex_);
    allFinished_.wait(lock, [&] { return operations_.empty(); });
}

} // namespace platform
