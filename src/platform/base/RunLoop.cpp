/*
 * Gives the main thread, and each other thread with a Qt event dispatcher, a loop that runs posted
 * blocks and timers. Work reaches a loop as Qt events sent to its agent, a QObject living on the
 * loop's thread, and one Qt timer waits for the earliest real-time deadline. Timers sit in a map
 * ordered by deadline and then id, with a second map from id to deadline; the two must change
 * together under the loop's mutex. Blocks and callbacks run with that mutex released, so they may
 * post, schedule or cancel. With a virtual clock no Qt timer is armed, and advancing the clock
 * fires the timers.
 */
#include "platform/base/RunLoop.h"

#include "platform/base/Clock.h"
#include "platform/base/VirtualClock.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QTimerEvent>

#include <cmath>
#include <vector>

namespace platform {

namespace {

// Repeating timers never fire more often than this, whatever interval they were given.
constexpr double kMinimumRepeatInterval = 0.0001;

// Registered once on first use, so the number stays the same for the process and is distinct from
// other registered event types.
int postedBlocksEventType()
{
    static const int type = QEvent::registerEventType();
    return type;
}

int timersEventType()
{
    static const int type = QEvent::registerEventType();
    return type;
}

struct RunLoopRegistry {
    std::mutex mutex;
    std::shared_ptr<RunLoop> main;
    std::unordered_map<QThread*, std::shared_ptr<RunLoop>> threads;
};

// Never destroyed: worker threads may still post to the main loop while the process exits, and a
// registry torn down under them would make a new loop nobody drains (or worse, use a dead mutex).
RunLoopRegistry& runLoopRegistry()
{
    static RunLoopRegistry* const instance = new RunLoopRegistry;
    return *instance;
}

// A copy, so that callers can wake the loops without holding the registry's mutex, while the
// shared pointers keep each loop alive.
std::vector<std::shared_ptr<RunLoop>> allLoops()
{
    RunLoopRegistry& r = runLoopRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::shared_ptr<RunLoop>> loops;
    if (r.main)
        loops.push_back(r.main);
    for (const auto& [thread, loop] : r.threads)
        loops.push_back(loop);
    return loops;
}

QThread* mainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->thread() : nullptr;
}

} // namespace

// Receives the loop's Qt events on the loop's thread: posted-block drains, timer checks and the Qt timer
// that wakes the loop for the next real-time deadline.
class RunLoop::Agent : public QObject {
public:
    explicit Agent(RunLoop& loop)
        : loop_(loop)
    {
    }

    bool event(QEvent* event) override
    {
        if (event->type() == postedBlocksEventType()) {
            loop_.drainPostedBlocks();
            return true;
        }
        if (event->type() == timersEventType()) {
            {
                std::lock_guard lock(loop_.mutex_);
                // Cleared before firing, so that a wake from another thread during the callbacks
                // can post a fresh check.
                loop_.checkScheduled_ = false;
            }
            loop_.fireDueTimers();
            loop_.rearm();
            return true;
        }
        return QObject::event(event);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != loop_.qtTimerId_)
            return;
        // A Qt timer repeats until it is killed; rearm() starts a new one for the next deadline.
        killTimer(loop_.qtTimerId_);
        loop_.qtTimerId_ = 0;
        loop_.fireDueTimers();
        loop_.rearm();
    }

private:
    RunLoop& loop_;
};

RunLoop::RunLoop(Key, QThread* thread)
    : thread_(thread)
{
}

RunLoop::~RunLoop()
{
    std::unique_ptr<QObject> agent;
    {
        std::lock_guard lock(mutex_);
        agent = std::move(agent_);
    }
    // Past the end of the application (static destruction of the main loop) Qt can no longer tear the
    // object down safely; the process is ending, so let it go.
    if (agent && !QCoreApplication::instance())
        static_cast<void>(agent.release());
}

std::shared_ptr<RunLoop> RunLoop::make(QThread* thread)
{
    auto loop = std::make_shared<RunLoop>(Key(), thread);
    auto agent = std::make_unique<Agent>(*loop);
    // The first call for the main loop may come from a worker thread. The agent must then move
    // before any event is posted to it, since Qt delivers events on the object's own thread.
    if (agent->thread() != thread)
        agent->moveToThread(thread);
    loop->agent_ = std::move(agent);
    return loop;
}

RunLoop& RunLoop::main()
{
    RunLoopRegistry& r = runLoopRegistry();
    std::lock_guard lock(r.mutex);
    if (!r.main) {
        QThread* thread = mainThread();
        if (!thread)
            qFatal("RunLoop::main() needs the Qt application to exist");
        r.main = make(thread);
        // Runs while the application is being destroyed, when the agent can still be taken down
        // properly.
        qAddPostRoutine(&RunLoop::releaseMainAgent);
    }
    return *r.main;
}

void RunLoop::releaseMainAgent()
{
    // The registry keeps the loop itself, so late posts still find it; without an agent they are
    // queued but send no event. The registry's mutex is released before the loop's is taken.
    std::shared_ptr<RunLoop> loop;
    {
        RunLoopRegistry& r = runLoopRegistry();
        std::lock_guard lock(r.mutex);
        loop = r.main;
    }
    if (!loop)
        return;
    std::unique_ptr<QObject> agent;
    {
        std::lock_guard lock(loop->mutex_);
        agent = std::move(loop->agent_);
        if (agent && loop->qtTimerId_)
            agent->killTimer(loop->qtTimerId_);
        loop->qtTimerId_ = 0;
    }
}

bool RunLoop::isMainThread()
{
    QThread* thread = mainThread();
    return thread && QThread::currentThread() == thread;
}

// Before the application exists there is no main thread to compare with, and this says true where
// isMainThread() says false.
bool RunLoop::isMainThreadOrNone()
{
    QThread* thread = mainThread();
    return !thread || QThread::currentThread() == thread;
}

// The pointer belongs to the registry and is good until the thread finishes. A thread without an
// event dispatcher gets null, as nothing could deliver the loop's events there.
RunLoop* RunLoop::current()
{
    if (isMainThread())
        return &main();
    QThread* thread = QThread::currentThread();
    if (!thread || !QAbstractEventDispatcher::instance(thread))
        return nullptr;
    RunLoopRegistry& r = runLoopRegistry();
    std::lock_guard lock(r.mutex);
    auto found = r.threads.find(thread);
    if (found != r.threads.end())
        return found->second.get();
    auto loop = make(thread);
    r.threads.emplace(thread, loop);
    // The loop goes with its thread, torn down on that thread while its event dispatcher still exists.
    QObject::connect(
        thread, &QThread::finished, thread,
        [thread] {
            std::shared_ptr<RunLoop> gone;
            {
                RunLoopRegistry& reg = runLoopRegistry();
                std::lock_guard registryLock(reg.mutex);
                auto it = reg.threads.find(thread);
                if (it == reg.threads.end())
                    return;
                gone = std::move(it->second);
                reg.threads.erase(it);
            }
            // Declared after gone, so it is destroyed first: the agent refers to the loop and must
            // not outlive it. The lock has ended by then.
            std::unique_ptr<QObject> agent;
            {
                std::lock_guard loopLock(gone->mutex_);
                agent = std::move(gone->agent_);
                gone->timers_.clear();
                gone->timerDeadlines_.clear();
                gone->posted_.clear();
            }
        },
        Qt::DirectConnection);
    return loop.get();
}

bool RunLoop::onOwnThread() const
{
    return QThread::currentThread() == thread_;
}

// Takes the mutex itself, so callers must have released it. Once the agent is gone the event is
// simply not sent.
void RunLoop::postInternalEvent(int type)
{
    std::lock_guard lock(mutex_);
    if (agent_) {
        // Qt takes ownership of posted events.
        QCoreApplication::postEvent(agent_.get(), std::make_unique<QEvent>(QEvent::Type(type)).release());
    }
}

void RunLoop::post(std::function<void()> block)
{
    bool schedule = false;
    {
        std::lock_guard lock(mutex_);
        posted_.emplace_back(nextPostSeq_++, std::move(block));
        // One event serves all blocks posted before the drain begins, so a burst of posts puts a
        // single event in Qt's queue.
        if (!drainScheduled_) {
            drainScheduled_ = true;
            schedule = true;
        }
    }
    if (schedule)
        postInternalEvent(postedBlocksEventType());
}

void RunLoop::drainPostedBlocks()
{
    std::uint64_t limit = 0;
    {
        std::lock_guard lock(mutex_);
        // Cleared at the start, so that a block posted during the drain sends an event of its own.
        // The limit separates the two groups: with blocks 5 and 6 queued it is 7, and a block
        // posted by 5 gets number 7 and waits.
        drainScheduled_ = false;
        limit = nextPostSeq_;
    }
    // One block at a time off the front, so that a block that pumps the loop itself cannot overtake
    // an earlier one; blocks posted during this drain wait for a later turn.
    for (;;) {
        std::function<void()> block;
        bool reschedule = false;
        {
            std::lock_guard lock(mutex_);
            if (posted_.empty())
                return;
            if (posted_.front().first >= limit) {
                if (drainScheduled_)
                    return;
                drainScheduled_ = true;
                reschedule = true;
            } else {
                block = std::move(posted_.front().second);
                posted_.pop_front();
            }
        }
        if (reschedule) {
            postInternalEvent(postedBlocksEventType());
            return;
        }
        // Calling an empty std::function would throw, so an empty block is taken off the queue and
        // skipped.
        if (block)
            block();
    }
}

// Call with the mutex held, before deadlines are compared with the clock. When another clock has
// been installed, each timer keeps its remaining time: with the old clock at 100, the new one at 5
// and a deadline of 103, the shift is -95 and the new deadline is 8, still 3 seconds off.
void RunLoop::rebaseLocked()
{
    std::shared_ptr<Clock> clock = Clock::current();
    if (clock == timerClock_)
        return;
    if (timerClock_ && !timers_.empty()) {
        const double delta = clock->mediaTime() - timerClock_->mediaTime();
        // The deadline is part of the map's key, which cannot be changed in place, so the map is
        // built anew.
        std::map<TimerKey, TimerEntry> moved;
        for (auto& [key, entry] : timers_) {
            entry.deadline += delta;
            timerDeadlines_[key.second] = entry.deadline;
            moved.emplace(TimerKey(entry.deadline, key.second), std::move(entry));
        }
        timers_ = std::move(moved);
    }
    timerClock_ = std::move(clock);
    armedOn_ = nullptr; // the Qt timer's deadline was read from the clock before
}

std::uint64_t RunLoop::addTimer(double interval, bool repeats, std::function<void()> callback)
{
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        rebaseLocked();
        id = nextTimerId_++;
        TimerEntry entry;
        // A negative, infinite or NaN interval counts as 0: the timer is due at once, but still
        // fires from a later check and not inside this call.
        const double delay = std::isfinite(interval) ? std::max(0.0, interval) : 0.0;
        entry.deadline = timerClock_->mediaTime() + delay;
        // The minimum applies to repeats only, not to the first delay. Without it a zero interval
        // would give no next deadline to move to, and a division by zero when missed firings are
        // skipped.
        entry.interval = std::max(kMinimumRepeatInterval, delay);
        entry.repeats = repeats;
        // Shared, so that a callback which cancels its own repeating timer does not destroy the
        // function being run.
        entry.callback = std::make_shared<std::function<void()>>(std::move(callback));
        timerDeadlines_[id] = entry.deadline;
        timers_.emplace(TimerKey(entry.deadline, id), std::move(entry));
    }
    wakeForTimers();
    return id;
}

std::unique_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, std::function<void()> callback)
{
    const std::uint64_t id = addTimer(interval, repeats, std::move(callback));
    // The Timer refers to the loop weakly, so holding one does not keep the loop of a finished
    // thread alive.
    return std::make_unique<Timer>(weak_from_this(), id);
}

void RunLoop::removeTimer(std::uint64_t id)
{
    std::lock_guard lock(mutex_);
    auto found = timerDeadlines_.find(id);
    if (found == timerDeadlines_.end())
        return;
    // The key is rebuilt from the stored deadline and must match exactly, which is why each change
    // of a deadline writes both maps. An id already fired or removed was caught above.
    timers_.erase(TimerKey(found->second, id));
    timerDeadlines_.erase(found);
}

bool RunLoop::hasTimer(std::uint64_t id) const
{
    std::lock_guard lock(mutex_);
    return timerDeadlines_.count(id) != 0;
}

std::size_t RunLoop::timerCount() const
{
    std::lock_guard lock(mutex_);
    return timers_.size();
}

void RunLoop::wakeForTimers()
{
    // Qt timers can be started and killed only on their object's thread. Another thread sends a
    // check event instead, one at a time, and its handler fires what is due and rearms.
    if (onOwnThread()) {
        rearm();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (checkScheduled_)
            return;
        checkScheduled_ = true;
    }
    postInternalEvent(timersEventType());
}

// Call on the loop's own thread. Sets the Qt timer for the first deadline, posts a check if that
// deadline has already passed, or leaves no timer when there is nothing to wait for in real time.
void RunLoop::rearm()
{
    double wait = -1.0; // < 0: nothing to wait for
    double deadline = 0.0;
    const Clock* clock = nullptr;
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        rebaseLocked();
        if (!timers_.empty()) {
            deadline = timers_.begin()->first.first;
            const double now = timerClock_->mediaTime();
            if (deadline <= now) {
                // Due timers are fired through an event and not here, since addTimer() ends up in
                // this method and its caller does not expect callbacks to run.
                due = !checkScheduled_;
                checkScheduled_ = true;
            } else if (!dynamic_cast<VirtualClock*>(timerClock_.get())) {
                // Reached only for a real clock; virtual time does not pass by itself, so waiting
                // for it would be pointless.
                wait = deadline - now;
                clock = timerClock_.get();
            }
        }
    }
    if (due)
        postInternalEvent(timersEventType());
    // Taken a second time because postInternalEvent() needs the mutex in between.
    std::lock_guard lock(mutex_);
    if (!agent_)
        return;
    // A Qt timer that goes off no later than the first deadline is left as it is: when it goes
    // off, the due timers fire and it is armed again for the next. A send put off again and again
    // (a debounce: cancelled and scheduled later each time) then arms the Qt timer once, not on
    // every call.
    if (qtTimerId_ && wait >= 0.0 && clock == armedOn_ && armedFor_ <= deadline)
        return;
    if (qtTimerId_) {
        agent_->killTimer(qtTimerId_);
        qtTimerId_ = 0;
    }
    if (wait >= 0.0) {
        // Rounded up so as not to wake before the deadline: 0.0004 seconds becomes 1 ms. The cap
        // keeps the value within int; a wait beyond about 23 days wakes early, finds nothing due
        // and is armed again.
        const double ms = std::ceil(wait * 1000.0);
        qtTimerId_ = agent_->startTimer(static_cast<int>(std::min(ms, 2.0e9)), Qt::PreciseTimer);
        armedFor_ = deadline;
        armedOn_ = clock;
    }
}

void RunLoop::fireDueTimers()
{
    std::uint64_t limit = 0;
    double now = 0.0;
    {
        std::lock_guard lock(mutex_);
        rebaseLocked();
        // Time and id limit are fixed for the whole pass. A timer added by a callback has an id at
        // or above the limit and waits for the next check, so a callback that keeps scheduling
        // zero-delay timers cannot hold the loop here.
        limit = nextTimerId_;
        now = timerClock_->mediaTime();
    }
    while (fireNextTimer(now, limit)) { }
}

// Fires at most one timer due by dueBy and says whether it did. A limitId of 0 means no limit, so
// timers added by earlier callbacks count as well.
bool RunLoop::fireNextTimer(double dueBy, std::uint64_t limitId)
{
    std::shared_ptr<std::function<void()>> callback;
    {
        std::lock_guard lock(mutex_);
        rebaseLocked();
        auto it = timers_.begin();
        while (it != timers_.end() && it->first.first <= dueBy && limitId && it->first.second >= limitId)
            ++it;
        if (it == timers_.end() || it->first.first > dueBy)
            return false;
        const std::uint64_t id = it->first.second;
        TimerEntry entry = std::move(it->second);
        timers_.erase(it);
        callback = entry.callback;
        if (entry.repeats) {
            // Repeating timers keep their phase; fires missed while the loop was busy are skipped.
            const double now = timerClock_->mediaTime();
            // With a deadline of 10, an interval of 2 and the time at 15, the plain next deadline
            // of 12 has passed; floor(5 / 2) + 1 = 3 intervals give 16, and the firings at 12 and
            // 14 are dropped.
            double next = entry.deadline + entry.interval;
            if (next <= now)
                next = entry.deadline
                    + (std::floor((now - entry.deadline) / entry.interval) + 1.0) * entry.interval;
            entry.deadline = next;
            timerDeadlines_[id] = next;
            // Put back under the same id before the callback runs, so the callback can cancel its
            // own timer.
            timers_.emplace(TimerKey(next, id), std::move(entry));
        } else {
            timerDeadlines_.erase(id);
        }
    }
    (*callback)();
    return true;
}

// Steps the clock from deadline to deadline, so that each callback sees the time it was due, and
// timers it adds within the span fire too. Advancing 5 seconds with a fresh 2-second repeating
// timer fires it at 2 and 4 and leaves the clock at 5.
void RunLoop::advanceVirtual(VirtualClock& clock, double seconds)
{
    const double target = clock.mediaTime() + seconds;
    // Timers are measured by the installed clock only; any other clock is just moved forward.
    const bool installed = Clock::current().get() == &clock;
    while (installed) {
        double deadline = 0.0;
        {
            std::lock_guard lock(mutex_);
            rebaseLocked();
            if (timers_.empty() || timers_.begin()->first.first > target)
                break;
            deadline = timers_.begin()->first.first;
        }
        const double now = clock.mediaTime();
        if (deadline > now)
            clock.moveForward(deadline - now);
        fireNextTimer(std::max(deadline, clock.mediaTime()), 0);
    }
    // Read again because a callback may itself have moved the clock; only what is left of the span
    // is added.
    const double now = clock.mediaTime();
    if (target > now)
        clock.moveForward(target - now);
    rearm();
}

void RunLoop::advanceBy(double seconds)
{
    auto clock = std::dynamic_pointer_cast<VirtualClock>(Clock::current());
    if (!clock) {
        qWarning("RunLoop::advanceBy needs a VirtualClock installed");
        return;
    }
    clock->advance(seconds);
}

void RunLoop::advanceVirtualClock(VirtualClock& clock, double seconds)
{
    RunLoop* here = current();
    if (here)
        here->advanceVirtual(clock, seconds);
    else
        clock.moveForward(seconds);
    // Other loops are woken only after the whole advance and fire on their own threads. The
    // 2-second repeating timer that fires twice here in a 5-second advance fires once there, its
    // missed turn skipped.
    for (const auto& loop : allLoops()) {
        if (loop.get() != here)
            loop->wakeForTimers();
    }
}

void RunLoop::pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double boundSeconds)
{
    QDeadlineTimer deadline(static_cast<qint64>(std::max(0.0, boundSeconds) * 1000.0));
    // Wakes the wait now and then, so that a condition set by another thread without posting an event
    // is still seen; the loop otherwise sleeps in the event dispatcher, never spins.
    QTimer wake;
    wake.setInterval(5);
    wake.start();
    for (;;) {
        // Tested before the deadline, so a condition that already holds succeeds even with a bound
        // of 0. Posted blocks and timers of this thread run while it waits.
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void performOnMainThreadSync(const std::function<void()>& block)
{
    // Posting from the main thread would wait for a block that only this same thread can run.
    if (RunLoop::isMainThread()) {
        block();
        return;
    }
    struct Handoff {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    // Shared with the posted block, because the waiting thread may return and drop its reference
    // while the main thread is still inside notify_all(). The caller's block can go by reference,
    // as it is not used after finished is set.
    auto handoff = std::make_shared<Handoff>();
    RunLoop::main().post([handoff, &block] {
        block();
        std::lock_guard lock(handoff->mutex);
        handoff->finished = true;
        handoff->done.notify_all();
    });
    std::unique_lock lock(handoff->mutex);
    // The flag covers a block that finished before the wait began, and wake-ups without cause. The
    // main thread must be running its events, and the caller must hold no lock the block needs.
    handoff->done.wait(lock, [&] { return handoff->finished; });
}

} // namespace platform
