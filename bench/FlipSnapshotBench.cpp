// A page snapshot for the flip engine: a 1024×768 page of text and pictures rendered at scale 2
// into its flip image, against the same render followed by its JPEG file write through the
// snapshot cache. The write is queued on the shared disk queue, so the main thread pays only for
// handing it over; the encode itself is timed apart, on the queue.
#include "FlipBenchPages.h"

#include "flip/TSSnapshotCache.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/SnapshotUtility.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/Paths.h"
#include "support/Pump.h"

#include "BenchStatistics.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace platform;

namespace {

using benchstats::median;
using benchstats::percentile;

std::vector<double> renderMs, renderAndQueueMs, queueMs, encodeMs;

void BM_SnapshotRenderAndEncode(benchmark::State& state)
{
    auto page = benchPage(1, Size(1024, 768));
    auto cache = TSSnapshotCache::sharedCache();
    renderMs.clear();
    renderAndQueueMs.clear();
    queueMs.clear();
    encodeMs.clear();
    int n = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        auto alone = copySnapshotImageWithScale(page.get(), 2);
        renderMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(alone.get());

        timer.start();
        auto image = copySnapshotImageWithScale(page.get(), 2);
        const double rendered = double(timer.nsecsElapsed()) / 1e6;
        timer.start();
        auto snapshot = std::make_shared<TSSnapshot>();
        snapshot->setImage(image);
        cache->addSnapshotToDiskCache(snapshot, QStringLiteral("page-%1").arg(n++), QStringLiteral("bench"));
        queueMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        renderAndQueueMs.push_back(rendered + queueMs.back());
        timer.start();
        diskOperationQueue()->waitUntilAllOperationsAreFinished();
        encodeMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        testsupport::pumpEvents();
    }
    state.counters["render_ms"] = median(renderMs);
    state.counters["render_and_queue_ms"] = median(renderAndQueueMs);
    state.counters["queue_ms"] = median(queueMs);
    state.counters["encode_on_queue_ms"] = median(encodeMs);
}

BENCHMARK(BM_SnapshotRenderAndEncode)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("TESSARY_HOME", home.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    auto device = std::make_shared<DeviceInfo>();
    device->setScreenScale(2);
    DeviceInfo::setCurrentForTesting(device);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!renderMs.empty())
        std::printf(
            "snapshot of a 1024x768 page at scale 2: render %.2f ms; render and queue its JPEG write %.2f ms "
            "on the main thread (%.2fx; the hand-over %.3f ms); the write itself %.2f ms on the disk queue\n",
            median(renderMs), median(renderAndQueueMs), median(renderAndQueueMs) / median(renderMs),
            median(queueMs), median(encodeMs));
    TSSnapshotCache::resetSharedCacheForTesting();
    DeviceInfo::setCurrentForTesting(nullptr);
    return 0;
}
