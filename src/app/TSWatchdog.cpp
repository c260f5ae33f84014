/*
 * Measures how late each timer turn comes and logs long delays.
 */
#include "TSWatchdog.h"

#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"

TSWatchdog& TSWatchdog::shared()
{
    static TSWatchdog watchdog;
    return watchdog;
}

void TSWatchdog::start(double interval)
{
    TS_ASSERT_MAIN_THREAD();
    if (interval <= 0)
        return;
    interval_ = interval;
    // Without this, the time before start, or between stop and a restart, would count as a hang.
    lastTurn_ = platform::Clock::current()->mediaTime();
    timer_ = platform::RunLoop::main().scheduleTimer(
        interval, true, [this] { noteTurn(platform::Clock::current()->mediaTime()); });
}

void TSWatchdog::stop()
{
    TS_ASSERT_MAIN_THREAD();
    timer_.reset();
}

double TSWatchdog::noteTurn(double now)
{
    const double late = now - lastTurn_ - interval_;
    lastTurn_ = now;
    // With interval 0.5 and the last turn at 10.0, a turn at 10.9 is 0.4 late and answers 0; one
    // at 11.2 answers 0.7.
    if (late <= interval_)
        return 0;
    TS_LOG_WARNING(QStringLiteral("The main thread was blocked for %1 s").arg(late, 0, 'f', 2));
    return late;
}
