// A section cover lays itself out again only when its size changed or a model change forced it, so
// a layout pass at an unchanged size must cost next to nothing against a full pass, which measures
// the title, byline, buttons and inside column. The quilt re-places its pictures whenever the
// preview page's items change; its placement must stay cheap next to the SHA-1 of each picture's
// identifier that decides the larger tiles. Both measured as ratios in the same run.
#include "BenchStatistics.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "model/TSAuthor.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "toc/TSQuiltView.h"
#include "toc/TSSectionCoverView.h"

#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

using benchstats::nanosecondsPerCall;

namespace {

// Builds a section cover and a set of quilt pictures from fixed model data and times their layout
// in two ways. The registered benchmarks give absolute times; main then measures the same
// operations again with nanosecondsPerCall and prints the ratios against their goals. The helpers
// that mark and run a layout pass are shared by both ways, so they measure the same work.
// Preferences must be registered before the views are made, which main does ahead of the
// benchmarks.
std::shared_ptr<TSRemoteImage> picture(int n, int width, int height)
{
    auto image = std::make_shared<TSRemoteImage>();
    image->setLargeURLString(QStringLiteral("http://img.test/bench-%1.jpg").arg(n));
    image->setWidth(std::uint32_t(width));
    image->setHeight(std::uint32_t(height));
    return image;
}

// Returns a cover that has already been laid out once at its final size. Without that first pass,
// the first timed pass at an unchanged size would be a full one.
std::shared_ptr<TSSectionCoverView> makeCover()
{
    auto section
        = TSSection::sectionWithIdentifier(QStringLiteral("sid/bench"), QStringLiteral("Mountain Light"));
    section->setFeedType(QStringLiteral("magazine"));
    section->setSummary(QStringLiteral("Light, rock and weather above the tree line"));
    section->setMagazineMetricStrings(
        platform::Value::Array { QStringLiteral("24 stories"), QStringLiteral("1,200 readers") }.build());
    auto author = std::make_shared<TSAuthor>();
    author->setDisplayName(QStringLiteral("Ada Brook"));
    auto cover = std::make_shared<TSSectionCover>();
    cover->setSection(section);
    cover->setAuthor(author);
    auto main = std::make_shared<TSPost>();
    main->setTitle(QStringLiteral("The ridge at dawn"));
    // No picture of its own: a remote one would start a download that outlives the measurement.
    cover->setMainItem(main);
    std::vector<std::shared_ptr<TSItem>> featured;
    for (int i = 0; i < 3; ++i) {
        auto post = std::make_shared<TSPost>();
        post->setTitle(QStringLiteral("A hut at the edge of the glacier, part %1").arg(i));
        featured.push_back(post);
    }
    cover->setFeaturedItems(featured);
    auto view = TSSectionCoverView::create(cover);
    view->setFrame(platform::Rect(0, 0, 1024, 768));
    // Leaves margins of 40 at the left, right and bottom and 64 at the top: 40 + 944 + 40 = 1024
    // and 64 + 664 + 40 = 768.
    view->setContentFrame(platform::Rect(40, 64, 944, 664));
    view->layoutIfNeeded();
    return view;
}

// The view has to be marked first; with no layout pending, layoutIfNeeded would have nothing to
// run and the pass would not be measured. The frame stays as it was, so the view can recognise the
// unchanged size.
void passAtUnchangedSize(TSSectionCoverView& view)
{
    view.setNeedsLayout();
    view.layoutIfNeeded();
}

// Forces the relayout although the size is the same, then runs it at once so that its cost falls
// within the timed call.
void fullPass(TSSectionCoverView& view)
{
    view.forceRelayout();
    view.layoutIfNeeded();
}

std::vector<std::shared_ptr<TSItem>> quiltItems()
{
    std::vector<std::shared_ptr<TSItem>> items;
    for (int i = 0; i < 16; ++i) {
        auto item = std::make_shared<TSPicture>();
        // The shapes repeat in threes: item 0 is 300 by 200, item 1 is 200 by 300 and item 2 is
        // 200 by 200. The placement thus meets wide, tall and square pictures.
        item->setImage(picture(i, i % 3 == 0 ? 300 : 200, i % 3 == 1 ? 300 : 200));
        items.push_back(item);
    }
    return items;
}

void BM_SectionCoverPassAtUnchangedSize(benchmark::State& state)
{
    auto view = makeCover();
    for (auto _ : state)
        passAtUnchangedSize(*view);
}
BENCHMARK(BM_SectionCoverPassAtUnchangedSize);

void BM_SectionCoverFullPass(benchmark::State& state)
{
    auto view = makeCover();
    for (auto _ : state)
        fullPass(*view);
}
BENCHMARK(BM_SectionCoverFullPass);

void BM_QuiltPlacement(benchmark::State& state)
{
    const auto items = quiltItems();
    auto quilt = std::make_shared<TSQuiltView>(platform::Rect(0, 0, 640, 480));
    quilt->setGridRows(3);
    quilt->setGridColumns(4);
    for (auto _ : state) {
        quilt->setQuiltItems(items);
        // Emptying the quilt makes the next call with the same items a real change again. The cost
        // of emptying is part of the measured time.
        quilt->setQuiltItems({});
        benchmark::DoNotOptimize(quilt->quiltRectangles().size());
    }
}
BENCHMARK(BM_QuiltPlacement);

} // namespace

int main(int argc, char** argv)
{
    // Replaces any value from the environment, while the resource path below is set only if the
    // variable is unset or empty.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TESSARY_RESOURCES"))
        qputenv("TESSARY_RESOURCES", TESSARY_BENCH_RESOURCES);
    QGuiApplication app(argc, argv);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto view = makeCover();
    // The cheap pass is given far more calls than the full one, since a single call is short
    // against the clock's resolution.
    const double cached = nanosecondsPerCall([&] { passAtUnchangedSize(*view); }, 20000);
    const double full = nanosecondsPerCall([&] { fullPass(*view); }, 500);
    // For example, 300 ns against 10,000 ns gives 0.030, which meets the goal.
    std::printf("section cover pass: unchanged size %.0f ns, full %.0f ns, ratio %.3f (goal below 0.05)\n",
        cached, full, cached / full);

    const auto items = quiltItems();
    auto quilt = std::make_shared<TSQuiltView>(platform::Rect(0, 0, 640, 480));
    quilt->setGridRows(3);
    quilt->setGridColumns(4);
    const double placement = nanosecondsPerCall(
        [&] {
            quilt->setQuiltItems(items);
            quilt->setQuiltItems({});
        },
        5000);
    // One call digests the identifiers of all 16 pictures, the same set that one placement call
    // handles, so the two times compare per set and not per picture.
    const double hashing = nanosecondsPerCall(
        [&] {
            for (const auto& item : items)
                benchmark::DoNotOptimize(hashSHA1(item->contentImage()->uniqueIdentifier()));
        },
        5000);
    // Placement at 16,000 ns against digests at 8,000 ns would print 2.00. The ratio puts the
    // placement on a scale that moves with the machine's speed.
    std::printf(
        "quilt placement of %zu pictures: %.0f ns, their digests alone %.0f ns, ratio %.2f (goal below 4)\n",
        items.size(), placement, hashing, placement / hashing);
    return 0;
}
