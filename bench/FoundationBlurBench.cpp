// The five blur looks on a full-screen picture (2048 × 1536 pixels at scale 2). A box blur's cost
// does not grow with its size, so the widest look (a 113-pixel box) should cost at most twice the
// narrowest (a 23-pixel box); the ratio counter shows it.
#include "foundation/BlurUtility.h"
#include "platform/base/DeviceInfo.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

using platform::Image;

namespace {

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
    return 0;
}
