// A page of six different item views (article, picture, status update, video, photo quilt and an
// attribution block) drawn at the tablet's full resolution, 1024x768 points at scale 2. Laying the
// page out and drawing it should cost at most twice drawing the same pictures alone, since pictures
// are what a page mostly is. Opening an item into its detail is timed as the layout pass alone.
// Everything is measured as medians of interleaved samples in the same run; the pictures come from
// the shipped resources through the image cache, which is paused so nothing waits on a network.
#include "BenchStatistics.h"

#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "items/TSSimpleQuiltView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLineLayoutCache.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "pad/items/TSPictureView.h"
#include "pad/items/TSPostView.h"
#include "pad/items/TSPrimarySourceView.h"
#include "pad/items/TSStatusUpdateView.h"
#include "pad/items/TSVideoView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/VirtualClock.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "support/Pump.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using benchstats::milliseconds;

namespace {

constexpr float kScale = 2;
const platform::Rect kPageBounds(0, 0, 1024, 768);

const QString kText = QStringLiteral(
    "The city's new library opened its doors on Saturday to a queue that reached around the block. "
    "Inside, readers found six floors of open shelves, a rooftop reading garden and a children's wing "
    "built around an old oak that the architects refused to cut down. ");

QString resourcePath(const QString& name)
{
    return qEnvironmentVariable("TESSARY_RESOURCES") + QStringLiteral("/") + name;
}

// A remote image that is never downloaded: the page primes the cache with a shipped photograph.
std::shared_ptr<TSRemoteImage> remoteImage(const QString& name, std::uint32_t w, std::uint32_t h)
{
    auto image = std::make_shared<TSRemoteImage>();
    image->setLargeURLString(QStringLiteral("https://images.invalid/") + name);
    image->setWidth(w);
    image->setHeight(h);
    return image;
}

std::shared_ptr<TSFeed> makeFeed()
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("news"));
    auto section = std::make_shared<TSSection>();
    section->setIdentifier(QStringLiteral("news"));
    feed->setSection(section);
    return feed;
}

std::shared_ptr<TSStatusUpdate> makeUpdate(const QString& remoteID, const QString& name, const QString& text)
{
    auto update = std::make_shared<TSStatusUpdate>();
    update->setRemoteID(remoteID);
    update->setServiceName(QStringLiteral("twitter"));
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(name.toLower());
    author->setDisplayName(name);
    author->setUsername(name.toLower());
    update->setAuthor(author);
    update->setText(text);
    update->setVisibilityDisplayName(QStringLiteral("Public"));
    return update;
}

std::shared_ptr<TSPost> makePost()
{
    platform::Value::Dictionary image;
    image.set(
        QStringLiteral("largeURL"), QStringLiteral("https://images.invalid/ipad-landscape-page1-small.jpg"));
    image.set(QStringLiteral("original_width"), std::uint32_t(1024));
    image.set(QStringLiteral("original_height"), std::uint32_t(768));
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), QStringLiteral("post"));
    d.set(QStringLiteral("id"), QStringLiteral("article"));
    d.set(QStringLiteral("title"), QStringLiteral("A new library opens with a queue around the block"));
    d.set(QStringLiteral("excerptText"), kText.repeated(2));
    d.set(QStringLiteral("inlineImage"), image.build());
    return TSModelObject::createWithDictionary<TSPost>(d);
}

struct Page {
    std::shared_ptr<platform::View> root = platform::View::create(kPageBounds);
    std::shared_ptr<platform::View> picturesOnly = platform::View::create(kPageBounds);
    std::shared_ptr<TSFeed> feed = makeFeed();

    std::shared_ptr<TSPost> story;
    std::shared_ptr<TSStatusUpdate> share;

    std::shared_ptr<TSPostView> post;
    std::shared_ptr<TSPictureView> picture;
    std::shared_ptr<TSStatusUpdateView> status;
    std::shared_ptr<TSVideoView> video;
    std::shared_ptr<TSSimpleQuiltView> quilt;
    std::shared_ptr<TSPrimarySourceView> attribution;

    // The views that lay out their text and pictures afresh on a forced pass, and the ones that
    // open into the detail.
    std::vector<std::shared_ptr<TSItemView>> itemViews;
    int picturesShown = 0;
    int picturesExpected = 0;

    Page()
    {
        root->setBackgroundColor(platform::Color::white(1, 1));
        picturesOnly->setBackgroundColor(platform::Color::white(1, 1));

        post = TSPostView::create(platform::Rect(0, 0, 512, 384));
        post->setFeed(feed);
        post->setPost(makePost());

        picture = std::make_shared<TSPictureView>(platform::Rect(512, 0, 512, 384));
        auto shown = std::make_shared<TSPicture>();
        shown->setRemoteID(QStringLiteral("picture"));
        shown->setTitle(QStringLiteral("Morning light over the harbour"));
        shown->setImage(remoteImage(QStringLiteral("ipad-landscape-page2-small.jpg"), 1024, 768));
        shown->setSourceURLString(QStringLiteral("https://photos.example/p/1"));
        shown->setLicense(QStringLiteral("CC BY 2.0 Jo Doe"));
        picture->setFeed(feed);
        picture->setItem(shown);

        status = std::make_shared<TSStatusUpdateView>(platform::Rect(0, 384, 256, 384));
        status->setFeed(feed);
        status->setItem(makeUpdate(QStringLiteral("tweet"), QStringLiteral("Bo"),
            QStringLiteral("Morning swim before work. Cold, clear and worth it; the river was quiet and the "
                           "light came up over the bridge just as we got out.")));

        video = std::make_shared<TSVideoView>(platform::Rect(256, 384, 384, 384));
        auto clip = std::make_shared<TSVideo>();
        clip->setRemoteID(QStringLiteral("video"));
        clip->setTitle(QStringLiteral("Volunteers clear a mile of riverbank in a morning"));
        clip->setSourceURLString(QStringLiteral("https://video.example/watch/1"));
        clip->setVideoSiteURLString(QStringLiteral("https://video.example/watch/1"));
        clip->setPosterImage(remoteImage(QStringLiteral("ipad-landscape-page3-small.jpg"), 1024, 768));
        video->setFeed(feed);
        video->setItem(clip);

        quilt = std::make_shared<TSSimpleQuiltView>(platform::Rect(640, 384, 384, 256));
        quilt->setImages({ remoteImage(QStringLiteral("ipad-landscape-page4-small.jpg"), 1024, 768),
            remoteImage(QStringLiteral("ipad-portrait-page5-small.jpg"), 768, 1024),
            remoteImage(QStringLiteral("ipad-landscape-page6-small.jpg"), 1024, 768) });

        story = std::make_shared<TSPost>();
        story->setRemoteID(QStringLiteral("story"));
        story->setTitle(QStringLiteral("The long road home"));
        story->setReason(QStringLiteral("Popular in Science"));
        share = makeUpdate(QStringLiteral("share"), QStringLiteral("Ana"), QStringLiteral("Worth a read"));
        story->addReferredByItems({ share }, false);
        attribution = TSPrimarySourceView::create(platform::Rect(656, 656, 352, 96));
        attribution->setFeed(feed);
        attribution->setItem(story);

        for (const std::shared_ptr<platform::View>& view :
            std::initializer_list<std::shared_ptr<platform::View>> {
                post, picture, status, video, quilt, attribution }) {
            root->addSubview(view);
            view->layoutIfNeeded();
        }
        itemViews = { post, picture, status, video };

        std::vector<TSImageView*> imageViews;
        if (post->imageView())
            imageViews.push_back(post->imageView().get());
        imageViews.push_back(picture->imageView().get());
        imageViews.push_back(video->posterImageView().get());
        for (const auto& cell : quilt->imageViews())
            if (!cell->isHidden())
                imageViews.push_back(cell.get());
        primeCache(imageViews);
        for (TSImageView* imageView : imageViews) {
            const auto shownImage = imageView->loadedImage();
            picturesExpected += 1;
            if (!shownImage)
                continue;
            picturesShown += 1;
            auto alone = platform::ImageView::createWithImage(shownImage);
            alone->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            alone->setClipsToBounds(true);
            alone->setFrame(imageView->superview()->convertRectToView(imageView->frame(), root.get()));
            picturesOnly->addSubview(alone);
        }
    }
    ~Page() { story->removeReferredByItems({ share }, false); }

    // Each image view's shipped photograph in the cache at the size it asks for; then the view is
    // pointed at its remote image again so it takes the picture from memory.
    static void primeCache(const std::vector<TSImageView*>& imageViews)
    {
        std::map<QString, std::shared_ptr<platform::Image>> photos;
        for (TSImageView* imageView : imageViews) {
            const auto remote = imageView->remoteImage();
            if (!remote)
                continue;
            const QString name = remote->largeURLString().section(QLatin1Char('/'), -1);
            auto& photo = photos[name];
            if (!photo)
                photo = platform::Image::createWithContentsOfFile(resourcePath(name));
            TSImageCache::sharedCache()->addImageToInMemoryCache(
                photo, remote, imageView->preferredImageSize());
            imageView->setRemoteImage(nullptr);
            imageView->setRemoteImage(remote);
            // The view takes the picture from memory on its next layout pass.
            imageView->layoutIfNeeded();
        }
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    void layOut()
    {
        for (const auto& view : itemViews) {
            view->forceUpdateOnNextLayout();
            view->setNeedsLayout();
            view->layoutIfNeeded();
        }
        quilt->setNeedsLayout();
        quilt->layoutIfNeeded();
        attribution->forceRelayoutAndUpdateAttributedStrings();
        attribution->layoutIfNeeded();
    }
    void draw() { benchmark::DoNotOptimize(root->snapshotImage(kScale, true)); }
    void layOutAndDraw()
    {
        layOut();
        draw();
    }
    void drawPictures() { benchmark::DoNotOptimize(picturesOnly->snapshotImage(kScale, true)); }

    // Into the detail: the view takes the whole page with the detail's decorations. Only the
    // layout pass is timed by the callers; going back is left outside the measurement.
    void select(TSItemView& view)
    {
        view.setSelected(true);
        view.setFrame(root->bounds());
        view.layoutIfNeeded();
    }
    void deselect(TSItemView& view, const platform::Rect& box)
    {
        view.setSelected(false);
        view.setFrame(box);
        view.layoutIfNeeded();
    }
};

// Made on first use and destroyed by main before the application object goes.
std::unique_ptr<Page> sharedPage;

Page& page()
{
    if (!sharedPage)
        sharedPage = std::make_unique<Page>();
    return *sharedPage;
}

void BM_ItemPageLayOutAndDraw(benchmark::State& state)
{
    for (auto _ : state)
        page().layOutAndDraw();
}
BENCHMARK(BM_ItemPageLayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_ItemPagePicturesAlone(benchmark::State& state)
{
    for (auto _ : state)
        page().drawPictures();
}
BENCHMARK(BM_ItemPagePicturesAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TESSARY_RESOURCES"))
        qputenv("TESSARY_RESOURCES", TESSARY_BENCH_RESOURCES);
    QGuiApplication app(argc, argv);
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Pad);
    device->setScreenScale(kScale);
    platform::DeviceInfo::setCurrentForTesting(device);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    ts_loadCustomFonts();
    TSRegisterItemClasses();
    TSAttributedText::install();
    TSImageCache::sharedCache()->pauseLoading();

    auto& p = page();
    // Writes the page and its pictures alone to look at, when asked.
    const QString renderDir = qEnvironmentVariable("TESSARY_BENCH_RENDER_DIR");
    if (!renderDir.isEmpty()) {
        p.layOut();
        if (auto image = p.root->snapshotImage(kScale, true))
            image->uprightBitmap().save(renderDir + QStringLiteral("/item-page.png"));
        if (auto image = p.picturesOnly->snapshotImage(kScale, true))
            image->uprightBitmap().save(renderDir + QStringLiteral("/item-page-pictures.png"));
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<double> ratios, pageTimes, pictureTimes, drawTimes, layoutTimes, freshRatios;
    const std::vector<std::pair<const char*, TSItemView*>> selectable
        = { { "article", p.post.get() }, { "picture", p.picture.get() }, { "video", p.video.get() } };
    std::vector<std::vector<double>> selectTimes(selectable.size());
    // The rounds keep time on a clock of their own, so that what each detail leaves on going back
    // (its progress view, kept its least time and then faded out) is gone before the next round
    // at once, without waiting for it: the page a person comes back to, not one that gathers a
    // fading view per detail opened.
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::Clock::setCurrent(clock);
    for (int round = 0; round < 15; ++round) {
        const double whole = milliseconds([&] { p.layOutAndDraw(); });
        const double pictures = milliseconds([&] { p.drawPictures(); });
        pageTimes.push_back(whole);
        pictureTimes.push_back(pictures);
        ratios.push_back(whole / pictures);
        // The same with no lines kept from earlier rounds: what a page laid out for the first time
        // costs, where only the lines measured in its layout pass are drawn again.
        TSLineLayoutCache::shared().clear();
        freshRatios.push_back(milliseconds([&] { p.layOutAndDraw(); }) / pictures);
        layoutTimes.push_back(milliseconds([&] { p.layOut(); }));
        drawTimes.push_back(milliseconds([&] { p.draw(); }));
        for (std::size_t kind = 0; kind < selectable.size(); ++kind) {
            auto& view = *selectable[kind].second;
            const platform::Rect box = view.frame();
            selectTimes[kind].push_back(milliseconds([&] { p.select(view); }));
            p.deselect(view, box);
        }
        testsupport::pumpEvents();
        clock->advance(5);
        testsupport::pumpEvents();
    }
    platform::Clock::setCurrent(nullptr);
    std::printf("item page 2048x1536 (six kinds, %d of %d pictures shown): lay out and draw %.2f ms, "
                "pictures alone %.2f ms, ratio median %.2f, p90 %.2f (goal at most 1.8)\n",
        p.picturesShown, p.picturesExpected, benchstats::median(pageTimes), benchstats::median(pictureTimes),
        benchstats::median(ratios), benchstats::percentile(ratios, 0.9));
    std::printf("of which: layout pass %.2f ms, drawing %.2f ms\n", benchstats::median(layoutTimes),
        benchstats::median(drawTimes));
    std::printf("with no lines kept from earlier rounds: ratio median %.2f, p90 %.2f\n",
        benchstats::median(freshRatios), benchstats::percentile(freshRatios, 0.9));
    for (std::size_t kind = 0; kind < selectable.size(); ++kind)
        std::printf("select the %s into its detail (layout pass): median %.3f ms, p90 %.3f ms\n",
            selectable[kind].first, benchstats::median(selectTimes[kind]),
            benchstats::percentile(selectTimes[kind], 0.9));
    std::fflush(stdout);
    sharedPage.reset();
    // Let the work the views and the cache handed to worker threads finish before the process ends.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    TSImageCache::resetSharedCacheForTesting();
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    return 0;
}
