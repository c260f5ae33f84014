#pragma once

#include "platform/base/Timer.h"

#include <memory>

// The internal testers' hang watchdog. A repeating timer on the main loop notes when it last ran; a
// turn that comes later than twice its interval means the main thread was held up that long, and
// the delay is logged as a warning. It sees a hang once the main thread is free again, never while
// it lasts: nothing here runs on another thread. Main thread.
class TSWatchdog {
public:
    static constexpr double kDefaultInterval = 0.5;

    static TSWatchdog& shared();

    void start(double interval = kDefaultInterval);
    void stop();
    bool isRunning() const { return timer_ != nullptr; }
    double interval() const { return interval_; }

    // A turn of the timer at `now` (media-clock seconds); answers the hang it saw, or 0.
    double noteTurn(double now);

private:
    std::unique_ptr<platform::Timer> timer_;
    double interval_ = kDefaultInterval;
    double lastTurn_ = 0;
};
