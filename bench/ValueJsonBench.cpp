// Reading a feed-sized JSON document into Value, against simdjson's own DOM parse of the same bytes,
// as one document and as one document per line. The goal: at most two and a half times the bare
// parse, and releasing the Values no slower than before the one-pass reading.

#include "BenchStatistics.h"
#include "platform/base/JSON.h"

#include <QtCore/QList>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

using benchstats::millisecondsSince;

namespace {

// nonAsciiShare: how many words in a hundred are taken from the non-ASCII list.
QByteArray makeFeed(qsizetype targetBytes, int nonAsciiShare)
{
    std::mt19937 rng(7);
    const char* ascii[]
        = { "market", "city", "council", "votes", "new", "budget", "the", "of", "and", "report", "science",
              "climate", "music", "season", "final", "team", "news", "weather", "travel", "food" };
    const char* other[]
        = { "café", "naïve", "über", "Zürich", "東京", "😀", "“quoted”", "—", "São", "Москва" };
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
            + ",\"author\":{\"userid\":" + QByteArray::number(int(rng() % 100000)) + ",\"username\":\"user"
            + QByteArray::number(int(rng() % 5000)) + "\",\"displayName\":\"" + sentence(2)
            + "\",\"verified\":" + (i % 7 ? "false" : "true")
            + ",\"avatar\":{\"url\":\"https://img.example.com/a/" + id
            + ".jpg\",\"width\":120,\"height\":120}},\"image\":{\"url\":\"https://img.example.com/i/" + id
            + ".jpg\",\"original_width\":1024,\"original_height\":768,\"focus\":[0.5,0.25]},"
              "\"section\":{\"remoteid\":\"topic/local%2Fmagazine%2F"
            + QByteArray::number(int(rng() % 300)) + "\",\"title\":\"" + sentence(2) + "\"},\"tags\":[\""
            + word() + "\",\"" + word() + "\"],\"counts\":{\"likes\":" + QByteArray::number(int(rng() % 1000))
            + ",\"shares\":" + QByteArray::number(int(rng() % 100))
            + ",\"comments\":" + QByteArray::number(int(rng() % 50)) + "},\"nullable\":null}";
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

// The same items as separate documents, one per line, as a streamed feed delivers them.
const std::vector<QByteArray>& lines(int nonAsciiShare)
{
    auto split = [](const QByteArray& doc) {
        const QByteArray body = doc.mid(10, doc.size() - 12); // inside {"items":[ ... ]}
        std::vector<QByteArray> result;
        for (const QByteArray& line : body.split('\n'))
            result.push_back(line.endsWith(',') ? line.chopped(1) : line);
        return result;
    };
    static const std::vector<QByteArray> mostlyAscii = split(feed(kMostlyAscii));
    static const std::vector<QByteArray> heavy = split(feed(kHeavyNonAscii));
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
        v = platform::JSON::parse(data, platform::JSON::Fragments::Allowed);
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

// The same items one document per line, as a streamed feed reads them; the Values are kept until
// the pass ends, as the feed keeps its items, and released outside the timed part.
void BM_ParseLinesIntoValue(benchmark::State& state)
{
    const std::vector<QByteArray>& docs = lines(static_cast<int>(state.range(0)));
    std::vector<platform::Value> values(docs.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < docs.size(); ++k)
            values[k] = platform::JSON::parse(docs[k], platform::JSON::Fragments::Allowed);
        benchmark::DoNotOptimize(values.data());
        state.PauseTiming();
        for (auto& v : values)
            v = platform::Value();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) * feed(static_cast<int>(state.range(0))).size());
}
BENCHMARK(BM_ParseLinesIntoValue)->Unit(benchmark::kMillisecond)->Arg(kMostlyAscii)->Arg(kHeavyNonAscii);

// Reading and releasing the result, the whole cost a caller pays.
void BM_ParseAndRelease(benchmark::State& state)
{
    const QByteArray& data = feed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::Value v = platform::JSON::parse(data, platform::JSON::Fragments::Allowed);
        if (!v.isDictionary())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_ParseAndRelease)->Unit(benchmark::kMillisecond)->Arg(kMostlyAscii)->Arg(kHeavyNonAscii);

// The machine is shared, so the two are also timed in alternation, pair by pair, and the median
// of the per-pair ratios is reported: slow phases of the machine then hit both sides alike.
// Where the time goes, for the report: walking simdjson's document alone, and walking it while
// making a QString of every string (what any UTF-16 string type must pay).
std::size_t walk(simdjson::dom::element e, bool makeStrings)
{
    using T = simdjson::dom::element_type;
    switch (e.type()) {
    case T::ARRAY: {
        std::size_t n = 1;
        const simdjson::dom::array a = e.get_array().value_unsafe();
        for (simdjson::dom::element c : a)
            n += walk(c, makeStrings);
        return n;
    }
    case T::OBJECT: {
        std::size_t n = 1;
        const simdjson::dom::object o = e.get_object().value_unsafe();
        for (auto field : o) {
            n += field.key.size();
            if (makeStrings) {
                QString key = QString::fromUtf8(field.key.data(), static_cast<qsizetype>(field.key.size()));
                benchmark::DoNotOptimize(key);
            }
            n += walk(field.value, makeStrings);
        }
        return n;
    }
    case T::STRING: {
        const std::string_view v = e.get_string().value_unsafe();
        if (makeStrings) {
            QString s = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
            benchmark::DoNotOptimize(s);
        }
        return v.size();
    }
    default:
        return 1;
    }
}

struct Timings {
    std::vector<double> base, ours, whole;
};

void report(const char* what, int nonAsciiShare, double megabytes, const Timings& t)
{
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    std::vector<double> ratios, wholeRatios;
    for (std::size_t i = 0; i < t.base.size(); ++i) {
        ratios.push_back(t.ours[i] / t.base[i]);
        wholeRatios.push_back(t.whole[i] / t.base[i]);
    }
    std::printf("%s, %.2f MB, %d%% non-ASCII words, %zu alternating pairs:\n"
                "  median: simdjson DOM %.3f ms, JSON::parse into Value %.3f ms, ratio %.2f (goal <= 2.5);"
                " with releasing the Values %.3f ms, ratio %.2f\n"
                "  fastest: simdjson DOM %.3f ms, JSON::parse into Value %.3f ms, ratio %.2f\n",
        what, megabytes, nonAsciiShare, t.base.size(), median(t.base), median(t.ours), median(ratios),
        median(t.whole), median(wholeRatios), fastest(t.base), fastest(t.ours),
        fastest(t.ours) / fastest(t.base));
}

// The machine is shared, so the two are also timed in alternation, pair by pair, and the median
// of the per-pair ratios is reported: slow phases of the machine then hit both sides alike.
void printInterleavedRatio(int nonAsciiShare, int pairs)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray& data = feed(nonAsciiShare);
    simdjson::dom::parser parser;
    Timings t;
    std::vector<double> walkOnly, walkStrings;
    for (int i = 0; i < pairs; ++i) {
        auto t0 = Clock::now();
        simdjson::dom::element root;
        if (parser.parse(data.constData(), static_cast<std::size_t>(data.size()), true).get(root))
            return;
        benchmark::DoNotOptimize(root);
        t.base.push_back(millisecondsSince(t0));
        auto t1 = Clock::now();
        platform::Value v = platform::JSON::parse(data, platform::JSON::Fragments::Allowed);
        benchmark::DoNotOptimize(v);
        t.ours.push_back(millisecondsSince(t1));
        v = platform::Value();
        t.whole.push_back(millisecondsSince(t1));
    }
    report("one document", nonAsciiShare, data.size() / 1e6, t);
    // Timed apart from the pairs: the strings made and dropped here leave the allocator with many
    // small free blocks, which the next parse into Value would pay to merge.
    simdjson::dom::element root;
    if (parser.parse(data.constData(), static_cast<std::size_t>(data.size()), true).get(root))
        return;
    for (int i = 0; i < pairs; ++i) {
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(walk(root, false));
        walkOnly.push_back(millisecondsSince(t2));
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(walk(root, true));
        walkStrings.push_back(millisecondsSince(t3));
    }
    std::sort(walkOnly.begin(), walkOnly.end());
    std::sort(walkStrings.begin(), walkStrings.end());
    std::printf(
        "  median: walking the parsed document %.3f ms; walking it and making (then dropping) a QString of "
        "every key and string %.3f ms\n",
        walkOnly[walkOnly.size() / 2], walkStrings[walkStrings.size() / 2]);
}

void printInterleavedLinesRatio(int nonAsciiShare, int pairs)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<QByteArray>& docs = lines(nonAsciiShare);
    simdjson::dom::parser parser;
    Timings t;
    std::vector<platform::Value> values(docs.size());
    for (int i = 0; i < pairs; ++i) {
        auto t0 = Clock::now();
        for (const QByteArray& line : docs) {
            simdjson::dom::element root;
            if (parser.parse(line.constData(), static_cast<std::size_t>(line.size()), true).get(root))
                return;
            benchmark::DoNotOptimize(root);
        }
        t.base.push_back(millisecondsSince(t0));
        auto t1 = Clock::now();
        for (std::size_t k = 0; k < docs.size(); ++k)
            values[k] = platform::JSON::parse(docs[k], platform::JSON::Fragments::Allowed);
        t.ours.push_back(millisecondsSince(t1));
        for (auto& v : values)
            v = platform::Value();
        t.whole.push_back(millisecondsSince(t1));
    }
    report("one document per line", nonAsciiShare, feed(nonAsciiShare).size() / 1e6, t);
}

// The lines as a stream delivers them: each one where it lies in the received text, with the next
// lines after it, read in place by both (simdjson without its copy where enough of the text
// follows the line).
void printInterleavedLinesInPlaceRatio(int nonAsciiShare, int pairs)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<QByteArray>& docs = lines(nonAsciiShare);
    QByteArray chunk;
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (const QByteArray& line : docs) {
        ranges.emplace_back(chunk.size(), line.size() + 1);
        chunk += line;
        chunk += '\n';
    }
    simdjson::dom::parser parser;
    Timings t;
    std::vector<double> copied;
    std::vector<platform::Value> values(docs.size());
    for (int i = 0; i < pairs; ++i) {
        auto t0 = Clock::now();
        for (const auto& [offset, length] : ranges) {
            const bool roomAfter = chunk.size() - offset - length >= qsizetype(simdjson::SIMDJSON_PADDING);
            simdjson::dom::element root;
            if (parser.parse(chunk.constData() + offset, static_cast<std::size_t>(length), !roomAfter)
                    .get(root))
                return;
            benchmark::DoNotOptimize(root);
        }
        t.base.push_back(millisecondsSince(t0));
        auto t1 = Clock::now();
        for (std::size_t k = 0; k < ranges.size(); ++k)
            values[k] = platform::JSON::parse(
                chunk, ranges[k].first, ranges[k].second, platform::JSON::Fragments::Allowed);
        t.ours.push_back(millisecondsSince(t1));
        for (auto& v : values)
            v = platform::Value();
        t.whole.push_back(millisecondsSince(t1));
        // The same lines each in an allocation of its own, which the reader copies.
        auto t2 = Clock::now();
        for (std::size_t k = 0; k < docs.size(); ++k)
            values[k] = platform::JSON::parse(docs[k], platform::JSON::Fragments::Allowed);
        copied.push_back(millisecondsSince(t2));
        for (auto& v : values)
            v = platform::Value();
    }
    report("one document per line, each read where it lies in the received text", nonAsciiShare,
        chunk.size() / 1e6, t);
    std::vector<double> saved;
    for (std::size_t i = 0; i < copied.size(); ++i)
        saved.push_back(t.ours[i] / copied[i]);
    std::sort(saved.begin(), saved.end());
    std::printf("  median: JSON::parse of the lines in place / of the lines each copied %.3f\n",
        saved[saved.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printInterleavedRatio(kMostlyAscii, 21);
    printInterleavedRatio(kHeavyNonAscii, 21);
    printInterleavedLinesRatio(kMostlyAscii, 11);
    printInterleavedLinesRatio(kHeavyNonAscii, 11);
    printInterleavedLinesInPlaceRatio(kMostlyAscii, 11);
    printInterleavedLinesInPlaceRatio(kHeavyNonAscii, 11);
    return 0;
}
