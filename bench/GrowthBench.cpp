// How a section's cost grows with its items: a feed of 100, 1,000 and 10,000 stories parsed and
// built into items, the items built alone from feeds parsed beforehand, appended one at a time to an
// observed feed, and the memory the built items and their feed hold. Every size handles the same 10,000
// stories in all (a hundred feeds of 100, ten of 1,000, one of 10,000), so the figures are per story and
// their ratio to the smallest size says how the cost grows: 1 is linear, and none is to be worse than linear.

#include "BenchFeed.h"
#include "BenchStatistics.h"
#include "foundation/DataUtility.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "platform/base/Allocator.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>
#include <mimalloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using benchstats::median;
using benchstats::millisecondsSince;

namespace {

constexpr int kStories = 10000;
constexpr std::array<int, 3> kSizes = { 100, 1000, 10000 };

using Items = std::vector<std::shared_ptr<TSItem>>;

// The items of a parsed feed.
Items itemsOf(const platform::Value& feed)
{
    Items built;
    const auto& elements = feed.value(QStringLiteral("items")).elements();
    built.reserve(elements.size());
    for (const platform::Value& element : elements)
        if (auto item = TSItemFactory::itemFromFeedDictionary(element))
            built.push_back(std::move(item));
    return built;
}

Items build(const QByteArray& bytes)
{
    return itemsOf(ts_objectFromJSON(bytes));
}

std::shared_ptr<TSFeed> append(const Items& items, std::size_t* announcements)
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("bench/growth"));
    const auto token = feed->addObserver(
        kTSFeedItemsKey, [announcements](const platform::KeyValueChange&) { ++*announcements; });
    for (const auto& item : items)
        feed->addItem(item);
    return feed;
}

std::size_t committedBytes()
{
    std::size_t elapsed = 0, user = 0, system = 0, rss = 0, peakRss = 0, commit = 0, peakCommit = 0,
                faults = 0;
    mi_collect(true);
    mi_process_info(&elapsed, &user, &system, &rss, &peakRss, &commit, &peakCommit, &faults);
    return commit;
}

struct Memory {
    double bytesPerStory = 0;
    double parserBytes = 0;
};

struct Figures {
    std::vector<double> parseNs, buildNs, itemsNs, appendNs;
    Memory memory;
};

// One round at a size: every feed of the round parsed, then parsed and built, then its items
// appended, then the items made again from feeds parsed beforehand (the building alone, without the
// parse whose memory grows with the feed); nanoseconds per story.
void round(int size, const QByteArray& bytes, Figures& figures)
{
    const int feeds = kStories / size;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < feeds; ++i) {
        platform::Value document = ts_objectFromJSON(bytes);
        benchmark::DoNotOptimize(document);
    }
    figures.parseNs.push_back(millisecondsSince(t0) * 1e6 / kStories);
    std::vector<Items> built(static_cast<std::size_t>(feeds));
    t0 = std::chrono::steady_clock::now();
    for (auto& items : built)
        items = build(bytes);
    figures.buildNs.push_back(millisecondsSince(t0) * 1e6 / kStories);
    std::size_t announcements = 0;
    std::vector<std::shared_ptr<TSFeed>> appended;
    appended.reserve(built.size());
    t0 = std::chrono::steady_clock::now();
    for (const auto& items : built)
        appended.push_back(append(items, &announcements));
    figures.appendNs.push_back(millisecondsSince(t0) * 1e6 / kStories);
    benchmark::DoNotOptimize(announcements);
    // The items above freed first, as the previous round's were before the building above.
    appended.clear();
    built.clear();
    std::vector<platform::Value> parsed;
    parsed.reserve(static_cast<std::size_t>(feeds));
    for (int i = 0; i < feeds; ++i)
        parsed.push_back(ts_objectFromJSON(bytes));
    std::vector<Items> made(parsed.size());
    t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < parsed.size(); ++i)
        made[i] = itemsOf(parsed[i]);
    figures.itemsNs.push_back(millisecondsSince(t0) * 1e6 / kStories);
}

// What the built items and their feeds hold, per story, and what the thread's parser keeps for the
// next document after reading one of the size: measured in a child process of its own for each size,
// so that what one size freed cannot be reused by the next.
Memory memoryHeld(int size, const QByteArray& bytes)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::size_t start = committedBytes();
        benchmark::DoNotOptimize(ts_objectFromJSON(bytes));
        const std::size_t parsed = committedBytes();
        std::vector<Items> built;
        std::vector<std::shared_ptr<TSFeed>> feeds;
        std::size_t announcements = 0;
        for (int i = 0; i < kStories / size; ++i) {
            built.push_back(build(bytes));
            feeds.push_back(append(built.back(), &announcements));
        }
        const std::size_t after = committedBytes();
        const Memory memory { after > parsed ? double(after - parsed) / kStories : 0,
            parsed > start ? double(parsed - start) : 0 };
        [[maybe_unused]] const auto written = write(channel[1], &memory, sizeof memory);
        _exit(0);
    }
    close(channel[1]);
    Memory memory;
    if (child < 0 || read(channel[0], &memory, sizeof memory) != sizeof memory)
        memory = {};
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return memory;
}

} // namespace

int main(int argc, char** argv)
{
    // Memory the program frees goes back as the program's own start has it go back.
    platform::configureAllocator();
    QCoreApplication app(argc, argv);
    TSRegisterItemClasses();
    benchmark::Initialize(&argc, argv);
    std::array<QByteArray, kSizes.size()> bytes;
    std::array<Figures, kSizes.size()> figures;
    for (std::size_t s = 0; s < kSizes.size(); ++s)
        bytes[s] = benchfeed::makeFeed(kSizes[s]);
    for (std::size_t s = 0; s < kSizes.size(); ++s)
        figures[s].memory = memoryHeld(kSizes[s], bytes[s]);
    // The sizes in turn, round after round: a slow phase of the shared machine hits all alike.
    constexpr int kRounds = 7;
    for (int r = 0; r < kRounds; ++r)
        for (std::size_t s = 0; s < kSizes.size(); ++s)
            round(kSizes[s], bytes[s], figures[s]);
    std::printf("a section of 100, 1,000 and 10,000 stories, %d stories at each size, median of %d rounds:\n",
        kStories, kRounds);
    const auto row = [&](const char* what, auto value, const char* unit) {
        const double base = value(figures[0]);
        std::printf("  %-34s", what);
        for (std::size_t s = 0; s < kSizes.size(); ++s)
            std::printf(" %8.0f %s", value(figures[s]), unit);
        std::printf("   ratio 1,000/100 %.2f, 10,000/100 %.2f (1 is linear)\n", value(figures[1]) / base,
            value(figures[2]) / base);
    };
    row(
        "parsing the feed, per story", [](const Figures& f) { return median(f.parseNs); }, "ns");
    row(
        "parsing and building, per story", [](const Figures& f) { return median(f.buildNs); }, "ns");
    row(
        "building alone, per story", [](const Figures& f) { return median(f.itemsNs); }, "ns");
    row(
        "appending to the feed, per story", [](const Figures& f) { return median(f.appendNs); }, "ns");
    row(
        "memory the items hold, per story", [](const Figures& f) { return f.memory.bytesPerStory; }, "B ");
    std::printf("  the parser's buffers kept after one feed:");
    for (const Figures& f : figures)
        std::printf(" %.1f MB", f.memory.parserBytes / 1e6);
    std::printf("\n");
    std::printf("  building against parsing alone:  ");
    for (std::size_t s = 0; s < kSizes.size(); ++s)
        std::printf(" %.2f", median(figures[s].buildNs) / median(figures[s].parseNs));
    std::printf(" (goal <= 1.7)\n");
    return 0;
}
