/*
 * Runs URLConnection against servers on the loopback address and compares the callbacks its
 * delegate receives, written down as short lines, with the expected sequence. A load begins with
 * will-send, goes on through redirects, a response and its data, and ends with one finish or one
 * failure, unless it is cancelled, after which nothing more may arrive. Callbacks come from the
 * event loop, so the tests pump it until a condition holds. Tests of the idle time-out use a
 * virtual clock, while the others run on real time. Two tests at the level of URLRequest and
 * URLResponse check the rules for header fields.
 */
#include "platform/base/URLConnection.h"

#include "platform/base/CookieStorage.h"
#include "platform/base/Reachability.h"
#include "platform/base/RunLoop.h"

#include "support/ExpectAssertions.h"
#include "support/HostileServer.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <ostream>

using platform::URLConnection;
using platform::URLRequest;
using platform::URLResponse;
using testsupport::LoopbackServer;
using testsupport::pumpUntil;

namespace {

// Writes down every callback as a short line, and the body as it arrives.
class Recorder : public platform::URLConnectionDelegate {
public:
    // Called before the first request with no redirect response, and before each followed redirect
    // with one. Returning no request refuses the redirect. A rewrite is applied in both
    // situations.
    std::optional<URLRequest> willSendRequest(
        URLConnection&, const URLRequest& request, const URLResponse* redirectResponse) override
    {
        if (redirectResponse)
            events << QStringLiteral("redirect %1 %2")
                          .arg(redirectResponse->statusCode())
                          .arg(request.url().path());
        else
            events << QStringLiteral("send %1").arg(request.url().path());
        if (redirectResponse && refuseRedirects)
            return std::nullopt;
        if (rewrite)
            return rewrite(request);
        return request;
    }
    void didReceiveResponse(URLConnection& connection, const URLResponse& r) override
    {
        events << QStringLiteral("response %1").arg(r.statusCode());
        response = r;
        // Starts the body anew, so what is collected belongs to the latest response.
        body.clear();
        if (cancelOnResponse)
            connection.cancel();
    }
    void didReceiveData(URLConnection& connection, const QByteArray& data) override
    {
        // Runs of data make a single line, as the number of pieces depends on timing and buffers.
        // The counter below keeps the real number.
        if (events.isEmpty() || events.back() != QLatin1String("data"))
            events << QStringLiteral("data");
        body += data;
        ++chunks;
        // Kept for the test that opens a connection on a worker thread and checks where its
        // callbacks ran.
        threads.push_back(QThread::currentThread());
        if (cancelOnData)
            connection.cancel();
    }
    bool willCacheResponse(URLConnection&, const URLResponse&) override
    {
        events << QStringLiteral("cache");
        return true;
    }
    void didFinishLoading(URLConnection&) override
    {
        events << QStringLiteral("finish");
        ++ends;
        threads.push_back(QThread::currentThread());
    }
    void didFailWithError(URLConnection&, const platform::ErrorPtr& e) override
    {
        events << QStringLiteral("fail %1").arg(e->code());
        error = e;
        ++ends;
    }

    // True after a finish or a failure. A cancelled connection reports neither, so tests that
    // cancel have to wait for something else.
    bool ended() const { return ends > 0; }

    QStringList events;
    QByteArray body;
    int chunks = 0;
    // Counts both kinds of end, so a value of 1 shows that there was no second one. Atomic because
    // one test polls it while a worker thread delivers the callbacks.
    std::atomic<int> ends = 0;
    std::optional<URLResponse> response;
    platform::ErrorPtr error;
    std::vector<QThread*> threads;
    bool refuseRedirects = false;
    bool cancelOnResponse = false;
    bool cancelOnData = false;
    std::function<URLRequest(const URLRequest&)> rewrite;
};

class URLConnectionTest : public ::testing::Test {
protected:
    // The forced network state is global. Clearing it here also covers a test that left early
    // through a failed assertion.
    void TearDown() override { platform::Reachability::setTestFlags(std::nullopt); }

    // Loads request to its end and answers the recorder.
    std::shared_ptr<Recorder> load(const URLRequest& request, std::shared_ptr<Recorder> recorder = nullptr)
    {
        if (!recorder)
            recorder = std::make_shared<Recorder>();
        // This local reference is held until the load has ended, and is let go when the function
        // returns.
        auto connection = URLConnection::create(request, recorder);
        EXPECT_TRUE(connection);
        // The caller must have its connection in hand before the first callback, so nothing may be
        // reported from inside create.
        EXPECT_TRUE(recorder->events.isEmpty()) << "no callback before create returns";
        EXPECT_TRUE(pumpUntil([&] { return recorder->ended(); }));
        return recorder;
    }
    URLRequest request(const char* path) { return URLRequest(server.url(QString::fromLatin1(path))); }

    LoopbackServer server;
};

TEST_F(URLConnectionTest, DeliversAResponseItsBodyAndOneEndInOrder)
{
    server.serve(
        "/hello", "hello world", "text/plain; charset=\"ISO-8859-1\"", 200, { { "X-Custom", "yes" } });
    auto r = load(request("/hello"));
    EXPECT_EQ(r->events, QStringList({ "send /hello", "response 200", "data", "cache", "finish" }));
    EXPECT_EQ(r->body, QByteArray("hello world"));
    ASSERT_TRUE(r->response);
    // The content type is taken apart: the type loses its parameter, and the charset loses its
    // quotes and is lowered.
    EXPECT_EQ(r->response->mimeType(), QStringLiteral("text/plain"));
    EXPECT_EQ(r->response->textEncodingName(), QStringLiteral("iso-8859-1"));
    // The length of "hello world".
    EXPECT_EQ(r->response->expectedContentLength(), 11);
    EXPECT_EQ(r->response->valueForHTTPHeaderField(QStringLiteral("x-CUSTOM")), QStringLiteral("yes"));
    EXPECT_EQ(r->ends, 1);
}

TEST_F(URLConnectionTest, SendsMethodBodyAndHeaderFields)
{
    server.serve("/post", "ok");
    URLRequest req = request("/post");
    req.setHTTPMethod(QStringLiteral("POST"));
    // The body travels compressed and says so in the next field. The test server inflates it
    // again, which is why the recorded body is plain text.
    req.setHTTPBody(QByteArray::fromStdString(LoopbackServer::deflate("a=1&b=2")));
    req.setValue(QStringLiteral("deflate"), QStringLiteral("Content-Encoding"));
    req.setValue(QStringLiteral("text/plain"), QStringLiteral("Content-Type"));
    // The same field under another spelling replaces the value set just before; the server must
    // see a single Content-Type.
    req.setValue(QStringLiteral("application/x-www-form-urlencoded"), QStringLiteral("content-type"));
    req.setValue(QStringLiteral("1"), QStringLiteral("X-Tessary-Test"));
    // The length of the compressed bytes, not of the seven characters they stand for.
    req.setValue(QString::number(req.httpBody().size()), QStringLiteral("Content-Length"));
    auto r = load(req);
    EXPECT_EQ(r->events.back(), QStringLiteral("finish"));
    const auto recorded = server.lastRequest();
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.body, "a=1&b=2"); // inflated by the server
    EXPECT_EQ(recorded.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(recorded.header("X-Tessary-Test"), "1");
}

TEST_F(URLConnectionTest, AnEmptyPostSendsALengthOfZero)
{
    server.serve("/empty", "ok");
    URLRequest req = request("/empty");
    req.setHTTPMethod(QStringLiteral("POST"));
    // No body is set, yet the length has to reach the server as 0 and not be left out.
    req.setValue(QStringLiteral("0"), QStringLiteral("Content-Length"));
    auto r = load(req);
    EXPECT_EQ(r->events.back(), QStringLiteral("finish"));
    EXPECT_EQ(server.lastRequest().method, "POST");
    EXPECT_EQ(server.lastRequest().header("Content-Length"), "0");
}

TEST_F(URLConnectionTest, LoadsAFileURLWithoutAnHTTPResponse)
{
    // The process number in the name keeps test programs that run side by side from sharing the
    // file.
    const QString path = QDir::temp().filePath(
        QStringLiteral("tessary-url-connection-%1.txt").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("local");
    // Closing writes out the buffered bytes before the connection reads the file.
    file.close();
    auto r = load(URLRequest(platform::URL::fileURL(path)));
    QFile::remove(path);
    // A file has no HTTP status, so the code is 0, and its content is not offered to the cache:
    // there is no "cache" line.
    EXPECT_EQ(r->events, QStringList({ "send " + path, "response 0", "data", "finish" }));
    EXPECT_FALSE(r->response->isHTTPResponse());
    EXPECT_EQ(r->body, QByteArray("local"));
}

TEST_F(URLConnectionTest, AsksBeforeEachRedirectAndMayChangeTheRequest)
{
    server.serveRedirect("/a", "/b", 302);
    // The first redirect gives a path alone and this one a full address, so both forms have to be
    // resolved.
    server.serveRedirect("/b", server.url(QStringLiteral("/c")).absoluteString().toStdString(), 301);
    server.serve("/c", "end");
    auto recorder = std::make_shared<Recorder>();
    recorder->rewrite = [](const URLRequest& request) {
        URLRequest changed = request;
        changed.setValue(QStringLiteral("seen"), QStringLiteral("X-Rewritten"));
        return changed;
    };
    auto r = load(request("/a"), recorder);
    // The two redirect answers appear only through will-send. The response callback comes once,
    // for the final address.
    EXPECT_EQ(r->events,
        QStringList(
            { "send /a", "redirect 302 /b", "redirect 301 /c", "response 200", "data", "cache", "finish" }));
    EXPECT_EQ(r->body, QByteArray("end"));
    EXPECT_EQ(r->response->url().path(), QStringLiteral("/c"));
    // The header added by the rewrite is on the last request of the chain, so the changed request
    // is what is really sent.
    EXPECT_EQ(server.lastRequest().header("X-Rewritten"), "seen");
}

TEST_F(URLConnectionTest, APostRedirectedWith303BecomesAGet)
{
    server.serveRedirect("/form", "/result", 303);
    server.serve("/result", "done");
    URLRequest req = request("/form");
    req.setHTTPMethod(QStringLiteral("POST"));
    req.setHTTPBody("x=1");
    auto r = load(req);
    EXPECT_EQ(r->body, QByteArray("done"));
    // After a 303 the result is fetched with a GET, and the body of the POST is not sent along.
    EXPECT_EQ(server.lastRequest().method, "GET");
    EXPECT_EQ(server.lastRequest().body, "");
}

TEST_F(URLConnectionTest, ARefusedRedirectIsTheFinalResponse)
{
    server.serveRedirect("/a", "/b", 302);
    auto recorder = std::make_shared<Recorder>();
    recorder->refuseRedirects = true;
    auto r = load(request("/a"), recorder);
    // Without permission to go on, the 302 answer itself becomes the response and the load
    // finishes normally. Only the first three lines are compared, which leaves open whether data
    // follows.
    EXPECT_EQ(r->events.mid(0, 3), QStringList({ "send /a", "redirect 302 /b", "response 302" }));
    EXPECT_EQ(r->events.back(), QStringLiteral("finish"));
    // One request in all: /b was never asked for.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(URLConnectionTest, DecodesCompressedBodiesAndKeepsTheCodingReadable)
{
    const std::string json = R"({"items":[1,2,3]})";
    server.serveGzip("/gzip", json);
    server.serve("/deflate", LoopbackServer::deflate(json), "application/json", 200,
        { { "Content-Encoding", "deflate" } });
    for (const char* coding : { "gzip", "deflate" }) {
        SCOPED_TRACE(coding);
        auto r = load(URLRequest(server.url(QStringLiteral("/") + QLatin1String(coding))));
        EXPECT_EQ(r->body, QByteArray::fromStdString(json));
        // The body is already decoded, but the field still names the coding the server used.
        EXPECT_EQ(r->response->contentEncoding(), QLatin1String(coding));
        EXPECT_EQ(r->events.back(), QStringLiteral("finish"));
    }
}

TEST_F(URLConnectionTest, DeliversStreamedChunksAsTheyArrive)
{
    for (const bool gzip : { false, true }) {
        SCOPED_TRACE(gzip ? "gzip" : "plain");
        const std::string path = gzip ? "/stream.gz" : "/stream";
        auto feed = server.serveChunks(path, "application/json", gzip);
        auto recorder = std::make_shared<Recorder>();
        auto connection
            = URLConnection::create(URLRequest(server.url(QString::fromStdString(path))), recorder);
        // Stops in the middle of the second JSON line: the bytes must be passed on as they come,
        // not held until a line is complete.
        feed->push("{\"a\":1}\n{\"b\"");
        ASSERT_TRUE(pumpUntil([&] { return recorder->body == "{\"a\":1}\n{\"b\""; }));
        // A chunked answer declares no length, which is reported as -1.
        EXPECT_EQ(recorder->response->expectedContentLength(), -1);
        feed->push(":2}\n");
        ASSERT_TRUE(pumpUntil([&] { return recorder->body.endsWith(":2}\n"); }));
        // All data so far has arrived, but the server has not closed the stream, so the load has
        // to stay open.
        EXPECT_FALSE(recorder->ended());
        feed->finish();
        ASSERT_TRUE(pumpUntil([&] { return recorder->ended(); }));
        // The two pieces count as one "data" line because nothing else was reported between them.
        EXPECT_EQ(recorder->events,
            QStringList(
                { QString::fromStdString("send " + path), "response 200", "data", "cache", "finish" }));
        EXPECT_EQ(recorder->body, QByteArray("{\"a\":1}\n{\"b\":2}\n"));
    }
}

// The idle time-out runs on the program's clock: these tests step the virtual clock past it.
class URLConnectionIdleTest : public testsupport::VirtualClockTest {
protected:
    // The interval is given per request, in seconds of the virtual clock.
    URLRequest request(const char* path, double timeout)
    {
        URLRequest req(server.url(QString::fromLatin1(path)));
        req.setTimeoutInterval(timeout);
        return req;
    }

    LoopbackServer server;
};

TEST_F(URLConnectionIdleTest, AStalledTransferTimesOutAfterTheIdleInterval)
{
    server.serveStalled("/stall", "partial");
    auto r = std::make_shared<Recorder>();
    auto connection = URLConnection::create(request("/stall", 0.3), r);
    // The data has to arrive before the clock is stepped, since it is the last sign of life from
    // which the idle interval is measured.
    ASSERT_TRUE(pumpUntil([&] { return r->events.contains(QStringLiteral("data")); }));
    // 0.29 is just short of the interval of 0.3; the next step makes it 0.31 and ends the load.
    advance(0.29);
    EXPECT_FALSE(r->ended());
    advance(0.02);
    ASSERT_TRUE(r->ended());
    EXPECT_EQ(r->events, QStringList({ "send /stall", "response 200", "data", "fail -1001" }));
    ASSERT_TRUE(r->error);
    EXPECT_EQ(r->error->domain(), platform::NSURLErrorDomain);
    EXPECT_EQ(r->error->localizedDescription(), QStringLiteral("The request timed out."));
    EXPECT_EQ(r->error->failingURLString(), server.url(QStringLiteral("/stall")).absoluteString());
    // Lets the server's handler go on, so it is not left waiting when the server is torn down.
    server.releaseStalls();
}

TEST_F(URLConnectionIdleTest, AServerThatNeverAnswersTimesOutWithoutAResponse)
{
    // The last argument keeps the server from sending anything before it stalls, so no response
    // line can appear.
    server.serveStalled("/silent", "late", false);
    auto r = std::make_shared<Recorder>();
    auto connection = URLConnection::create(request("/silent", 0.2), r);
    // Waits until the request has really reached the server; otherwise the time-out could strike
    // before there was anything to wait for.
    ASSERT_TRUE(pumpUntil([&] { return server.stalledCount() == 1; }));
    // Exactly the interval: reaching it is enough, it need not be exceeded.
    advance(0.2);
    ASSERT_TRUE(r->ended());
    EXPECT_EQ(r->events, QStringList({ "send /silent", "fail -1001" }));
    server.releaseStalls();
    ASSERT_TRUE(pumpUntil([&] { return server.stalledCount() == 0; }));
}

TEST_F(URLConnectionIdleTest, AStreamThatKeepsSendingOutlivesTheIdleInterval)
{
    auto feed = server.serveChunks("/long", "text/plain");
    auto recorder = std::make_shared<Recorder>();
    auto connection = URLConnection::create(request("/long", 0.5), recorder);
    for (int i = 0; i < 6; ++i) {
        feed->push("x");
        // Each piece must have been delivered before the clock moves, because its arrival is what
        // starts the interval of 0.5 again. The step of 0.3 then stays below it.
        ASSERT_TRUE(pumpUntil([&] { return recorder->chunks == i + 1; }));
        advance(0.3); // 1.8 s in all: well past the idle interval, never idle for it
        ASSERT_FALSE(recorder->ended()) << recorder->events.join(u',').toStdString();
    }
    feed->finish();
    ASSERT_TRUE(pumpUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events.back(), QStringLiteral("finish"));
    EXPECT_EQ(recorder->body, QByteArray("xxxxxx"));
}

TEST_F(URLConnectionTest, ConnectionFailuresCarryThePlatformCodes)
{
    int closedPort = 0;
    {
        // The server lives only inside this block. Afterwards its port number is known but nobody
        // listens on it, so connecting is refused.
        LoopbackServer closing;
        closedPort = closing.port();
    }
    server.serveDropped("/drop", "half");
    server.serveRedirect("/loop", "/loop");
    struct Case {
        // Flags force a network state: 0 means that nothing can be reached, and no value leaves
        // the state unforced. The code and the description are both part of what callers see.
        QString url;
        std::optional<std::uint32_t> flags;
        std::int64_t code;
        const char* description;
    };
    // The offline row names an address the server could be reached at, so its failure comes from
    // the forced flags alone. The gopher row shows that an unknown scheme fails as a load does,
    // through the delegate and not from create.
    const std::vector<Case> cases = {
        { QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort), std::nullopt, -1004,
            "Could not connect to the server." },
        { server.url(QStringLiteral("/drop")).absoluteString(), std::nullopt, -1005,
            "The network connection was lost." },
        { server.url(QStringLiteral("/any")).absoluteString(), 0u, -1009,
            "The Internet connection appears to be offline." },
        { server.url(QStringLiteral("/loop")).absoluteString(), std::nullopt, -1007,
            "too many HTTP redirects" },
        // TLS spoken to a plain HTTP server: the handshake fails, and nothing falls back to plain text.
        { QStringLiteral("https://127.0.0.1:%1/").arg(server.port()), std::nullopt, -1200,
            "An SSL error has occurred and a secure connection to the server cannot be made." },
        { QStringLiteral("gopher://127.0.0.1:%1/").arg(server.port()), std::nullopt, -1002,
            "unsupported URL" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // Set for each row, so the offline state of one is lifted again before the next.
        platform::Reachability::setTestFlags(c.flags);
        auto r = load(URLRequest(platform::URL(c.url)));
        EXPECT_EQ(r->events.back(), QStringLiteral("fail %1").arg(c.code))
            << r->events.join(u',').toStdString() << " body " << r->body.toStdString();
        ASSERT_TRUE(r->error);
        EXPECT_TRUE(r->error->matches(platform::NSURLErrorDomain, c.code));
        EXPECT_EQ(r->error->localizedDescription(), QString::fromUtf8(c.description));
        // A failed load ends once, without a finish before or after the failure.
        EXPECT_EQ(r->ends, 1);
    }
}

// A redirect off the web is never followed: the reader's files, its resources and inline data are
// not an answer of the server.
TEST_F(URLConnectionTest, ARedirectOffTheWebFailsWithoutLoadingIt)
{
    const QString secret = QDir::temp().filePath(QStringLiteral("tessary-redirect-secret.txt"));
    {
        // The file really exists and can be read, so following the redirect would bring back its
        // content and show up in the body. The block closes it before the server points to it.
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("secret");
    }
    const std::string targets[] = { platform::URL::fileURL(secret).absoluteString().toStdString(),
        "qrc:/config.json", "data:text/plain,secret", "ftp://127.0.0.1/secret" };
    int index = 0;
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // Gathers the log of this row alone, so that a warning from an earlier target cannot
        // satisfy the check.
        testsupport::ExpectAssertions log;
        // A path of its own for each: the server answers a path with its first handler.
        const std::string path = "/away" + std::to_string(++index);
        server.serveRedirect(path, target);
        auto r = load(URLRequest(server.url(QString::fromStdString(path))));
        // There is no redirect line: the target is refused before the delegate is asked, so a
        // delegate that agrees to everything cannot let it through.
        EXPECT_EQ(
            r->events, QStringList({ QStringLiteral("send ") + QString::fromStdString(path), "fail -1002" }));
        EXPECT_TRUE(r->body.isEmpty());
        EXPECT_TRUE(log.contains(platform::LogFlagWarning, QStringLiteral("refused a redirect")));
    }
    QFile::remove(secret);
}

TEST(URLConnectionRedirectRule, ToTheWebOnlyAndNeverFromHTTPSToHTTP)
{
    // The target stands before the address it is reached from, in the order of the function's
    // arguments. Going from http up to https is allowed and the way down is not, and the scheme is
    // compared without regard to case.
    const struct {
        const char* to;
        const char* first;
        bool followed;
    } rows[] = {
        { "https://b.example/x", "https://a.example/", true },
        { "https://b.example/x", "http://a.example/", true },
        { "http://b.example/x", "http://a.example/", true },
        { "HTTP://b.example/x", "http://a.example/", true },
        { "http://b.example/x", "https://a.example/", false },
        { "file:///etc/passwd", "http://a.example/", false },
        { "qrc:/x", "https://a.example/", false },
        { "data:text/plain,x", "http://a.example/", false },
        { "ftp://b.example/x", "http://a.example/", false },
        { "javascript:alert(1)", "http://a.example/", false },
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::URLConnection::isFollowableRedirect(platform::URL(QString::fromLatin1(row.to)),
                      platform::URL(QString::fromLatin1(row.first))),
            row.followed)
            << row.to << " from " << row.first;
}

// Every body may have a limit, counted after decoding and checked while the body is inflated: past
// it the load fails with -1103 and the delegate never holds more than the limit.
TEST_F(URLConnectionTest, ABodyPastItsLimitFailsWhileItIsRead)
{
    using testsupport::HostileAnswer;
    using testsupport::HostileServer;
    using testsupport::Pace;
    // 102400 bytes. The rows are built around this number: four times as much, one byte more, and
    // exactly as much.
    constexpr std::int64_t limit = 100 * 1024;
    HostileServer hostile;
    HostileAnswer trickled;
    trickled.body = std::string(4 * limit, 't');
    // Sent slowly, so that some pieces may reach the delegate before the total passes the limit;
    // that is why its row leaves the data open.
    trickled.pace = Pace::Trickle;
    HostileAnswer declared;
    declared.body = std::string(limit + 1, 'd');
    HostileAnswer exact;
    exact.body = std::string(limit, 'e');
    // A body of exactly the limit passes; the first byte beyond it fails. For gzip the size after
    // inflating is what counts, so the answer that inflates to exactly the limit also passes,
    // however small it was on the wire.
    const struct {
        const char* name;
        HostileAnswer answer;
        bool fails;
        std::optional<bool> anyData; // unset where it depends on how the bytes come in
    } rows[] = {
        // Its first slice inflates past the limit before a piece is handed over.
        { "gzip inflating to 64 MB", HostileServer::gzipBomb(64 * 1024 * 1024), true, false },
        { "a declared length past it", declared, true, false },
        { "a chunked body past it", trickled, true, std::nullopt },
        { "exactly the limit", exact, false, true },
        { "gzip within it", HostileServer::gzipBomb(limit), false, true },
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = "/body" + std::to_string(++index);
        // A path for each row, so that every row gets its own prepared answer.
        hostile.answer(path, row.answer);
        URLRequest limited(hostile.url(QString::fromStdString(path)));
        limited.setMaximumBodyLength(limit);
        auto r = load(limited);
        EXPECT_EQ(r->events.back(), row.fails ? QStringLiteral("fail -1103") : QStringLiteral("finish"));
        if (row.anyData) {
            EXPECT_EQ(r->events.contains(QStringLiteral("data")), *row.anyData)
                << r->events.join(u',').toStdString();
        }
        // Holds for the failing rows too: the piece that would go over the limit is not handed to
        // the delegate.
        EXPECT_LE(r->body.size(), limit);
        if (!row.fails) {
            EXPECT_EQ(r->body.size(), limit);
        }
        EXPECT_EQ(r->ends, 1);
    }
}

// A reply that failed is not failed again by a cancel that comes before it says it finished: Qt
// reports that as an internal problem.
TEST_F(URLConnectionTest, ACancelBetweenAReplysFailureAndItsEndFailsItOnce)
{
    int closedPort = 0;
    {
        LoopbackServer closing;
        closedPort = closing.port();
    }
    testsupport::ExpectAssertions log;
    const QUrl target(QStringLiteral("http://127.0.0.1:%1/refused").arg(closedPort));
    auto recorder = std::make_shared<Recorder>();
    auto connection = URLConnection::create(URLRequest(platform::URL::fromQUrl(target)), recorder);
    ASSERT_TRUE(connection);
    QNetworkReply* reply = nullptr;
    // Looks for Qt's own reply behind the connection: the network managers are children of the
    // application object, and the replies are children of their manager. The address and the
    // running state single out the right one.
    ASSERT_TRUE(pumpUntil([&] {
        for (auto* manager : QCoreApplication::instance()->findChildren<QNetworkAccessManager*>())
            for (auto* candidate : manager->findChildren<QNetworkReply*>())
                if (candidate->url() == target && candidate->isRunning())
                    reply = candidate;
        return reply != nullptr;
    }));
    bool cancelled = false;
    // The cancel has to run inside the error signal, as Qt emits that before the reply says it has
    // finished. With the reply as context, the handler goes away together with it.
    QObject::connect(reply, &QNetworkReply::errorOccurred, reply, [&] {
        connection->cancel();
        cancelled = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return cancelled; }));
    // Gives signals that are still queued the chance to arrive, so a second failure or a late
    // callback would be seen by the checks below.
    testsupport::pumpEvents();
    EXPECT_FALSE(log.contains(QStringLiteral("must only be called once")));
    EXPECT_EQ(recorder->ends, 0) << "a cancelled connection tells nothing more";
}

TEST_F(URLConnectionTest, ErrorStatusesArriveAsResponsesWithTheirBodies)
{
    // A status of 400 or more is an answer like any other: the load finishes, and judging the code
    // is left to the delegate.
    for (const int status : { 400, 404, 418, 500 }) {
        SCOPED_TRACE(status);
        const std::string path = "/status" + std::to_string(status);
        server.serve(path, "{\"success\":false}", "application/json", status);
        auto r = load(URLRequest(server.url(QString::fromStdString(path))));
        // Skips the send line, whose path differs from row to row.
        EXPECT_EQ(r->events.mid(1),
            QStringList({ QStringLiteral("response %1").arg(status), "data", "cache", "finish" }));
        EXPECT_EQ(r->body, QByteArray("{\"success\":false}"));
    }
}

TEST_F(URLConnectionTest, ConditionalGetAnswersNotModified)
{
    server.serveConditional("/config.json", "{}", "\"v1\"", "Wed, 16 Dec 2026 10:00:00 GMT");
    URLRequest req = request("/config.json");
    // The validator matches the tag the server holds, so it answers 304 without a body. That
    // arrives as a normal finish, and the quotes remain part of the tag.
    req.setValue(QStringLiteral("\"v1\""), QStringLiteral("If-None-Match"));
    auto r = load(req);
    EXPECT_EQ(r->response->statusCode(), 304);
    EXPECT_EQ(r->response->etag(), QStringLiteral("\"v1\""));
    EXPECT_EQ(r->response->lastModified(), QStringLiteral("Wed, 16 Dec 2026 10:00:00 GMT"));
    EXPECT_TRUE(r->body.isEmpty());
    EXPECT_EQ(r->events.back(), QStringLiteral("finish"));
}

TEST_F(URLConnectionTest, CancelSilencesTheConnectionAndReleasesItsDelegate)
{
    server.serve("/x", "body");
    // Cancelled before it started: nothing at all, not even the first will-send.
    auto quiet = std::make_shared<Recorder>();
    // A weak reference shows when the connection is freed without keeping it alive.
    std::weak_ptr<URLConnection> weakQuiet;
    {
        auto connection = URLConnection::create(request("/x"), quiet);
        weakQuiet = connection;
        connection->cancel();
        // A second cancel has to be harmless.
        connection->cancel();
    }
    // Cancelled from inside the response callback, with the caller holding no reference.
    auto inner = std::make_shared<Recorder>();
    inner->cancelOnResponse = true;
    // The returned reference is dropped at once. The connection must keep itself alive while it
    // loads, and let go once it is cancelled.
    std::weak_ptr<URLConnection> weakInner = URLConnection::create(request("/x"), inner);
    // The request count makes sure the connection went away after it had asked the server, not
    // before.
    ASSERT_TRUE(pumpUntil([&] { return weakInner.expired() && server.requestCount() >= 1; }));
    testsupport::pumpEvents();
    EXPECT_TRUE(quiet->events.isEmpty());
    EXPECT_TRUE(weakQuiet.expired());
    EXPECT_EQ(inner->events, QStringList({ "send /x", "response 200" }));
    // A count of 1 leaves only the test's own reference, so the connection has released its
    // delegate.
    EXPECT_EQ(quiet.use_count(), 1);
    EXPECT_EQ(inner.use_count(), 1);
}

// At exit the application takes its network manager, and the manager its replies, before a
// connection kept by a static is cancelled.
TEST_F(URLConnectionTest, CancellingAfterTheManagerWentWithTheApplicationIsSafe)
{
    server.serveStalled("/stall", "partial");
    auto r = std::make_shared<Recorder>();
    auto connection = URLConnection::create(request("/stall"), r);
    // Waits until a reply is in the middle of its body, so there is something for the manager to
    // take with it.
    ASSERT_TRUE(pumpUntil([&] { return r->events.contains(QStringLiteral("data")); }));
    const auto managers = QCoreApplication::instance()->findChildren<QNetworkAccessManager*>();
    ASSERT_FALSE(managers.isEmpty());
    // Deleting a manager deletes its replies, as they are its children. The connection is still
    // open at this point, and its cancel must not touch the reply that is gone.
    qDeleteAll(managers);
    connection->cancel();
    server.releaseStalls();
    // The next connection gets a new manager.
    server.serve("/x", "body");
    // Loading once more shows that the deleted manager is not remembered and used again.
    EXPECT_EQ(load(request("/x"))->body, QByteArray("body"));
}

TEST_F(URLConnectionTest, CookiesAreStoredAndSentBack)
{
    auto storage = platform::CookieStorage::sharedHTTPCookieStorage();
    // Sets three cookies: one for the whole host, one for paths under /api, and one for a foreign
    // domain, which must not be stored at all.
    server.server().Get("/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "session=abc; Path=/");
        response.set_header("Set-Cookie", "scoped=1; Path=/api");
        response.set_header("Set-Cookie", "elsewhere=1; Domain=example.com");
        response.set_content("ok", "text/plain");
    });
    server.serve("/api/me", "me");
    server.serve("/other", "other");
    load(request("/login"));
    load(request("/api/me"));
    // /api/me lies under both paths, so it gets both cookies; /other below gets the first alone.
    EXPECT_EQ(server.lastRequest().header("Cookie"), "session=abc; scoped=1");
    load(request("/other"));
    EXPECT_EQ(server.lastRequest().header("Cookie"), "session=abc");
    URLRequest without = request("/other");
    // Turns off cookie handling for this request; the stored cookie still applies to /other but
    // must not be sent.
    without.setHTTPShouldHandleCookies(false);
    load(without);
    EXPECT_FALSE(server.lastRequest().hasHeader("Cookie"));
    // The storage is shared by the whole process, so cookies left here would turn up in other
    // tests.
    for (const auto& cookie : storage->cookies())
        storage->deleteCookie(cookie);
}

TEST_F(URLConnectionTest, DeliversOnTheThreadThatOpenedIt)
{
    server.serve("/x", "body");
    QThread worker;
    worker.start();
    QObject context;
    // Calls invoked on this object now run in the worker's event loop, which makes the worker the
    // thread that opens the connection.
    context.moveToThread(&worker);
    auto recorder = std::make_shared<Recorder>();
    std::shared_ptr<URLConnection> connection;
    // Blocks until create has returned on the worker, so the captured locals stay valid and the
    // connection is set when the next line reads it.
    QMetaObject::invokeMethod(
        &context, [&] { connection = URLConnection::create(request("/x"), recorder); },
        Qt::BlockingQueuedConnection);
    ASSERT_TRUE(connection);
    // The test's thread polls while the worker's own event loop carries the load.
    ASSERT_TRUE(pumpUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->body, QByteArray("body"));
    for (QThread* thread : recorder->threads)
        EXPECT_EQ(thread, &worker);
    QThread* mainThread = QThread::currentThread();
    // The connection is let go on the thread that opened it. The context is moved back from there
    // too, since an object can only be pushed away by the thread it lives in; it is then destroyed
    // on the test's thread.
    QMetaObject::invokeMethod(
        &context,
        [&] {
            connection.reset();
            context.moveToThread(mainThread);
        },
        Qt::BlockingQueuedConnection);
    // Quitting ends the worker's event loop, and waiting makes sure the thread has stopped before
    // the QThread object is destroyed.
    worker.quit();
    worker.wait();
}

TEST(URLResponseTest, ReadsItsHeaderFields)
{
    // Repeated fields in different spellings are merged into one value. Set-Cookie is joined by a
    // newline because its Expires date holds a comma; other fields are joined by a comma and a
    // space.
    const URLResponse response(platform::URL(QStringLiteral("http://h/")), 200,
        { { "Content-Type", "Application/JSON;Charset=UTF-8" }, { "Content-Length", "12" },
            { "Set-Cookie", "a=1; Expires=Wed, 16 Dec 2026 10:00:00 GMT" }, { "set-cookie", "b=2" },
            { "Cache-Control", "no-cache" }, { "cache-control", "private" } });
    EXPECT_EQ(response.mimeType(), QStringLiteral("application/json"));
    EXPECT_EQ(response.textEncodingName(), QStringLiteral("utf-8"));
    EXPECT_EQ(response.expectedContentLength(), 12);
    EXPECT_EQ(response.valueForHTTPHeaderField(QStringLiteral("SET-COOKIE")),
        QStringLiteral("a=1; Expires=Wed, 16 Dec 2026 10:00:00 GMT\nb=2"));
    EXPECT_EQ(response.valueForHTTPHeaderField(QStringLiteral("Cache-Control")),
        QStringLiteral("no-cache, private"));
    // A field that is absent reads as a null string, not an empty one.
    EXPECT_TRUE(response.etag().isNull());
    EXPECT_EQ(URLResponse::localizedStringForStatusCode(404), QStringLiteral("not found"));
    // A code without a text of its own gets that of its class: 418 falls under the 400s and 599
    // under the 500s.
    EXPECT_EQ(URLResponse::localizedStringForStatusCode(418), QStringLiteral("client error"));
    EXPECT_EQ(URLResponse::localizedStringForStatusCode(599), QStringLiteral("server error"));
}

TEST(URLRequestTest, ALaterFieldReplacesOneOfTheSameNameInPlace)
{
    URLRequest request(platform::URL(QStringLiteral("http://h/")));
    request.setValue(QStringLiteral("a"), QStringLiteral("Content-Type"));
    request.setValue(QStringLiteral("1"), QStringLiteral("X-One"));
    // Replaces the value but keeps the position and the spelling of the field that was set first,
    // so the list still begins with Content-Type.
    request.setValue(QStringLiteral("b"), QStringLiteral("content-type"));
    // Unlike setValue, this joins the new value to the old one with a comma: 1 and 2 become "1,
    // 2".
    request.addValue(QStringLiteral("2"), QStringLiteral("x-one"));
    ASSERT_EQ(request.allHTTPHeaderFields().size(), 2u);
    EXPECT_EQ(request.allHTTPHeaderFields()[0], platform::HTTPHeaderField("Content-Type", "b"));
    EXPECT_EQ(request.valueForHTTPHeaderField(QStringLiteral("X-ONE")), QStringLiteral("1, 2"));
    // Setting a null string removes the field.
    request.setValue(QString(), QStringLiteral("x-one"));
    EXPECT_TRUE(request.valueForHTTPHeaderField(QStringLiteral("X-One")).isNull());
    EXPECT_EQ(request.httpMethod(), QStringLiteral("GET"));
}

} // namespace

TEST_F(URLConnectionTest, DecodesAGzipStreamPieceByPieceBeforeItEnds)
{
    auto feed = server.serveChunks("/feed.gz", "application/json", true);
    auto recorder = std::make_shared<Recorder>();
    auto connection = URLConnection::create(request("/feed.gz"), recorder);
    QByteArray expected;
    for (int piece = 0; piece < 4; ++piece) {
        // Large enough that a decoder holding the body back until the end would show it.
        const std::string line = "{\"piece\":" + std::to_string(piece) + ",\"text\":\""
            + std::string(200000, char('a' + piece)) + "\"}\n";
        expected += QByteArray::fromStdString(line);
        // The next piece is not sent until this one has been decoded in full, so the decoder must
        // give out its bytes without waiting for more input.
        feed->push(line);
        ASSERT_TRUE(pumpUntil([&] { return recorder->body.size() == expected.size(); })) << piece;
        EXPECT_EQ(recorder->body, expected);
        EXPECT_FALSE(recorder->ended());
    }
    // At least one delivery for each of the four pieces; a piece this long may well come in
    // several.
    EXPECT_GE(recorder->chunks, 4);
    // The connection adds this field itself when the caller has set none, and then undoes the
    // coding.
    EXPECT_EQ(server.lastRequest().header("Accept-Encoding"), "gzip, deflate");
    feed->finish();
    ASSERT_TRUE(pumpUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events.back(), QStringLiteral("finish"));
    EXPECT_EQ(recorder->response->contentEncoding(), QLatin1String("gzip"));
    EXPECT_EQ(recorder->body, expected);
}

TEST_F(URLConnectionTest, ACallersOwnAcceptEncodingGetsTheBodyAsSent)
{
    const std::string json = R"({"items":[1,2,3]})";
    server.serveGzip("/gzip", json);
    URLRequest req = request("/gzip");
    // By naming the codings itself the caller takes over the decoding: the body stays in its
    // compressed form, byte for byte as the server sent it.
    req.setValue(QStringLiteral("gzip"), QStringLiteral("Accept-Encoding"));
    auto r = load(req);
    EXPECT_EQ(r->body, QByteArray::fromStdString(LoopbackServer::gzip(json)));
    EXPECT_EQ(r->events.back(), QStringLiteral("finish"));
}

TEST_F(URLConnectionTest, ACompressedBodyThatDoesNotDecodeFails)
{
    std::string json = R"({"items":[)";
    json.append(4000, '1');
    json.append("]}");
    std::string corrupt = LoopbackServer::gzip(json);
    // A gzip header without optional fields is ten bytes long, so these two lie in the compressed
    // data behind it.
    corrupt[12] ^= 0x5a;
    corrupt[13] ^= 0xa5;
    const std::string whole = LoopbackServer::gzip(json);
    std::string corruptTrailer = whole;
    // The last eight bytes of a gzip stream are a four-byte checksum and a four-byte length, so
    // the sixth from the end belongs to the checksum. The data before it still inflates without an
    // error, and only comparing the checksum shows the damage.
    corruptTrailer[corruptTrailer.size() - 6] ^= 0x01; // the checksum
    // The truncated row loses its second half: the server's answer is complete as HTTP, but the
    // compressed stream inside it never reaches its end.
    const struct {
        const char* path;
        std::string body;
        const char* coding;
    } cases[] = {
        { "/corrupt", corrupt, "gzip" },
        { "/checksum", corruptTrailer, "gzip" },
        { "/truncated", whole.substr(0, whole.size() / 2), "gzip" },
        { "/notdeflate", std::string(64, '\xff'), "deflate" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.serve(c.path, c.body, "application/json", 200, { { "Content-Encoding", c.coding } });
        auto r = load(request(c.path));
        // The transfer itself succeeded in these rows, so a failure to decode has to replace the
        // finish, not follow it.
        EXPECT_EQ(r->events.back(), QStringLiteral("fail -1005")) << r->events.join(u',').toStdString();
        EXPECT_EQ(r->ends, 1);
    }
}

TEST_F(URLConnectionTest, DecodesABareDeflateBody)
{
    const std::string json = R"({"items":[1,2,3]})";
    // The zlib stream without its two-byte head and four-byte checksum.
    const std::string zlib = LoopbackServer::deflate(json);
    // Six bytes fewer in all, two in front and four behind. The coding named deflate formally
    // means the zlib form, but bare streams are sent under that name as well, so both have to
    // decode.
    server.serve("/raw", zlib.substr(2, zlib.size() - 6), "application/json", 200,
        { { "Content-Encoding", "deflate" } });
    auto r = load(request("/raw"));
    EXPECT_EQ(r->body, QByteArray::fromStdString(json));
    EXPECT_EQ(r->events.back(), QStringLiteral("finish"));
}

namespace {

// Letters that compress to many deflate blocks, so that part of the stream decodes on its own.
std::string scrambledText(std::size_t length)
{
    // A generator with a fixed seed gives the same text on every run. Its unsigned arithmetic
    // wraps at 32 bits, which is well defined, and the letter is taken from the upper half because
    // the low bits of such a generator repeat quickly.
    std::string text(length, 'a');
    std::uint32_t seed = 12345;
    for (char& c : text) {
        seed = seed * 1103515245u + 12345u;
        c = char('a' + (seed >> 16) % 26);
    }
    return text;
}

} // namespace

TEST_F(URLConnectionTest, ACompressedBodyThatGoesBadMidwayFailsOnceAfterTheGoodPart)
{
    const std::string text = scrambledText(300000);
    const std::string whole = LoopbackServer::gzip(text);
    const std::string head = whole.substr(0, whole.size() / 2);
    std::string tail = whole.substr(head.size());
    // Inverts one byte in every 97, starting with the first of the second half, so the damage
    // begins right where the good part stops.
    for (std::size_t i = 0; i < tail.size(); i += 97)
        tail[i] = char(~tail[i]);
    // The server sends the good half, waits until the test has seen it decoded, then the bad half.
    struct Gate {
        // Shared between the test's thread and the server's thread; the flag is read and written
        // under the mutex.
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    server.server().Get("/spoiled", [&](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Encoding", "gzip");
        // The provider is called once for each step, so the counter has to outlive a single call;
        // a shared pointer lets the copied function change it.
        auto step = std::make_shared<int>(0);
        response.set_chunked_content_provider(
            "text/plain", [gate, step, head, tail](std::size_t, httplib::DataSink& sink) {
                // The first call sends the good half and returns; the second waits for the gate
                // before it sends the rest.
                if ((*step)++ == 0)
                    return sink.write(head.data(), head.size());
                {
                    std::unique_lock lock(gate->mutex);
                    // The wait is bounded, so a test that fails early does not hold the server's
                    // thread for good; returning false then breaks off the answer.
                    if (!gate->opened.wait_for(lock, std::chrono::seconds(5), [&] { return gate->open; }))
                        return false;
                }
                sink.write(tail.data(), tail.size());
                sink.done();
                return true;
            });
    });
    auto recorder = std::make_shared<Recorder>();
    auto connection = URLConnection::create(request("/spoiled"), recorder);
    // Some text is decoded while the gate is still closed, so it can only stem from the good half.
    ASSERT_TRUE(pumpUntil([&] { return recorder->body.size() > 0; }));
    EXPECT_FALSE(recorder->ended());
    // What was delivered before the damage has to be a true beginning of the text.
    EXPECT_TRUE(QByteArray::fromStdString(text).startsWith(recorder->body));
    {
        std::lock_guard lock(gate->mutex);
        // Set under the lock, so the change cannot slip in between the server's check of the flag
        // and its wait, where the notification would be missed.
        gate->open = true;
    }
    gate->opened.notify_all();
    ASSERT_TRUE(pumpUntil([&] { return recorder->ended(); }));
    // Runs the loop past the first end, so that a second failure or a late finish would be
    // counted.
    testsupport::pumpEvents();
    EXPECT_EQ(recorder->events.back(), QStringLiteral("fail -1005"))
        << recorder->events.join(u',').toStdString();
    EXPECT_EQ(recorder->ends, 1);
    EXPECT_FALSE(recorder->events.contains(QStringLiteral("finish")));
}

TEST_F(URLConnectionTest, CancelStopsTheDecodedPiecesStillOnTheirWay)
{
    // Several megabytes decoded: many pieces are on their way when the first reaches the delegate.
    const std::string text = std::string(4 * 1024 * 1024, 'x') + scrambledText(100000);
    server.serveGzip("/large", text, "text/plain");
    auto recorder = std::make_shared<Recorder>();
    recorder->cancelOnData = true;
    // Only a weak reference is kept, so its expiry shows that the cancel made from inside the data
    // callback let the connection go.
    std::weak_ptr<URLConnection> weak = URLConnection::create(request("/large"), recorder);
    ASSERT_TRUE(pumpUntil([&] { return weak.expired() && recorder->chunks > 0; }));
    // Pieces already queued when the cancel came would be delivered during this pumping.
    testsupport::pumpEvents(20);
    EXPECT_EQ(recorder->events, QStringList({ "send /large", "response 200", "data" }));
    EXPECT_EQ(recorder->chunks, 1);
    // Less than the whole text proves that there was more to deliver when the connection was
    // cancelled.
    EXPECT_LT(recorder->body.size(), qsizetype(text.size()));
    EXPECT_EQ(recorder->ends, 0);
    EXPECT_EQ(recorder.use_count(), 1);
}
