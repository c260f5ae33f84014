// A page of article views at the tablet's full resolution: laying it out and drawing it should cost
// at most twice drawing the same pictures alone, since the pictures are what a page mostly is. And
// opening one article into its detail is a layout pass of that view. Measured as the medians of
// interleaved pairs in the same run.
#include "BenchStatistics.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "model/TSPost.h"
#include "pad/items/TSPostView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

using benchstats::milliseconds;

namespace {

const QString kText = QStringLiteral(
    "The city's new library opened its doors on Saturday to a queue that reached around the block. "
    "Inside, readers found six floors of open shelves, a rooftop reading garden and a children's wing "
    "built around an old oak that the architects refused to cut down. ");

// The width and height are only what the dictionary declares for the picture; the file behind the
// address is the same for all posts, so shapes vary without more files.
std::shared_ptr<TSPost> makePost(int index, std::uint32_t w, std::uint32_t h)
{
    platform::Value::Dictionary image;
    // The shipped picture, from disk: the measurement never waits on a network.
    image.set(QStringLiteral("largeURL"),
        QUrl::fromLocalFile(
            qEnvironmentVariable("TESSARY_RESOURCES") + QStringLiteral("/ipad-landscape-page1-small.jpg"))
            .toString());
    image.set(QStringLiteral("original_width"), w);
    image.set(QStringLiteral("original_height"), h);
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), QStringLiteral("post"));
    d.set(QStringLiteral("id"), QStringLiteral("p%1").arg(index));
    d.set(QStringLiteral("title"),
        QStringLiteral("A new library opens with a queue around the block, story %1").arg(index));
    // The excerpt's length cycles with the index: posts 0 and 3 get the text once, 1 and 4 twice,
    // 2 and 5 three times.
    d.set(QStringLiteral("excerptText"), kText.repeated(1 + index % 3));
    d.set(QStringLiteral("inlineImage"), image.build());
    return TSModelObject::createWithDictionary<TSPost>(d);
}

// Two separate trees of the same size: one holds the full article views, the other just their
// pictures. The vector points at the same views as the first tree, in the order they were added,
// so that the passes can reach them by type.
struct Page {
    std::shared_ptr<platform::View> root = platform::View::create(platform::Rect(0, 0, 2048, 1536));
    std::shared_ptr<platform::View> picturesOnly = platform::View::create(platform::Rect(0, 0, 2048, 1536));
    std::vector<std::shared_ptr<TSPostView>> views;
};

Page makePage()
{
    Page page;
    page.root->setBackgroundColor(platform::Color::white(1, 1));
    page.picturesOnly->setBackgroundColor(platform::Color::white(1, 1));
    const auto picture = ts_imageNamed(QStringLiteral("ipad-landscape-page1-small.jpg"));
    // Declared picture sizes, from twice as tall as wide (300 by 600) to more than twice as wide
    // as tall (1024 by 400), one for each post.
    const std::uint32_t shapes[6][2]
        = { { 1024, 768 }, { 600, 300 }, { 300, 600 }, { 1200, 1000 }, { 800, 800 }, { 1024, 400 } };
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows, by integer division: view 4 falls in column 1 of row 1, so
        // its corner is at about (682.7, 768).
        const platform::Rect frame(float(i % 3) * 2048.0f / 3, float(i / 3) * 768, 2048.0f / 3, 768);
        auto view = TSPostView::create(frame);
        view->setPost(makePost(i, shapes[i][0], shapes[i][1]));
        page.root->addSubview(view);
        // The layout must run before the image view's frame is read below, as that frame is what
        // places the lone picture.
        view->layoutIfNeeded();
        // A view that has no image view adds nothing to the pictures-only tree.
        if (view->imageView()) {
            view->imageView()->setStaticImage(picture);
            auto alone = platform::ImageView::createWithImage(picture);
            alone->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            alone->setClipsToBounds(true);
            // The frame is carried into the page's coordinates. In view 4, a picture at (10, 20)
            // lands at about (692.7, 788), and the same rectangle fits the other tree because both
            // roots start at the origin.
            alone->setFrame(view->convertRectToView(view->imageView()->frame(), page.root.get()));
            page.picturesOnly->addSubview(alone);
        }
        page.views.push_back(view);
    }
    return page;
}

void layOutAndDraw(Page& page)
{
    for (const auto& view : page.views) {
        // Each view is marked for a forced update and a new layout every time; otherwise an
        // unchanged view could skip the work and the pass would time almost nothing.
        view->forceUpdateOnNextLayout();
        view->setNeedsLayout();
        view->layoutIfNeeded();
    }
    benchmark::DoNotOptimize(page.root->snapshotImage(1, true));
}

void drawPictures(Page& page)
{
    benchmark::DoNotOptimize(page.picturesOnly->snapshotImage(1, true));
}

void BM_PostPageLayOutAndDraw(benchmark::State& state)
{
    // Built outside the loop, so creating the posts and views is not in the measured time.
    auto page = makePage();
    for (auto _ : state)
        layOutAndDraw(page);
}
BENCHMARK(BM_PostPageLayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_PostPagePicturesAlone(benchmark::State& state)
{
    auto page = makePage();
    for (auto _ : state)
        drawPictures(page);
}
BENCHMARK(BM_PostPagePicturesAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is built, because Qt picks its platform plugin
    // then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A folder given in the environment wins over the built-in one. The choice is made here
    // because makePost reads the variable for its picture address.
    if (qEnvironmentVariableIsEmpty("TESSARY_RESOURCES"))
        qputenv("TESSARY_RESOURCES", TESSARY_BENCH_RESOURCES);
    QGuiApplication app(argc, argv);
    // Settings, fonts, item classes and text support are all in place before the benchmarks run,
    // since each of them builds its own page.
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    ts_loadCustomFonts();
    TSRegisterItemClasses();
    TSAttributedText::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto page = makePage();
    std::vector<double> ratios, pageTimes, pictureTimes, selectTimes, drawTimes, layoutTimes;
    for (int round = 0; round < 15; ++round) {
        // Both halves of a pair run back to back, and the ratio is taken within the round: 30 ms
        // against 20 ms gives 1.5. A slow spell of the machine then weighs on both sides.
        const double whole = milliseconds([&] { layOutAndDraw(page); });
        const double pictures = milliseconds([&] { drawPictures(page); });
        pageTimes.push_back(whole);
        // Drawing and layout are timed again on their own here, so the two need not add up exactly
        // to the combined time above.
        drawTimes.push_back(
            milliseconds([&] { benchmark::DoNotOptimize(page.root->snapshotImage(1, true)); }));
        layoutTimes.push_back(milliseconds([&] {
            for (const auto& view : page.views) {
                view->forceUpdateOnNextLayout();
                view->setNeedsLayout();
                view->layoutIfNeeded();
            }
        }));
        pictureTimes.push_back(pictures);
        ratios.push_back(whole / pictures);
        // Into the detail and back: the selected view takes the whole page, then its box again.
        auto& view = *page.views[round % 6];
        // Copied before the view grows, to put it back afterwards. Over fifteen rounds, views 0 to
        // 2 are opened three times and views 3 to 5 twice.
        const platform::Rect box = view.frame();
        selectTimes.push_back(milliseconds([&] {
            view.setSelected(true);
            view.setFrame(page.root->bounds());
            view.layoutIfNeeded();
        }));
        // The way back is left out of the timing, but has to finish before the next round, which
        // expects all six views in their boxes.
        view.setSelected(false);
        view.setFrame(box);
        view.layoutIfNeeded();
    }
    std::printf("post page 2048x1536, six views: lay out and draw %.2f ms, pictures alone %.2f ms, "
                "ratio median %.2f, p90 %.2f (goal at most 1.8)\n",
        benchstats::median(pageTimes), benchstats::median(pictureTimes), benchstats::median(ratios),
        benchstats::percentile(ratios, 0.9));
    std::printf("of which: layout pass %.2f ms, drawing %.2f ms\n", benchstats::median(layoutTimes),
        benchstats::median(drawTimes));
    std::printf("select an article into its detail (layout pass): median %.3f ms, p90 %.3f ms\n",
        benchstats::median(selectTimes), benchstats::percentile(selectTimes, 0.9));
    std::fflush(stdout);
    // Let the picture loads the views started come back before the process ends.
    QElapsedTimer settle;
    settle.start();
    // Events are handled for half a second, in slices of at most 50 ms.
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // This drops only the vector's references; the tree still holds the views until the page is
    // destroyed on return, which happens before the application object goes.
    page.views.clear();
    return 0;
}
