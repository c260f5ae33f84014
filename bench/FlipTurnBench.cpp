// A full page turn of the flip engine on a 1024×768 page at scale 2 (2048×1536 pixels), rendered
// frame by frame at 60 Hz through the compositor, against blitting the same page unchanged into
// the same target in the same run. Prints the median and 95th-percentile frame times, the ratio of
// the 95th percentile to the blit (goal: at most 3) and the frames per second the turn could keep
// up on one core (from the processor time of all the threads a frame used).
#include "FlipBenchPages.h"

#include "flip/TSFlipViewController.h"
#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/VirtualClock.h"
#include "platform/layers/LayerRenderer.h"
#include "support/Pump.h"

#include "BenchStatistics.h"
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace platform;

namespace {

using benchstats::median;
using benchstats::percentile;

constexpr float kWidth = 1024, kHeight = 768, kScale = 2;
constexpr double kFrame = 1.0 / 60;

class Pages : public Object, public TSFlipViewDataSource {
public:
    std::shared_ptr<View> viewForIndex(std::int32_t index) override
    {
        if (qEnvironmentVariableIsSet("FLIP_BENCH_PLAIN")) {
            auto v = View::create(Rect(0, 0, kWidth, kHeight));
            v->setBackgroundColor(Color::white(0.5f + 0.1f * float(index), 1));
            return v;
        }
        return benchPage(index, Size(kWidth, kHeight));
    }
    TSFlipIndexSet visibleIndexesForFlipViewController(TSFlipViewController&) override
    {
        return { 0, 1, 2, 3 };
    }
};

double cpuNow()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::vector<double> blitMs, frameMs, frameCpuMs;

void step(VirtualClock& clock, double seconds)
{
    testsupport::pumpEvents();
    clock.advance(seconds);
    testsupport::pumpEvents();
}

void BM_PageTurnFrames(benchmark::State& state)
{
    auto clock = std::make_shared<VirtualClock>();
    Clock::setCurrent(clock);
    auto pages = std::make_shared<Pages>();
    auto flip = TSFlipViewController::create();
    flip->setShouldUseRetinaSnapshots(true);
    flip->setOrientation(qEnvironmentVariableIntValue("FLIP_BENCH_VERTICAL") ? 0 : 1);
    flip->setDataSource(pages);
    auto view = flip->view();
    view->setFrame(Rect(0, 0, kWidth, kHeight));
    view->layoutIfNeeded();
    flip->viewWillAppear(false);
    flip->viewDidAppear(false);
    flip->reloadDataWithSelectedIndex(0);
    for (int i = 0; i < 40; ++i)
        step(*clock, 0.1); // preloads the pages' views and snapshots

    QImage target(int(kWidth * kScale), int(kHeight * kScale), QImage::Format_ARGB32_Premultiplied);
    const QTransform toPixels = QTransform::fromScale(kScale, kScale);
    blitMs.clear();
    frameMs.clear();
    frameCpuMs.clear();
    QElapsedTimer timer;
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            flip->flipToNextView();
        else
            flip->flipToPreviousView();
        forward = !forward;
        auto page = flip->snapshotImageAtIndex(flip->selectedIndex());
        for (int frame = 0; frame < 24; ++frame) {
            step(*clock, kFrame);
            // The baseline: the page's own picture, blitted unchanged.
            timer.start();
            {
                QPainter p(&target);
                p.setCompositionMode(QPainter::CompositionMode_Source);
                if (page)
                    p.drawImage(0, 0, page->bitmap());
            }
            blitMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(target.constBits());
            // The engine's view is opaque and covers the target: no clearing first, as for the blit.
            const double cpu = cpuNow();
            timer.start();
            LayerRenderer::render(*view->layer(), target, toPixels);
            frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            frameCpuMs.push_back((cpuNow() - cpu) * 1e3);
            benchmark::DoNotOptimize(target.constBits());
            if (frame == 10)
                if (const QByteArray path = qgetenv("TESSARY_BENCH_FRAME"); !path.isEmpty())
                    target.save(QString::fromLocal8Bit(path));
        }
        step(*clock, 0.5);
    }
    state.counters["blit_ms"] = percentile(blitMs, 0.5);
    state.counters["frame_p50_ms"] = percentile(frameMs, 0.5);
    state.counters["frame_p95_ms"] = percentile(frameMs, 0.95);
    Clock::setCurrent(nullptr);
}

BENCHMARK(BM_PageTurnFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    auto device = std::make_shared<DeviceInfo>();
    device->setScreenScale(kScale);
    DeviceInfo::setCurrentForTesting(device);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!frameMs.empty()) {
        const double blit = percentile(blitMs, 0.5);
        const double p50 = percentile(frameMs, 0.5), p95 = percentile(frameMs, 0.95);
        const double cpu50 = percentile(frameCpuMs, 0.5);
        std::printf("page turn, %zu frames at 2048x1536: blit %.3f ms, frame median %.3f ms, p95 %.3f ms, "
                    "p95/blit %.2f (goal at most 3); one core: %.1f ms of processor time a frame, %.0f fps\n",
            frameMs.size(), blit, p50, p95, blit > 0 ? p95 / blit : 0, cpu50, cpu50 > 0 ? 1000 / cpu50 : 0);
    }
    DeviceInfo::setCurrentForTesting(nullptr);
    return 0;
}
