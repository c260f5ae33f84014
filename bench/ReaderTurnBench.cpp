// A turn of real content pages (the demo service's pictures and text) through the running tablet
// reader, headless at scale 2: each display frame of the turn is the run loop's turn (the clock moved
// 1/60 s, the engine's animation and the pages' work) and the display drawn as the host window draws
// it, against blitting the same page's picture unchanged into the same target in the same run. A turn
// begins in its first frame's run-loop turn, as a tap's does. Prints the frame times' histogram
// (median, 95th and 99th percentiles, worst) and the ratio of the 95th percentile to the blit (goal:
// at most 3, and the whole frame within 8.33 ms, a 120 Hz frame), for the drawing alone and for the
// whole frame; then what the slowest frames spent their time on: the main thread's traced spans
// (picture decodes, snapshots, layout, layers drawn anew, pictures filtered to a new size), the rest
// of the run loop's work, and the memory pages touched for the first time (fresh allocations).
#include "ReaderBenchSession.h"

#include "BenchStatistics.h"

#include "images/TSImageCache.h"
#include "images/TSImageLoader.h"
#include "pad/root/TSPadRootViewController.h"
#include "platform/base/FrameTrace.h"
#include "support/Pump.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

using namespace readerbench;

namespace {

std::unique_ptr<ReaderEnvironment> environment;

// What one frame of a turn spent: the run loop's turn and the drawing, each with its traced spans and
// the memory pages it touched first.
struct FrameRecord {
    int frameOfTurn = 0;
    double workMs = 0, drawMs = 0;
    platform::FrameTrace::Totals work, draw;
    long workFaults = 0, drawFaults = 0;
    double totalMs() const { return workMs + drawMs; }
};

// The frame times of one orientation.
struct Samples {
    std::vector<double> blitMs, drawMs, frameMs;
    std::vector<FrameRecord> frames;
};
Samples landscapeSamples, portraitSamples;

// Lets the run loop deliver what the network brings, the clock held still, until no picture is
// waiting or downloading, for at most boundSeconds of wall time. The pages beside the one shown are
// pictured ahead only once their own pictures have come; stepping the virtual clock meanwhile would
// run it far ahead of the downloads from the demo service, whose large pictures then time out on it.
bool waitForPictures(double boundSeconds)
{
    const auto loader = TSImageCache::sharedCache()->imageLoader();
    return testsupport::pumpUntil(
        [&] { return loader->pendingURLs().empty() && loader->loadingImages().empty(); }, boundSeconds);
}

// Minor page faults of the calling thread so far: pages of fresh allocations touched for the first time.
long threadPageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

void turnFrames(benchmark::State& state, bool landscape, Samples& samples)
{
    auto& [blitMs, drawMs, frameMs, frames] = samples;
    ReaderLaunch launch(*environment, landscape);
    if (!launch.openSectionAndDrawFirstPage(environment->sections().front())) {
        state.SkipWithError("the section's first page was not drawn in time");
        return;
    }
    if (!waitForPictures(30)) {
        state.SkipWithError("the pages' pictures did not arrive in time");
        return;
    }
    // The pages at rest long enough for their neighbours' pictures to be taken.
    environment->step(1.5);
    QImage target = launch.draw();
    const QImage page = target.copy();
    QElapsedTimer timer;
    platform::FrameTrace::start();
    bool forward = true;
    for (auto _ : state) {
        for (int frame = 0; frame < 24; ++frame) {
            // The baseline: the page's own picture, blitted unchanged.
            timer.start();
            {
                QPainter painter(&target);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawImage(0, 0, page);
            }
            blitMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(target.constBits());
            FrameRecord record;
            record.frameOfTurn = frame;
            platform::FrameTrace::take();
            long faults = threadPageFaults();
            timer.start();
            // The turn starts in its first frame's run-loop turn, as a tap's does.
            if (frame == 0) {
                if (forward)
                    launch.root().flipToNextPage();
                else
                    launch.root().flipToPreviousPage();
                forward = !forward;
            }
            environment->frame();
            record.workMs = double(timer.nsecsElapsed()) / 1e6;
            record.work = platform::FrameTrace::take();
            record.workFaults = threadPageFaults() - faults;
            faults = threadPageFaults();
            timer.start();
            launch.drawInto(target);
            record.drawMs = double(timer.nsecsElapsed()) / 1e6;
            record.draw = platform::FrameTrace::take();
            record.drawFaults = threadPageFaults() - faults;
            benchmark::DoNotOptimize(target.constBits());
            drawMs.push_back(record.drawMs);
            frameMs.push_back(record.totalMs());
            frames.push_back(record);
            if (frame == 5)
                if (const QByteArray path = qgetenv("TESSARY_BENCH_FRAME"); !path.isEmpty())
                    target.save(QString::fromLocal8Bit(path));
        }
        environment->step(0.5);
    }
    platform::FrameTrace::stop();
    state.counters["blit_ms"] = benchstats::median(blitMs);
    state.counters["draw_p95_ms"] = benchstats::percentile(drawMs, 0.95);
    state.counters["frame_p95_ms"] = benchstats::percentile(frameMs, 0.95);
}

void BM_ReaderPageTurnFramesLandscape(benchmark::State& state)
{
    turnFrames(state, true, landscapeSamples);
}

void BM_ReaderPageTurnFramesPortrait(benchmark::State& state)
{
    turnFrames(state, false, portraitSamples);
}

BENCHMARK(BM_ReaderPageTurnFramesLandscape)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReaderPageTurnFramesPortrait)->Unit(benchmark::kMillisecond)->Iterations(20);

// One line of a frame's traced spans: the kinds with time in them, then the rest.
void printSpans(const char* what, double ms, const platform::FrameTrace::Totals& totals, long faults)
{
    std::printf("    %s %.2f ms:", what, ms);
    double traced = 0;
    for (std::size_t kind = 0; kind < platform::kTraceKindCount; ++kind) {
        const double spanMs = double(totals.nanoseconds[kind]) / 1e6;
        traced += spanMs;
        if (totals.spans[kind] > 0)
            std::printf(" %s %.2f (%d)", platform::FrameTrace::name(platform::TraceKind(kind)), spanMs,
                totals.spans[kind]);
    }
    std::printf(" other %.2f; %ld pages touched first\n", std::max(0.0, ms - traced), faults);
}

void printHistogram(const char* what, const std::vector<double>& ms, double blit)
{
    const double p50 = benchstats::median(ms), p95 = benchstats::percentile(ms, 0.95),
                 p99 = benchstats::percentile(ms, 0.99), worst = *std::max_element(ms.begin(), ms.end());
    std::printf(
        "  %s: p50 %.3f ms, p95 %.3f ms, p99 %.3f ms, worst %.3f ms; p95/blit %.2f (goal at most 3)\n", what,
        p50, p95, p99, worst, p95 / blit);
    // The frames by the bounds of a 480, 240 and 120 Hz display's frame and past them.
    const double bounds[] = { 2.08, 4.17, 8.33 };
    int counts[4] = {};
    for (double frame : ms)
        ++counts[std::upper_bound(std::begin(bounds), std::end(bounds), frame) - std::begin(bounds)];
    std::printf("    frames under 2.08 ms %d, to 4.17 ms %d, to 8.33 ms %d, over 8.33 ms %d\n", counts[0],
        counts[1], counts[2], counts[3]);
}

void print(const char* orientation, const Samples& samples)
{
    const auto& [blitMs, drawMs, frameMs, frames] = samples;
    if (frameMs.empty())
        return;
    const double blit = benchstats::median(blitMs);
    std::printf(
        "reader page turn in %s, %zu frames at scale 2: blit %.3f ms\n", orientation, frameMs.size(), blit);
    printHistogram("drawing", drawMs, blit);
    printHistogram("whole frame (run loop and drawing)", frameMs, blit);
    const double f95 = benchstats::percentile(frameMs, 0.95);
    std::printf("  whole frame p95 %.3f ms (goal within 8.33 ms)\n", f95);
    // Each kind of traced work: in how many frames it came, and its time in all of them.
    std::printf("  traced work:");
    for (std::size_t kind = 0; kind < platform::kTraceKindCount; ++kind) {
        int inFrames = 0;
        double ms = 0;
        for (const FrameRecord& record : frames) {
            const std::int64_t ns = record.work.nanoseconds[kind] + record.draw.nanoseconds[kind];
            inFrames += ns > 0;
            ms += double(ns) / 1e6;
        }
        if (inFrames > 0)
            std::printf(" %s in %d frames (%.1f ms)", platform::FrameTrace::name(platform::TraceKind(kind)),
                inFrames, ms);
    }
    std::printf("\n");
    // Each frame of a turn, by its place in the turn: the median and slowest of its drawing and of
    // its whole frame, which shows whether the tail belongs to the turn's start, its fold or its
    // landing.
    std::printf("  by frame of the turn (drawing p50/worst, whole frame p50/worst, ms):\n   ");
    for (int place = 0; place < 24; ++place) {
        std::vector<double> draw, whole;
        for (const FrameRecord& record : frames)
            if (record.frameOfTurn == place) {
                draw.push_back(record.drawMs);
                whole.push_back(record.totalMs());
            }
        if (draw.empty())
            continue;
        std::printf(" %d: %.2f/%.2f %.2f/%.2f%s", place, benchstats::median(draw),
            *std::max_element(draw.begin(), draw.end()), benchstats::median(whole),
            *std::max_element(whole.begin(), whole.end()), place % 4 == 3 ? "\n   " : ";");
    }
    std::printf("\n");
    // The slowest frames, each with what it spent its time on.
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const std::size_t shown = std::min<std::size_t>(8, order.size());
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(shown), order.end(),
        [&](std::size_t a, std::size_t b) { return frames[a].totalMs() > frames[b].totalMs(); });
    std::printf("  the %zu slowest frames:\n", shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const FrameRecord& record = frames[order[i]];
        std::printf("  %.3f ms, frame %d of its turn\n", record.totalMs(), record.frameOfTurn);
        printSpans("run loop", record.workMs, record.work, record.workFaults);
        printSpans("drawing", record.drawMs, record.draw, record.drawFaults);
    }
}

} // namespace

int main(int argc, char** argv)
{
    prepareProcess();
    QGuiApplication app(argc, argv);
    environment = std::make_unique<ReaderEnvironment>();
    QString error;
    if (!environment->start(&error)) {
        std::fprintf(stderr, "bench_reader_turn: %s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print("landscape", landscapeSamples);
    print("portrait", portraitSamples);
    environment.reset();
    return 0;
}
