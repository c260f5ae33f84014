#include "platform/base/WorkerPool.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    // Keyed by priority, highest first; a multimap keeps equal keys in insertion order.
    std::multimap<int, std::function<void()>, std::greater<int>> jobs;
    int threads = 0;
    int idle = 0;
    bool stopping = false;
};

void WorkerPool::run(State& state)
{
    std::unique_lock lock(state.mutex);
    for (;;) {
        ++state.idle;
        state.wake.wait(lock, [&] { return state.stopping || !state.jobs.empty(); });
        --state.idle;
        if (state.stopping)
            return;
        auto job = std::move(state.jobs.begin()->second);
        state.jobs.erase(state.jobs.begin());
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
    }
}

WorkerPool& WorkerPool::shared()
{
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool()
    : state_(std::make_shared<State>())
{
}

WorkerPool::~WorkerPool()
{
    // Workers may be blocked in a job (waiting on the main thread, say) when the process ends; they
    // hold the state themselves and are left to end with the process rather than joined.
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->wake.notify_all();
}

void WorkerPool::submit(int priority, std::function<void()> job)
{
    bool startThread = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->jobs.emplace(priority, std::move(job));
        // A job can block (on the main thread, on a semaphore), so a job that finds no idle worker gets
        // a new one rather than waiting behind it.
        const int waiting = static_cast<int>(state_->jobs.size());
        if (state_->idle < waiting && state_->threads < kMaximumThreads) {
            ++state_->threads;
            startThread = true;
        }
    }
    // Woken, and started, once the mutex is free: a worker woken while the submitting thread holds it
    // would run only to block on it, and take that thread's processor a second time on the unlock.
    state_->wake.notify_one();
    if (startThread) {
        std::shared_ptr<State> state = state_;
        std::thread([state] { run(*state); }).detach();
    }
}

} // namespace platform
