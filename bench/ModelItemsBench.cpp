// Building feed items from a 2,000-item feed file, against only parsing the file's JSON. Building
// (reading the file, parsing it and making the items) is what the feed parser does for every item
// it receives, so it should cost little beside the parse: the goal is at most 1.7 times the parse.
//
// The program's own item classes read the feed, so the figure covers the base reader (about seventy
// keys, the author, referring items and nested status updates) and each class's own keys.

#include "BenchFeed.h"
#include "BenchStatistics.h"
#include "foundation/DataUtility.h"
#include "foundation/DictionaryUtility.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "platform/base/FileIO.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

using benchstats::millisecondsSince;

namespace {

constexpr int kItemCount = 2000;

void registerClasses()
{
    TSRegisterItemClasses();
}

const QString& feedPath()
{
    static QTemporaryDir directory;
    static const QString path = [] {
        const QString file = QDir(directory.path()).filePath(QStringLiteral("feed.json"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(benchfeed::makeFeed(kItemCount)) < 0)
            std::fprintf(stderr, "could not write the feed file\n");
        return file;
    }();
    return path;
}

platform::Value parseFeedFile()
{
    QFile file(feedPath());
    if (!file.open(QIODevice::ReadOnly))
        return platform::Value();
    return ts_objectFromJSON(file.readAll());
}

std::vector<std::shared_ptr<TSItem>> buildFeedFile()
{
    const platform::Value feed = parseFeedFile();
    const platform::Value items = feed.value(QStringLiteral("items"));
    std::vector<std::shared_ptr<TSItem>> built;
    built.reserve(items.size());
    for (const platform::Value& element : items.elements())
        if (auto item = TSItemFactory::itemFromFeedDictionary(element))
            built.push_back(std::move(item));
    return built;
}

// Building ends when the items exist: a feed keeps them long after the document is gone, so
// releasing is timed apart (outside the timed part here, reported separately below).
void BM_ParseFeedFile(benchmark::State& state)
{
    platform::Value feed;
    for (auto _ : state) {
        feed = parseFeedFile();
        if (!feed.isDictionary())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(feed);
        state.PauseTiming();
        feed = platform::Value();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseFeedFile)->Unit(benchmark::kMillisecond);

void BM_BuildItemsFromFeedFile(benchmark::State& state)
{
    std::vector<std::shared_ptr<TSItem>> items;
    for (auto _ : state) {
        items = buildFeedFile();
        if (items.size() != kItemCount)
            state.SkipWithError("items missing");
        benchmark::DoNotOptimize(items);
        state.PauseTiming();
        items.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildItemsFromFeedFile)->Unit(benchmark::kMillisecond);

// The machine is shared, so the two are timed in alternation, pair by pair, and the median of the
// per-pair ratios is reported: slow phases of the machine then hit both sides alike.
void printInterleavedRatio(int pairs)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> parse, build, ratios, making, releaseDocument, releaseAll;
    for (int i = 0; i < pairs; ++i) {
        auto t0 = Clock::now();
        platform::Value document = parseFeedFile();
        parse.push_back(millisecondsSince(t0));
        auto r0 = Clock::now();
        document = platform::Value();
        releaseDocument.push_back(millisecondsSince(r0));

        auto t1 = Clock::now();
        platform::Value feed = parseFeedFile();
        auto t2 = Clock::now();
        std::vector<std::shared_ptr<TSItem>> items;
        items.reserve(kItemCount);
        for (const platform::Value& element : feed.value(QStringLiteral("items")).elements())
            if (auto item = TSItemFactory::itemFromFeedDictionary(element))
                items.push_back(std::move(item));
        making.push_back(millisecondsSince(t2));
        build.push_back(millisecondsSince(t1));
        benchmark::DoNotOptimize(items);
        auto r1 = Clock::now();
        feed = platform::Value();
        items.clear();
        releaseAll.push_back(millisecondsSince(r1));
        ratios.push_back(build.back() / parse.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf(
        "%d-item feed file (%.2f MB), %d alternating pairs, each reading the file:\n"
        "  median: only parsing the JSON %.3f ms, building the items %.3f ms (of which making the items "
        "%.3f ms), ratio %.2f (goal <= 1.7)\n"
        "  releasing afterwards (not in the ratio): the document alone %.3f ms, the items and their "
        "document %.3f ms\n",
        kItemCount, static_cast<double>(QFile(feedPath()).size()) / 1e6, pairs, median(parse), median(build),
        median(making), median(ratios), median(releaseDocument), median(releaseAll));
}

} // namespace

int main(int argc, char** argv)
{
    registerClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printInterleavedRatio(21);
    return 0;
}
