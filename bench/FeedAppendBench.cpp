// Appending a streamed page to a feed one item at a time, as the feed loader does: 500 items and
// 4,000 items into a fresh feed that one view observes. The duplicate test goes through a hash
// index, so the cost per item should not grow with the feed (goal: the per-item cost at 4,000 stays
// within 1.5 times the cost at 500). The "Ratio" benchmark times both sizes in one run, best of
// each, and reports the per-item costs and their ratio.
#include "model/TSFeed.h"
#include "model/TSItem.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kSmall = 500;
constexpr std::size_t kLarge = 4000;

std::vector<std::shared_ptr<TSItem>> makeItems(std::size_t count)
{
    std::vector<std::shared_ptr<TSItem>> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto item = std::make_shared<TSItem>();
        item->setRemoteID(QStringLiteral("flip-item-%1").arg(i));
        items.push_back(std::move(item));
    }
    return items;
}

const std::vector<std::shared_ptr<TSItem>>& items()
{
    static const auto made = makeItems(kLarge);
    return made;
}

// Seconds to append the first `count` items to a new observed feed.
double appendSeconds(std::size_t count)
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("bench/feed"));
    std::size_t announcements = 0;
    const auto token
        = feed->addObserver(kTSFeedItemsKey, [&](const platform::KeyValueChange&) { ++announcements; });
    const auto& all = items();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < count; ++i)
        feed->addItem(all[i]);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(announcements);
    return seconds;
}

void AppendItems(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
        state.SetIterationTime(appendSeconds(count));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AppendItems)->Arg(kSmall)->Arg(kLarge)->UseManualTime()->Unit(benchmark::kMicrosecond);

double lastSmallNs = 0;
double lastLargeNs = 0;

// Both sizes in one run, alternating, best of each.
void Ratio(benchmark::State& state)
{
    double bestSmall = 1e300;
    double bestLarge = 1e300;
    for (auto _ : state) {
        bestSmall = std::min(bestSmall, appendSeconds(kSmall) / static_cast<double>(kSmall));
        bestLarge = std::min(bestLarge, appendSeconds(kLarge) / static_cast<double>(kLarge));
    }
    lastSmallNs = bestSmall * 1e9;
    lastLargeNs = bestLarge * 1e9;
    state.counters["ns_per_item_500"] = lastSmallNs;
    state.counters["ns_per_item_4000"] = lastLargeNs;
    state.counters["ratio"] = bestLarge / bestSmall;
}
BENCHMARK(Ratio)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    items();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (lastSmallNs > 0)
        std::printf("append per item: %.1f ns at %zu items, %.1f ns at %zu items, ratio %.2f (goal <= 1.5)\n",
            lastSmallNs, kSmall, lastLargeNs, kLarge, lastLargeNs / lastSmallNs);
    return 0;
}
