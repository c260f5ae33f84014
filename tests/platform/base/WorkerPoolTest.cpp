#include "platform/base/WorkerPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#if defined(__linux__)
#include <sched.h>
#endif

using platform::WorkerPool;

namespace {

// Counts jobs in and lets a test wait until a number of them have arrived.
class Tally {
public:
    void add()
    {
        std::lock_guard lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    void waitFor(int count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

} // namespace

// Each job waits until all of its round have started, so a round runs only if every job of it gets a
// thread of its own: new threads in the first round, the workers asleep since then in the second.
TEST(WorkerPool, JobsThatWaitForEachOtherAllRunAndSleepingWorkersAreWokenOneEach)
{
    WorkerPool pool;
    constexpr int kJobs = 8;
    for (int round = 0; round < 2; ++round) {
        Tally started;
        Tally finished;
        for (int i = 0; i < kJobs; ++i)
            pool.submit(0, [&] {
                started.add();
                started.waitFor(kJobs);
                finished.add();
            });
        finished.waitFor(kJobs);
    }
}

#if defined(__linux__)
// A worker woken from the main thread is kept off the main thread's processor only for the wake-up:
// the job itself may run on every processor the process may use.
TEST(WorkerPool, JobsOfWorkersTheMainThreadWokeMayUseEveryProcessor)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const int processors = CPU_COUNT(&allowed);
    WorkerPool pool;
    for (int i = 0; i < 20; ++i) {
        Tally done;
        int seen = 0;
        pool.submit(0, [&] {
            cpu_set_t mine;
            seen = sched_getaffinity(0, sizeof mine, &mine) == 0 ? CPU_COUNT(&mine) : -1;
            done.add();
        });
        done.waitFor(1);
        EXPECT_EQ(seen, processors) << "job " << i;
    }
}
#endif
