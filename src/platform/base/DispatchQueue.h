#pragma once

#include <QtCore/QString>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// Queues of blocks: the main queue (the main run loop), four global concurrent queues by priority on
// the worker pool, and serial queues that run one block at a time, in order, on a target queue (the
// default-priority global queue unless given another, which may be the main queue or another serial
// queue).
class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
    struct Key {
        explicit Key() = default;
    };

public:
    enum class Priority { High, Default, Low, Background };
    enum class Kind { Main, Global, Serial };

    static std::shared_ptr<DispatchQueue> main();
    static std::shared_ptr<DispatchQueue> global(Priority priority = Priority::Default);
    static std::shared_ptr<DispatchQueue> createSerial(
        const QString& label, std::shared_ptr<DispatchQueue> target = nullptr);

    DispatchQueue(Key, Kind kind, Priority priority, QString label, std::shared_ptr<DispatchQueue> target);
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    Kind kind() const { return kind_; }
    Priority priority() const { return priority_; }
    const QString& label() const { return label_; }
    const std::shared_ptr<DispatchQueue>& target() const { return target_; }

    // Runs block later on the queue. Any thread.
    void async(std::function<void()> block);
    // Runs block on the queue and returns when it has run. On the main thread for the main queue it
    // runs inline, as it does on a global queue (concurrent, so nothing to wait for). A serial queue
    // asked from inside its own blocks, or from the main thread when the main queue is its final
    // target, would wait on itself: the block runs inline and an error is logged.
    void sync(const std::function<void()>& block);
    // Runs block on the queue after delay seconds of the installed clock (the virtual clock in tests,
    // advanced on the main thread).
    void after(double delay, std::function<void()> block);

    // Whether the calling code runs inside a block of this queue (for serial queues and the main queue).
    bool isCurrent() const;

private:
    void drain();
    bool endsOnMainQueue() const;
    int workerPriority() const;

    const Kind kind_;
    const Priority priority_;
    const QString label_;
    const std::shared_ptr<DispatchQueue> target_;

    std::mutex mutex_;
    std::deque<std::function<void()>> items_;
    bool draining_ = false;
};

} // namespace platform
