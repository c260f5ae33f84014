#pragma once

#include "platform/base/Object.h"

#include <cstdint>
#include <vector>

// One stretch of time the main thread stayed busy beyond the watchdog's threshold: when its run loop
// woke (media-clock seconds), how long it stayed awake, and the call stacks sampled meanwhile (each
// innermost frame first, as captured). Main thread.
class TSWatchdogHang : public platform::Object {
public:
    using Backtrace = std::vector<std::uintptr_t>;

    TSWatchdogHang(double startInterval, double duration, std::vector<Backtrace> backtraces);
    ~TSWatchdogHang() override;
    QString className() const override { return QStringLiteral("TSWatchdogHang"); }

    double startInterval() const { return startInterval_; }
    double duration() const { return duration_; }
    const std::vector<Backtrace>& backtraces() const { return backtraces_; }

private:
    double startInterval_;
    double duration_;
    std::vector<Backtrace> backtraces_;
};
