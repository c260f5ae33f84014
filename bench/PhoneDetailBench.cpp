// The phone's item detail opened from a timeline on a 320×568 screen, the layout pass only: the
// detail of a story laid out (its toolbar, its social buttons and its web container or the flip
// engine's first page), against laying out the timeline page the story was tapped on in the
// same run. Prints both medians and their ratio. The web engine is the tests' stand-in, so no page is
// rendered.
//
// Run with TESSARY_RESOURCES pointing at the repository's resources folder.
#include "layout/TSNanoPageBuilder.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "phone/shell/TSNanoDetailViewController.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/JSON.h"
#include "platform/ui/View.h"
#include "support/ui/FakeWebEngine.h"

#include "BenchStatistics.h"
#include "PhoneTimelineBenchSetup.h"
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using namespace platform;

namespace {

using benchstats::percentile;

constexpr float kDetailWidth = 320, kDetailHeight = 568;
constexpr int kDetailFeedItems = 12;

std::shared_ptr<TSFeed> detailBenchFeed()
{
    TSItemList items;
    for (int i = 0; i < kDetailFeedItems; ++i) {
        Value::Dictionary item = phonebench::storyDictionary(i);
        item.set("service", "instagram");
        item.set("canLike", true);
        if (i % 2 == 0)
            item.set(
                "sourceMagazineURL", QStringLiteral("https://cdn.tessary.example.com/leafbook/%1").arg(i));
        if (auto parsed = TSItemFactory::itemFromFeedDictionary(std::move(item).build()))
            items.push_back(std::move(parsed));
    }
    return phonebench::worldFeed(items);
}

std::vector<double> pageMs, detailMs;

void BM_DetailLayoutPass(benchmark::State& state)
{
    testsupport::FakeWebEngine engine;
    const auto feed = detailBenchFeed();
    const TSPageList pages = TSNanoPageBuilder::pagesForFeed(feed, {});
    auto timeline = TSNanoTimelineViewController::create(nullptr);
    const auto items = feed->items();
    pageMs.clear();
    detailMs.clear();
    QElapsedTimer timer;
    std::size_t next = 0;
    for (auto _ : state) {
        // The baseline: the timeline's page laid out, as it was before the tap.
        timer.start();
        auto page = phonebench::laidOutPageView(*timeline, pages.front(), kDetailWidth, kDetailHeight);
        pageMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(page.get());

        // The detail of a story, leafbooks and web pages in turn, made before the clock starts
        // (choosing the item records it in the settings, which is no layout).
        const auto item = items[next++ % items.size()];
        auto detail = TSNanoDetailViewController::create();
        detail->setFeed(feed);
        detail->setSelectedItem(item);
        timer.start();
        detail->view()->setFrame(Rect(0, 0, kDetailWidth, kDetailHeight));
        detail->view()->layoutIfNeeded();
        if (auto itemView = detail->selectedItemView())
            itemView->layoutIfNeeded();
        detailMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(detail.get());
    }
    state.counters["page_ms"] = percentile(pageMs, 0.5);
    state.counters["detail_ms"] = percentile(detailMs, 0.5);
}

BENCHMARK(BM_DetailLayoutPass)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    phonebench::setUpPhone(kDetailWidth, kDetailHeight, 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!detailMs.empty()) {
        const double page = percentile(pageMs, 0.5), detail = percentile(detailMs, 0.5);
        std::printf("detail opened from a timeline, layout pass: timeline page %.3f ms, detail %.3f ms, "
                    "ratio %.2f\n",
            page, detail, page > 0 ? detail / page : 0);
    }
    phonebench::tearDownPhone();
    return 0;
}
