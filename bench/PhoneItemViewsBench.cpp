// The phone timeline's item views on a 320×568 screen at scale 2 (640×1136 pixels): for a page of
// each kind (a story with its picture, three stories one with a picture, a picture, an album, a
// video), laying the page out from nothing and drawing it through the compositor, against drawing
// the same page's pictures alone (each decoded picture scaled into its frame) into the same target.
// Interleaved samples, medians; prints each kind's ratio (goal: at most 2) and how much of the page's
// time its layout took. Then, apart from those samples, each page drawn a second time against its
// pictures alone: what remains of a page whose views were made before (the tablet's page benchmark
// makes its views once, then lays them out again and draws them). TESSARY_BENCH_RENDER_DIR=FOLDER
// writes each kind's page as a PNG there.
//
// Run with TESSARY_RESOURCES pointing at the repository's resources folder.
#include "BenchStatistics.h"

#include "foundation/TSPreferences.h"
#include "images/TSAnimatedImageView.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "layout/TSGridPage.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSVideo.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/JSON.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

using benchstats::percentile;

constexpr float kItemsWidth = 320, kItemsHeight = 568, kItemsScale = 2;

// A picture of the given size, decoded as the image cache keeps it.
std::shared_ptr<Image> itemsPicture(int width, int height, int hue)
{
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&pixels);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv(hue, 160, 200));
    gradient.setColorAt(1, QColor::fromHsv((hue + 90) % 360, 200, 120));
    p.fillRect(pixels.rect(), gradient);
    p.end();
    return Image::create(pixels, 1);
}

Value itemsImageRecord(const QString& name, int width, int height)
{
    return Value(Value::Dictionary { { "largeURL", QStringLiteral("https://cdn.example/%1.jpg").arg(name) },
        { "original_width", width }, { "original_height", height } });
}

// Every picture the items name, decoded and in the memory cache at the largest size, as after a load.
void itemsPreload(const TSItemList& items)
{
    int hue = 0;
    for (const auto& item : items) {
        std::vector<std::shared_ptr<TSRemoteImage>> images;
        if (auto post = std::dynamic_pointer_cast<TSPost>(item))
            images = post->allInlineImages();
        if (auto picture = std::dynamic_pointer_cast<TSPicture>(item))
            images.push_back(picture->image());
        if (auto album = std::dynamic_pointer_cast<TSAlbum>(item))
            for (const auto& picture : album->pictures())
                if (auto p = std::dynamic_pointer_cast<TSPicture>(picture))
                    images.push_back(p->image());
        if (auto video = std::dynamic_pointer_cast<TSVideo>(item))
            images.push_back(video->posterImage());
        for (const auto& image : images)
            if (image)
                TSImageCache::sharedCache()->addImageToInMemoryCache(
                    itemsPicture(int(image->width()), int(image->height()), hue += 47), image,
                    TSImageCache::descendingImageSizes().front());
    }
}

std::shared_ptr<TSItem> itemsFromRecord(Value::Dictionary record)
{
    return TSItemFactory::itemFromFeedDictionary(std::move(record).build());
}

Value::Dictionary itemsStory(int i, bool picture)
{
    Value::Dictionary d { { "type", "post" }, { "id", QStringLiteral("story-%1").arg(i) },
        { "title", QStringLiteral("The survey's counts held steady, part %1").arg(i) },
        { "excerptText",
            "The survey ran for three seasons, and the counts held steady through each of them. Volunteers "
            "walked the same paths at dawn and wrote down what they saw and heard." },
        { "authorDisplayName", "Field Notes" }, { "dateCreated", 1.7e9 - 60.0 * i },
        { "sourceURL", QStringLiteral("https://news.example/%1").arg(i) } };
    if (picture)
        d.set("inlineImage", itemsImageRecord(QStringLiteral("story-%1").arg(i), 1200, 800));
    return d;
}

struct ItemsKind {
    const char* name;
    TSItemList items;
};

std::vector<ItemsKind> itemsKinds()
{
    std::vector<ItemsKind> kinds;
    kinds.push_back({ "story with its picture", { itemsFromRecord(itemsStory(1, true)) } });
    kinds.push_back({ "three stories",
        { itemsFromRecord(itemsStory(2, true)), itemsFromRecord(itemsStory(3, false)),
            itemsFromRecord(itemsStory(4, false)) } });
    kinds.push_back({ "picture",
        { itemsFromRecord(Value::Dictionary { { "type", "image" }, { "id", "pic" },
            { "title", "Morning fog over the estuary" }, { "sourceURL", "https://news.example/pic" },
            { "image", itemsImageRecord(QStringLiteral("pic"), 1000, 1500) } }) } });
    Value::Array pictures;
    for (int i = 0; i < 3; ++i)
        pictures.append(
            Value(Value::Dictionary { { "type", "image" }, { "id", QStringLiteral("alb-%1").arg(i) },
                { "sourceURL", QStringLiteral("https://news.example/alb-%1").arg(i) },
                { "image", itemsImageRecord(QStringLiteral("alb-%1").arg(i), 1200, 900) } }));
    kinds.push_back({ "album",
        { itemsFromRecord(
            Value::Dictionary { { "type", "album" }, { "id", "alb" }, { "title", "The harbour at dusk" },
                { "sourceURL", "https://news.example/alb" }, { "items", std::move(pictures).build() } }) } });
    kinds.push_back({ "video",
        { itemsFromRecord(Value::Dictionary { { "type", "video" }, { "id", "vid" },
            { "title", "How the new bridge will be built" }, { "sourceURL", "https://news.example/vid" },
            { "posterImage", itemsImageRecord(QStringLiteral("vid"), 1280, 720) } }) } });
    return kinds;
}

// The pictures a laid-out page shows, each in an image view of its own at the same place, over the
// page's background: what drawing the page's pictures alone takes.
std::shared_ptr<View> itemsPicturesAlone(View& page, std::size_t& count)
{
    auto alone = View::create(page.bounds());
    alone->setBackgroundColor(page.backgroundColor());
    count = 0;
    std::function<void(View&)> walk = [&](View& view) {
        if (view.isHidden() || view.alpha() <= 0.01f)
            return;
        if (auto* imageView = dynamic_cast<TSAnimatedImageView*>(&view)) {
            if (auto image = imageView->image()) {
                auto copy
                    = std::make_shared<ImageView>(imageView->convertRectToView(imageView->bounds(), &page));
                copy->setImage(image);
                copy->setContentMode(imageView->contentMode());
                copy->setClipsToBounds(true);
                alone->addSubview(copy);
                ++count;
            }
        }
        for (const auto& child : view.subviews())
            walk(*child);
    };
    walk(page);
    return alone;
}

// The page's pictures alone, drawn the same way as the page: milliseconds.
double itemsPicturesAloneMs(
    Window& window, View& page, std::size_t& count, QImage& target, const QTransform& toPixels)
{
    auto alone = itemsPicturesAlone(page, count);
    window.addSubview(alone);
    alone->layoutIfNeeded();
    QElapsedTimer timer;
    timer.start();
    LayerRenderer::render(*alone->layer(), target, toPixels);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    alone->removeFromSuperview();
    benchmark::DoNotOptimize(target.constBits());
    return ms;
}

std::map<std::string, std::vector<double>> pageMs, picturesMs, layoutMs, againMs, againPicturesMs;
std::map<std::string, std::size_t> pictureCounts;

void BM_PhoneItemPages(benchmark::State& state)
{
    auto window = Window::create(Rect(0, 0, kItemsWidth, kItemsHeight));
    window->makeKeyAndVisible();
    auto feed = std::make_shared<TSFeed>(QStringLiteral("world"));
    feed->setSection(TSSection::sectionWithIdentifier("world", "World"));
    const auto kinds = itemsKinds();
    for (const auto& kind : kinds)
        itemsPreload(kind.items);
    QImage target(
        int(kItemsWidth * kItemsScale), int(kItemsHeight * kItemsScale), QImage::Format_ARGB32_Premultiplied);
    const QTransform toPixels = QTransform::fromScale(kItemsScale, kItemsScale);
    // Writes each kind's page to look at, when asked.
    const QString renderDir = qEnvironmentVariable("TESSARY_BENCH_RENDER_DIR");
    QElapsedTimer timer;
    for (auto _ : state) {
        for (const auto& kind : kinds) {
            // The page made, laid out and drawn from nothing.
            timer.start();
            auto page = std::make_shared<TSNanoTimelineGridView>();
            page->setPage(TSGridPage::pageWithItems(kind.items, nullptr));
            page->setFeed(feed);
            page->setFrame(Rect(0, 0, kItemsWidth, kItemsHeight));
            window->addSubview(page);
            page->layoutIfNeeded();
            layoutMs[kind.name].push_back(double(timer.nsecsElapsed()) / 1e6);
            LayerRenderer::render(*page->layer(), target, toPixels);
            pageMs[kind.name].push_back(double(timer.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(target.constBits());
            if (!renderDir.isEmpty() && pageMs[kind.name].size() == 1)
                target.save(renderDir
                    + QStringLiteral("/phone-%1.png").arg(QString::fromUtf8(kind.name).replace(' ', '-')));

            // Its pictures alone, drawn the same way.
            picturesMs[kind.name].push_back(
                itemsPicturesAloneMs(*window, *page, pictureCounts[kind.name], target, toPixels));
            page->removeFromSuperview();
            testsupport::pumpEvents(1);
        }
    }
}

BENCHMARK(BM_PhoneItemPages)->Unit(benchmark::kMillisecond)->Iterations(40);

// Each page made, laid out and drawn once outside the timing, then drawn again and timed, with its
// pictures alone after it. Run apart from the samples above, whose order it would change.
void BM_PhoneItemPagesDrawnAgain(benchmark::State& state)
{
    auto window = Window::create(Rect(0, 0, kItemsWidth, kItemsHeight));
    window->makeKeyAndVisible();
    auto feed = std::make_shared<TSFeed>(QStringLiteral("world"));
    feed->setSection(TSSection::sectionWithIdentifier("world", "World"));
    const auto kinds = itemsKinds();
    for (const auto& kind : kinds)
        itemsPreload(kind.items);
    QImage target(
        int(kItemsWidth * kItemsScale), int(kItemsHeight * kItemsScale), QImage::Format_ARGB32_Premultiplied);
    const QTransform toPixels = QTransform::fromScale(kItemsScale, kItemsScale);
    QElapsedTimer timer;
    for (auto _ : state) {
        for (const auto& kind : kinds) {
            auto page = std::make_shared<TSNanoTimelineGridView>();
            page->setPage(TSGridPage::pageWithItems(kind.items, nullptr));
            page->setFeed(feed);
            page->setFrame(Rect(0, 0, kItemsWidth, kItemsHeight));
            window->addSubview(page);
            page->layoutIfNeeded();
            LayerRenderer::render(*page->layer(), target, toPixels);
            timer.start();
            LayerRenderer::render(*page->layer(), target, toPixels);
            againMs[kind.name].push_back(double(timer.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(target.constBits());

            std::size_t count = 0;
            againPicturesMs[kind.name].push_back(
                itemsPicturesAloneMs(*window, *page, count, target, toPixels));
            page->removeFromSuperview();
            testsupport::pumpEvents(1);
        }
    }
}

BENCHMARK(BM_PhoneItemPagesDrawnAgain)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    auto device = std::make_shared<DeviceInfo>();
    device->setIdiom(UserInterfaceIdiom::Phone);
    device->setScreenScale(kItemsScale);
    device->setScreenSize(QSizeF(kItemsWidth, kItemsHeight));
    DeviceInfo::setCurrentForTesting(device);
    TSRegisterItemClasses();
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, samples] : pageMs) {
        const double page = percentile(samples, 0.5), pictures = percentile(picturesMs[name], 0.5);
        std::printf("%-24s %zu pictures: page %.3f ms (laid out in %.3f), pictures alone %.3f ms, ratio %.2f "
                    "(goal at most 2)\n",
            name.c_str(), pictureCounts[name], page, percentile(layoutMs[name], 0.5), pictures,
            pictures > 0 ? page / pictures : 0);
    }
    for (const auto& [name, samples] : againMs) {
        const double again = percentile(samples, 0.5), pictures = percentile(againPicturesMs[name], 0.5);
        std::printf("%-24s drawn again %.3f ms, pictures alone %.3f ms, ratio %.2f\n", name.c_str(), again,
            pictures, pictures > 0 ? again / pictures : 0);
    }
    DeviceInfo::setCurrentForTesting(nullptr);
    return 0;
}
