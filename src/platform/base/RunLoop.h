#pragma once

#include "platform/base/Timer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

class QObject;
class QThread;

namespace platform {

class Clock;
class VirtualClock;

// The event loop of one thread, on top of Qt's: the main thread's (the thread that made the Qt
// application) and that of any QThread running its event loop. It serves timers on the installed
// clock's media time and blocks posted from any thread.
//
// Timers run on real time through a Qt timer with the system clock. With a VirtualClock installed they
// wait for the clock to be advanced: VirtualClock::advance (or advanceBy here) fires them in deadline
// order, and timers already due fire on the next turn of the loop. Switching clocks keeps each timer's
// remaining interval.
class RunLoop : public std::enable_shared_from_this<RunLoop> {
    struct Key {
        explicit Key() = default;
    };

public:
    // Loops are made by main() and current() only.
    RunLoop(Key, QThread* thread);
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

    // The main thread's loop; needs the Qt application to exist.
    static RunLoop& main();
    // The calling thread's loop: the main loop on the main thread, a QThread's loop on a QThread with an
    // event dispatcher, and nullptr on a thread without one (plain std::thread, our queues' workers).
    // A QThread's loop turns only while the thread runs its event loop (QThread::exec, the default
    // run()); it goes away when the thread finishes, with whatever was still scheduled on it.
    static RunLoop* current();
    static bool isMainThread();
    // True on the main thread, and on any thread while no Qt application exists yet.
    static bool isMainThreadOrNone();

    // Runs block on a later turn of this loop; blocks run in the order they were posted. Any thread.
    void post(std::function<void()> block);

    // Schedules callback after interval seconds (a repeating timer then every interval seconds). Any
    // thread; the callback runs on this loop's thread.
    std::unique_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void()> callback);
    // A one-shot timer without a handle; removeTimer(id) withdraws it. For the layer's own plumbing.
    std::uint64_t addTimer(double interval, bool repeats, std::function<void()> callback);
    void removeTimer(std::uint64_t id);
    bool hasTimer(std::uint64_t id) const;
    std::size_t timerCount() const;

    // On this loop's thread, with a VirtualClock installed: advances it by seconds and fires the due
    // timers (as VirtualClock::advance).
    void advanceBy(double seconds);

    // Test support, on this loop's thread. pump() handles what is pending now without waiting.
    // runUntil processes events, waiting for them without spinning, until condition holds or
    // boundSeconds of real time pass; answers whether the condition held.
    void pump();
    bool runUntil(const std::function<bool()>& condition, double boundSeconds = 5.0);

    // Used by VirtualClock::advance.
    static void advanceVirtualClock(VirtualClock& clock, double seconds);

private:
    class Agent;
    friend class Agent;
    struct TimerEntry {
        double deadline = 0.0;
        double interval = 0.0;
        bool repeats = false;
        std::shared_ptr<std::function<void()>> callback;
    };
    using TimerKey = std::pair<double, std::uint64_t>; // deadline, id: deadline order, then scheduling

    static std::shared_ptr<RunLoop> make(QThread* thread);
    // Run by the Qt application as it ends: the main loop's agent goes while Qt can still tear it down.
    static void releaseMainAgent();
    bool onOwnThread() const;
    void rebaseLocked();
    void postInternalEvent(int type);
    void drainPostedBlocks();
    // Fires the timers due at the clock's present time that existed when the call began.
    void fireDueTimers();
    // Fires the earliest timer due by limit (any timer when limitId is 0); false when none is due.
    bool fireNextTimer(double dueBy, std::uint64_t limitId);
    void rearm();
    void wakeForTimers();
    void advanceVirtual(VirtualClock& clock, double seconds);

    QThread* thread_;
    std::unique_ptr<QObject> agent_;

    mutable std::mutex mutex_;
    std::deque<std::pair<std::uint64_t, std::function<void()>>> posted_;
    std::uint64_t nextPostSeq_ = 1;
    bool drainScheduled_ = false;

    std::map<TimerKey, TimerEntry> timers_;
    std::unordered_map<std::uint64_t, double> timerDeadlines_;
    std::uint64_t nextTimerId_ = 1;
    std::shared_ptr<Clock> timerClock_;
    bool checkScheduled_ = false;
    int qtTimerId_ = 0; // touched on the loop's thread only
    // The deadline the Qt timer was armed for, on the clock it was read from (under mutex_; none
    // once the timers move to another clock).
    double armedFor_ = 0.0;
    const Clock* armedOn_ = nullptr;
};

// Runs block on the main thread: inline when called there, else posts it and blocks until the main
// thread has run it. The main thread never waits on a worker, so this cannot deadlock unless the main
// thread is itself blocked waiting for the caller.
void performOnMainThreadSync(const std::function<void()>& block);

} // namespace platform
