/*
 * Loads addresses from a loopback server through URLConnection with a URLCache set as the shared
 * one, and counts what the server was asked for to tell whether an answer came from disk. Each
 * fixture test gets a cache in its own temporary folder and a virtual clock, so an answer can grow
 * old without waiting. A load pumps until the connection ends and then waits for the cache to
 * finish writing, which makes the next load see the result. Two tests call the cache directly, to
 * check the headers it keeps and its rule for freshness.
 */
#include "platform/base/URLCache.h"

#include "platform/base/URLConnection.h"

#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using platform::URLCache;
using platform::URLConnection;
using platform::URLRequest;
using platform::URLResponse;
using testsupport::LoopbackServer;

namespace {

// Logs the callbacks in order. Data is collected but not logged, so the list does not depend on
// how many pieces the body came in.
class Loader : public platform::URLConnectionDelegate {
public:
    void didReceiveResponse(URLConnection&, const URLResponse& r) override
    {
        events << QStringLiteral("response %1").arg(r.statusCode());
        response = r;
    }
    void didReceiveData(URLConnection&, const QByteArray& data) override { body += data; }
    // The returned value decides whether the answer is stored. The line "cache" also tells the two
    // sources apart: an answer served from disk does not ask this again.
    bool willCacheResponse(URLConnection&, const URLResponse&) override
    {
        events << QStringLiteral("cache");
        return allowStore;
    }
    void didFinishLoading(URLConnection&) override
    {
        events << QStringLiteral("finish");
        ended = true;
    }
    void didFailWithError(URLConnection&, const platform::ErrorPtr& e) override
    {
        events << QStringLiteral("fail %1").arg(e->code());
        ended = true;
    }

    QStringList events;
    QByteArray body;
    std::optional<URLResponse> response;
    bool allowStore = true;
    bool ended = false;
};

// The connections are not handed the cache; they find it through URLCache::setShared, so it has to
// be in place before the first load.
class URLCacheTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        cache = std::make_shared<URLCache>(folder.path() + QStringLiteral("/URLCache"), 1024 * 1024);
        URLCache::setShared(cache);
    }
    void TearDown() override
    {
        // The shared cache is process-wide: left set, it would reach later tests while its folder
        // is removed with this fixture.
        URLCache::setShared(nullptr);
        VirtualClockTest::TearDown();
    }

    // Loads the request to its end; the stores it asked for are on disk afterwards.
    std::shared_ptr<Loader> load(const URLRequest& request, bool allowStore = true)
    {
        auto loader = std::make_shared<Loader>();
        loader->allowStore = allowStore;
        auto connection = URLConnection::create(request, loader);
        EXPECT_TRUE(testsupport::pumpUntil([&] { return loader->ended; }));
        // The connection's end does not mean the answer has been written. Without this wait a
        // second load could find no file and ask the server again.
        cache->waitUntilStoresFinished();
        return loader;
    }
    URLRequest request(const char* path) { return URLRequest(server.url(QString::fromLatin1(path))); }
    // How many times the server was asked for the path.
    int asked(const char* path) const
    {
        int count = 0;
        for (const auto& recorded : server.requests())
            count += recorded.path == path ? 1 : 0;
        return count;
    }

    // Declared first and so destroyed last: the fixture lets go of its cache before the folder is
    // deleted.
    QTemporaryDir folder;
    LoopbackServer server;
    std::shared_ptr<URLCache> cache;
};

TEST_F(URLCacheTest, AFreshAnswerComesFromDiskUntilItsTimeIsUp)
{
    server.serve(
        "/picture.jpg", "jpeg bytes", "image/jpeg", 200, { { "Cache-Control", "public, max-age=60" } });
    auto first = load(request("/picture.jpg"));
    EXPECT_EQ(first->events, QStringList({ "response 200", "cache", "finish" }));

    auto again = load(request("/picture.jpg"));
    EXPECT_EQ(asked("/picture.jpg"), 1);
    // No "cache" line this time: the answer came from disk and is not offered for storing again.
    EXPECT_EQ(again->events, QStringList({ "response 200", "finish" }));
    EXPECT_EQ(again->body, QByteArray("jpeg bytes"));
    ASSERT_TRUE(again->response);
    EXPECT_EQ(again->response->mimeType(), QStringLiteral("image/jpeg"));
    EXPECT_EQ(again->response->url(), server.url(QStringLiteral("/picture.jpg")));

    // Past its max-age the server is asked again, and its answer is stored afresh.
    advance(61);
    EXPECT_EQ(load(request("/picture.jpg"))->body, QByteArray("jpeg bytes"));
    EXPECT_EQ(asked("/picture.jpg"), 2);
    // A third load without a further request shows that the renewed answer replaced the old one
    // and is fresh from its own arrival.
    load(request("/picture.jpg"));
    EXPECT_EQ(asked("/picture.jpg"), 2);
}

TEST_F(URLCacheTest, ACompressedAnswerIsStoredDecoded)
{
    const std::string json = R"({"icons":[1,2,3]})";
    server.server().Get("/icons.json", [json](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Encoding", "gzip");
        response.set_header("Cache-Control", "max-age=600");
        response.set_content(LoopbackServer::gzip(json), "application/json");
    });
    // This load stores the body after decoding. The next one has to give back the JSON itself,
    // with the server asked just once.
    load(request("/icons.json"));
    auto again = load(request("/icons.json"));
    EXPECT_EQ(asked("/icons.json"), 1);
    EXPECT_EQ(again->body, QByteArray::fromStdString(json));
}

// Each case is loaded twice: the server must hear both.
TEST_F(URLCacheTest, WhatMayNotBeKeptIsAskedForEachTime)
{
    server.serve("/plain", "no freshness given");
    server.serve("/no-store", "x", "text/plain", 200, { { "Cache-Control", "no-store, max-age=60" } });
    server.serve("/no-cache", "x", "text/plain", 200, { { "Cache-Control", "no-cache, max-age=60" } });
    server.serve("/max-age-0", "x", "text/plain", 200, { { "Cache-Control", "max-age=0" } });
    server.serve("/expired", "x", "text/plain", 200,
        { { "Date", "Sat, 19 Dec 2026 10:00:00 GMT" }, { "Expires", "Sat, 19 Dec 2026 09:00:00 GMT" } });
    server.serve("/missing", "gone", "text/plain", 404, { { "Cache-Control", "max-age=60" } });
    // The one address here that would be kept. The rows for reloading, the refusing delegate, the
    // POST and the validator use it, so what keeps them out of the cache is the request or the
    // delegate, not the answer.
    server.serve("/fresh", "x", "text/plain", 200, { { "Cache-Control", "max-age=60" } });
    server.serveRedirect("/moved", "/fresh", 302);

    const auto withPolicy = [&](const char* path, std::int32_t policy) {
        URLRequest r = request(path);
        r.setCachePolicy(policy);
        return r;
    };
    URLRequest post = request("/fresh");
    post.setHTTPMethod(QStringLiteral("POST"));
    post.setHTTPBody("a=1");
    URLRequest validated = request("/fresh");
    // The caller sends its own If-None-Match, so the server has to hear the request and judge that
    // validator itself.
    validated.setValue(QStringLiteral("\"v1\""), QStringLiteral("If-None-Match"));

    struct Case {
        const char* name;
        URLRequest request;
        bool allowStore;
    };
    const std::vector<Case> cases = {
        { "no freshness", request("/plain"), true },
        { "no-store", request("/no-store"), true },
        { "no-cache", request("/no-cache"), true },
        { "max-age of 0", request("/max-age-0"), true },
        { "expired on arrival", request("/expired"), true },
        { "not a 200", request("/missing"), true },
        { "reload ignoring the cache", withPolicy("/fresh", platform::URLRequestReloadIgnoringLocalCacheData),
            true },
        { "the delegate refuses", request("/fresh"), false },
        { "a POST", post, true },
        { "the caller's own validator", validated, true },
        { "answered through a redirect", request("/moved"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows share /fresh, and an answer left from one must not serve the next.
        cache->removeAllCachedResponses();
        const QString path = c.request.url().path();
        // The server's list of requests grows through all rows; counting starts where this row
        // begins.
        const auto before = server.requestCount();
        load(c.request, c.allowStore);
        load(c.request, c.allowStore);
        int heard = 0;
        const auto all = server.requests();
        // Counts the row's own path only. For the redirect that is /moved, whatever became of its
        // target /fresh.
        for (std::size_t i = before; i < all.size(); ++i)
            heard += QString::fromStdString(all[i].path) == path ? 1 : 0;
        EXPECT_EQ(heard, 2);
    }
}

TEST_F(URLCacheTest, ADamagedFileIsAskedForAgainAndClearingRemovesEverything)
{
    server.serve("/a", "first", "text/plain", 200, { { "Cache-Control", "max-age=60" } });
    server.serve("/b", "second", "text/plain", 200, { { "Cache-Control", "max-age=60" } });
    load(request("/a"));
    load(request("/b"));
    const QStringList files = QDir(cache->folder()).entryList(QDir::Files);
    // Two answers, two files: each is stored in one file of its own.
    ASSERT_EQ(files.size(), 2);
    for (const QString& name : files) {
        QFile file(cache->folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Both files are now unreadable as answers. The load of /a must treat that as not being
        // stored, and not fail or hand out these bytes.
        file.write("not a stored answer");
    }
    EXPECT_EQ(load(request("/a"))->body, QByteArray("first"));
    EXPECT_EQ(asked("/a"), 2);

    // The file of /b is still damaged here; clearing has to remove it along with the one just
    // rewritten for /a.
    cache->removeAllCachedResponses();
    EXPECT_EQ(cache->currentDiskUsage(), 0);
    load(request("/b"));
    EXPECT_EQ(asked("/b"), 2);
}

TEST_F(URLCacheTest, OverItsCapacityTheOldestAnswersGo)
{
    // Forty bodies of 900 bytes make 36000, well over this capacity, so some have to go. Each is
    // still under the limit for one body, a twentieth of 20000 or 1000 bytes.
    cache->setDiskCapacity(20000);
    const std::string body(900, 'x');
    for (int i = 0; i < 40; ++i)
        server.serve(
            "/p" + std::to_string(i), body, "image/jpeg", 200, { { "Cache-Control", "max-age=60" } });
    // Loading in order makes /p0 the oldest and /p39 the newest: the newest is still on disk and
    // the oldest is asked for again.
    for (int i = 0; i < 40; ++i)
        load(URLRequest(server.url(QStringLiteral("/p%1").arg(i))));
    EXPECT_LE(cache->currentDiskUsage(), 20000);
    load(request("/p39"));
    EXPECT_EQ(asked("/p39"), 1);
    load(request("/p0"));
    EXPECT_EQ(asked("/p0"), 2);

    // A body over a twentieth of the capacity is not kept, and a capacity of 0 keeps nothing more.
    server.serve("/large", std::string(2000, 'y'), "image/jpeg", 200, { { "Cache-Control", "max-age=60" } });
    load(request("/large"));
    load(request("/large"));
    EXPECT_EQ(asked("/large"), 2);
    cache->removeAllCachedResponses();
    cache->setDiskCapacity(0);
    load(request("/p1"));
    EXPECT_EQ(cache->currentDiskUsage(), 0);
}

TEST_F(URLCacheTest, TheServersCookiesAreNotStored)
{
    const URLRequest picture(platform::URL(QStringLiteral("https://images.example/a.jpg")));
    // Hands the response straight to the cache, without a server or a connection, so its header
    // fields are known exactly.
    cache->storeCachedResponse(picture,
        URLResponse(picture.url(), 200,
            { { "Cache-Control", "max-age=60" }, { "Set-Cookie", "sid=secret; Path=/" },
                { "X-Kept", "yes" } }),
        "jpeg", 0);
    cache->waitUntilStoresFinished();
    const auto cached = cache->cachedResponseForRequest(picture, 1);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->data, QByteArray("jpeg"));
    EXPECT_EQ(cached->response.valueForHTTPHeaderField(QStringLiteral("X-Kept")), QStringLiteral("yes"));
    // Just the cookie field is dropped; the field beside it comes back unchanged.
    EXPECT_TRUE(cached->response.valueForHTTPHeaderField(QStringLiteral("Set-Cookie")).isNull());
}

TEST(URLCacheRules, FreshnessFromMaxAgeOrExpires)
{
    const platform::URL url(QStringLiteral("https://example.com/a.jpg"));
    // The 1000 is the moment the answer arrived, and the result is the moment it stops being
    // fresh, or no value when it may not be kept.
    const auto fresh = [&](platform::HTTPHeaderFields fields, int status = 200) {
        return URLCache::freshUntil(URLResponse(url, status, fields), 1000);
    };
    EXPECT_EQ(fresh({ { "Cache-Control", "max-age=86400" } }), 1000 + 86400);
    // Field names and directives are matched without regard to case, and the number may stand in
    // quotes: 1000 + 30.
    EXPECT_EQ(fresh({ { "cache-control", "Public, Max-Age=\"30\"" } }), 1030);
    // The lifetime is Expires less Date, five minutes or 300 seconds, added to the arrival at
    // 1000. The server's dates are not compared with the local clock.
    EXPECT_EQ(fresh({ { "Date", "Sat, 19 Dec 2026 10:00:00 GMT" },
                  { "Expires", "Sat, 19 Dec 2026 10:05:00 GMT" } }),
        1300);
    // max-age wins over Expires.
    EXPECT_EQ(
        fresh({ { "Cache-Control", "max-age=5" }, { "Expires", "Sat, 19 Dec 2026 10:05:00 GMT" } }), 1005);
    EXPECT_FALSE(fresh({ { "Expires", "not a date" } }));
    // The s-maxage directive speaks to shared caches, so it gives no lifetime here; a partial
    // answer, 206, gets none either.
    EXPECT_FALSE(fresh({ { "Cache-Control", "s-maxage=60" } }));
    EXPECT_FALSE(fresh({ { "Cache-Control", "max-age=60" } }, 206));
}

} // namespace
