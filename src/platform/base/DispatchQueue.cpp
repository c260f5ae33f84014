#include "platform/base/DispatchQueue.h"

#include "platform/base/RunLoop.h"
#include "platform/base/WorkerPool.h"

#include <QtCore/QDebug>

#include <condition_variable>
#include <vector>

namespace platform {

namespace {

// The serial queues whose blocks the calling thread is running, innermost last.
thread_local std::vector<const DispatchQueue*> runningQueues;

class RunningQueue {
public:
    explicit RunningQueue(const DispatchQueue* queue) { runningQueues.push_back(queue); }
    RunningQueue(const RunningQueue&) = delete;
    RunningQueue& operator=(const RunningQueue&) = delete;
    ~RunningQueue() { runningQueues.pop_back(); }
};

} // namespace

DispatchQueue::DispatchQueue(
    Key, Kind kind, Priority priority, QString label, std::shared_ptr<DispatchQueue> target)
    : kind_(kind)
    , priority_(priority)
    , label_(std::move(label))
    , target_(std::move(target))
{
}

std::shared_ptr<DispatchQueue> DispatchQueue::main()
{
    static const auto queue = std::make_shared<DispatchQueue>(
        Key(), Kind::Main, Priority::Default, QStringLiteral("main"), nullptr);
    return queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::global(Priority priority)
{
    static const std::shared_ptr<DispatchQueue> queues[] = {
        std::make_shared<DispatchQueue>(
            Key(), Kind::Global, Priority::High, QStringLiteral("global.high"), nullptr),
        std::make_shared<DispatchQueue>(
            Key(), Kind::Global, Priority::Default, QStringLiteral("global.default"), nullptr),
        std::make_shared<DispatchQueue>(
            Key(), Kind::Global, Priority::Low, QStringLiteral("global.low"), nullptr),
        std::make_shared<DispatchQueue>(
            Key(), Kind::Global, Priority::Background, QStringLiteral("global.background"), nullptr),
    };
    return queues[static_cast<int>(priority)];
}

std::shared_ptr<DispatchQueue> DispatchQueue::createSerial(
    const QString& label, std::shared_ptr<DispatchQueue> target)
{
    if (!target)
        target = global(Priority::Default);
    const Priority priority = target->priority();
    return std::make_shared<DispatchQueue>(Key(), Kind::Serial, priority, label, std::move(target));
}

int DispatchQueue::workerPriority() const
{
    switch (priority_) {
    case Priority::High:
        return 2;
    case Priority::Default:
        return 0;
    case Priority::Low:
        return -2;
    case Priority::Background:
        return -4;
    }
    return 0;
}

void DispatchQueue::async(std::function<void()> block)
{
    switch (kind_) {
    case Kind::Main:
        RunLoop::main().post([block = std::move(block)] {
            RunningQueue running(main().get());
            block();
        });
        return;
    case Kind::Global:
        WorkerPool::shared().submit(workerPriority(), std::move(block));
        return;
    case Kind::Serial:
        break;
    }
    bool start = false;
    {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(block));
        if (!draining_) {
            draining_ = true;
            start = true;
        }
    }
    if (start)
        target_->async([self = shared_from_this()] { self->drain(); });
}

void DispatchQueue::drain()
{
    RunningQueue running(this);
    for (;;) {
        std::function<void()> block;
        {
            std::lock_guard lock(mutex_);
            if (items_.empty()) {
                draining_ = false;
                return;
            }
            block = std::move(items_.front());
            items_.pop_front();
        }
        block();
    }
}

bool DispatchQueue::isCurrent() const
{
    if (kind_ == Kind::Main)
        return RunLoop::isMainThread();
    for (const DispatchQueue* queue : runningQueues) {
        if (queue == this)
            return true;
    }
    return false;
}

bool DispatchQueue::endsOnMainQueue() const
{
    const DispatchQueue* queue = this;
    while (queue->kind_ == Kind::Serial)
        queue = queue->target_.get();
    return queue->kind_ == Kind::Main;
}

void DispatchQueue::sync(const std::function<void()>& block)
{
    if (kind_ == Kind::Global || (kind_ == Kind::Main && RunLoop::isMainThread())) {
        block();
        return;
    }
    if (kind_ == Kind::Serial && (isCurrent() || (endsOnMainQueue() && RunLoop::isMainThread()))) {
        qCritical().noquote() << "DispatchQueue::sync on" << label_
                              << "from a thread it would wait on; running inline";
        RunningQueue running(this);
        block();
        return;
    }
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    async([&] {
        block();
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
}

void DispatchQueue::after(double delay, std::function<void()> block)
{
    // The timer lives on the main loop, whose clock tests advance; the main queue's block runs right in
    // the timer, the others are handed to their queue when it fires.
    RunLoop::main().addTimer(delay, false, [self = shared_from_this(), block = std::move(block)]() mutable {
        if (self->kind_ == Kind::Main) {
            RunningQueue running(self.get());
            block();
        } else {
            self->async(std::move(block));
        }
    });
}

} // namespace platform
