#pragma once

#include "platform/base/Object.h"
#include "platform/base/Operation.h"
#include "platform/base/OperationQueue.h"

#include <cstdint>
#include <memory>
#include <vector>

// An operation queue whose waiting operations stay in our own list until the inner queue has a free
// slot, so the owner can still bring one to the front or drop it (the image loader moves the images
// now on screen ahead). Use it from the main thread; own it through std::shared_ptr (create()).
class TSOperationQueue : public platform::Object {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit TSOperationQueue(Key);
    ~TSOperationQueue() override;
    static std::shared_ptr<TSOperationQueue> create();

    QString className() const override { return QStringLiteral("TSOperationQueue"); }

    void addOperation(std::shared_ptr<platform::Operation> operation);
    // Moves a still pending operation to the front of the pending list; otherwise does nothing.
    void sendOperationToFront(const std::shared_ptr<platform::Operation>& operation);
    // Drops the operation from the pending list and cancels it (also when already handed over).
    void cancelOperation(const std::shared_ptr<platform::Operation>& operation);
    // Drops every pending operation (without cancelling them) and cancels the inner queue's.
    void cancelAllOperations();
    // Hands every pending operation over, then blocks until the inner queue has run them all.
    void waitUntilAllOperationsAreFinished();
    // At the process's end: operations that finish from now on ask the main loop, which no longer
    // turns, for no refill.
    void stopRefilling();

    // The inner queue's operations followed by the pending ones.
    std::vector<std::shared_ptr<platform::Operation>> allOperations() const;
    const std::vector<std::shared_ptr<platform::Operation>>& unqueuedOperations() const
    {
        return unqueuedOperations_;
    }

    std::int32_t maxConcurrentOperationCount() const;
    // Does not by itself hand pending operations over; the next change of the inner queue does.
    void setMaxConcurrentOperationCount(std::int32_t count);
    bool isPaused() const;
    void setPaused(bool paused);

    // The queue that runs the operations (for tests and diagnostics).
    const std::shared_ptr<platform::OperationQueue>& innerQueue() const { return queue_; }

private:
    void enqueuePendingOperationsToFillQueue();
    void enqueueNextPendingOperation();

    std::shared_ptr<platform::OperationQueue> queue_;
    std::vector<std::shared_ptr<platform::Operation>> unqueuedOperations_;
    bool enqueueing_ = false;
};
