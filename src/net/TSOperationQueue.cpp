#include "net/TSOperationQueue.h"

#include "platform/base/RunLoop.h"

#include <algorithm>

TSOperationQueue::TSOperationQueue(Key)
    : queue_(std::make_shared<platform::OperationQueue>())
{
}

std::shared_ptr<TSOperationQueue> TSOperationQueue::create()
{
    auto queue = std::make_shared<TSOperationQueue>(Key {});
    // The inner queue reports from its worker threads; the pending list is the main thread's, so
    // refilling always hops there. A change made by our own hand-over needs no refill.
    std::weak_ptr<TSOperationQueue> weak = queue;
    queue->queue_->setOperationCountChangedHandler([weak] {
        // Our own hand-over runs on the main thread; any other change (a finish on a worker) refills.
        if (platform::RunLoop::isMainThread()) {
            const auto self = weak.lock();
            if (!self || self->enqueueing_)
                return;
        }
        platform::RunLoop::main().post([weak] {
            if (const auto strong = weak.lock())
                strong->enqueuePendingOperationsToFillQueue();
        });
    });
    return queue;
}

TSOperationQueue::~TSOperationQueue()
{
    stopRefilling();
    waitUntilAllOperationsAreFinished();
}

void TSOperationQueue::stopRefilling()
{
    queue_->setOperationCountChangedHandler({});
}

void TSOperationQueue::addOperation(std::shared_ptr<platform::Operation> operation)
{
    if (!operation)
        return;
    unqueuedOperations_.push_back(std::move(operation));
    enqueuePendingOperationsToFillQueue();
}

void TSOperationQueue::sendOperationToFront(const std::shared_ptr<platform::Operation>& operation)
{
    const auto it = std::find(unqueuedOperations_.begin(), unqueuedOperations_.end(), operation);
    if (it == unqueuedOperations_.end())
        return;
    std::rotate(unqueuedOperations_.begin(), it, it + 1);
}

void TSOperationQueue::cancelOperation(const std::shared_ptr<platform::Operation>& operation)
{
    if (!operation)
        return;
    std::erase(unqueuedOperations_, operation);
    operation->cancel();
}

void TSOperationQueue::cancelAllOperations()
{
    unqueuedOperations_.clear();
    queue_->cancelAllOperations();
}

void TSOperationQueue::waitUntilAllOperationsAreFinished()
{
    while (!unqueuedOperations_.empty())
        enqueueNextPendingOperation();
    queue_->waitUntilAllOperationsAreFinished();
}

std::vector<std::shared_ptr<platform::Operation>> TSOperationQueue::allOperations() const
{
    auto all = queue_->operations();
    all.insert(all.end(), unqueuedOperations_.begin(), unqueuedOperations_.end());
    return all;
}

std::int32_t TSOperationQueue::maxConcurrentOperationCount() const
{
    return queue_->maxConcurrentOperationCount();
}

void TSOperationQueue::setMaxConcurrentOperationCount(std::int32_t count)
{
    queue_->setMaxConcurrentOperationCount(count);
}

bool TSOperationQueue::isPaused() const
{
    return queue_->isSuspended();
}

void TSOperationQueue::setPaused(bool paused)
{
    queue_->setSuspended(paused);
}

void TSOperationQueue::enqueuePendingOperationsToFillQueue()
{
    const auto max = static_cast<std::uint32_t>(queue_->maxConcurrentOperationCount());
    const auto held = static_cast<std::uint32_t>(queue_->operationCount());
    if (max == held)
        return;
    // Unsigned on purpose: the unlimited value (-1) and a queue already over its limit both come out
    // huge, and then everything pending goes over.
    std::uint32_t free = max - held;
    while (free > 0 && !unqueuedOperations_.empty()) {
        enqueueNextPendingOperation();
        --free;
    }
}

void TSOperationQueue::enqueueNextPendingOperation()
{
    if (unqueuedOperations_.empty())
        return;
    auto operation = unqueuedOperations_.front();
    enqueueing_ = true;
    queue_->addOperation(operation);
    std::erase(unqueuedOperations_, operation);
    enqueueing_ = false;
}
