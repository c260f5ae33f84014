#pragma once

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The watchdog's own thread. While the main thread's run loop is awake it sends the sampling signal
// to the main thread once per threshold after the wake (one threshold, two thresholds, …); when the
// loop goes to sleep the sampling pauses. The main thread only hands it wakes and sleeps, never
// waits for it: the lock is held by either side for a few instructions.
class TSWatchdogThreadManager {
public:
    TSWatchdogThreadManager(pthread_t target, int signal, double threshold);
    ~TSWatchdogThreadManager();
    TSWatchdogThreadManager(const TSWatchdogThreadManager&) = delete;
    TSWatchdogThreadManager& operator=(const TSWatchdogThreadManager&) = delete;

    // Starts the thread, named "<prefix>.watchdog".
    void start(const QString& name);
    // The main run loop woke: samples are due from one threshold on.
    void runLoopDidStart();
    // The main run loop is about to sleep: no more samples until it wakes.
    void runLoopDidFinish();
    // Signals sent so far (for tests).
    std::uint64_t signalsSent() const;

private:
    void runWatchdogThread();
    void watchdogTimerFired();

    using Clock = std::chrono::steady_clock;
    pthread_t target_;
    int signal_;
    Clock::duration threshold_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool stopping_ = false;
    Clock::time_point fireDate_;
    std::uint64_t signalsSent_ = 0;
    std::thread thread_;
};
