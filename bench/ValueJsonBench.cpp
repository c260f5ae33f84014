// Reading a feed-sized JSON document into Value, against simdjson's own DOM parse of the same bytes.
// The goal is that building Values costs at most three times the bare parse.

#include "platform/base/JSON.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

QByteArray makeFeed(qsizetype targetBytes)
{
    std::mt19937 rng(7);
    const char* words[] = { "market", "city", "council", "votes", "new", "budget", "café", "naïve", "über",
        "Zürich", "東京", "news", "report", "science", "climate", "music", "😀", "season", "final", "team" };
    auto sentence = [&](int n) {
        QByteArray s;
        for (int i = 0; i < n; ++i) {
            if (i)
                s += ' ';
            s += words[rng() % std::size(words)];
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
            + "\"},\"tags\":[\"" + words[rng() % std::size(words)] + "\",\"" + words[rng() % std::size(words)]
            + "\"],\"counts\":{\"likes\":" + QByteArray::number(int(rng() % 1000))
            + ",\"shares\":" + QByteArray::number(int(rng() % 100)) + ",\"comments\":" + QByteArray::number(int(rng() % 50))
            + "},\"nullable\":null}";
        ++i;
    }
    out += "]}";
    return out;
}

const QByteArray& feed()
{
    static const QByteArray data = makeFeed(5 * 1024 * 1024);
    return data;
}

void BM_SimdjsonDom(benchmark::State& state)
{
    const QByteArray& data = feed();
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
BENCHMARK(BM_SimdjsonDom)->Unit(benchmark::kMillisecond);

void BM_ParseIntoValue(benchmark::State& state)
{
    const QByteArray& data = feed();
    for (auto _ : state) {
        platform::Value v = platform::JSON::parse(data);
        if (!v.isDictionary())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_ParseIntoValue)->Unit(benchmark::kMillisecond);

// Prints the usual table and then the ratio of the two runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto base = times_.find("BM_SimdjsonDom");
        const auto ours = times_.find("BM_ParseIntoValue");
        if (base != times_.end() && ours != times_.end() && base->second > 0)
            std::printf("feed %.2f MB: simdjson DOM %.3f ms, JSON::parse into Value %.3f ms, ratio %.2f (goal <= 3)\n",
                feed().size() / 1e6, base->second, ours->second, ours->second / base->second);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
