#pragma once

#include "settings/TSWatchdogHang.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The hang watchdog of the internal testers. Once started (main thread, internal testing on, the
// setting "DebugWatchdogEnabled" on) it watches the main run loop: a stretch between the loop waking
// and going back to sleep that lasts longer than the threshold is a hang. While the loop is awake the
// watchdog's own thread sends SIGUSR1 to the main thread once per threshold, and the handler records
// the main thread's call stack into storage made beforehand (at most 10 samples of 128 frames). The
// last 30 hangs are kept in memory, newest first, and each is announced on the main thread. It is
// never stopped.

// Posted on the main thread for each recorded hang; the sender is the TSWatchdogHang.
inline const QString TSWatchdogDidObserveHangNotification
    = QStringLiteral("TSWatchdogDidObserveHangNotification");

inline constexpr double kTSWatchdogDefaultInterval = 0.03;
inline constexpr double kTSWatchdogMinimumInterval = 0.02;
inline constexpr std::size_t kTSWatchdogMaximumHangs = 30;
inline constexpr int kTSWatchdogMaximumSamples = 10;
inline constexpr int kTSWatchdogMaximumFrames = 128;

void TSWatchdogStartWithInterval(double interval);
void TSWatchdogStart();
bool TSWatchdogIsRunning();
// The threshold in seconds, once running.
double TSWatchdogThreshold();
// The kept hangs, newest first; nullopt before the watchdog has started.
std::optional<std::vector<std::shared_ptr<TSWatchdogHang>>> TSWatchdogHangs();

// One sample's text: a numbered line per named frame ("%-4d %-24s 0x%08x %@": number, image, address,
// symbol), from the frame the signal interrupted on. Any thread.
QString TSWatchdogBacktraceDescription(const TSWatchdogHang::Backtrace& backtrace);
// The symbol of a code address (demangled), and the path of the image that holds it; either may be
// empty.
QString TSWatchdogSymbolForAddress(std::uintptr_t address, QString* imagePath);

// The SIGUSR1 handler: captures the interrupted thread's stack into the next free sample slot.
// Async-signal-safe: it only writes preallocated storage.
void TSWatchdogSignalHandler(int signal);

// What the main run loop's observer reports: the loop woke, the loop is about to sleep. Main thread.
void TSWatchdogRunLoopDidWake();
void TSWatchdogRunLoopWillSleep();

// Tests: the watchdog as if never started. Without the observer or the sampler, a test drives wakes,
// sleeps and samples itself.
struct TSWatchdogTestingOptions {
    bool installsRunLoopObserver = true;
    bool runsSampler = true;
};
void TSWatchdogSetTestingOptions(TSWatchdogTestingOptions options);
void TSWatchdogResetForTesting();
