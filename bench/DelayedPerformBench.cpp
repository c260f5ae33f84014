// Scheduling and cancelling delayed sends (the debounce pattern: cancel the pending save, schedule it
// again) against the bare run-loop timer they sit on, with a backlog of other pending sends.
#include "platform/base/Action.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/Responder.h"
#include "platform/base/RunLoop.h"

#include <QtCore/QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Handler, send and cancel all use this one action, so that a cancel finds the send made with it.
inline constexpr platform::Action<void(int)> kSave { "save:" };

// The target of the sends; its handler does nothing, so a send that did run would add next to no
// work.
class Receiver : public platform::Responder {
public:
    Receiver()
    {
        handle(kSave, [](int) {});
    }
};

// Baseline: a one-shot timer added and withdrawn.
void BM_TimerAddRemove(benchmark::State& state)
{
    platform::RunLoop& loop = platform::RunLoop::main();
    for (auto _ : state) {
        // The loop does not run between adding and removing, so the timer never fires. Without the
        // removal, timers would pile up and later iterations would measure a fuller loop.
        const auto id = loop.addTimer(5.0, false, [] {});
        loop.removeTimer(id);
    }
}
BENCHMARK(BM_TimerAddRemove);

void BM_DelayedSendScheduleCancel(benchmark::State& state)
{
    // Holds the receivers so that the cleanup can cancel each one's send. Their delay of 60
    // seconds is meant to keep the backlog pending throughout the timed loop.
    std::vector<std::shared_ptr<Receiver>> others;
    for (int i = 0; i < state.range(0); ++i) {
        others.push_back(std::make_shared<Receiver>());
        platform::performAfterDelay(others.back(), kSave, 60.0, i);
    }
    auto receiver = std::make_shared<Receiver>();
    for (auto _ : state) {
        // Cancelling comes first, so the receiver has at most one send pending however many
        // iterations run. The very first cancel finds nothing.
        platform::cancelDelayedPerforms(receiver.get(), kSave);
        platform::performAfterDelay(receiver, kSave, 5.0, 1);
    }
    // The last iteration leaves a send pending, and the backlog is still there. Both are withdrawn
    // so that the next benchmark does not start with them.
    platform::cancelAllDelayedPerforms(receiver.get());
    for (const auto& other : others)
        platform::cancelAllDelayedPerforms(other.get());
}
BENCHMARK(BM_DelayedSendScheduleCancel)->Arg(0)->Arg(100)->Arg(1000);

// The debounce with 1,000 other sends pending against none, in one run, alternating, best of each.
double bestAloneNs = 0;
// Both results are written by BM_DebounceRatio and read by main after the run; they stay 0 if that
// benchmark was filtered out.
double bestCrowdedNs = 0;

// Gives the mean time of one cancel and schedule pair. Building the backlog and withdrawing it
// happen outside the two clock readings, so only the pairs count: 4,000,000 ns over 2,000 rounds
// is 2,000 ns.
double debounceNs(std::size_t pending)
{
    std::vector<std::shared_ptr<Receiver>> others;
    for (std::size_t i = 0; i < pending; ++i) {
        others.push_back(std::make_shared<Receiver>());
        platform::performAfterDelay(others.back(), kSave, 60.0, int(i));
    }
    auto receiver = std::make_shared<Receiver>();
    constexpr int kRounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        platform::cancelDelayedPerforms(receiver.get(), kSave);
        platform::performAfterDelay(receiver, kSave, 5.0, 1);
    }
    const double ns
        = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    platform::cancelAllDelayedPerforms(receiver.get());
    for (const auto& other : others)
        platform::cancelAllDelayedPerforms(other.get());
    return ns / kRounds;
}

void BM_DebounceRatio(benchmark::State& state)
{
    // Larger than any real timing, so the first measurement always replaces it.
    double alone = 1e300, crowded = 1e300;
    for (auto _ : state) {
        alone = std::min(alone, debounceNs(0));
        crowded = std::min(crowded, debounceNs(1000));
    }
    bestAloneNs = alone;
    bestCrowdedNs = crowded;
    // Bests of 800 ns alone and 1,000 ns crowded give 1.25.
    state.counters["ratio"] = crowded / alone;
}
// The time the library prints for this benchmark includes building and clearing the backlogs; the
// ratio counter does not.
BENCHMARK(BM_DebounceRatio)->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_PostAndDrain(benchmark::State& state)
{
    platform::RunLoop& loop = platform::RunLoop::main();
    for (auto _ : state) {
        int ran = 0;
        // The closures refer to ran, which lives for one iteration, so the events have to be
        // processed before the iteration ends.
        for (int i = 0; i < 100; ++i)
            loop.post([&ran] { ++ran; });
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(ran);
    }
}
BENCHMARK(BM_PostAndDrain);

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before the benchmarks run, since processing events needs an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Also keeps the ratio from dividing by zero when the debounce benchmark did not run.
    if (bestAloneNs > 0)
        std::printf("cancel and schedule again: %.0f ns with none pending, %.0f ns with 1,000, ratio %.2f "
                    "(goal at most 1.5)\n",
            bestAloneNs, bestCrowdedNs, bestCrowdedNs / bestAloneNs);
    return 0;
}
