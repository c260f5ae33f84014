// The image pipeline's hot paths:
// - request to picture: 100 distinct 2048 × 1536 JPEGs from a loopback server shown in image views of
//   320 × 240 points, against decoding the same files' thumbnails from memory on one thread in the same
//   run (the goal: at most 1.5 times the decoding);
// - cache memory: after 500 pictures have been shown, the cache's pixel cost against its limit;
// - GIF predraw: frames of a 40-frame 480 × 360 GIF predrawn on one worker, in frames per second
//   against a 60 Hz display.

#include "images/TSAnimatedImage.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"

#include "support/LoopbackServer.h"

#include "model/TSRemoteImage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/RunLoop.h"
#include "platform/graphics/ImageDestination.h"
#include "platform/graphics/ImageSource.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both halves of the ratio use this count: the fixture makes this many files, the pipeline run
// shows one view for each, and the decoding run reads them all.
constexpr int kPictures = 100;

// Draws the same picture for the same seed, so runs are repeatable. The seed sets both gradient
// hues and shifts the rectangles sideways: seed 1 gives hues 37 and 91, seed 10 gives 10 and 190.
QImage photo(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 180, 220));
    gradient.setColorAt(1, QColor::fromHsv(seed * 91 % 360, 120, 90));
    painter.fillRect(image.rect(), gradient);
    // The remainders keep each rectangle's corner inside the picture, while its 90 × 60 body may
    // be cut at the right or bottom edge.
    for (int i = 0; i < 40; ++i)
        painter.fillRect((i * 131 + seed * 17) % width, (i * 71) % height, 90, 60,
            QColor::fromHsv(i * 29 % 360, 200, 200));
    return image;
}

// The buffer writes straight into the byte array, which therefore has to outlive it.
QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// Serves and keeps the same encoded bytes, picture i at /photo/i.jpg and at files[i], so the
// network run and the memory run decode identical data.
struct Fixture {
    Fixture()
    {
        for (int i = 0; i < kPictures; ++i) {
            files.push_back(jpeg(photo(2048, 1536, i)));
            server.serve("/photo/" + std::to_string(i) + ".jpg", files.back().toStdString(), "image/jpeg");
        }
    }
    testsupport::LoopbackServer server;
    std::vector<QByteArray> files;
};

// Built on the first call. Both callers ask for it before starting their timers, so drawing and
// encoding the pictures is never counted.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Sums over all iterations, kept outside the benchmarks so that main can work out the mean of each
// and their ratio after the library's own report.
double pipelineSeconds = 0;
double decodeSeconds = 0;
int pipelineRuns = 0;
int decodeRuns = 0;

void BM_RequestToPictureInImageViews(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Without a new cache, a later iteration could find the pictures of the one before in
        // memory and skip the request and the decoding.
        TSImageCache::resetSharedCacheForTesting();
        auto window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        std::vector<std::shared_ptr<TSImageView>> views;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kPictures; ++i) {
            auto view = TSImageView::create(platform::Rect(0, 0, 320, 240));
            view->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            auto remote = std::make_shared<TSRemoteImage>();
            remote->setLargeURLString(f.server.url(QStringLiteral("/photo/%1.jpg").arg(i)).absoluteString());
            window->addSubview(view);
            view->setRemoteImage(remote);
            views.push_back(view);
        }
        // Layout belongs to the measured time, as do making the views and setting their images.
        window->layoutIfNeeded();
        // Loading finishes through the main run loop, so it has to turn here until every view
        // holds a picture. It gives up after 120 seconds, and the iteration is then reported as an
        // error.
        const bool all = platform::RunLoop::main().runUntil(
            [&] {
                for (const auto& view : views)
                    if (!view->loadedImage())
                        return false;
                return true;
            },
            120.0);
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        pipelineSeconds += seconds;
        ++pipelineRuns;
        if (!all)
            state.SkipWithError("not every picture arrived");
    }
}

void BM_DecodeThumbnailsFromMemory(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // One file after another on the calling thread, with opening the source counted as well as
        // making the thumbnail.
        for (const QByteArray& file : f.files) {
            auto source = platform::ImageSource::createWithData(file);
            platform::ImageSource::ThumbnailOptions options;
            // Bounds the longer side, so a 2048 × 1536 photo comes out at 1024 × 768.
            options.maxPixelSize = 1024;
            options.withTransform = true;
            QImage thumbnail = source->createThumbnailAtIndex(0, options);
            benchmark::DoNotOptimize(thumbnail);
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        decodeSeconds += seconds;
        ++decodeRuns;
    }
}

// Copied out of the cache because it is gone by the time main prints; a limit still at zero tells
// main that the benchmark did not run.
std::uint64_t cacheCost = 0;
std::uint64_t cacheLimit = 0;
std::size_t cacheCount = 0;

void BM_CacheMemoryAfter500Pictures(benchmark::State& state)
{
    for (auto _ : state) {
        auto cache = TSImageCache::create(TSImageCache::inMemoryImageCacheLimitInBytes(3));
        // Taken in turn, so each size comes up 100 times. At four bytes a pixel, one round of five
        // is 16,098,528 bytes and all 500 pictures about 1.6 GB, which is what the cache would
        // hold if it dropped nothing.
        const std::vector<QSize> sizes { { 1024, 768 }, { 500, 375 }, { 240, 180 }, { 100, 75 },
            { 2000, 1500 } };
        for (int i = 0; i < 500; ++i) {
            auto remote = std::make_shared<TSRemoteImage>();
            // A different address for each picture keeps them from replacing one another; nothing
            // is downloaded, as the pixels are handed over directly below.
            remote->setLargeURLString(QStringLiteral("http://cdn.example.com/%1.jpg").arg(i));
            QImage pixels(sizes[i % sizes.size()], QImage::Format_RGB32);
            pixels.fill(Qt::gray);
            auto picture = platform::Image::create(std::move(pixels));
            // As a load arrives: stored under its class and announced.
            cache->didLoadImage(picture, platform::URL(remote->largeURLString()), remote, QString(), 1000,
                TSImageCache::imageSizeForImage(picture));
        }
        cacheCost = cache->memoryCache().totalCost();
        cacheLimit = cache->memoryCache().totalCostLimit();
        cacheCount = cache->memoryCache().count();
        // A cost exactly at the limit passes.
        if (cacheCost > cacheLimit)
            state.SkipWithError("the cache grew beyond its limit");
    }
}

double predrawSeconds = 0;
int predrawnFrames = 0;

void BM_PredrawGIFFrames(benchmark::State& state)
{
    QByteArray gif;
    {
        // The destination writes into the byte array. The enclosing block finalizes and destroys
        // it before the bytes are read back as an animated image.
        auto destination = platform::ImageDestination::createWithData(&gif, platform::ImageType::GIF, 40);
        platform::ImageDestination::Properties file;
        file.gifLoopCount = 0;
        destination->setProperties(file);
        for (int i = 0; i < 40; ++i) {
            platform::ImageDestination::Properties frame;
            frame.gifDelayTime = 0.05;
            destination->addImage(photo(480, 360, i), frame);
        }
        destination->finalize();
    }
    auto image = TSAnimatedImage::createWithAnimatedGIFData(gif);
    if (!image) {
        state.SkipWithError("the GIF did not decode");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // One worker predraws the frames one after another, as the image's serial queue does.
        for (std::uint32_t i = 0; i < image->frameCount(); ++i) {
            // Runs on the benchmark's own thread, so the elapsed time is that of a single worker.
            auto frame = image->predrawnImageAtIndex(i);
            benchmark::DoNotOptimize(frame);
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        predrawSeconds += seconds;
        predrawnFrames += static_cast<int>(image->frameCount());
    }
}

// Manual time makes the library report the seconds each loop passes to SetIterationTime, leaving
// out setup such as creating the window.
BENCHMARK(BM_DecodeThumbnailsFromMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RequestToPictureInImageViews)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CacheMemoryAfter500Pictures)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PredrawGIFFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Declared before the application so that the directory is removed only after the application
    // is gone. Both variables are set before the application starts; a display platform already
    // chosen in the environment is kept, while the home directory is always replaced.
    QTemporaryDir home;
    ::setenv("TESSARY_HOME", home.path().toUtf8().constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A command-line filter can leave out either benchmark, and the ratio needs both. Three runs
    // totalling 6 s against 4.5 s give means of 2 s and 1.5 s, a ratio of 1.33.
    if (pipelineRuns > 0 && decodeRuns > 0) {
        const double pipeline = pipelineSeconds / pipelineRuns;
        const double decode = decodeSeconds / decodeRuns;
        std::printf(
            "request to picture (100 views): %.1f ms, thumbnails from memory: %.1f ms, ratio %.2f (the "
            "goal: at most 1.5)\n",
            pipeline * 1000, decode * 1000, pipeline / decode);
    }
    if (cacheLimit > 0)
        std::printf("cache after 500 pictures: %llu bytes in %zu entries, limit %llu bytes (%.0f%%)\n",
            static_cast<unsigned long long>(cacheCost), cacheCount,
            static_cast<unsigned long long>(cacheLimit),
            100.0 * static_cast<double>(cacheCost) / static_cast<double>(cacheLimit));
    // Three iterations of 40 frames make 120; if they took 0.5 s in all, this prints 240 frames
    // per second and 4.0x.
    if (predrawnFrames > 0)
        std::printf("GIF predraw on one worker: %.0f frames per second against a 60 Hz display (%.1fx)\n",
            predrawnFrames / predrawSeconds, predrawnFrames / predrawSeconds / 60.0);
    return 0;
}
