// Scheduling and cancelling delayed sends (the debounce pattern: cancel the pending save, schedule it
// again) against the bare run-loop timer they sit on, with a backlog of other pending sends.
#include "platform/base/Action.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/Responder.h"
#include "platform/base/RunLoop.h"

#include <QtCore/QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

inline constexpr platform::Action<void(int)> kSave { "save:" };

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
        const auto id = loop.addTimer(5.0, false, [] {});
        loop.removeTimer(id);
    }
}
BENCHMARK(BM_TimerAddRemove);

void BM_DelayedSendScheduleCancel(benchmark::State& state)
{
    std::vector<std::shared_ptr<Receiver>> others;
    for (int i = 0; i < state.range(0); ++i) {
        others.push_back(std::make_shared<Receiver>());
        platform::performAfterDelay(others.back(), kSave, 60.0, i);
    }
    auto receiver = std::make_shared<Receiver>();
    for (auto _ : state) {
        platform::cancelDelayedPerforms(receiver.get(), kSave);
        platform::performAfterDelay(receiver, kSave, 5.0, 1);
    }
    platform::cancelAllDelayedPerforms(receiver.get());
    for (const auto& other : others)
        platform::cancelAllDelayedPerforms(other.get());
}
BENCHMARK(BM_DelayedSendScheduleCancel)->Arg(0)->Arg(100)->Arg(1000);

void BM_PostAndDrain(benchmark::State& state)
{
    platform::RunLoop& loop = platform::RunLoop::main();
    for (auto _ : state) {
        int ran = 0;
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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
