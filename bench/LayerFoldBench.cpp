// One frame of a full-screen fold (1024×768 points at scale 2: two half-pages turning under
// perspective with gradient shades, over a static half) against blitting the same full-screen
// image unchanged. The aim is at most three times the blit.
#include "platform/layers/GradientLayer.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/TransformLayer.h"

#include "BenchStatistics.h"
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace platform;

namespace {

using benchstats::median;
using benchstats::percentile;

constexpr float kWidth = 1024, kHeight = 768, kScale = 2;

std::shared_ptr<Image> pageImage(QColor from, QColor to)
{
    QImage image(int(kWidth * kScale), int(kHeight * kScale), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, image.width(), image.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 60; ++i)
        p.fillRect((i * 397) % image.width(), (i * 211) % image.height(), 120, 40,
            QColor::fromHsv((i * 37) % 360, 200, 220));
    p.end();
    return Image::create(image, kScale);
}

std::shared_ptr<Layer> half(const std::shared_ptr<Image>& page, bool left)
{
    // Horizontal orientation: halves are the left and right of the page, hinged at the middle.
    auto layer = Layer::create();
    layer->setBounds({ 0, 0, kWidth / 2, kHeight });
    layer->setAnchorPoint({ left ? 1.0f : 0.0f, 0.5f });
    layer->setContents(page);
    layer->setContentsScale(kScale);
    layer->setContentsRect({ left ? 0.0f : 0.5f, 0, 0.5f, 1 });
    layer->setContentsGravity(left ? ContentsGravity::Left : ContentsGravity::Right);
    layer->setDoubleSided(false);
    auto shade = GradientLayer::create();
    shade->setBounds(layer->bounds());
    shade->setAnchorPoint({ 0, 0 });
    shade->setStartPoint({ left ? 0.0f : 1.0f, 0.5f });
    shade->setEndPoint({ left ? 1.0f : 0.0f, 0.5f });
    shade->setColors({ Color::white(0, 0.1f), Color::white(0, 0.4f) });
    layer->addSublayer(shade);
    return layer;
}

struct Fold {
    std::shared_ptr<Layer> root;
    Fold()
    {
        auto current = pageImage(Qt::white, Qt::lightGray);
        auto next = pageImage(Qt::darkCyan, Qt::yellow);
        root = Layer::create();
        root->setBounds({ 0, 0, kWidth, kHeight });
        auto stage = TransformLayer::create();
        stage->setBounds(root->bounds());
        stage->setPosition({ kWidth / 2, kHeight / 2 });
        Transform3D perspective;
        perspective.m34 = -1.0f / 1800;
        stage->setSublayerTransform(perspective);
        root->addSublayer(stage);
        // The static half: the current page's left half lying flat.
        auto staticHalf = half(current, true);
        staticHalf->setPosition({ kWidth / 2, kHeight / 2 });
        stage->addSublayer(staticHalf);
        // The flap in flight: the current page's right half on one side, the next page's left half
        // on the other, turned part way about the vertical fold line.
        auto flap = TransformLayer::create();
        flap->setBounds({ 0, 0, kWidth, kHeight });
        flap->setPosition({ kWidth / 2, kHeight / 2 });
        flap->setTransform(Transform3D::makeRotation(-1.1f, 0, 1, 0));
        auto right = half(current, false);
        right->setPosition({ kWidth / 2, kHeight / 2 });
        auto backLeft = half(next, true);
        backLeft->setPosition({ kWidth / 2, kHeight / 2 });
        backLeft->setTransform(Transform3D::makeRotation(3.14159265f, 0, 1, 0));
        flap->addSublayer(right);
        flap->addSublayer(backLeft);
        stage->addSublayer(flap);
        // The next page's right half, lying flat under the flap.
        auto under = half(next, false);
        under->setPosition({ kWidth / 2, kHeight / 2 });
        under->setZPosition(-1);
        stage->addSublayer(under);
    }
};

QImage& target()
{
    static QImage image(int(kWidth * kScale), int(kHeight * kScale), QImage::Format_ARGB32_Premultiplied);
    return image;
}

void blit(const Image& page)
{
    QPainter p(&target());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, page.bitmap());
    p.end();
}

void foldFrame(const Fold& fold)
{
    // The two flat halves cover the whole screen, so a frame needs no clearing first.
    LayerRenderer::render(
        *fold.root, target(), QTransform::fromScale(kScale, kScale), LayerRenderer::Source::Model);
}

std::vector<double> blitSamples, foldSamples, ratioSamples;

// Blit and fold in interleaved pairs into the same full-screen target, so load from other work on
// the machine falls on both alike; medians keep a stray slow frame from moving the result.
void BM_BlitAndFoldPairs(benchmark::State& state)
{
    const auto page = pageImage(Qt::white, Qt::gray);
    Fold fold;
    blitSamples.clear(); // the library may call this more than once; the last run counts
    foldSamples.clear();
    ratioSamples.clear();
    for (int i = 0; i < 3; ++i) { // warm-up: first display, caches, worker threads started
        blit(*page);
        foldFrame(fold);
    }
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        blit(*page);
        const double b = double(timer.nsecsElapsed());
        benchmark::DoNotOptimize(target().constBits());
        timer.start();
        foldFrame(fold);
        const double f = double(timer.nsecsElapsed());
        benchmark::DoNotOptimize(target().constBits());
        blitSamples.push_back(b);
        foldSamples.push_back(f);
        ratioSamples.push_back(f / b);
    }
    state.counters["blit_ms"] = median(blitSamples) / 1e6;
    state.counters["fold_ms"] = median(foldSamples) / 1e6;
    state.counters["ratio"] = median(ratioSamples);
    // To look at the frame: TESSARY_BENCH_FRAME=/tmp/fold.png
    if (const QByteArray path = qgetenv("TESSARY_BENCH_FRAME"); !path.isEmpty()) {
        foldFrame(fold);
        target().save(QString::fromLocal8Bit(path));
    }
}

BENCHMARK(BM_BlitAndFoldPairs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!ratioSamples.empty())
        std::printf("median of %zu interleaved pairs: blit %.3f ms, fold frame %.3f ms, ratio %.2f "
                    "(goal at most 3)\n",
            ratioSamples.size(), median(blitSamples) / 1e6, median(foldSamples) / 1e6, median(ratioSamples));
    return 0;
}
