#pragma once

#include <functional>
#include <memory>

namespace platform {

// The worker threads behind the global dispatch queues and the operation queues: plain threads with
// no run loop, started as work arrives (up to a cap) and kept idle afterwards. Jobs of higher priority
// start first; jobs of one priority start in submission order. No busy waiting. A worker that the main
// thread wakes is never woken onto the main thread's processor, so that it cannot take the processor
// from the main thread in the middle of a frame; its job may then run on any.
class WorkerPool {
public:
    static constexpr int kMaximumThreads = 64;

    static WorkerPool& shared();

    WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    void submit(int priority, std::function<void()> job);

private:
    struct State;
    static void run(State& state);
    std::shared_ptr<State> state_;
};

} // namespace platform
