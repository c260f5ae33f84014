// A streamed feed of one JSON object per line, gzip-compressed, from a loopback server through the JSON
// request into objects delivered on the main thread, against parsing the same lines from memory on one
// thread, and against the transfer alone. The goal: the stream costs at most 1.3 times the slower of
// the transfer alone and the parse alone, the two stages it overlaps. The first ratio (stream time /
// memory time, formerly the goal at 1.5) is still printed.

#include "foundation/TSBodyLimits.h"
#include "net/TSJSONRequest.h"

#include "support/LoopbackServer.h"

#include "platform/base/JSON.h"
#include "platform/base/RunLoop.h"

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kFeedBytes = 20u * 1024u * 1024u;
constexpr std::size_t kPieceBytes = 64u * 1024u;

// Lines shaped like feed items: identifiers, texts, URLs, numbers and a nested image object.
std::string makeFeed(std::size_t* lineCount)
{
    std::string feed;
    feed.reserve(kFeedBytes + 4096);
    std::size_t n = 0;
    while (feed.size() < kFeedBytes) {
        const std::string i = std::to_string(n);
        feed += "{\"type\":\"status\",\"id\":\"item-" + i
            + "\",\"sectionID\":\"auth/tessary/coverstories\","
              "\"hashCode\":"
            + std::to_string(n * 2654435761u % 4294967296u) + ",\"nextPageKey\":\"page-" + i
            + "\",\"title\":\"A headline that runs a little long, number " + i
            + "\",\"text\":\"Body text of the item with a few sentences in it. It talks about things that "
              "happened today and what they mean for readers of the magazine. \\u00e9t\\u00e9 "
              "\\\"quoted\\\".\","
              "\"sourceURL\":\"https:\\/\\/news.example.com\\/articles\\/"
            + i
            + "?ref=feed\","
              "\"dateCreated\":"
            + std::to_string(1700000000 + n) + ",\"topStory\":" + (n % 7 ? "false" : "true")
            + ",\"image\":{\"url\":\"https:\\/\\/img.example.com\\/" + i
            + ".jpg\",\"width\":1024,\"height\":768,"
              "\"focus\":[0.5,0.33]},\"score\":"
            + std::to_string(n % 1000) + ".25}\n";
        ++n;
    }
    feed += "{}\n";
    *lineCount = n + 1;
    return feed;
}

// The feed as one gzip stream cut into pieces, each flushed so that the client can inflate it on
// arrival, as a server writes a feed while producing it. Compressed once, so that the server's own
// compression does not set the pace of the measurement.
std::vector<std::string> gzipPieces(const std::string& feed)
{
    z_stream stream {};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::string> pieces;
    std::vector<unsigned char> out(256 * 1024);
    for (std::size_t offset = 0; offset < feed.size(); offset += kPieceBytes) {
        const std::size_t length = std::min(kPieceBytes, feed.size() - offset);
        const bool last = offset + length >= feed.size();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(feed.data() + offset));
        stream.avail_in = static_cast<uInt>(length);
        std::string piece;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
            piece.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        pieces.push_back(std::move(piece));
    }
    deflateEnd(&stream);
    return pieces;
}

struct Fixture {
    testsupport::LoopbackServer server;
    std::string feed;
    std::size_t lines = 0;
    Fixture()
    {
        feed = makeFeed(&lines);
        auto pieces = std::make_shared<std::vector<std::string>>(gzipPieces(feed));
        server.server().Get("/stream", [pieces](const httplib::Request&, httplib::Response& response) {
            response.set_header("Content-Encoding", "gzip");
            response.set_chunked_content_provider(
                "application/json", [pieces](std::size_t, httplib::DataSink& sink) {
                    for (const std::string& bytes : *pieces)
                        if (!sink.write(bytes.data(), bytes.size()))
                            return false;
                    sink.done();
                    return true;
                });
        });
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

class Counter : public TSJSONRequestDelegate {
public:
    void didParseObjectsFromStream(
        const std::shared_ptr<TSJSONRequest>&, const platform::Value& objects, bool) override
    {
        count += objects.size();
        benchmark::DoNotOptimize(objects);
    }
    std::size_t count = 0;
};

double streamSeconds = 0;
double memorySeconds = 0;
double transferSeconds = 0;
int streamRuns = 0;
int memoryRuns = 0;
int transferRuns = 0;

// One streamed request, its objects counted; the seconds it took, or a negative number when the
// stream did not arrive whole.
double streamOnce(Fixture& f)
{
    QElapsedTimer timer;
    timer.start();
    auto counter = std::make_shared<Counter>();
    auto request = TSHTTPRequest::requestWithURL<TSJSONRequest>(f.server.url(QStringLiteral("/stream")));
    // A streamed feed is taken in up to the feed stream's limit, as the feed requests take it.
    request->setBodyKind(TSBodyKind::FeedStream);
    request->setUsingObjectStream(true);
    request->setDelegate(counter);
    bool failed = false;
    request->setCompletionBlock([&](const TSHTTPRequest::Pointer& r) { failed = r->error() != nullptr; });
    request->begin();
    platform::RunLoop::main().runUntil([&] { return request->isDone(); }, 120.0);
    const double seconds = timer.nsecsElapsed() / 1e9;
    return failed || counter->count + 1 != f.lines ? -1 : seconds;
}

// The same lines parsed from memory on this thread; negative when lines were lost.
double parseOnce(Fixture& f, const QByteArray& feed)
{
    QElapsedTimer timer;
    timer.start();
    std::size_t count = 0;
    qsizetype position = 0;
    for (;;) {
        const qsizetype newline = feed.indexOf('\n', position);
        if (newline < 0)
            break;
        const platform::Value object = platform::JSON::parse(
            QByteArray::fromRawData(feed.constData() + position, newline - position + 1),
            platform::JSON::Fragments::Allowed);
        count += object.size() > 0 ? 1 : 0;
        benchmark::DoNotOptimize(object);
        position = newline + 1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    return count + 1 != f.lines ? -1 : seconds;
}

// The floor under the stream: the same transfer (the same flushed gzip pieces, inflated as they
// arrive) kept in memory, nothing parsed; negative when the body did not arrive whole.
double transferOnce(Fixture& f)
{
    QElapsedTimer timer;
    timer.start();
    auto request = TSHTTPRequest::requestWithURL(f.server.url(QStringLiteral("/stream")));
    request->setBodyKind(TSBodyKind::FeedStream);
    std::size_t bytes = 0;
    request->setCompletionBlock(
        [&](const TSHTTPRequest::Pointer& r) { bytes = r->result().toData().size(); });
    request->begin();
    platform::RunLoop::main().runUntil([&] { return request->isDone(); }, 120.0);
    const double seconds = timer.nsecsElapsed() / 1e9;
    return bytes != f.feed.size() ? -1 : seconds;
}

void BM_StreamFromLoopback(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const double seconds = streamOnce(f);
        state.SetIterationTime(std::abs(seconds));
        streamSeconds += std::abs(seconds);
        ++streamRuns;
        if (seconds < 0)
            state.SkipWithError("the stream did not arrive whole");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.feed.size()));
}

void BM_ParseFromMemory(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray feed = QByteArray::fromStdString(f.feed);
    for (auto _ : state) {
        const double seconds = parseOnce(f, feed);
        state.SetIterationTime(std::abs(seconds));
        memorySeconds += std::abs(seconds);
        ++memoryRuns;
        if (seconds < 0)
            state.SkipWithError("lines were lost");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.feed.size()));
}

void BM_TransferOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const double seconds = transferOnce(f);
        state.SetIterationTime(std::abs(seconds));
        transferSeconds += std::abs(seconds);
        ++transferRuns;
        if (seconds < 0)
            state.SkipWithError("the body did not arrive whole");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.feed.size()));
}

// The machine is shared, so the three are also timed in turn, round by round, and the medians of the
// per-round ratios are reported: a busy phase of the machine then weighs on all three alike.
void printInterleavedRatios(int rounds)
{
    Fixture& f = fixture();
    const QByteArray feed = QByteArray::fromStdString(f.feed);
    std::vector<double> transfer, parse, stream, toSlower, toParse;
    for (int i = 0; i < rounds; ++i) {
        transfer.push_back(transferOnce(f));
        parse.push_back(parseOnce(f, feed));
        stream.push_back(streamOnce(f));
        if (transfer.back() < 0 || parse.back() < 0 || stream.back() < 0) {
            std::printf("a round failed: no interleaved ratios\n");
            return;
        }
        toSlower.push_back(stream.back() / std::max(transfer.back(), parse.back()));
        toParse.push_back(stream.back() / parse.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf(
        "%d interleaved rounds, medians: transfer alone %.1f ms, parse from memory %.1f ms, stream %.1f "
        "ms;\n  stream / max(transfer, parse) %.2f (the goal: at most 1.3); stream / parse %.2f (the "
        "former goal: at most 1.5)\n",
        rounds, median(transfer) * 1000, median(parse) * 1000, median(stream) * 1000, median(toSlower),
        median(toParse));
}

BENCHMARK(BM_TransferOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ParseFromMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StreamFromLoopback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    ::setenv("TESSARY_HOME", home.path().toUtf8().constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (streamRuns > 0 && memoryRuns > 0) {
        const double stream = streamSeconds / streamRuns;
        const double memory = memorySeconds / memoryRuns;
        std::printf("stream from loopback: %.1f ms, parse from memory: %.1f ms, ratio %.2f (the former goal: "
                    "at most 1.5)\n",
            stream * 1000, memory * 1000, stream / memory);
        // The stream cannot end before its transfer does, nor before its lines are parsed: pipelined,
        // it costs little more than the slower of the two.
        if (transferRuns > 0) {
            const double transfer = transferSeconds / transferRuns;
            std::printf("transfer alone: %.1f ms, ratio against max(transfer, parse) %.2f (the goal: at most "
                        "1.3)\n",
                transfer * 1000, stream / std::max(transfer, memory));
        }
    }
    printInterleavedRatios(9);
    return 0;
}
