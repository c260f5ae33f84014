// The five blur looks on a full-screen picture (2048 × 1536 pixels at scale 2). A box blur's cost
// does not grow with its size, so the widest look (a 113-pixel box) should cost at most twice the
// narrowest (a 23-pixel box); the ratio counter shows it. And a look should cost at most forty
// copies of its pixels (memcpy on one thread), whether its passes are split over threads or not,
// and be no slower per pixel when split: the closing lines compare them in the same run.
#include "foundation/BlurPasses.h"
#include "foundation/BlurUtility.h"
#include "platform/base/DeviceInfo.h"

#include "BenchStatistics.h"
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using platform::Image;

using benchstats::millisecondsSince;

namespace {

using benchstats::median;
using benchstats::percentile;

const std::shared_ptr<Image>& fullScreenImage()
{
    static const std::shared_ptr<Image> image = [] {
        QImage bitmap(2048, 1536, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&bitmap);
        QLinearGradient g(0, 0, 2048, 1536);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(bitmap.rect(), g);
        for (int i = 0; i < 200; ++i)
            p.fillRect(
                (i * 397) % 1900, (i * 211) % 1400, 120, 120, QColor::fromHsv((i * 37) % 360, 200, 220));
        p.end();
        return Image::create(bitmap, 2);
    }();
    return image;
}

void runLook(
    benchmark::State& state, const std::function<std::shared_ptr<Image>(const std::shared_ptr<Image>&)>& look)
{
    const auto& image = fullScreenImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(look(image));
}

void BM_LightEffect(benchmark::State& state)
{
    runLook(state, applyLightEffect);
}
BENCHMARK(BM_LightEffect)->Unit(benchmark::kMillisecond);

void BM_ExtraLightEffect(benchmark::State& state)
{
    runLook(state, applyExtraLightEffect);
}
BENCHMARK(BM_ExtraLightEffect)->Unit(benchmark::kMillisecond);

void BM_DarkEffect(benchmark::State& state)
{
    runLook(state, applyDarkEffect);
}
BENCHMARK(BM_DarkEffect)->Unit(benchmark::kMillisecond);

void BM_TintEffect(benchmark::State& state)
{
    runLook(state, [](const std::shared_ptr<Image>& image) {
        return applyTintEffectWithColor(image, platform::Color::rgb(0.2f, 0.4f, 0.8f));
    });
}
BENCHMARK(BM_TintEffect)->Unit(benchmark::kMillisecond);

void BM_BackgroundBlurEffect(benchmark::State& state)
{
    runLook(state, ts_applyBackgroundBlurEffect);
}
BENCHMARK(BM_BackgroundBlurEffect)->Unit(benchmark::kMillisecond);

// The widest and the narrowest box in one loop, so that machine load affects them alike; both
// take a saturation change and a tint, so only the box size differs. Goal: widest/narrowest ≤ 2.
void BM_WidestToNarrowestRatio(benchmark::State& state)
{
    const auto& image = fullScreenImage();
    const auto tint = platform::Color::white(0.4f, 0.5f);
    qint64 widestNs = 0;
    qint64 narrowestNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(applyBlurWithRadius(image, 30, tint, 1.5f, nullptr)); // 113-pixel box
        widestNs += timer.nsecsElapsed();
        timer.restart();
        benchmark::DoNotOptimize(applyBlurWithRadius(image, 6, tint, 1.5f, nullptr)); // 23-pixel box
        narrowestNs += timer.nsecsElapsed();
    }
    const double iterations = double(state.iterations());
    state.counters["widest_ms"] = double(widestNs) / iterations / 1e6;
    state.counters["narrowest_ms"] = double(narrowestNs) / iterations / 1e6;
    state.counters["widest/narrowest"] = narrowestNs > 0 ? double(widestNs) / double(narrowestNs) : 0;
}
BENCHMARK(BM_WidestToNarrowestRatio)->Unit(benchmark::kMillisecond);

// The light look's box passes and saturation alone, on one thread, in place on pixels of their own:
// the part of a look that is this code's, without the drawing around it.
void BM_LightPassesOneThread(benchmark::State& state)
{
    TSSetBlurThreadLimit(1);
    QImage pixels = fullScreenImage()->bitmap().copy();
    const auto matrix = TSSaturationMatrix(1.8f);
    for (auto _ : state) {
        TSBlurThreePasses(pixels, TSBlurBoxKernelSize(30, 2), &matrix);
        benchmark::DoNotOptimize(pixels.constBits());
    }
    TSSetBlurThreadLimit(0);
}
BENCHMARK(BM_LightPassesOneThread)->Unit(benchmark::kMillisecond);

// The floor: one copy of the full screen's pixels on one thread.
void BM_MemcpyFullScreen(benchmark::State& state)
{
    const QImage& bitmap = fullScreenImage()->bitmap();
    const auto bytes = size_t(bitmap.sizeInBytes());
    std::vector<uchar> copy(bytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), bitmap.constBits(), bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_MemcpyFullScreen)->Unit(benchmark::kMillisecond);

// The widest look with its passes on the calling thread alone.
void BM_LightEffectOneThread(benchmark::State& state)
{
    TSSetBlurThreadLimit(1);
    runLook(state, applyLightEffect);
    TSSetBlurThreadLimit(0);
}
BENCHMARK(BM_LightEffectOneThread)->Unit(benchmark::kMillisecond);

// The machine is shared, so the copy, the split look and the one-thread look are timed in turn,
// round by round, and the medians of the per-round ratios are reported.
void printLookAgainstMemcpy(int rounds)
{
    using Clock = std::chrono::steady_clock;
    const auto& image = fullScreenImage();
    const QImage& bitmap = image->bitmap();
    const auto bytes = size_t(bitmap.sizeInBytes());
    std::vector<uchar> copy(bytes);
    std::vector<double> copies, split, single, splitRatios, singleRatios, splitPerSingle;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = Clock::now();
        std::memcpy(copy.data(), bitmap.constBits(), bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        copies.push_back(millisecondsSince(t0));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(applyLightEffect(image));
        split.push_back(millisecondsSince(t1));
        TSSetBlurThreadLimit(1);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(applyLightEffect(image));
        single.push_back(millisecondsSince(t2));
        TSSetBlurThreadLimit(0);
        splitRatios.push_back(split.back() / copies.back());
        singleRatios.push_back(single.back() / copies.back());
        splitPerSingle.push_back(split.back() / single.back());
    }
    std::printf(
        "full-screen light look (%dx%d pixels, %.1f MB), %d rounds, medians:\n"
        "  memcpy of the pixels on one thread %.3f ms; the look split over threads %.1f ms, on one "
        "thread %.1f ms\n"
        "  look / memcpy: split %.1f, one thread %.1f (goal <= 40); split / one thread %.2f (goal <= 1)\n",
        bitmap.width(), bitmap.height(), double(bytes) / 1e6, rounds, median(copies), median(split),
        median(single), median(splitRatios), median(singleRatios), median(splitPerSingle));
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // A full screen at scale 2: 1024 × 768 points are 2048 × 1536 pixels.
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setScreenScale(2);
    platform::DeviceInfo::setCurrentForTesting(device);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printLookAgainstMemcpy(15);
    return 0;
}
