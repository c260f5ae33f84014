// Building tablet pages for a feed of mixed items with the shipped templates, as the tablet root
// does on every load: 100 and 1,000 items. Building walks the feed once, page by page, so the cost
// per item should not grow with the feed (goal: the per-item cost at 1,000 stays within 1.5 times
// the cost at 100). It also prints the time to build one page against the time to lay out that
// page's frames from its known template, which is what the grid does at every layout pass.
//
// Run with TESSARY_RESOURCES pointing at the repository's resources folder.
#include "layout/ItemViewRules.h" // tests/layout: the item views' sizing rules

#include "layout/TSGridPage.h"
#include "layout/TSPageBuilder.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "platform/base/Logger.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kSmall = 100;
constexpr std::size_t kLarge = 1000;

platform::Value imageDictionary(std::uint32_t w, std::uint32_t h, std::size_t i)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("largeURL"), QStringLiteral("https://cdn.example/%1.jpg").arg(i));
    d.set(QStringLiteral("original_width"), w);
    d.set(QStringLiteral("original_height"), h);
    return d;
}

// A feed as sections send them: mostly stories, with pictures, status updates, videos and short
// posts mixed in, dated a minute apart.
TSItemList makeItems(std::size_t count)
{
    TSItemList items;
    for (std::size_t i = 0; i < count; ++i) {
        platform::Value::Dictionary d;
        d.set(QStringLiteral("id"), QStringLiteral("item-%1").arg(i));
        d.set(QStringLiteral("dateCreated"), 1.5e9 + 60.0 * static_cast<double>(i));
        d.set(QStringLiteral("sourceURL"), QStringLiteral("https://news.example/%1").arg(i));
        switch (i % 10) {
        case 0:
        case 4:
            d.set(QStringLiteral("type"), QStringLiteral("image"));
            d.set(QStringLiteral("image"), imageDictionary(1200 + (i % 3) * 300, 800 + (i % 4) * 200, i));
            items.push_back(TSModelObject::createWithDictionary<TSPicture>(d));
            continue;
        case 2:
        case 7:
            d.set(QStringLiteral("type"), QStringLiteral("status"));
            d.set(QStringLiteral("text"), QString(40 + static_cast<int>(i % 5) * 30, QLatin1Char('s')));
            items.push_back(TSModelObject::createWithDictionary<TSStatusUpdate>(d));
            continue;
        case 9:
            d.set(QStringLiteral("type"), QStringLiteral("video"));
            items.push_back(TSModelObject::createWithDictionary<TSVideo>(d));
            continue;
        default:
            d.set(QStringLiteral("type"), QStringLiteral("post"));
            d.set(QStringLiteral("title"), QStringLiteral("Story %1").arg(i));
            d.set(
                QStringLiteral("excerptText"), QString(static_cast<int>((i * 137) % 1400), QLatin1Char('x')));
            if (i % 3 == 0)
                d.set(QStringLiteral("inlineImage"), imageDictionary(900, 600 + (i % 5) * 100, i));
            items.push_back(TSModelObject::createWithDictionary<TSPost>(d));
        }
    }
    return items;
}

struct Corpus {
    TSItemList items;
    std::shared_ptr<TSFeed> feed;
};

const Corpus& corpus()
{
    static const Corpus made = [] {
        Corpus c;
        c.items = makeItems(kLarge);
        c.feed = std::make_shared<TSFeed>(QStringLiteral("bench"));
        c.feed->setSection(
            TSSection::sectionWithIdentifier(QStringLiteral("bench"), QStringLiteral("Bench")));
        c.feed->setNeverLoadMore(true);
        return c;
    }();
    return made;
}

// The pages of `count` items of the corpus from `first` on.
TSPageList build(std::size_t count, std::size_t first = 0)
{
    const auto& c = corpus();
    const auto from = c.items.begin() + static_cast<std::ptrdiff_t>(first);
    const TSItemList items(from, from + static_cast<std::ptrdiff_t>(count));
    return TSPageBuilder::pagesFromItems(items, c.feed, {});
}

double buildSeconds(std::size_t count, std::size_t* pages = nullptr, std::size_t first = 0)
{
    const auto start = std::chrono::steady_clock::now();
    const auto built = build(count, first);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (pages)
        *pages = built.size();
    benchmark::DoNotOptimize(built.data());
    return seconds;
}

void BuildPages(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::size_t pages = 0;
    for (auto _ : state)
        state.SetIterationTime(buildSeconds(count, &pages));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BuildPages)->Arg(kSmall)->Arg(kLarge)->UseManualTime()->Unit(benchmark::kMicrosecond);

double smallNs = 0, largeNs = 0, pageNs = 0, framesNs = 0;

// Both sizes in one run, alternating, best of each. The small builds take the corpus's ten slices
// of 100 in turn: a feed of 100 items that the previous iteration left in the processor's caches
// would be measured against 1,000 items that never fit there, and the ratio would measure the
// caches rather than the builder.
void Ratio(benchmark::State& state)
{
    double bestSmall = 1e300, bestLarge = 1e300;
    std::size_t slice = 0;
    for (auto _ : state) {
        const std::size_t first = (slice++ % (kLarge / kSmall)) * kSmall;
        bestSmall = std::min(bestSmall, buildSeconds(kSmall, nullptr, first) / static_cast<double>(kSmall));
        bestLarge = std::min(bestLarge, buildSeconds(kLarge) / static_cast<double>(kLarge));
    }
    smallNs = bestSmall * 1e9;
    largeNs = bestLarge * 1e9;
    state.counters["ns_per_item_100"] = smallNs;
    state.counters["ns_per_item_1000"] = largeNs;
    state.counters["ratio"] = bestLarge / bestSmall;
}
BENCHMARK(Ratio)->Iterations(30)->Unit(benchmark::kMillisecond);

// One page built against laying out the frames of the pages' views from their templates.
void PageAgainstFrames(benchmark::State& state)
{
    const auto pages = build(kLarge);
    std::vector<std::pair<std::shared_ptr<TSGridLayout>, TSLayoutViews>> layouts;
    for (const auto& page : pages) {
        const auto grid = std::dynamic_pointer_cast<TSGridPage>(page);
        if (!grid || !grid->layout())
            continue;
        TSLayoutViews views;
        for (std::size_t i = 0; i < page->items().size(); ++i)
            views.push_back(std::make_shared<platform::Object>());
        layouts.emplace_back(grid->layout(), std::move(views));
    }
    double bestPage = 1e300, bestFrames = 1e300;
    for (auto _ : state) {
        std::size_t built = 0;
        const double seconds = buildSeconds(kLarge, &built);
        bestPage = std::min(bestPage, seconds / static_cast<double>(std::max<std::size_t>(built, 1)));
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [layout, views] : layouts)
            benchmark::DoNotOptimize(layout->layoutForViews(views, { 0, 0, 768, 1024 }));
        const double framesSeconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bestFrames = std::min(
            bestFrames, framesSeconds / static_cast<double>(std::max<std::size_t>(layouts.size(), 1)));
    }
    pageNs = bestPage * 1e9;
    framesNs = bestFrames * 1e9;
    state.counters["ns_per_page"] = pageNs;
    state.counters["ns_per_frames"] = framesNs;
    state.counters["ratio"] = bestPage / bestFrames;
}
BENCHMARK(PageAgainstFrames)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    platform::Logger::setConsoleEnabled(false);
    TSRegisterItemClasses();
    TSItemViewMetrics::setShared(std::make_shared<layouttest::FakeItemViewMetrics>());
    if (TSStaticLayout::allStaticLayouts().empty()) {
        std::fprintf(stderr, "no templates: set TESSARY_RESOURCES to the resources folder\n");
        return 1;
    }
    corpus();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (smallNs > 0)
        std::printf("build per item: %.0f ns at %zu items, %.0f ns at %zu items, ratio %.2f (goal <= 1.5)\n",
            smallNs, kSmall, largeNs, kLarge, largeNs / smallNs);
    if (framesNs > 0)
        std::printf("one page built: %.0f ns; its frames laid out from its template: %.0f ns; ratio %.1f\n",
            pageNs, framesNs, pageNs / framesNs);
    return 0;
}
