// The feed stream as the reader receives it: one JSON object a line, in chunks cut anywhere, parsed
// on the request's lanes (items built there) and handed to the main thread. Every complete line is
// handed over once, in stream order, as its own reading; the end of the stream is told once, with
// the last hand-over (a line that is not JSON ends it too); the request ends once, with an error when
// the stream never reached its end or a line did not parse.
#include "FuzzReader.h"
#include "FuzzSupport.h"

#include "net/TSFeedRequest.h"
#include "platform/base/JSON.h"
#include "platform/base/URL.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

using platform::Value;

namespace {

// The request as its connection drives it: begun, the body's chunks, the end of the transfer.
class ReceivedFeed : public TSFeedRequest {
public:
    void beginReceiving() { resetForBegin(); }
    void receive(const QByteArray& chunk) { appendData(chunk); }
    void endTransfer() { didFinishLoading(); }
};

struct HandOver {
    Value objects;
    bool endOfStream = false;
};

class Recorder : public TSJSONRequestDelegate {
public:
    void didParseObjectsFromStream(
        const std::shared_ptr<TSJSONRequest>&, const Value& objects, bool endOfStream) override
    {
        handOvers.push_back({ objects, endOfStream });
    }
    std::vector<HandOver> handOvers;
};

// The line's object without the item built for it on its lane.
Value withoutItem(const Value& object)
{
    if (!object.isDictionary() || !object.contains(kTSFeedRequestPreParsedItemKey))
        return object;
    Value::Dictionary line;
    for (const auto& [key, value] : object.entries())
        if (key != kTSFeedRequestPreParsedItemKey)
            line.set(key, value);
    return std::move(line).build();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    fuzzsupport::installReaderLayers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::vector<std::size_t> cuts;
    const std::size_t cutCount = input.ConsumeIntegralInRange<std::size_t>(0, 8);
    for (std::size_t i = 0; i < cutCount; ++i)
        cuts.push_back(input.ConsumeIntegralInRange<std::size_t>(1, 256));
    const std::string body = input.ConsumeRemainingBytesAsString();

    // What the stream says, line by line: every complete line's own reading.
    std::vector<Value> lines;
    for (std::size_t start = 0;;) {
        const std::size_t newline = body.find('\n', start);
        if (newline == std::string::npos)
            break;
        lines.push_back(
            platform::JSON::parse(QByteArray::fromStdString(body.substr(start, newline - start + 1)),
                platform::JSON::Fragments::Allowed));
        start = newline + 1;
    }

    auto request = std::make_shared<ReceivedFeed>();
    request->setURL(platform::URL(QStringLiteral("http://127.0.0.1:9/v1/users/updateFeed/0")));
    request->setUsingObjectStream(true);
    auto recorder = std::make_shared<Recorder>();
    request->setDelegate(recorder);
    int completions = 0;
    request->setCompletionBlock([&completions](const TSHTTPRequest::Pointer&) { ++completions; });
    request->beginReceiving();
    std::size_t position = 0;
    for (std::size_t i = 0; position < body.size(); ++i) {
        const std::size_t length = cuts.empty() ? body.size() : cuts[i % cuts.size()];
        request->receive(QByteArray::fromStdString(body.substr(position, length)));
        position += length;
    }
    request->endTransfer();
    fuzzsupport::runUntil([&] { return completions > 0; });
    fuzzsupport::drainMainThread();

    fuzzsupport::check(completions == 1, "the request ends once", QString::number(completions));
    if (request->error() && recorder->handOvers.size() < lines.size())
        return 0; // a line longer than an object may be ends the stream where it stands
    fuzzsupport::check(recorder->handOvers.size() == lines.size(), "every complete line is handed over once",
        QStringLiteral("%1 hand-overs for %2 lines").arg(recorder->handOvers.size()).arg(lines.size()));
    bool reachedEnd = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const HandOver& handOver = recorder->handOvers[i];
        const Value& line = lines[i];
        const bool last = i + 1 == lines.size();
        if (!line.isValid()) {
            // The stream ends there, with an error.
            fuzzsupport::check(handOver.objects.size() == 0, "a line that is not JSON hands over nothing");
            reachedEnd = true;
        } else if (line.size() == 0) {
            reachedEnd = true;
        } else {
            fuzzsupport::check(handOver.objects.size() == 1 && withoutItem(handOver.objects.at(0)) == line,
                "a line is handed over as its own reading, in stream order",
                QStringLiteral("line %1: %2\nhanded over: %3")
                    .arg(i)
                    .arg(fuzzsupport::describe(line), fuzzsupport::describe(handOver.objects)));
        }
        fuzzsupport::check(handOver.endOfStream == (last && reachedEnd),
            "the end of the stream is told with the last hand-over only, once it was reached",
            QStringLiteral("hand-over %1 of %2").arg(i + 1).arg(lines.size()));
    }
    return 0;
}
