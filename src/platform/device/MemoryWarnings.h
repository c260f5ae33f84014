#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Timer;

// Where memory warnings come from: a trigger (tests, a debug menu, the monitor below) that hands
// each warning to the one handler the application installs (it tells the application, which posts
// its memory-warning notification), and an optional monitor of the system's memory pressure.
//
// The monitor reads the kernel's pressure-stall figures ("some avg10=…" of /proc/pressure/memory,
// or the file given) on the run loop's timer; when the share of time stalled on memory over the last
// ten seconds reaches the threshold it triggers a warning, then stays quiet for the quiet period so
// that one episode gives one warning. A system without the file gives none. Main thread.
class MemoryWarnings {
public:
    static constexpr double kDefaultCheckInterval = 5.0; // seconds
    static constexpr double kDefaultThreshold = 10.0; // percent of time stalled
    static constexpr double kDefaultQuietPeriod = 60.0; // seconds

    static MemoryWarnings& shared();
    static void resetForTesting();

    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    // A warning now; answers whether a handler took it.
    bool trigger();
    std::uint32_t triggerCount() const { return count_; }

    void startMonitoring(const QString& pressureFile = QStringLiteral("/proc/pressure/memory"),
        double checkInterval = kDefaultCheckInterval, double threshold = kDefaultThreshold,
        double quietPeriod = kDefaultQuietPeriod);
    void stopMonitoring();
    bool isMonitoring() const { return timer_ != nullptr; }

    // The "some avg10" figure of a pressure file's text; negative when it has none.
    static double someAverage10(const QByteArray& text);

private:
    MemoryWarnings();
    ~MemoryWarnings();
    void check();

    std::function<void()> handler_;
    std::uint32_t count_ = 0;
    std::unique_ptr<Timer> timer_;
    QString file_;
    double threshold_ = kDefaultThreshold;
    double quietPeriod_ = kDefaultQuietPeriod;
    double quietUntil_ = -1;
};

} // namespace platform
