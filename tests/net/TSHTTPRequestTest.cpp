/*
 * Runs TSHTTPRequest against a loopback server and checks how requests end: with a result, an HTTP
 * error, a transport error or a cancellation. The fixture's class delegate and the tests' own
 * callbacks write to one shared events list, so the order of callbacks can be compared. Most tests
 * configure a request, pass it to run and then read the outcome. Tests that call begin themselves
 * must pump the event loop before they can see an asynchronous end. The last tests cover redacted
 * descriptions, archiving, and a program that exits while a request is still running.
 */
#include "RequestTestSupport.h"

#include "foundation/ErrorUtility.h"
#include "foundation/ZlibCompression.h"

#include "platform/base/CodingRegistry.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/Logger.h"
#include "platform/base/Responder.h"
#include "platform/base/URLResponse.h"
#include "support/ExpectAssertions.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <mutex>

using platform::Value;

namespace {

// Byte i is 'a' + i % 26, so bytes 0, 25 and 26 are 'a', 'z' and 'a'. Comparing with this pattern
// reveals swapped or damaged pieces that a body of one repeated letter would hide.
std::string repeatedBody(std::size_t size)
{
    std::string body;
    body.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        body.push_back(static_cast<char>('a' + i % 26));
    return body;
}

} // namespace

// Follows one request through two changes of address: the delegate turns /start into /moved, and
// the server redirects that to /page. Afterwards redirectURL() holds the final address while url()
// still holds the one the caller set.
TEST_F(RequestTest, CallbacksArriveInOrderAndTheEndOnce)
{
    server.serve("/page", "hello body", "text/plain", 200,
        { { "Last-Modified", "Wed, 01 Jan 2025 00:00:00 GMT" }, { "ETag", "\"v1\"" } });
    server.serveRedirect("/moved", "/page");
    classDelegate->rewrite = [this](const platform::URL& url) {
        // Stands in for the content-delivery rewrite: the opened address differs from url().
        return url.path() == QStringLiteral("/start") ? server.url(QStringLiteral("/moved")) : url;
    };

    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/start")));
    // Starts at 0, so the later check for 1.0 also proves that the progress block ran.
    float lastProgress = 0;
    request->setProgressBlock([&](const TSHTTPRequest::Pointer&, float progress) {
        *events << QStringLiteral("progress");
        lastProgress = progress;
    });
    QString etagInCompletion, bodyInCompletion;
    // Counted apart from the events list, because removing duplicates from that list would hide a
    // second completion.
    int completions = 0;
    request->setCompletionBlock([&](const TSHTTPRequest::Pointer& r) {
        ++completions;
        *events << QStringLiteral("completion");
        etagInCompletion = r->etag();
        bodyInCompletion = QString::fromUtf8(r->resultData());
    });
    run(request);

    // Progress may be reported more than once for a single body. removeDuplicates keeps the first
    // of each entry, so the order of the stages survives.
    events->removeDuplicates();
    EXPECT_EQ(*events,
        QStringList({ QStringLiteral("rewrite"), QStringLiteral("delegate-response"),
            QStringLiteral("progress"), QStringLiteral("completion") }));
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(lastProgress, 1.0f);
    EXPECT_EQ(etagInCompletion, QStringLiteral("\"v1\""));
    EXPECT_EQ(bodyInCompletion, QStringLiteral("hello body"));
    EXPECT_TRUE(request->redirectURL().absoluteString().endsWith(QStringLiteral("/page")));
    EXPECT_EQ(request->url().path(), QStringLiteral("/start"));
    // What callbacks read is gone after the end; the result and timing stay.
    EXPECT_EQ(request->response(), nullptr);
    EXPECT_TRUE(request->resultData().isEmpty());
    EXPECT_EQ(request->result().toData(), QByteArray("hello body"));
    EXPECT_EQ(request->error(), nullptr);
    EXPECT_GT(request->beginUnixTimeInterval(), 0);
    EXPECT_TRUE(TSHTTPRequest::activeRequests().empty());
}

// The delegate's rewrite hook is called when the connection is opened. Finding its entry before
// the event loop has been pumped shows that begin itself did the opening.
TEST_F(RequestTest, RequestWithoutBodyOpensBeforeBeginReturns)
{
    server.serve("/x", "x");
    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/x")));
    request->begin();
    EXPECT_EQ(*events, QStringList { QStringLiteral("rewrite") });
    EXPECT_EQ(TSHTTPRequest::activeRequests().size(), 1u);
    // The request has to end inside this test, otherwise it would still be among the active
    // requests that later tests expect to be empty.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }));
}

// One row of the failure table. setUp receives a request with an empty address and must give it
// one, after preparing the server or the network state; domain and code are what the request's
// error must then hold.
struct FailureCase {
    const char* name;
    std::function<void(testsupport::LoopbackServer&, TSHTTPRequest&)> setUp;
    QString domain;
    std::int64_t code;
};

// Whatever the cause of the failure, the request must hold an error, call the delegate before the
// completion block, and call the completion block once.
TEST_F(RequestTest, FailuresCarryTheirDomainAndCode)
{
    const std::vector<FailureCase> cases {
        { "status 404",
            [](testsupport::LoopbackServer& s, TSHTTPRequest& r) {
                // The ETag is sent on purpose: it lets the shared checks below show that etag()
                // stays null for a failed response even when the server supplied one.
                s.serve("/missing", "gone", "text/plain", 404, { { "ETag", "\"e\"" } });
                r.setURL(s.url(QStringLiteral("/missing")));
            },
            TSHTTPRequestErrorDomain, 404 },
        { "status 500",
            [](testsupport::LoopbackServer& s, TSHTTPRequest& r) {
                s.serve("/broken", "oops", "text/plain", 500);
                r.setURL(s.url(QStringLiteral("/broken")));
            },
            TSHTTPRequestErrorDomain, 500 },
        { "offline",
            [](testsupport::LoopbackServer& s, TSHTTPRequest& r) {
                // Flags of 0 mean that no network is reachable. The path is served all the same,
                // so error -1009 (not connected to the internet) can only come from the
                // reachability state.
                platform::Reachability::setTestFlags(0);
                s.serve("/any", "x");
                r.setURL(s.url(QStringLiteral("/any")));
            },
            platform::NSURLErrorDomain, -1009 },
        { "idle time-out",
            [](testsupport::LoopbackServer& s, TSHTTPRequest& r) {
                // The answer begins and then stops, so the request fails with -1001 (timed out)
                // after 0.3 seconds without new data.
                s.serveStalled("/stall", "partial");
                r.setURL(s.url(QStringLiteral("/stall")));
                r.setTimeout(0.3);
            },
            platform::NSURLErrorDomain, -1001 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events->clear();
        auto request = TSHTTPRequest::requestWithURL(platform::URL());
        c.setUp(server, *request);
        int completions = 0;
        // A non-null start value separates a completion block that read a null etag from one that
        // never ran.
        QString etag = QStringLiteral("unset");
        request->setCompletionBlock([&](const TSHTTPRequest::Pointer& r) {
            ++completions;
            *events << QStringLiteral("completion");
            etag = r->etag();
        });
        run(request);
        // Removes the override again; otherwise the offline state would carry over into the next
        // case, which needs a working connection.
        platform::Reachability::setTestFlags(std::nullopt);
        ASSERT_NE(request->error(), nullptr);
        EXPECT_EQ(request->error()->domain(), c.domain);
        EXPECT_EQ(request->error()->code(), c.code);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(etag.isNull()) << "validators are not read from a failed response";
        // Compares only from the first delegate-fail onward, since what is recorded before it may
        // differ between a case with a response and one without.
        EXPECT_EQ(events->mid(events->indexOf(QStringLiteral("delegate-fail"))),
            QStringList({ QStringLiteral("delegate-fail"), QStringLiteral("completion") }));
    }
    // Ends the answer that the time-out case left waiting on the server.
    server.releaseStalls();
}

// The description comes from the status code and not from the body: the server sent "gone", the
// error says "not found".
TEST_F(RequestTest, HTTPErrorDescriptionIsTheStatusText)
{
    server.serve("/missing", "gone", "text/plain", 404);
    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/missing")));
    run(request);
    ASSERT_NE(request->error(), nullptr);
    EXPECT_EQ(request->error()->localizedDescription(), QStringLiteral("not found"));
}

// Status 304 counts as success: there is no error, but also no result, because the server sends no
// body. Callers have to look at the status to tell this from an ordinary answer.
TEST_F(RequestTest, NotModifiedFinishesWithoutData)
{
    server.serveConditional("/config.json", "{\"a\":1}", "\"tag1\"", "Wed, 01 Jan 2025 00:00:00 GMT");
    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/config.json")));
    // The quotation marks are part of the tag. It has to reach the server exactly as set, or the
    // condition would not match.
    request->setIfNoneMatch(QStringLiteral("\"tag1\""));
    // Status and validator are copied inside the completion block because the response is released
    // once the request has ended.
    std::int32_t status = 0;
    QString lastModified;
    request->setCompletionBlock([&](const TSHTTPRequest::Pointer& r) {
        status = r->statusCode();
        lastModified = r->lastModified();
    });
    run(request);
    EXPECT_EQ(status, 304);
    EXPECT_EQ(request->error(), nullptr);
    EXPECT_FALSE(request->result().isValid());
    EXPECT_EQ(lastModified, QStringLiteral("Wed, 01 Jan 2025 00:00:00 GMT"));
    EXPECT_EQ(server.lastRequest().header("If-None-Match"), "\"tag1\"");
}

TEST_F(RequestTest, BodiesAreSentDeflatedWhenAsked)
{
    // The handler keeps the body as it arrived (the server's own record is made before the body is
    // read).
    std::mutex mutex;
    std::string received;
    server.server().Post("/upload", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        received = request.body;
        response.set_content("ok", "text/plain");
    });
    // 5 + 4000 = 4005 bytes, nearly all the same letter, so the deflated form is very small.
    const QByteArray body = QByteArray("item=").append(QByteArray(4000, 'z'));
    struct BodyCase {
        const char* name;
        bool useBlock;
    };
    // A body can be given as data or as a block that makes it; compression must apply to both in
    // the same way.
    for (const BodyCase c : { BodyCase { "data", false }, BodyCase { "block", true } }) {
        SCOPED_TRACE(c.name);
        auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/upload")));
        request->setHTTPMethod(QStringLiteral("POST"));
        if (c.useBlock)
            request->setPostBodyBlock([body] { return body; });
        else
            request->setPostBodyData(body);
        request->setShouldCompressPostBody(true);
        request->setContentType(QStringLiteral("application/x-www-form-urlencoded"));
        run(request);
        EXPECT_EQ(request->error(), nullptr);
        const auto recorded = server.lastRequest();
        EXPECT_EQ(recorded.header("Content-Encoding"), "deflate");
        std::lock_guard lock(mutex);
        const QByteArray wire = QByteArray::fromStdString(received);
        // The server library may inflate the body itself; either way it must be what was sent.
        EXPECT_EQ(wire == body ? wire : dataWithCompressedData(wire), body);
        // The length header has to describe the compressed bytes. Announcing the original 4005
        // would break this bound.
        EXPECT_LT(std::stoul(recorded.header("Content-Length")), 200u);
    }
}

TEST_F(RequestTest, HeadersCustomFieldsWinAndEmptyBlockBodySendsZeroLength)
{
    server.serve("/h", "ok");
    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/h")));
    request->setHTTPMethod(QStringLiteral("POST"));
    request->setContentType(QStringLiteral("text/plain"));
    // The value comes first and the field name second. A field set this way wins over
    // setContentType, so the server sees application/json and not text/plain.
    request->setValueForHTTPHeaderField(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    request->setValueForHTTPHeaderField(QStringLiteral("1"), QStringLiteral("X-Removed"));
    // A null value removes the field set on the line before, instead of sending it empty.
    request->setValueForHTTPHeaderField(QString(), QStringLiteral("X-Removed"));
    // The block returns no bytes, yet the POST must still announce a length of 0 and not leave the
    // header out.
    request->setPostBodyBlock([] { return QByteArray(); });
    run(request);
    const auto recorded = server.lastRequest();
    EXPECT_EQ(recorded.header("Content-Type"), "application/json");
    EXPECT_EQ(recorded.header("Content-Length"), "0");
    EXPECT_FALSE(recorded.hasHeader("X-Removed"));
}

// With a download path set, the received bytes move on to the file during the transfer, while
// receivedDataLength still counts the whole body.
TEST_F(RequestTest, LargeDownloadGoesToTheFile)
{
    const std::string body = repeatedBody(300 * 1024);
    server.serve("/big", body, "application/octet-stream");
    // The folder is deleted with its contents when this object goes out of scope, so the file has
    // to be read before the test returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.bin"));
    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/big")));
    request->setDownloadPath(path);
    // Sampled at each progress call to find the largest amount held in memory during the transfer.
    qsizetype mostBuffered = 0;
    request->setProgressBlock([&](const TSHTTPRequest::Pointer& r, float) {
        mostBuffered = std::max(mostBuffered, r->resultData().size());
    });
    run(request);
    EXPECT_EQ(request->error(), nullptr);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), body);
    // The bound is 121200 bytes and the body 307200, so a request that kept the whole body in
    // memory would exceed it.
    EXPECT_LT(mostBuffered, 51200 + 70000) << "the body must not pile up in memory";
    EXPECT_EQ(request->receivedDataLength(), body.size());
}

// The server drops the connection during a body of 122880 bytes. No part of it may remain under
// the path, since a caller could take a partial file for a complete one.
TEST_F(RequestTest, DownloadThatFailsLeavesAnEmptyFile)
{
    server.serveDropped("/cut", repeatedBody(120 * 1024));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cut.bin"));
    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/cut")));
    request->setDownloadPath(path);
    run(request);
    ASSERT_NE(request->error(), nullptr);
    EXPECT_EQ(QFile(path).size(), 0);
}

// A request that fails without a response still ends with an error object: ending "successfully", or
// without one, reads to callers as no failure at all.
TEST_F(RequestTest, FailuresWithoutAResponseStillCarryAnError)
{
    server.serve("/page", "<html></html>", "text/html");
    server.serve("/data", "some bytes", "application/octet-stream");

    auto rejected = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/page")));
    // The page is served normally as text/html; what makes the request fail is that this type is
    // not in the allowed list. The error is then a bad server response.
    rejected->setAllowedMIMETypes({ QStringLiteral("application/json") });
    int rejectedCompletions = 0;
    rejected->setCompletionBlock([&](const TSHTTPRequest::Pointer&) { ++rejectedCompletions; });
    run(rejected);
    ASSERT_NE(rejected->error(), nullptr);
    EXPECT_EQ(rejected->error()->code(), platform::NSURLErrorBadServerResponse);
    EXPECT_EQ(rejectedCompletions, 1);
    EXPECT_TRUE(events->contains(QStringLiteral("delegate-fail")));

    QTemporaryDir folder;
    // Created before the request runs, because the missing folder makes opening the file raise an
    // assertion that this test expects.
    testsupport::ExpectAssertions noFileHandle(1);
    auto unwritable = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/data")));
    unwritable->setDownloadPath(folder.filePath(QStringLiteral("no/such/folder/file.bin")));
    int unwritableCompletions = 0;
    unwritable->setCompletionBlock([&](const TSHTTPRequest::Pointer&) { ++unwritableCompletions; });
    run(unwritable);
    ASSERT_NE(unwritable->error(), nullptr);
    // A failure to write the file is reported in the Cocoa domain, which lets callers tell it from
    // the network failures in the URL domain.
    EXPECT_EQ(unwritable->error()->domain(), platform::NSCocoaErrorDomain);
    EXPECT_EQ(unwritableCompletions, 1);

    // A connection that cannot be made fails before begin returns.
    auto unopenable = TSHTTPRequest::requestWithURL(platform::URL(QStringLiteral("not a url")));
    int unopenableCompletions = 0;
    unopenable->setCompletionBlock([&](const TSHTTPRequest::Pointer&) { ++unopenableCompletions; });
    // The fixture's run is not used and nothing is pumped afterwards, so the checks below hold
    // only if the failure was delivered within begin.
    unopenable->begin();
    EXPECT_TRUE(unopenable->isDone());
    ASSERT_NE(unopenable->error(), nullptr);
    EXPECT_EQ(unopenable->error()->domain(), platform::NSURLErrorDomain);
    EXPECT_EQ(unopenableCompletions, 1);
    EXPECT_TRUE(TSHTTPRequest::activeRequests().empty());
}

// One request object is begun twice: the first answer is a 503, the second a success. Address,
// method and body are kept, while the error, the done state and the completion block of the first
// run must not leak into the second.
TEST_F(RequestTest, BeginningAgainStartsFromFreshState)
{
    // Atomic because the server's handler changes it on another thread while the test reads it.
    std::atomic<int> calls { 0 };
    server.server().Post("/reply", [&](const httplib::Request&, httplib::Response& response) {
        if (calls++ == 0) {
            response.status = 503;
            response.set_content("busy", "text/plain");
        } else {
            response.set_content("sent", "text/plain");
        }
    });
    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/reply")));
    request->setHTTPMethod(QStringLiteral("POST"));
    request->setPostBodyData("text=hi");
    request->setShouldCompressPostBody(true); // opens through the body job, which a stale end would stop
    request->setCompletionBlock([](const TSHTTPRequest::Pointer&) {});
    run(request);
    ASSERT_NE(request->error(), nullptr);

    int completions = 0;
    // This block replaces the one set above. Its own check shows that the old error is already
    // gone when the completion is delivered, not merely afterwards.
    request->beginWithCompletionBlock([&](const TSHTTPRequest::Pointer& r) {
        ++completions;
        EXPECT_EQ(r->error(), nullptr);
    });
    // The done state must be reset by the second begin. If it were still true, the wait below
    // would return at once and the test would look at the first run's end.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->error(), nullptr);
    EXPECT_EQ(request->result().toData(), QByteArray("sent"));
    // Two calls prove that the second result came from the server and was not left over from the
    // first run.
    EXPECT_EQ(calls.load(), 2);
}

// Contrasts two ways to stop a request. cancel ends it silently, with neither the delegate nor the
// completion block called; cancelAndFail ends it as a failure, with the delegate told first and
// then the completion block, once.
TEST_F(RequestTest, CancelDeliversNothingAndCancelAndFailDeliversOnce)
{
    server.serveStalled("/stall");
    auto cancelled = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/stall")));
    int cancelledCompletions = 0;
    cancelled->setCompletionBlock([&](const TSHTTPRequest::Pointer&) { ++cancelledCompletions; });
    cancelled->begin();
    // Waits until the server holds the request, so that cancel meets an open connection and not
    // one still being set up.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.stalledCount() == 1; }));
    cancelled->cancel();
    // Pumping gives a callback that was already queued the chance to arrive; without it a count of
    // 0 would prove little.
    testsupport::pumpEvents();
    EXPECT_TRUE(cancelled->isDone());
    EXPECT_EQ(cancelledCompletions, 0);
    // Has to be checked before the second half, which adds a delegate-fail entry to the same
    // events list.
    EXPECT_FALSE(events->contains(QStringLiteral("delegate-fail")));

    auto failed = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/stall")));
    int failedCompletions = 0;
    failed->setCompletionBlock([&](const TSHTTPRequest::Pointer&) {
        ++failedCompletions;
        *events << QStringLiteral("completion");
    });
    failed->begin();
    // Called straight after begin, without waiting for the server, so it also covers a request
    // that has had no answer yet.
    failed->cancelAndFail();
    testsupport::pumpEvents();
    EXPECT_EQ(failedCompletions, 1);
    EXPECT_EQ(events->mid(events->indexOf(QStringLiteral("delegate-fail"))),
        QStringList({ QStringLiteral("delegate-fail"), QStringLiteral("completion") }));
    EXPECT_TRUE(TSHTTPRequest::activeRequests().empty());
    server.releaseStalls();
}

// A request with a body block opens its connection only after the block has made the body.
// Cancelling between begin and that moment must keep the connection from being opened at all.
TEST_F(RequestTest, CancelWhileTheBodyIsMadeNeverOpens)
{
    server.serve("/post", "ok");
    // Atomic because the block may run on another thread than the loop that waits for it.
    std::atomic<bool> made { false };
    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/post")));
    request->setHTTPMethod(QStringLiteral("POST"));
    request->setPostBodyBlock([&] {
        made = true;
        return QByteArray("body");
    });
    request->begin();
    request->cancel();
    // Cancelling does not keep the block from running. It captures this test's locals by
    // reference, so the test must not return before the block has been called.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return made.load(); }));
    // If the cancelled request still went on to open, that step would follow the block, so the
    // loop is pumped further before checking that neither the server nor the rewrite hook saw
    // anything.
    testsupport::pumpEvents(10);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(events->contains(QStringLiteral("rewrite")));
}

namespace {

// Target object for the older style of callback. The constructor binds a handler to each action
// name, and the handlers append to lists, so a test can check both the values and the number of
// calls.
class Receiver : public platform::Responder {
public:
    Receiver()
    {
        handle(kFinished, [this](TSHTTPRequest::Pointer, Value result) { finished << result.toData(); });
        handle(
            kFailed, [this](TSHTTPRequest::Pointer, platform::ErrorPtr error) { failed << error->code(); });
    }
    // The same constants serve to register the handlers and to set the request's target, so the
    // two cannot drift apart.
    static constexpr TSHTTPRequest::FinishAction kFinished { "requestDidFinish:result:" };
    static constexpr TSHTTPRequest::FailAction kFailed { "requestDidFail:error:" };
    QList<QByteArray> finished;
    QList<std::int64_t> failed;
};

} // namespace

TEST_F(RequestTest, TargetActionsReceiveTheResultOrTheError)
{
    server.serve("/ok", "fine");
    server.serve("/bad", "no", "text/plain", 401);
    auto receiver = std::make_shared<Receiver>();
    // Both paths report to the same receiver. One entry in each list at the end shows that every
    // request called only the action that fits its outcome.
    for (const char* path : { "/ok", "/bad" }) {
        auto request = TSHTTPRequest::requestWithURL(server.url(QString::fromLatin1(path)));
        request->setTarget(receiver, Receiver::kFinished, Receiver::kFailed, Value(QStringLiteral("ctx")));
        run(request);
        EXPECT_EQ(request->target(), nullptr) << "the target is let go at the end";
        // The context value outlives the target: it can still be read after the request has ended.
        EXPECT_EQ(request->context().toString(), QStringLiteral("ctx"));
    }
    EXPECT_EQ(receiver->finished, QList<QByteArray> { QByteArray("fine") });
    EXPECT_EQ(receiver->failed, QList<std::int64_t> { 401 });
}

TEST_F(RequestTest, TimeOutIsIdleSoASteadyStreamIsNeverCut)
{
    auto feed = server.serveChunks("/steady", "text/plain");
    auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/steady")));
    request->setTimeout(0.4);
    request->begin();
    QElapsedTimer clock;
    clock.start();
    std::string expected;
    // Twelve chunks 0.15 s apart: well past the time-out in all, never idle for it.
    for (int i = 0; i < 12; ++i) {
        const std::string chunk = "chunk" + std::to_string(i) + ";";
        expected += chunk;
        feed->push(chunk);
        // Deadlines are counted from the start and not from the previous chunk, 150 ms for the
        // first and 1800 ms for the last, so small delays do not add up to an idle gap.
        const qint64 until = (i + 1) * 150;
        // Also stops when the request is done, so a request that was cut off is reported at the
        // chunk where it happened.
        testsupport::pumpUntil([&] { return clock.elapsed() >= until || request->isDone(); }, 1.0);
        ASSERT_FALSE(request->isDone()) << "cut after " << clock.elapsed() << " ms";
    }
    QByteArray received;
    // Set while the request is already running; it still takes effect because the block is looked
    // up when the request ends.
    request->setCompletionBlock([&](const TSHTTPRequest::Pointer& r) { received = r->result().toData(); });
    feed->finish();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->error(), nullptr);
    EXPECT_EQ(received.toStdString(), expected);
    EXPECT_GT(clock.elapsed(), 1000);
}

// Puts private values into the query and the headers, then searches the log and both descriptions
// for them. The harmless "limit" must still be visible, so dropping the whole query would not pass
// either.
TEST_F(RequestTest, DescriptionsAndLogLinesAreRedacted)
{
    server.serve("/v1/feed", "ok");
    testsupport::ExpectAssertions log;
    // The level applies to the whole process, so it is saved here and restored straight after the
    // run, before a check can leave the test early.
    const std::uint32_t level = platform::Logger::level();
    platform::Logger::setLevel(level | kTSLogFlagRequest);

    auto request = TSHTTPRequest::requestWithURL(
        server.url(QStringLiteral("/v1/feed?udid=SECRETUDID&tuuid=SECRETTUUID&password=SECRETPW&"
                                  "access_token=SECRETTOKEN&email=someone%40example.com&limit=5")));
    request->setValueForHTTPHeaderField(QStringLiteral("session=SECRETCOOKIE"), QStringLiteral("Cookie"));
    request->setValueForHTTPHeaderField(
        QStringLiteral("Bearer SECRETBEARER"), QStringLiteral("Authorization"));
    // Taken inside the completion block, while the response is still there; the status code in the
    // text depends on it.
    QString described;
    request->setCompletionBlock([&](const TSHTTPRequest::Pointer& r) { described = r->debugDescription(); });
    run(request);
    platform::Logger::setLevel(level);

    QStringList lines;
    for (const auto& line : log.lines())
        lines << line.message;
    const QString logged = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(logged.contains(QStringLiteral("HTTP 200"))) << logged.toStdString();
    EXPECT_TRUE(described.contains(QStringLiteral("limit")));
    EXPECT_TRUE(described.contains(QStringLiteral("statusCode=200")));
    // Three texts are searched: the detailed one taken during completion, the collected log lines,
    // and the short description made after the end.
    for (const QString& text : { described, logged, request->description() }) {
        for (const char* secret : { "SECRETUDID", "SECRETTUUID", "SECRETPW", "SECRETTOKEN", "someone",
                 "SECRETCOOKIE", "SECRETBEARER" })
            EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret << " in " << text.toStdString();
    }
}

// Blocks cannot be archived. The body block is therefore replaced by the bytes it makes, and the
// completion block is dropped; the plain settings must come back unchanged.
TEST(TSHTTPRequestArchive, RoundTripsTheArchivedFields)
{
    // The unarchiver finds the class by its name in the archive, so the class has to be registered
    // before decoding.
    TSHTTPRequest::registerCodingClass();
    auto request
        = TSHTTPRequest::requestWithURL(platform::URL(QStringLiteral("https://api.example.com/v1/x?a=1")));
    request->setHTTPMethod(QStringLiteral("POST"));
    request->setPostBodyBlock([] { return QByteArray("made by the block"); });
    request->setShouldCompressPostBody(true);
    request->setContentType(QStringLiteral("text/plain"));
    request->setTimeout(42);
    request->setCachePolicy(1);
    request->setAllowedMIMETypes({ QStringLiteral("application/json") });
    request->setValueForHTTPHeaderField(QStringLiteral("v"), QStringLiteral("X-Field"));
    request->setCompletionBlock([](const TSHTTPRequest::Pointer&) {});

    platform::ErrorPtr error;
    const QByteArray archive = platform::KeyedArchiver::archivedData(*request, &error);
    ASSERT_EQ(error, nullptr);
    // The list names the classes that may be decoded from the archive.
    auto decoded = platform::KeyedUnarchiver::unarchive<TSHTTPRequest>(
        archive, { QStringLiteral("TSHTTPRequest") }, &error);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->url(), request->url());
    EXPECT_EQ(decoded->httpMethod(), QStringLiteral("POST"));
    // The decoded request holds the block's output as plain data, so it can be sent without the
    // code that made it.
    EXPECT_EQ(decoded->postBodyData(), QByteArray("made by the block"));
    EXPECT_FALSE(decoded->postBodyBlock());
    EXPECT_TRUE(decoded->shouldCompressPostBody());
    EXPECT_EQ(decoded->contentType(), QStringLiteral("text/plain"));
    EXPECT_EQ(decoded->timeout(), 42);
    EXPECT_EQ(decoded->cachePolicy(), 1u);
    EXPECT_EQ(decoded->allowedMIMETypes(), QStringList { QStringLiteral("application/json") });
    EXPECT_EQ(decoded->requestHeaderFields(), request->requestHeaderFields());
    EXPECT_FALSE(decoded->completionBlock());
}

// A request still running when the program ends is cancelled as the statics go, not destroyed with
// its connection open.
TEST(TSHTTPRequestAtExit, ARequestStillRunningLetsTheProgramEnd)
{
    // In this style the child process starts the test program anew instead of continuing from a
    // bare fork, which matters where other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child waits until the server holds the request, then drops its own pointer, so the
    // class's record of active requests is what keeps the request alive. std::exit destroys
    // statics but not the locals of this block. Exit code 3 means that the request never reached
    // the server, which keeps a failed set-up from passing as a success. The last argument
    // examines the child's error output, where the complaint about a connection that still exists
    // must not appear.
    EXPECT_EXIT(
        {
            testsupport::LoopbackServer server;
            server.serveStalled("/stall");
            auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/stall")));
            request->begin();
            testsupport::pumpUntil([&] { return server.stalledCount() > 0; }, 10);
            const int code = server.stalledCount() > 0 ? 0 : 3;
            request.reset();
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("connection shouldn't exist")));
}
