// The reader's start to its first page drawn, headless at scale 2, with the demo service in the same
// process: with an empty cache (stories and pictures come from the service) and from the cache (the
// stories and pictures a run before left on disk), each against drawing the same page once more
// when everything is warm. A start is timed from making the reader's objects to the first frame
// that shows the section's first page with its stories and pictures. Prints the medians, the
// ratios to the warm draw and the absolute times (goal from the cache: under 400 ms).
#include "ReaderBenchSession.h"

#include "BenchStatistics.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace readerbench;

namespace {

std::unique_ptr<ReaderEnvironment> environment;
std::vector<double> emptyStartMs, cachedStartMs, warmDrawMs;

// The section every start opens: the first the service has.
std::shared_ptr<TSSection> section()
{
    return environment->sections().front();
}

// One start from the objects' making to the first page drawn, in milliseconds; also times one warm
// draw of the same page and leaves the stories on disk. Negative when the page never came.
double timedStart(benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    ReaderLaunch launch(*environment);
    if (!launch.openSectionAndDrawFirstPage(section())) {
        state.SkipWithError("the first page was not drawn in time");
        return -1;
    }
    const double elapsed = benchstats::millisecondsSince(start);
    state.PauseTiming();
    QImage drawn;
    warmDrawMs.push_back(benchstats::milliseconds([&] { drawn = launch.draw(); }));
    // TESSARY_BENCH_FRAME names a PNG for a person to see the page the starts end on.
    if (const QByteArray path = qgetenv("TESSARY_BENCH_FRAME"); !path.isEmpty())
        drawn.save(QString::fromLocal8Bit(path));
    // What a person's next start finds: the stories and pictures written as the reader leaves.
    environment->step(1.0);
    launch.quit();
    state.ResumeTiming();
    return elapsed;
}

void BM_StartWithEmptyCache(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        environment->clearCaches();
        state.ResumeTiming();
        const double ms = timedStart(state);
        if (ms < 0)
            return;
        emptyStartMs.push_back(ms);
    }
    state.counters["median_ms"] = benchstats::median(emptyStartMs);
}

void BM_StartFromCache(benchmark::State& state)
{
    for (auto _ : state) {
        const double ms = timedStart(state);
        if (ms < 0)
            return;
        cachedStartMs.push_back(ms);
    }
    state.counters["median_ms"] = benchstats::median(cachedStartMs);
}

BENCHMARK(BM_StartWithEmptyCache)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_StartFromCache)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    prepareProcess();
    QGuiApplication app(argc, argv);
    environment = std::make_unique<ReaderEnvironment>();
    QString error;
    if (!environment->start(&error)) {
        std::fprintf(stderr, "bench_reader_start: %s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double warm = benchstats::median(warmDrawMs);
    const double empty = benchstats::median(emptyStartMs), cached = benchstats::median(cachedStartMs);
    if (warm > 0) {
        std::printf("start to first page drawn at 1536x2048, median of %zu and %zu starts:\n",
            emptyStartMs.size(), cachedStartMs.size());
        std::printf("  warm draw of the same page %.1f ms\n", warm);
        std::printf(
            "  empty cache, from the demo service: %.1f ms (%.1fx the warm draw)\n", empty, empty / warm);
        std::printf(
            "  from the cache: %.1f ms (%.1fx the warm draw; goal under 400 ms)\n", cached, cached / warm);
    }
    environment.reset();
    return 0;
}
