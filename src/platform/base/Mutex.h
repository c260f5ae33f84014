#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// What a mutex guards, said where the compiler can check it: clang's thread-safety analysis
// (-Wthread-safety, on in clang builds) then fails a read or write of a guarded field without its
// mutex held, and a call of a function that requires it. Other compilers see nothing.
#if defined(__clang__)
#define TS_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define TS_THREAD_ANNOTATION(x)
#endif

#define TS_CAPABILITY(name) TS_THREAD_ANNOTATION(capability(name))
#define TS_SCOPED_CAPABILITY TS_THREAD_ANNOTATION(scoped_lockable)
// A field read and written only with the mutex held.
#define TS_GUARDED_BY(mutex) TS_THREAD_ANNOTATION(guarded_by(mutex))
// A pointer whose target is read and written only with the mutex held.
#define TS_PT_GUARDED_BY(mutex) TS_THREAD_ANNOTATION(pt_guarded_by(mutex))
// A function its callers call with the mutex held.
#define TS_REQUIRES(...) TS_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
// A function that takes the mutex itself: its callers must not hold it.
#define TS_EXCLUDES(...) TS_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define TS_ACQUIRE(...) TS_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define TS_RELEASE(...) TS_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define TS_TRY_ACQUIRE(...) TS_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define TS_RETURN_CAPABILITY(mutex) TS_THREAD_ANNOTATION(lock_returned(mutex))

namespace platform {

// std::mutex, as a capability the analysis knows.
class TS_CAPABILITY("mutex") Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() TS_ACQUIRE() { mutex_.lock(); }
    void unlock() TS_RELEASE() { mutex_.unlock(); }
    bool try_lock() TS_TRY_ACQUIRE(true) { return mutex_.try_lock(); }

private:
    friend class MutexLock;
    std::mutex mutex_;
};

// Holds a Mutex for its scope; it can let it go early and take it again, and wait on a condition
// variable with it (the mutex is free during the wait and held again when the wait returns). A wait
// takes no predicate: the caller loops on its condition, which the analysis then sees read with the
// mutex held.
class TS_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) TS_ACQUIRE(mutex)
        : lock_(mutex.mutex_)
    {
    }
    ~MutexLock() TS_RELEASE() = default;
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    void lock() TS_ACQUIRE() { lock_.lock(); }
    void unlock() TS_RELEASE() { lock_.unlock(); }

    void wait(std::condition_variable& condition) { condition.wait(lock_); }
    template <typename Rep, typename Period>
    std::cv_status waitFor(std::condition_variable& condition, const std::chrono::duration<Rep, Period>& time)
    {
        return condition.wait_for(lock_, time);
    }
    template <typename Clock, typename Duration>
    std::cv_status waitUntil(
        std::condition_variable& condition, const std::chrono::time_point<Clock, Duration>& deadline)
    {
        return condition.wait_until(lock_, deadline);
    }

private:
    std::unique_lock<std::mutex> lock_;
};

} // namespace platform
