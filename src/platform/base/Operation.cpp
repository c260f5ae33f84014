#include "platform/base/Operation.h"

#include "platform/base/OperationQueue.h"

#include <QtCore/QDebug>

namespace platform {

Operation::Operation() = default;
Operation::~Operation() = default;

void Operation::setCompletionBlock(std::function<void()> block)
{
    std::lock_guard lock(mutex_);
    completion_ = std::move(block);
}

bool Operation::claimStart()
{
    bool expected = false;
    if (!started_.compare_exchange_strong(expected, true)) {
        qWarning().noquote() << "Operation" << description() << "was started twice";
        return false;
    }
    return true;
}

void Operation::start()
{
    if (enqueued_) {
        qWarning().noquote() << "Operation" << description() << "belongs to a queue and is started by it";
        return;
    }
    if (claimStart())
        run();
}

void Operation::run()
{
    if (!cancelled_) {
        executing_ = true;
        main();
        executing_ = false;
    }
    std::function<void()> completion;
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
        completion = std::move(completion_);
        completion_ = nullptr;
    }
    finishedChanged_.notify_all();
    if (completion)
        completion();
}

void Operation::cancel()
{
    if (cancelled_.exchange(true))
        return;
    std::shared_ptr<OperationQueue> queue;
    {
        std::lock_guard lock(mutex_);
        queue = queue_.lock();
    }
    if (queue)
        queue->operationCancelled();
}

void Operation::waitUntilFinished()
{
    std::unique_lock lock(mutex_);
    finishedChanged_.wait(lock, [&] { return finished_.load(); });
}

} // namespace platform
