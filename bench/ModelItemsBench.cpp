// Building feed items from a 2,000-item feed file, against only parsing the file's JSON. Building
// (reading the file, parsing it and making the items) is what the feed parser does for every item
// it receives, so it should cost little beside the parse: the goal is at most 1.7 times the parse.
//
// The program's own item classes read the feed, so the figure covers the base reader (about seventy
// keys, the author, referring items and nested status updates) and each class's own keys.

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

// A feed page as the service sends it: stories with the keys the item record reads, an author with
// an avatar, an image, section links, and for every third story the status update that shared it
// and a few likes.
QByteArray makeFeed()
{
    std::mt19937 rng(11);
    const char* words[] = { "market", "city", "council", "votes", "budget", "garden", "science", "climate",
        "music", "season", "café", "Zürich", "東京", "São", "team", "travel" };
    const auto sentence = [&](int n) {
        QByteArray s;
        for (int i = 0; i < n; ++i) {
            if (i)
                s += ' ';
            s += words[rng() % std::size(words)];
        }
        return s;
    };
    QByteArray out = "{\"items\":[\n";
    for (int i = 0; i < kItemCount; ++i) {
        const QByteArray id = QByteArray::number(500000 + i);
        const QByteArray user = QByteArray::number(int(rng() % 90000));
        if (i)
            out += ",\n";
        out += "{\"type\":\"post\",\"id\":\"" + id
            + "\",\"hashCode\":" + QByteArray::number(int(rng() % 1000000)) + ",\"title\":\"" + sentence(8)
            + "\",\"excerptText\":\"" + sentence(40)
            + "\",\"service\":\"tessary\",\"contentService\":\"rss\",\"sourceURL\":\"https://"
              "www.news.example/a/"
            + id
            + ".html\",\"hostDisplayName\":\"News "
              "Example\",\"sourceMagazineURL\":\"https://mag.example/m?url="
            + id + "\",\"feedTitle\":\"Top\",\"partnerID\":\"p-3\",\"dateCreated\":"
            + QByteArray::number(1734400000 + i * 37)
            + ",\"expiresDate\":" + QByteArray::number(1734900000 + i) + ",\"userid\":\"" + user
            + "\",\"authorUsername\":\"user" + user + "\",\"authorDisplayName\":\"" + sentence(2)
            + "\",\"authorURL\":\"https://news.example/u/" + user
            + "\",\"authorImage\":{\"smallURL\":\"https://cdn.example/a/" + user
            + ".jpg\",\"original_width\":120,\"original_height\":120},"
              "\"image\":{\"largeURL\":\"https://cdn.example/i/"
            + id + "-1024.jpg\",\"mediumURL\":\"https://cdn.example/i/" + id
            + "-500.jpg\",\"original_width\":1024,\"original_height\":768,\"original_hints\":\"light,focus-"
              "300-200\"},"
              "\"location\":{\"name\":\"Lisbon\",\"lat\":38.7,\"lon\":-9.1},"
              "\"sectionLinks\":[{\"type\":\"magazine\",\"remoteid\":\"mag/"
            + QByteArray::number(int(rng() % 300)) + "\",\"title\":\"" + sentence(2)
            + "\"},{\"type\":\"author\",\"remoteid\":\"tessary/user%2F" + user
            + "\"}],\"canRead\":true,\"canShareLink\":true,\"isRead\":" + (i % 3 ? "false" : "true")
            + ",\"likeCount\":" + QByteArray::number(int(rng() % 1000)) + ",\"commentCount\":"
            + QByteArray::number(int(rng() % 50)) + ",\"shareCount\":" + QByteArray::number(int(rng() % 90))
            + ",\"prominence\":0.6,\"reason\":{\"text\":\"Because you follow " + sentence(1)
            + "\"},\"algorithm\":\"fresh\",\"articleCategory\":\"news\",\"meteringEnabled\":false";
        if (i % 3 == 0) {
            out += ",\"referredByItems\":[{\"type\":\"status\",\"id\":\"st" + id + "\",\"text\":\""
                + sentence(12) + "\",\"service\":\"tessary\",\"userid\":\""
                + QByteArray::number(int(rng() % 90000)) + "\",\"authorDisplayName\":\"" + sentence(2)
                + "\",\"dateCreated\":1734400000}";
            for (int k = 0; k < 3; ++k)
                out += ",{\"type\":\"like\",\"id\":\"l" + id + "-" + QByteArray::number(k)
                    + "\",\"service\":\"tessary\",\"userid\":\"" + QByteArray::number(int(rng() % 90000))
                    + "\"}";
            out += "]";
        }
        out += "}";
    }
    out += "\n]}";
    return out;
}

const QString& feedPath()
{
    static QTemporaryDir directory;
    static const QString path = [] {
        const QString file = QDir(directory.path()).filePath(QStringLiteral("feed.json"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(makeFeed()) < 0)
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
