// A turn of real content pages (the demo service's pictures and text) through the running tablet
// reader, headless at scale 2: each display frame of the turn is the run loop's turn (the clock moved
// 1/60 s, the engine's animation and the pages' work) and the display drawn as the host window draws
// it, against blitting the same page's picture unchanged into the same target in the same run. Prints the
// median and 95th-percentile frame times and the ratio of the 95th percentile to the blit (goal: at
// most 3), for the drawing alone and for the whole frame.
#include "ReaderBenchSession.h"

#include "BenchStatistics.h"

#include "pad/root/TSPadRootViewController.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace readerbench;

namespace {

std::unique_ptr<ReaderEnvironment> environment;
// The frame times of one orientation.
struct Samples {
    std::vector<double> blitMs, drawMs, frameMs;
};
Samples landscapeSamples, portraitSamples;

void turnFrames(benchmark::State& state, bool landscape, Samples& samples)
{
    auto& [blitMs, drawMs, frameMs] = samples;
    ReaderLaunch launch(*environment, landscape);
    if (!launch.openSectionAndDrawFirstPage(environment->sections().front())) {
        state.SkipWithError("the section's first page was not drawn in time");
        return;
    }
    // The pages at rest long enough for their neighbours' pictures to be taken.
    environment->step(1.5);
    QImage target = launch.draw();
    const QImage page = target.copy();
    QElapsedTimer timer;
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            launch.root().flipToNextPage();
        else
            launch.root().flipToPreviousPage();
        forward = !forward;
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
            timer.start();
            environment->frame();
            const double work = double(timer.nsecsElapsed()) / 1e6;
            timer.start();
            launch.drawInto(target);
            const double draw = double(timer.nsecsElapsed()) / 1e6;
            benchmark::DoNotOptimize(target.constBits());
            drawMs.push_back(draw);
            frameMs.push_back(work + draw);
            if (frame == 5)
                if (const QByteArray path = qgetenv("TESSARY_BENCH_FRAME"); !path.isEmpty())
                    target.save(QString::fromLocal8Bit(path));
        }
        environment->step(0.5);
    }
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

void print(const char* orientation, const Samples& samples)
{
    const auto& [blitMs, drawMs, frameMs] = samples;
    if (frameMs.empty())
        return;
    const double blit = benchstats::median(blitMs);
    const double d50 = benchstats::median(drawMs), d95 = benchstats::percentile(drawMs, 0.95);
    const double f50 = benchstats::median(frameMs), f95 = benchstats::percentile(frameMs, 0.95);
    std::printf(
        "reader page turn in %s, %zu frames at scale 2: blit %.3f ms\n", orientation, frameMs.size(), blit);
    std::printf(
        "  drawing: median %.3f ms, p95 %.3f ms, p95/blit %.2f (goal at most 3)\n", d50, d95, d95 / blit);
    std::printf("  whole frame (run loop and drawing): median %.3f ms, p95 %.3f ms, p95/blit %.2f\n", f50,
        f95, f95 / blit);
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
