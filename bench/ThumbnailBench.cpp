// Thumbnails of a large JPEG against decoding it whole: a thumbnail of at most 400 px should cost
// at most a third of the full decode, since the codec decodes at a reduced size.
#include "platform/graphics/ImageDestination.h"
#include "platform/graphics/ImageSource.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace platform;

namespace {

// Encodes one synthetic 4000 by 3000 JPEG in memory, then times decoding it whole, reducing it to
// a thumbnail, and both in turn. The image is built on the first call and shared by the
// benchmarks, which fetch it before their loops so that painting and encoding stay out of the
// times. The application object is created in main before the benchmarks run.
const QByteArray& bigJPEG()
{
    static const QByteArray bytes = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(image.rect(), g);
        // The squares give the codec edges and colour changes beyond the smooth gradient. The
        // moduli keep them inside the image: the largest x is 3799 and 3799 + 200 = 3999. For i =
        // 10 the square is at (170, 2110) with hue 10.
        for (int i = 0; i < 200; ++i)
            p.fillRect(
                (i * 397) % 3800, (i * 211) % 2800, 200, 200, QColor::fromHsv((i * 37) % 360, 200, 220));
        // Painting must end before the image is encoded; the painter's destructor would run only
        // when the lambda returns.
        p.end();
        QByteArray out;
        auto destination = ImageDestination::createWithData(&out, ImageType::JPEG, 1);
        destination->addImage(image, { .lossyCompressionQuality = 0.85f });
        destination->finalize();
        return out;
    }();
    return bytes;
}

void BM_DecodeWhole(benchmark::State& state)
{
    const auto source = ImageSource::createWithData(bigJPEG());
    for (auto _ : state) {
        // A new source per iteration keeps anything an earlier decode left in a source from
        // shortening this one.
        const auto fresh = ImageSource::createWithData(source->data());
        benchmark::DoNotOptimize(fresh->createImageAtIndex(0));
    }
}
BENCHMARK(BM_DecodeWhole)->Unit(benchmark::kMillisecond);

void BM_Thumbnail400(benchmark::State& state)
{
    // One source serves all iterations here, so creating it is not timed, unlike in the whole
    // decode. The ratio benchmark below creates one for each side.
    const auto source = ImageSource::createWithData(bigJPEG());
    for (auto _ : state) {
        const QImage thumb
            = source->createThumbnailAtIndex(0, { .maxPixelSize = 400, .withTransform = true });
        benchmark::DoNotOptimize(thumb);
    }
}
BENCHMARK(BM_Thumbnail400)->Unit(benchmark::kMillisecond);

// Both in one loop, so that machine load affects them alike; the counter is the cost ratio
// (goal: at most 0.33).
void BM_ThumbnailToDecodeRatio(benchmark::State& state)
{
    const QByteArray& bytes = bigJPEG();
    qint64 thumbnailNs = 0;
    qint64 decodeNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto whole = ImageSource::createWithData(bytes);
        benchmark::DoNotOptimize(whole->createImageAtIndex(0));
        // Read before the restart, so the time covers creating the source as well as decoding; the
        // thumbnail's time is taken the same way.
        decodeNs += timer.nsecsElapsed();
        timer.restart();
        const auto thumbSource = ImageSource::createWithData(bytes);
        benchmark::DoNotOptimize(thumbSource->createThumbnailAtIndex(0, { .maxPixelSize = 400 }));
        thumbnailNs += timer.nsecsElapsed();
    }
    // A ratio of the summed times, so one slow iteration weighs by its length. Totals of 800 ms
    // for decoding and 200 ms for thumbnails give 0.25, within the goal.
    state.counters["thumbnail/decode"] = decodeNs > 0 ? double(thumbnailNs) / double(decodeNs) : 0;
}
BENCHMARK(BM_ThumbnailToDecodeRatio)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // earlier. A value already in the environment is kept.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
