// Starting an item source from the feed cache file, against only parsing that file's JSON. The file
// holds 20 feeds of 200 stories each, written by the item source itself from items built out of
// service-shaped dictionaries. Loading reads the file, parses it, builds every item through the item
// factory and fills the feeds; when it returns every item is ready. Feeds are frozen for the run
// (the setting "AreFeedsFrozen"), since the cache otherwise reads only the first 50 items of a feed.
// Goal: loading costs at most 2.5 times the parse. The peak memory of one load is reported per
// cached item.

#include "BenchFeed.h"
#include "foundation/DataUtility.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSItemSourceDelegate.h"

#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include "BenchStatistics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

using benchstats::median;
using benchstats::percentile;

constexpr int kFeedCount = 20;
constexpr int kItemsPerFeed = 200;

class KeepEverything : public TSItemSourceDelegate {
public:
    bool shouldCacheItemsToDiskForSection(
        const std::shared_ptr<TSItemSource>&, const std::shared_ptr<TSSection>&) override
    {
        return true;
    }
    std::shared_ptr<TSSection> sectionForCachedFeedIdentifier(
        const std::shared_ptr<TSItemSource>&, const QString& identifier) override
    {
        return TSSection::sectionWithIdentifier(identifier);
    }
    void didFinishLoadingFeed(const std::shared_ptr<TSItemSource>&, const std::shared_ptr<TSFeed>&,
        const platform::ErrorPtr&) override
    {
    }
    std::vector<std::shared_ptr<TSSection>> sectionsToKeepCachedOfRemovedTOCSections(
        const std::shared_ptr<TSItemSource>&, const std::vector<std::shared_ptr<TSSection>>&) override
    {
        return {};
    }
    void itemSourceDidRemoveCachedFeeds(const std::shared_ptr<TSItemSource>&) override { }
    void willBeginLoadingFeeds(
        const std::shared_ptr<TSItemSource>&, const std::vector<std::shared_ptr<TSFeed>>&) override
    {
    }
};

std::shared_ptr<KeepEverything> delegate()
{
    static const auto keep = std::make_shared<KeepEverything>();
    return keep;
}

// A story as the service sends it: the keys the item record reads, an author with an avatar, an
// image, section links, and for every third story the status update that shared it and a few likes.
QByteArray storyJSON(std::mt19937& rng, int feed, int index)
{
    const auto sentence = [&](int n) { return benchfeed::sentence(rng, n); };
    const QByteArray id = QByteArray::number(feed * 100000 + index);
    const QByteArray user = QByteArray::number(int(rng() % 90000));
    QByteArray out = "{\"type\":\"post\",\"id\":\"" + id
        + "\",\"hashCode\":" + QByteArray::number(int(rng() % 1000000)) + ",\"title\":\"" + sentence(8)
        + "\",\"excerptText\":\"" + sentence(40)
        + "\",\"service\":\"tessary\",\"contentService\":\"rss\",\"sourceURL\":\"https://www.news.example/a/"
        + id + ".html\",\"hostDisplayName\":\"News Example\",\"feedTitle\":\"Top\",\"dateCreated\":"
        + QByteArray::number(1734400000 + index * 37) + ",\"expiresDate\":4102444800,\"nextPageKey\":\"page-"
        + id + "\",\"userid\":\"" + user + "\",\"authorUsername\":\"user" + user
        + "\",\"authorDisplayName\":\"" + sentence(2) + "\",\"authorURL\":\"https://news.example/u/" + user
        + "\",\"authorImage\":{\"smallURL\":\"https://cdn.example/a/" + user
        + ".jpg\",\"original_width\":120,\"original_height\":120},\"image\":{\"largeURL\":\"https://"
          "cdn.example/i/"
        + id + "-1024.jpg\",\"mediumURL\":\"https://cdn.example/i/" + id
        + "-500.jpg\",\"original_width\":1024,\"original_height\":768},"
          "\"sectionLinks\":[{\"type\":\"magazine\",\"remoteid\":\"mag/"
        + QByteArray::number(int(rng() % 300)) + "\",\"title\":\"" + sentence(2)
        + "\"}],\"canRead\":true,\"canShareLink\":true,\"likeCount\":" + QByteArray::number(int(rng() % 1000))
        + ",\"commentCount\":" + QByteArray::number(int(rng() % 50));
    if (index % 3 == 0) {
        out += ",\"referredByItems\":[{\"type\":\"status\",\"id\":\"st" + id + "\",\"text\":\"" + sentence(12)
            + "\",\"service\":\"tessary\",\"userid\":\"" + QByteArray::number(int(rng() % 90000))
            + "\",\"authorDisplayName\":\"" + sentence(2) + "\",\"dateCreated\":1734400000}";
        for (int k = 0; k < 3; ++k)
            out += ",{\"type\":\"like\",\"id\":\"l" + id + "-" + QByteArray::number(k)
                + "\",\"service\":\"tessary\",\"userid\":\"" + QByteArray::number(int(rng() % 90000)) + "\"}";
        out += "]";
    }
    return out + "}";
}

// Writes the cache file through an item source filled with built items, as a save would.
void writeCacheFile()
{
    std::mt19937 rng(7);
    auto source = TSItemSource::create();
    source->setDelegate(delegate());
    for (int f = 0; f < kFeedCount; ++f) {
        const QString identifier = QStringLiteral("auth/feed/%1").arg(f);
        auto feed = source->feedForSection(TSSection::sectionWithIdentifier(identifier));
        std::vector<std::shared_ptr<TSItem>> items;
        for (int i = 0; i < kItemsPerFeed; ++i)
            items.push_back(TSItemFactory::itemFromFeedDictionary(
                platform::JSON::parse(storyJSON(rng, f, i), platform::JSON::Fragments::Allowed)));
        feed->setItems(items);
        feed->setLastFullFetchCompletionTime(1734400000);
    }
    source->saveLoadedItemsWithTimeout(1e9, TSItemSource::cachedFeedsPath(), TSItemSource::kNoItemLimit);
    source->waitUntilSavesFinished();
}

std::size_t loadedItemCount(const TSItemSource& source)
{
    std::size_t count = 0;
    for (const auto& feed : source.allFeeds())
        count += feed->itemCount();
    return count;
}

double loadOnce(std::size_t* itemCount)
{
    const auto start = std::chrono::steady_clock::now();
    auto source = TSItemSource::create();
    source->setDelegate(delegate());
    source->loadCachedFeeds();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (itemCount)
        *itemCount = loadedItemCount(*source);
    return seconds;
}

// Building the items alone from an already parsed document, as the load does: the factory for
// every stored item, then the feeds' item lists.
double buildItemsOnce(const platform::Value& document)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<TSFeed>> feeds;
    for (const auto& [identifier, entry] : document.entries()) {
        std::vector<std::shared_ptr<TSItem>> items;
        for (const platform::Value& element : entry.value(QStringLiteral("items")).elements())
            items.push_back(TSItemFactory::itemFromFeedDictionary(element));
        feeds.push_back(std::make_shared<TSFeed>(identifier));
        feeds.back()->setItems(items);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(feeds);
    return seconds;
}

// A write like the crash guard's, which the load makes before it reads the file: the user defaults on
// disk. (A key of its own: setting the guard itself would make the next load drop the file.)
double guardWriteOnce(bool value)
{
    const auto start = std::chrono::steady_clock::now();
    const auto defaults = platform::UserDefaults::standard();
    defaults->setBool(QStringLiteral("BenchmarkGuardLikeWrite"), value);
    defaults->synchronizeWithoutFlush();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double releaseOnce(platform::Value document)
{
    const auto start = std::chrono::steady_clock::now();
    document = platform::Value();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double parseOnce()
{
    const auto start = std::chrono::steady_clock::now();
    platform::Value document = dictionaryWithJSONFile(TSItemSource::cachedFeedsPath());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(document);
    return seconds;
}

void BM_ParseCacheFile(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(parseOnce());
}
BENCHMARK(BM_ParseCacheFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadCachedFeeds(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t count = 0;
        state.SetIterationTime(loadOnce(&count));
        if (count != std::size_t(kFeedCount * kItemsPerFeed))
            state.SkipWithError("items missing");
    }
}
BENCHMARK(BM_LoadCachedFeeds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Kilobytes of a /proc/self/status line ("VmHWM", "VmRSS").
long statusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

} // namespace

constexpr const char* kPeakMemoryOption = "--peak-memory-of-one-load";

// Run in a fresh process of its own, so that nothing an earlier load left in the allocator's caches
// hides the load's pages: prints the resident kilobytes before the load, the peak during it, and the
// number of items loaded.
int measurePeakMemoryOfOneLoad()
{
    TSRegisterItemClasses();
    const auto defaults = platform::UserDefaults::standard();
    defaults->setBool(QStringLiteral("AreFeedsFrozen"), true);
    defaults->removeObjectForKey(QStringLiteral("ItemSourceDidCrashLoadingCachedItems"));
    const long before = statusKilobytes("VmRSS");
    std::size_t count = 0;
    auto source = TSItemSource::create();
    source->setDelegate(delegate());
    source->loadCachedFeeds();
    count = loadedItemCount(*source);
    std::printf("%ld %ld %zu\n", before, statusKilobytes("VmHWM"), count);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == kPeakMemoryOption) {
        QGuiApplication app(argc, argv);
        return measurePeakMemoryOfOneLoad();
    }
    QTemporaryDir home;
    ::setenv("TESSARY_HOME", home.path().toUtf8().constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    TSRegisterItemClasses();
    platform::UserDefaults::standard()->setBool(QStringLiteral("AreFeedsFrozen"), true);
    writeCacheFile();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Alternating pairs, median of the per-pair ratios: slow phases of a shared machine hit both.
    std::vector<double> loads, parses, ratios, builds, releases, guards;
    std::size_t count = 0;
    for (int i = 0; i < 9; ++i) {
        const double parse = parseOnce();
        const double load = loadOnce(&count);
        parses.push_back(parse);
        loads.push_back(load);
        ratios.push_back(load / parse);
        platform::Value document = dictionaryWithJSONFile(TSItemSource::cachedFeedsPath());
        builds.push_back(buildItemsOnce(document));
        releases.push_back(releaseOnce(std::move(document)));
        guards.push_back(guardWriteOnce(i % 2 == 0));
    }

    // Peak memory of one load beyond what a fresh process held before it.
    long before = 0, peak = 0;
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(kPeakMemoryOption) });
        child.waitForFinished(120000);
        std::size_t childCount = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%ld %ld %zu", &before, &peak, &childCount)
                != 3
            || childCount != count)
            std::printf("peak memory: the measuring process failed\n");
    }
    const double perItem = count ? double(peak - before) * 1024.0 / double(count) : 0;

    QFile file(TSItemSource::cachedFeedsPath());
    std::printf(
        "cache file: %d feeds x %d items (feeds frozen, so all are loaded), %.1f MB, %zu items loaded\n",
        kFeedCount, kItemsPerFeed, double(file.size()) / 1e6, count);
    std::printf("load cached feeds: %.1f ms, parse JSON alone: %.1f ms, ratio %.2f (goal at most 2.5)\n",
        median(loads) * 1000, median(parses) * 1000, median(ratios));
    std::printf(
        "where it goes: writing the crash guard %.1f ms; on one thread, building items and feeds from "
        "the parsed document %.1f ms and releasing the document %.1f ms (the load builds feeds side "
        "by side and releases off the main thread)\n",
        median(guards) * 1000, median(builds) * 1000, median(releases) * 1000);
    std::printf("peak memory of a load: %.0f bytes per cached item (%ld KB above %ld KB)\n", perItem,
        peak - before, before);
    return 0;
}
