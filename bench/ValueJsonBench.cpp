// Reading a feed-sized JSON document into Value, against simdjson's own DOM parse of the same bytes.
// The goal is that building Values costs at most three times the bare parse.

#include "platform/base/JSON.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <algorithm>
#include <chrono>
#include <random>
#include <string>

namespace {

// nonAsciiShare: how many words in a hundred are taken from the non-ASCII list.
QByteArray makeFeed(qsizetype targetBytes, int nonAsciiShare)
{
    std::mt19937 rng(7);
    const char* ascii[] = { "market", "city", "council", "votes", "new", "budget", "the", "of", "and", "report",
        "science", "climate", "music", "season", "final", "team", "news", "weather", "travel", "food" };
    const char* other[] = { "café", "naïve", "über", "Zürich", "東京", "😀", "“quoted”", "—", "São", "Москва" };
    auto word = [&]() -> const char* {
        if (static_cast<int>(rng() % 100) < nonAsciiShare)
            return other[rng() % std::size(other)];
        return ascii[rng() % std::size(ascii)];
    };
    auto sentence = [&](int n) {
        QByteArray s;
        for (int i = 0; i < n; ++i) {
            if (i)
                s += ' ';
            s += word();
        }
        return s;
    };
    QByteArray out = "{\"items\":[";
    int i = 0;
    while (out.size() < targetBytes) {
        if (i)
            out += ",\n";
        const QByteArray id = QByteArray::number(1000000 + i);
        out += "{\"type\":\"post\",\"id\":\"" + id + "\",\"title\":\"" + sentence(8) + "\",\"excerpt\":\""
            + sentence(40) + "\",\"url\":\"https://example.com/articles/" + id
            + "/story.html\",\"dateCreated\":" + QByteArray::number(1734400000 + i * 37)
            + ",\"score\":" + QByteArray::number((rng() % 10000) / 997.0, 'g', 17)
            + ",\"isRead\":" + (i % 3 ? "false" : "true")
            + ",\"author\":{\"userid\":" + QByteArray::number(int(rng() % 100000))
            + ",\"username\":\"user" + QByteArray::number(int(rng() % 5000)) + "\",\"displayName\":\""
            + sentence(2) + "\",\"verified\":" + (i % 7 ? "false" : "true")
            + ",\"avatar\":{\"url\":\"https://img.example.com/a/" + id
            + ".jpg\",\"width\":120,\"height\":120}},\"image\":{\"url\":\"https://img.example.com/i/" + id
            + ".jpg\",\"original_width\":1024,\"original_height\":768,\"focus\":[0.5,0.25]},"
              "\"section\":{\"remoteid\":\"flipboard/curator%2Fmagazine%2F"
            + QByteArray::number(int(rng() % 300)) + "\",\"title\":\"" + sentence(2)
            + "\"},\"tags\":[\"" + word() + "\",\"" + word()
            + "\"],\"counts\":{\"likes\":" + QByteArray::number(int(rng() % 1000))
            + ",\"shares\":" + QByteArray::number(int(rng() % 100)) + ",\"comments\":" + QByteArray::number(int(rng() % 50))
            + "},\"nullable\":null}";
        ++i;
    }
    out += "]}";
    return out;
}

// Two mixes: mostly ASCII, as English news with a few accented names and curly quotes, and text
// where three words in ten are non-ASCII.
constexpr int kMostlyAscii = 5;
constexpr int kHeavyNonAscii = 30;

const QByteArray& feed(int nonAsciiShare)
{
    static const QByteArray mostlyAscii = makeFeed(5 * 1024 * 1024, kMostlyAscii);
    static const QByteArray heavy = makeFeed(5 * 1024 * 1024, kHeavyNonAscii);
    return nonAsciiShare == kMostlyAscii ? mostlyAscii : heavy;
}

void BM_SimdjsonDom(benchmark::State& state)
{
    const QByteArray& data = feed(static_cast<int>(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        auto error = parser.parse(data.constData(), static_cast<std::size_t>(data.size()), true).get(root);
        if (error)
            state.SkipWithError("simdjson failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_SimdjsonDom)->Unit(benchmark::kMillisecond)->Arg(kMostlyAscii)->Arg(kHeavyNonAscii);

// Reading only: the previous result is released outside the timed part.
void BM_ParseIntoValue(benchmark::State& state)
{
    const QByteArray& data = feed(static_cast<int>(state.range(0)));
    platform::Value v;
    for (auto _ : state) {
        v = platform::JSON::parse(data);
        if (!v.isDictionary())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(v);
        state.PauseTiming();
        v = platform::Value();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_ParseIntoValue)->Unit(benchmark::kMillisecond)->Arg(kMostlyAscii)->Arg(kHeavyNonAscii);

// Reading and releasing the result, the whole cost a caller pays.
void BM_ParseAndRelease(benchmark::State& state)
{
    const QByteArray& data = feed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::Value v = platform::JSON::parse(data);
        if (!v.isDictionary())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_ParseAndRelease)->Unit(benchmark::kMillisecond)->Arg(kMostlyAscii)->Arg(kHeavyNonAscii);

// The machine is shared, so the two are also timed in alternation, pair by pair, and the median
// of the per-pair ratios is reported: slow phases of the machine then hit both sides alike.
void printInterleavedRatio(int nonAsciiShare, int pairs)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray& data = feed(nonAsciiShare);
    simdjson::dom::parser parser;
    std::vector<double> base, ours, whole, ratios, wholeRatios;
    for (int i = 0; i < pairs; ++i) {
        auto t0 = Clock::now();
        simdjson::dom::element root;
        if (parser.parse(data.constData(), static_cast<std::size_t>(data.size()), true).get(root))
            return;
        benchmark::DoNotOptimize(root);
        auto t1 = Clock::now();
        platform::Value v = platform::JSON::parse(data);
        benchmark::DoNotOptimize(v);
        auto t2 = Clock::now();
        v = platform::Value();
        auto t3 = Clock::now();
        const double b = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double o = std::chrono::duration<double, std::milli>(t2 - t1).count();
        const double w = std::chrono::duration<double, std::milli>(t3 - t1).count();
        base.push_back(b);
        ours.push_back(o);
        whole.push_back(w);
        ratios.push_back(o / b);
        wholeRatios.push_back(w / b);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("feed %.2f MB, %d%% non-ASCII words, %d alternating pairs:\n"
                "  median: simdjson DOM %.3f ms, JSON::parse into Value %.3f ms, ratio %.2f (goal <= 3);"
                " with releasing the Value %.3f ms, ratio %.2f\n"
                "  fastest: simdjson DOM %.3f ms, JSON::parse into Value %.3f ms, ratio %.2f\n",
        data.size() / 1e6, nonAsciiShare, pairs, median(base), median(ours), median(ratios), median(whole),
        median(wholeRatios), fastest(base), fastest(ours), fastest(ours) / fastest(base));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printInterleavedRatio(kMostlyAscii, 21);
    printInterleavedRatio(kHeavyNonAscii, 21);
    return 0;
}
