#include "platform/base/WorkerPool.h"

#include "platform/base/Mutex.h"
#include "platform/base/RunLoop.h"

#include <condition_variable>
#include <map>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// A sleeping worker. Each has its own wake-up, so that the submitting thread knows which thread it
// wakes. Its flags are the pool's, read and written with the pool's mutex held.
struct Sleeper {
    std::condition_variable wake;
    bool woken = false;
    // Set by a main-thread submit that kept the worker off the main thread's processor.
    bool placed = false;
#if defined(__linux__)
    pid_t thread = 0;
#endif
};

#if defined(__linux__)
// The processors the process may use, as the first worker found them.
const cpu_set_t& allowedProcessors()
{
    static const cpu_set_t set = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            CPU_ZERO(&allowed);
        return allowed;
    }();
    return set;
}
#endif

// A woken thread may be placed on the waker's processor and take it at once: a worker woken by the main
// thread would then hold up a frame for as long as its job runs before it blocks or the next tick. The
// worker is kept off the main thread's current processor for that wake-up; false where it cannot be.
bool placeAwayFromCurrentProcessor([[maybe_unused]] Sleeper& sleeper)
{
#if defined(__linux__)
    const int current = sched_getcpu();
    cpu_set_t away = allowedProcessors();
    if (current < 0 || !CPU_ISSET(current, &away) || CPU_COUNT(&away) < 2)
        return false;
    CPU_CLR(current, &away);
    return sched_setaffinity(sleeper.thread, sizeof away, &away) == 0;
#else
    return false;
#endif
}

void restoreProcessors()
{
#if defined(__linux__)
    sched_setaffinity(0, sizeof(cpu_set_t), &allowedProcessors());
#endif
}

} // namespace

struct WorkerPool::State {
    Mutex mutex;
    // Keyed by priority, highest first; a multimap keeps equal keys in insertion order.
    std::multimap<int, std::function<void()>, std::greater<int>> jobs TS_GUARDED_BY(mutex);
    // Workers waiting for a job and not yet woken, the last to fall asleep last.
    std::vector<Sleeper*> sleeping TS_GUARDED_BY(mutex);
    int threads TS_GUARDED_BY(mutex) = 0;
    bool stopping TS_GUARDED_BY(mutex) = false;
};

void WorkerPool::run(State& state)
{
    Sleeper self;
#if defined(__linux__)
    self.thread = gettid();
    allowedProcessors();
#endif
    MutexLock lock(state.mutex);
    for (;;) {
        while (!state.stopping && state.jobs.empty()) {
            self.woken = false;
            state.sleeping.push_back(&self);
            while (!self.woken && !state.stopping)
                lock.wait(self.wake);
            if (self.placed) {
                self.placed = false;
                lock.unlock();
                restoreProcessors();
                lock.lock();
            }
        }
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
    MutexLock lock(state_->mutex);
    state_->stopping = true;
    for (Sleeper* sleeper : state_->sleeping)
        sleeper->wake.notify_one();
    state_->sleeping.clear();
}

void WorkerPool::submit(int priority, std::function<void()> job)
{
    Sleeper* woken = nullptr;
    bool startThread = false;
    {
        MutexLock lock(state_->mutex);
        state_->jobs.emplace(priority, std::move(job));
        if (!state_->sleeping.empty()) {
            woken = state_->sleeping.back();
            state_->sleeping.pop_back();
            woken->woken = true;
            if (RunLoop::isMainThread())
                woken->placed = placeAwayFromCurrentProcessor(*woken);
        } else if (state_->threads < kMaximumThreads) {
            // A job can block (on the main thread, on a semaphore), so a job that finds no sleeping
            // worker gets a new one rather than waiting behind it.
            ++state_->threads;
            startThread = true;
        }
    }
    // Woken once the mutex is free: a worker woken while it is held would run only to block on it, and
    // take the submitting thread's processor a second time on the unlock. A sleeper never ends while
    // the pool lives.
    if (woken)
        woken->wake.notify_one();
    if (startThread) {
        std::shared_ptr<State> state = state_;
        std::thread([state] { run(*state); }).detach();
    }
}

} // namespace platform
