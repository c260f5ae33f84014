// The reader's start to its first page drawn, headless at scale 2, with the demo service started in
// the same process: with an empty cache (stories and pictures come from the service) and from the
// cache (the stories the start before left on disk, and its pictures in the shared URL cache: the
// image cache keeps them in memory only), each against drawing the same page once more when
// everything is warm. Both starts are of a reader left on the section, as the application reopens
// it: from the cache it opens on the section's stored stories; with an empty cache there is nothing
// to reopen, so it opens on the cover and the section is opened from there, its stories fetched. A start is
// timed from making the reader's objects to the first frame that shows the section's first page with its
// stories and pictures, on the virtual clock: the time is the work done, not the animations' length. Each
// start runs in a program of its own, as a person's start does, sharing one home and one service port. Every
// picture of the page counts: one whose load has not begun yet is still on the way. Prints the medians, the
// ratios to the warm draw, the absolute times and the start from the cache against the one with an empty
// cache (goal: at most 60% of it, and under 300 ms).
#include "ReaderBenchSession.h"

#include "BenchStatistics.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QTcpServer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace readerbench;

namespace {

QString self;
std::vector<double> emptyStartMs, cachedStartMs, warmDrawMs;

// One start in this program: prints "start <ms> <warm draw ms>" and leaves the stories on disk.
int startOnce(int argc, char** argv, bool emptyCache)
{
    QGuiApplication app(argc, argv);
    ReaderEnvironment environment;
    QString error;
    if (!environment.start(&error)) {
        std::fprintf(stderr, "bench_reader_start: %s\n", qPrintable(error));
        return 1;
    }
    if (emptyCache)
        environment.clearCaches();
    const auto begin = std::chrono::steady_clock::now();
    // The reader was left on the section: it opens there when its stories are on disk, and on the
    // cover otherwise, from which the section is opened.
    ReaderLaunch launch(environment, true, environment.sections().front());
    if (qEnvironmentVariableIsSet("TESSARY_BENCH_STAGES"))
        std::fprintf(stderr, "stages: root and window %.1f ms\n", benchstats::millisecondsSince(begin));
    if (!launch.openSectionAndDrawFirstPage(environment.sections().front())) {
        std::fprintf(stderr, "bench_reader_start: the first page was not drawn in time\n");
        return 1;
    }
    const double elapsed = benchstats::millisecondsSince(begin);
    QImage drawn;
    const double warm = benchstats::milliseconds([&] { drawn = launch.draw(); });
    // TESSARY_BENCH_FRAME names a PNG for a person to see the page the starts end on.
    if (const QByteArray path = qgetenv("TESSARY_BENCH_FRAME"); !path.isEmpty())
        drawn.save(QString::fromLocal8Bit(path));
    // What the next start finds: the stories and pictures written as the reader leaves.
    environment.step(1.0);
    launch.quit();
    std::printf("start %.3f %.3f\n", elapsed, warm);
    return 0;
}

// Runs one start in a program of its own and keeps its times; false when it failed.
bool startInOwnProgram(const char* mode, std::vector<double>& starts)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(self, { QString::fromLatin1(mode) });
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return false;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3 && fields[0] == "start") {
            starts.push_back(fields[1].toDouble());
            warmDrawMs.push_back(fields[2].toDouble());
            return true;
        }
    }
    return false;
}

void runStarts(benchmark::State& state, const char* mode, std::vector<double>& starts)
{
    for (auto _ : state) {
        if (!startInOwnProgram(mode, starts)) {
            state.SkipWithError("a start failed");
            return;
        }
        state.SetIterationTime(starts.back() / 1000);
    }
    state.counters["median_ms"] = benchstats::median(starts);
}

void BM_StartWithEmptyCache(benchmark::State& state)
{
    runStarts(state, "--start=empty", emptyStartMs);
}

void BM_StartFromCache(benchmark::State& state)
{
    runStarts(state, "--start=cache", cachedStartMs);
}

BENCHMARK(BM_StartWithEmptyCache)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_StartFromCache)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    for (const char* mode : { "--start=empty", "--start=cache" }) {
        if (argc == 2 && std::strcmp(argv[1], mode) == 0) {
            prepareProcess();
            return startOnce(argc, argv, mode == std::string_view("--start=empty"));
        }
    }
    prepareProcess();
    QGuiApplication app(argc, argv);
    self = QCoreApplication::applicationFilePath();
    // One free port for every start's service.
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 1;
        qputenv("TESSARY_BENCH_PORT", QByteArray::number(probe.serverPort()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double warm = benchstats::median(warmDrawMs);
    const double empty = benchstats::median(emptyStartMs), cached = benchstats::median(cachedStartMs);
    if (warm > 0) {
        std::printf("start to first page drawn at 1536x2048, medians of %zu and %zu starts:\n",
            emptyStartMs.size(), cachedStartMs.size());
        std::printf("  warm draw of the same page: %.1f ms\n", warm);
        std::printf(
            "  empty cache, from the demo service: %.1f ms (%.1fx the warm draw)\n", empty, empty / warm);
        std::printf(
            "  from the cache: %.1f ms (%.1fx the warm draw; goal under 300 ms)\n", cached, cached / warm);
        std::printf("  from the cache against an empty cache: %.2f (goal at most 0.60)\n", cached / empty);
    }
    return 0;
}
