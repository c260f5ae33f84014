#pragma once

#include "platform/base/Object.h"
#include "platform/base/Operation.h"

#include <QtCore/QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Runs operations on the worker pool (the main queue: on the main thread), at most
// maxConcurrentOperationCount at once, higher queue priority first. Own it through std::shared_ptr.
//
// Suspending stops new operations from starting; running ones finish. Cancelling lets an operation
// that has not started finish without running its work. The operation count (operations running or
// waiting) is observable through a change handler, called on the thread that changed it: the adding
// thread, or the worker that finished an operation.
class OperationQueue : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    // No limit of its own: every added operation may start at once.
    static constexpr std::int32_t kDefaultMaxConcurrentOperationCount = -1;

    OperationQueue();
    OperationQueue(Key, bool mainThread);
    ~OperationQueue() override;

    // The queue whose operations run on the main thread, one at a time.
    static std::shared_ptr<OperationQueue> mainQueue();

    // Adds an operation; one that is already in a queue, or finished, is refused with a warning.
    void addOperation(std::shared_ptr<Operation> operation);
    std::shared_ptr<Operation> addOperation(std::function<void()> block);

    // The operations not yet finished, running or waiting, in the order they were added.
    std::vector<std::shared_ptr<Operation>> operations() const;
    std::size_t operationCount() const;
    // Called after each change of the operations: an add, a finish. Replaces the previous handler.
    void setOperationCountChangedHandler(std::function<void()> handler);

    std::int32_t maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(std::int32_t count);

    bool isSuspended() const;
    void setSuspended(bool suspended);

    void cancelAllOperations();

    // Blocks until every operation, the waiting ones too, has finished. From the main thread this must
    // not wait on operations that need the main thread (performOnMainThreadSync, the main queue)
    // and would then wait forever; the main queue itself, asked on the main thread, runs the main loop
    // until it is empty instead. A suspended queue with waiting operations waits until resumed.
    void waitUntilAllOperationsAreFinished();

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    bool runsOnMainThread() const { return mainThread_; }

private:
    friend class Operation;
    void operationCancelled();
    void startReadyOperations();
    void dispatch(std::shared_ptr<Operation> operation);
    void operationFinished(const std::shared_ptr<Operation>& operation);
    void notifyCountChanged();

    const bool mainThread_ = false;
    QString name_;

    mutable std::mutex mutex_;
    std::condition_variable allFinished_;
    std::vector<std::shared_ptr<Operation>> operations_;
    std::size_t running_ = 0;
    std::int32_t maxConcurrent_ = kDefaultMaxConcurrentOperationCount;
    bool suspended_ = false;
    std::function<void()> countChanged_;
};

} // namespace platform
