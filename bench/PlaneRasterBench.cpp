// The plane rasterizer alone, on the planes a page turn draws at 2048×1536 pixels: a shaded half
// lying flat and the shaded flap turned about the fold at several angles under perspective (about
// the vertical axis for a page turn, about the horizontal one for the tile flip), each
// against a plain blit of the full page into the same target in the same run (interleaved, so load
// from other work on the machine falls on both alike). Prints the median time of each plane, its
// ratio to the blit, and the processor time it used on all threads.
#include "platform/graphics/Transform3D.h"
#include "platform/layers/PlaneRasterizer.h"

#include "BenchStatistics.h"
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>
#include <string>
#include <vector>

using namespace platform;

namespace {

using benchstats::median;

constexpr int kWidth = 2048, kHeight = 1536;
constexpr double kEye = 3600; // the perspective's eye distance in pixels

QImage page()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, kWidth, kHeight);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, Qt::lightGray);
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 60; ++i)
        p.fillRect(
            (i * 397) % kWidth, (i * 211) % kHeight, 120, 40, QColor::fromHsv((i * 37) % 360, 200, 220));
    return image;
}

// A darkening shade across a half (or down it), from 10% to 40% black.
PlaneShade shadeAcross(int from, int width, bool down = false)
{
    PlaneShade shade;
    (down ? shade.tv : shade.tu) = 1.0 / width;
    shade.t0 = -double(from) / width;
    for (int i = 0; i < 256; ++i)
        shade.colors[std::size_t(i)]
            = qPremultiply(qRgba(0, 0, 0, int(std::lround((0.1 + 0.3 * i / 255.0) * 255))));
    return shade;
}

// The right (or bottom) half of the page turned by `degrees` about the fold in the middle, seen
// from the eye in front of the page's centre.
QTransform flap(double degrees, bool aboutVertical = true)
{
    Transform3D perspective;
    perspective.m34 = float(-1 / kEye);
    const Transform3D t = Transform3D::makeTranslation(-kWidth / 2.0f, -kHeight / 2.0f, 0)
                              .concat(Transform3D::makeRotation(float(-degrees * std::numbers::pi / 180),
                                  aboutVertical ? 0 : 1, aboutVertical ? 1 : 0, 0))
                              .concat(perspective)
                              .concat(Transform3D::makeTranslation(kWidth / 2.0f, kHeight / 2.0f, 0));
    return t.toQTransformForPlane();
}

double cpuNow()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Result {
    std::string name;
    double blit, plane, cpu, ratio;
};
std::vector<Result> results;

void measure(benchmark::State& state, const std::string& name, const QTransform& map, bool bottomHalf = false)
{
    static const QImage source = page();
    static QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const QRect half
        = bottomHalf ? QRect(0, kHeight / 2, kWidth, kHeight / 2) : QRect(kWidth / 2, 0, kWidth / 2, kHeight);
    const PlaneShade shade
        = bottomHalf ? shadeAcross(half.top(), half.height(), true) : shadeAcross(half.left(), half.width());
    std::vector<double> blits, planes, cpus, ratios;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        {
            QPainter p(&target);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, source);
        }
        const double b = double(timer.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(target.constBits());
        const double cpu = cpuNow();
        timer.start();
        drawPlane(target, target.rect(), source, half, map, 1, shade);
        const double f = double(timer.nsecsElapsed()) / 1e6;
        cpus.push_back((cpuNow() - cpu) * 1e3);
        benchmark::DoNotOptimize(target.constBits());
        blits.push_back(b);
        planes.push_back(f);
        ratios.push_back(f / b);
    }
    results.push_back({ name, median(blits), median(planes), median(cpus), median(ratios) });
    if (const QByteArray path = qgetenv("TESSARY_BENCH_FRAME"); !path.isEmpty())
        target.save(QString::fromLocal8Bit(path) + QString::fromStdString("-" + name + ".png"));
}

void BM_FlatShadedHalf(benchmark::State& state)
{
    measure(state, "flat", QTransform());
}

void BM_Flap(benchmark::State& state)
{
    const int degrees = int(state.range(0));
    measure(state, "flap" + std::to_string(degrees), flap(degrees));
}

void BM_FlatHalfShadedDown(benchmark::State& state)
{
    measure(state, "flatdown", QTransform(), true);
}

void BM_TileFlap(benchmark::State& state)
{
    const int degrees = int(state.range(0));
    measure(state, "tile" + std::to_string(degrees), flap(degrees, false), true);
}

BENCHMARK(BM_FlatShadedHalf)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_Flap)
    ->Arg(10)
    ->Arg(30)
    ->Arg(50)
    ->Arg(70)
    ->Arg(85)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK(BM_FlatHalfShadedDown)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TileFlap)->Arg(-30)->Arg(-70)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Result& r : results)
        std::printf("%-8s blit %.3f ms, plane %.3f ms (ratio %.2f), processor time %.3f ms\n", r.name.c_str(),
            r.blit, r.plane, r.ratio, r.cpu);
    return 0;
}
