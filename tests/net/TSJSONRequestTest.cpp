/*
 * Runs JSON requests against a loopback server and checks what reaches the delegate, the
 * completion block and the error. In the stream tests a feed pushes chunks of body, the request
 * cuts them into lines, and a delegate notes the hand-overs while the fixture's completion block
 * notes how the request ended. An empty object on its own line marks the end of a stream, but
 * completion waits for the transfer itself to end. Expectations are read after events have been
 * pumped, since the results arrive through the event loop. The last test covers bodies that are
 * parsed whole.
 */
#include "RequestTestSupport.h"

#include "net/TSJSONRequest.h"

#include "foundation/ErrorUtility.h"

#include "platform/base/JSON.h"

using platform::Value;

namespace {

// Writes down every hand-over as "<compact JSON of the objects>|<end of stream>".
class StreamRecorder : public TSJSONRequestDelegate {
public:
    void didParseObjectsFromStream(
        const std::shared_ptr<TSJSONRequest>&, const Value& objects, bool endOfStream) override
    {
        // Keeping objects and end flag in one string lets a single list comparison check content,
        // grouping and order together. The line {"a":1} becomes [{"a":1}]|more, and the end line,
        // which carries no object, becomes []|end.
        calls << QString::fromUtf8(platform::JSON::write(objects)) + (endOfStream ? "|end" : "|more");
    }
    QStringList calls;
};

} // namespace

class JSONRequestTest : public RequestTest {
protected:
    // Returns the request before it is begun, so a test can still swap the delegate. The
    // completion block captures the fixture, which must therefore outlive the request's last
    // callback.
    std::shared_ptr<TSJSONRequest> streamRequest(const QString& path)
    {
        auto request = TSHTTPRequest::requestWithURL<TSJSONRequest>(server.url(path));
        request->setUsingObjectStream(true);
        request->setDelegate(recorder);
        request->setCompletionBlock([this](const TSHTTPRequest::Pointer& r) {
            ++completions;
            // The number of hand-overs at the moment of completion shows whether any came
            // afterwards, which the final list alone could not tell.
            completionCallsSeen = recorder->calls.size();
            completionError = r->error();
        });
        return request;
    }

    std::shared_ptr<StreamRecorder> recorder = std::make_shared<StreamRecorder>();
    int completions = 0;
    // Stays at -1 until a completion has run, so it differs from a completion that saw no
    // hand-overs.
    qsizetype completionCallsSeen = -1;
    platform::ErrorPtr completionError;
};

TEST_F(JSONRequestTest, LinesSplitAtEveryChunkBoundaryArriveWholeAndInOrder)
{
    // The lines take 8, 12 and 3 bytes with their line feeds, 23 in all. The space inside "x y"
    // has to survive the cutting.
    const std::string stream = "{\"a\":1}\n{\"b\":\"x y\"}\n{}\n";
    const QStringList expected { QStringLiteral("[{\"a\":1}]|more"), QStringLiteral("[{\"b\":\"x y\"}]|more"),
        QStringLiteral("[]|end") };
    for (const bool gzip : { false, true }) {
        // Splits run from 1 to 22, so neither chunk is ever empty. They fall inside lines, and
        // also at 8 and 20, directly after a line feed.
        for (std::size_t split = 1; split < stream.size(); ++split) {
            SCOPED_TRACE(testing::Message() << (gzip ? "gzip" : "plain") << " split at " << split);
            // Each pass needs a path of its own, for example /stream1_5 for gzip split after byte
            // 5, so that it gets its own feed.
            const std::string path = "/stream" + std::to_string(gzip) + "_" + std::to_string(split);
            auto feed = server.serveChunks(path, "application/json", gzip);
            // The recorder and the counter are shared by all passes, so both start afresh here.
            recorder->calls.clear();
            completions = 0;
            auto request = streamRequest(QString::fromStdString(path));
            request->begin();
            feed->push(stream.substr(0, split));
            // The second chunk goes out only once the first has been taken in, so the client
            // really sees the boundary.
            ASSERT_TRUE(testsupport::pumpUntil([&] { return request->receivedDataLength() == split; }));
            feed->push(stream.substr(split));
            feed->finish();
            ASSERT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }));
            EXPECT_EQ(recorder->calls, expected);
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(completionCallsSeen, 3) << "the completion comes after the last hand-over";
            EXPECT_EQ(completionError, nullptr);
        }
    }
    EXPECT_TRUE(TSHTTPRequest::activeRequests().empty());
}

// A feed long enough to inflate into many chunks, which are parsed on several lanes at once: every
// object still reaches the delegate once and in stream order, the end is told only with the last
// hand-over, and the completion comes after it. Lines cross chunk boundaries, so lines put together
// from two chunks are among them.
TEST_F(JSONRequestTest, ALongStreamArrivesWholeAndInOrder)
{
    constexpr int kLines = 12000;
    std::string stream;
    // The text length cycles from 40 to 136 characters (i = 96 gives 136, i = 97 gives 40 again),
    // so line ends drift against chunk boundaries instead of meeting them at a fixed step.
    for (int i = 0; i < kLines; ++i)
        stream += "{\"n\":" + std::to_string(i) + ",\"text\":\"" + std::string(i % 97 + 40, 'x') + "\"}\n";
    stream += "{}\n";
    // Checks the order as hand-overs arrive instead of storing 12000 strings. It counts one object
    // per hand-over: a batch holding 0 and 1 would move next to 1 only, and the following object,
    // 2, would be flagged.
    class Orderly : public TSJSONRequestDelegate {
    public:
        void didParseObjectsFromStream(
            const std::shared_ptr<TSJSONRequest>&, const Value& objects, bool endOfStream) override
        {
            if (endOfStream) {
                ++ends;
                // Taken before next can move, so an end flag set on the last object itself would
                // give 11999 rather than 12000.
                endAt = next;
            }
            if (objects.size() == 0)
                return;
            // A lost, repeated or swapped object all show up here, because its number then differs
            // from the running count.
            if (objects.at(0).value(QStringLiteral("n")).toInt32() != next)
                outOfOrder = true;
            ++next;
        }
        int next = 0;
        int ends = 0;
        int endAt = -1;
        bool outOfOrder = false;
    };
    auto orderly = std::make_shared<Orderly>();
    auto feed = server.serveChunks("/long", "application/json", true);
    auto request = streamRequest(QStringLiteral("/long"));
    // Takes the place of the fixture's recorder, which stays empty in this test.
    request->setDelegate(orderly);
    request->begin();
    feed->push(stream);
    feed->finish();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }));
    EXPECT_FALSE(orderly->outOfOrder);
    EXPECT_EQ(orderly->next, kLines);
    EXPECT_EQ(orderly->ends, 1);
    EXPECT_EQ(orderly->endAt, kLines) << "the end is told with the last line";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completionError, nullptr);
}

// One badly ending body, with the hand-overs expected before the error and the error code that
// tells the cause.
struct BadStreamCase {
    const char* name;
    std::string body;
    QStringList handedOver;
    std::int64_t code;
};

// A stream that never reaches its end line, or has a line that is not JSON, must not leave the
// request live forever (holding its queue slot): it ends once, with an error.
TEST_F(JSONRequestTest, StreamsThatEndBadlyCompleteOnceWithAnError)
{
    // In the first three cases no hand-over carries the end flag. The unparsable line does produce
    // one, with an empty list, so the delegate hears of an end although the request fails.
    const std::vector<BadStreamCase> cases {
        { "no end line", "{\"a\":1}\n{\"b\":2}\n", { "[{\"a\":1}]|more", "[{\"b\":2}]|more" },
            kTSJSONStreamEndedEarlyErrorCode },
        { "bytes left without their line feed", "{\"a\":1}\n{\"b\":", { "[{\"a\":1}]|more" },
            kTSJSONStreamEndedEarlyErrorCode },
        { "empty body", "", {}, kTSJSONStreamEndedEarlyErrorCode },
        { "a line that is not JSON", "{\"a\":1}\nnot json\n", { "[{\"a\":1}]|more", "[]|end" },
            kTSJSONStreamUnparsableLineErrorCode },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index comes from the element's address, giving /bad0 to /bad3. This works only while
        // c is a reference into the vector, not a copy.
        const std::string path = std::string("/bad") + std::to_string(&c - cases.data());
        auto feed = server.serveChunks(path, "application/json", true);
        recorder->calls.clear();
        completions = 0;
        auto request = streamRequest(QString::fromStdString(path));
        request->begin();
        if (!c.body.empty())
            feed->push(c.body);
        feed->finish();
        ASSERT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }));
        // Further events are pumped after the request is done, so that a second completion would
        // be counted.
        testsupport::pumpEvents(5);
        EXPECT_EQ(recorder->calls, c.handedOver);
        EXPECT_EQ(completions, 1);
        ASSERT_NE(completionError, nullptr);
        EXPECT_EQ(completionError->domain(), TSErrorDomain);
        EXPECT_EQ(completionError->code(), c.code);
        EXPECT_TRUE(TSHTTPRequest::activeRequests().empty());
    }
}

TEST_F(JSONRequestTest, EndLineBeforeTheTransferEndsCompletesWhenTheTransferEnds)
{
    auto feed = server.serveChunks("/early", "application/json");
    auto request = streamRequest(QStringLiteral("/early"));
    request->begin();
    feed->push("{\"a\":1}\n{}\n");
    ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->calls.size() == 2; }));
    // Gives a premature completion the chance to show itself before the count is checked.
    testsupport::pumpEvents();
    EXPECT_EQ(completions, 0);
    feed->push("{\"late\":true}\n"); // still handed over after the end
    feed->finish();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }));
    // The end flag stays set once the end line has been seen, so the late object is handed over
    // with it too.
    EXPECT_EQ(recorder->calls, QStringList({ "[{\"a\":1}]|more", "[]|end", "[{\"late\":true}]|end" }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completionError, nullptr);
}

TEST_F(JSONRequestTest, ErrorStatusIsNotReadAsAStream)
{
    // The body is a valid stream with an end line, so an empty recorder shows that the status
    // decided, not the content.
    server.serve("/fail", "{\"a\":1}\n{}\n", "application/json", 500);
    auto request = streamRequest(QStringLiteral("/fail"));
    run(request);
    EXPECT_TRUE(recorder->calls.isEmpty());
    ASSERT_NE(completionError, nullptr);
    EXPECT_EQ(completionError->domain(), TSHTTPRequestErrorDomain);
    EXPECT_EQ(completionError->code(), 500);
}

TEST_F(JSONRequestTest, CancelledStreamHandsNothingMoreOver)
{
    auto feed = server.serveChunks("/cancel", "application/json");
    auto request = streamRequest(QStringLiteral("/cancel"));
    request->begin();
    feed->push("{\"a\":1}\n");
    ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->calls.size() == 1; }));
    feed->push("{\"b\":2}\n{}\n");
    // The first line is 8 bytes long, so a length above 8 means that bytes of the second chunk are
    // in. Cancelling now must hold back lines already received.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return request->receivedDataLength() > 8; }));
    request->cancel();
    testsupport::pumpEvents(10);
    feed->finish();
    testsupport::pumpEvents(10);
    EXPECT_EQ(recorder->calls, QStringList { "[{\"a\":1}]|more" });
    // Cancelling does not run the completion block, not even when the feed finishes later.
    EXPECT_EQ(completions, 0);
}

TEST_F(JSONRequestTest, DroppedStreamFailsOnce)
{
    auto feed = server.serveChunks("/drop", "application/json");
    auto request = streamRequest(QStringLiteral("/drop"));
    request->begin();
    // The cut falls inside the second line, so one object can be handed over and the rest never
    // becomes a line.
    feed->push("{\"a\":1}\n{\"b\"");
    ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->calls.size() == 1; }));
    feed->drop();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }));
    testsupport::pumpEvents(5);
    EXPECT_EQ(completions, 1);
    ASSERT_NE(completionError, nullptr);
    // The connection reports the cut (-1005) when it notices the close while the body is open;
    // when the close reaches it as the end of a chunked body, the missing end line shows it.
    const bool connectionLost = completionError->domain() == platform::NSURLErrorDomain
        && completionError->code() == platform::NSURLErrorNetworkConnectionLost;
    const bool endedEarly = completionError->domain() == TSErrorDomain
        && completionError->code() == kTSJSONStreamEndedEarlyErrorCode;
    EXPECT_TRUE(connectionLost || endedEarly)
        << completionError->domain().toStdString() << " " << completionError->code();
}

// One complete body with the outcome expected for it. A result and an error can go together: the
// server failure case expects both.
struct WholeBodyCase {
    const char* name;
    std::string body;
    QString errorDomain; // empty: success
    std::int64_t errorCode;
    bool hasResult;
};

TEST_F(JSONRequestTest, WholeBodyResults)
{
    // The failure case takes its error code, 1101, from the body. Unlike a bad line in a stream,
    // an empty or unparsable whole body finishes without error and merely leaves no dictionary.
    const std::vector<WholeBodyCase> cases {
        { "dictionary", "{\"items\":[1,2]}", QString(), 0, true },
        { "server failure", "{\"success\":false,\"errorcode\":1101,\"errormessage\":\"nope\"}", TSErrorDomain,
            1101, true },
        { "empty", "", QString(), 0, false },
        { "not JSON", "<html>", QString(), 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/whole") + std::to_string(&c - cases.data());
        server.serve(path, c.body, "application/json");
        auto request = TSHTTPRequest::requestWithURL<TSJSONRequest>(server.url(QString::fromStdString(path)));
        // Both flags are declared before the blocks that capture them by reference, and are read
        // as soon as run returns.
        bool finished = false, failed = false;
        request->setDidFinishBlock([&](const TSHTTPRequest::Pointer&) { finished = true; });
        request->setDidFailBlock([&](const TSHTTPRequest::Pointer&) { failed = true; });
        run(request);
        EXPECT_EQ(request->result().isDictionary(), c.hasResult);
        if (c.errorDomain.isEmpty()) {
            EXPECT_TRUE(finished);
            EXPECT_EQ(request->error(), nullptr);
        } else {
            EXPECT_TRUE(failed);
            ASSERT_NE(request->error(), nullptr);
            EXPECT_EQ(request->error()->domain(), c.errorDomain);
            EXPECT_EQ(request->error()->code(), c.errorCode);
        }
    }
}
