// The process's URL shortener against a loopback service: what it asks, what it keeps on the model,
// and that every caller hears exactly once, a cancelled one too.
#include "RootFlowTestSupport.h"

#include "app/TSURLShortener.h"
#include "foundation/ErrorUtility.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionItem.h"
#include "net/TSJSONRequest.h"
#include "platform/base/UserDefaults.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <mutex>

namespace apptest {
using rootflowtest::RootFlowTest;
namespace {

// Runs a real shortener against a server in the same process. Requests and callbacks pass through
// the event loop, so a test has to pump events before it looks at an answer.
class URLShortenerTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        auto defaults = platform::UserDefaults::standard();
        // The service address is read from these defaults, and the port is known only once the
        // server runs. The shortener member already exists at this point, because member
        // initialisers run before SetUp, but it has sent nothing yet.
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    }
    void TearDown() override
    {
        // The shortener goes first, while the base fixture it works with is still in place.
        shortener.reset();
        RootFlowTest::TearDown();
    }
    // The shortenURL answer from now on.
    void answerShortenURL(const std::string& body)
    {
        // The body is written by the test and read by the handler on a server thread, so both
        // sides take this mutex.
        std::lock_guard lock(bodyMutex);
        // The route is registered once. Its handler reads the member each time it answers, so a
        // later call changes the answer just by replacing the string.
        if (!shortenURLServed) {
            shortenURLServed = true;
            server.server().Get(
                "/v1/social/shortenURL/7", [this](const httplib::Request&, httplib::Response& response) {
                    std::lock_guard lock(bodyMutex);
                    response.set_content(shortenURLBody, "application/json");
                });
        }
        shortenURLBody = body;
    }
    static std::shared_ptr<TSSection> magazine()
    {
        // The slash in the identifier is deliberate: it must arrive at the service intact as a
        // query parameter.
        return TSModelObject::createWithDictionary<TSSection>(
            platform::Value::Dictionary { { "remoteid", "mag/1" }, { "title", "Walks" } }.build());
    }

    testsupport::LoopbackServer server;
    std::mutex bodyMutex;
    bool shortenURLServed = false;
    std::string shortenURLBody;
    std::shared_ptr<TSURLShortener> shortener = std::make_shared<TSURLShortener>();
};

TEST_F(URLShortenerTest, ALinkIsAskedForOnceAndKeptOnTheItem)
{
    answerShortenURL(R"({"meta":{"short":"https://tsry.co/a1","permalink":"https://example.com/story"}})");
    auto post = std::make_shared<TSPost>();
    post->setSourceURLString(QStringLiteral("https://example.com/story"));
    int calls = 0;
    platform::ErrorPtr error;
    // True means that a request was started and the callback will come; false, as checked further
    // down, means that neither happens.
    ASSERT_TRUE(shortener->tryShortenURLForItem(post, [&](const platform::ErrorPtr& e) {
        ++calls;
        error = e;
    }));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return calls > 0; }));
    EXPECT_FALSE(error);
    EXPECT_EQ(post->shortURLString(), "https://tsry.co/a1");
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/v1/social/shortenURL/7");
    EXPECT_EQ(request.params.find("url")->second, "https://example.com/story");
    // A finished request leaves the list of outstanding ones.
    EXPECT_TRUE(shortener->shortenRequests().empty());
    // Nothing more is needed now: no request, no callback.
    EXPECT_FALSE(shortener->tryShortenURLForItem(post, [&](const platform::ErrorPtr&) { ++calls; }));
    // An author is not something a link can be made for, so this is turned down like an item that
    // already has its link.
    EXPECT_FALSE(shortener->tryShortenURLForObject(std::make_shared<TSAuthor>(), [&](auto) { ++calls; }));
    // Gives a stray callback or request the chance to appear before the counts are compared.
    testsupport::pumpEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(URLShortenerTest, WithoutAHandlerNothingIsSent)
{
    // With no one to receive the answer the request would be pointless, so a null handler ends the
    // call before anything is sent.
    shortener->shortenURL(QStringLiteral("https://example.com"), nullptr);
    shortener->shortenURLForSection(magazine(), true, nullptr);
    testsupport::pumpEvents();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(shortener->shortenRequests().empty());
}

// The item passes through the general entry point for objects and is recognised as a section, so
// the section route is asked and not the one for plain URLs.
TEST_F(URLShortenerTest, ASectionItemIsShortenedAsItsSectionAndKeepsTheLinkItself)
{
    server.serve(
        "/v1/social/shortenSection/7", R"({"meta":{"short":"https://tsry.co/s9"}})", "application/json");
    const auto section = magazine();
    auto item = TSSectionItem::itemWithSection(section);
    bool done = false;
    ASSERT_TRUE(shortener->tryShortenURLForObject(item, [&](const platform::ErrorPtr&) { done = true; }));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return done; }));
    EXPECT_EQ(item->shortURLString(), "https://tsry.co/s9");
    // The link is stored on the item that was passed in; the section behind it is left untouched.
    EXPECT_TRUE(section->shortURLString().isEmpty());
    const auto request = server.lastRequest();
    EXPECT_EQ(request.params.find("sectionid")->second, "mag/1");
    EXPECT_EQ(request.params.find("title")->second, "Walks");
    // What the section does not have is not sent, and only an invitation names its action.
    EXPECT_EQ(request.params.count("imageURL"), 0u);
    EXPECT_EQ(request.params.count("description"), 0u);
    EXPECT_EQ(request.params.count("createAction"), 0u);
}

TEST_F(URLShortenerTest, AnInvitationIsAskedForEachTimeAndKeptNowhere)
{
    server.serve("/v1/social/shortenSection/7",
        R"({"meta":{"short":"https://tsry.co/i1","permalink":"https://tsry.co/m/walks"}})",
        "application/json");
    const auto section = magazine();
    int answers = 0;
    // Both rounds start before any event is pumped, so the second can't profit from the first
    // one's answer, and the two are not merged into one request either.
    for (int round = 0; round < 2; ++round)
        shortener->generateInviteToContributeURLForMagazine(
            section, [&](const QString& invite, const QString& link, const platform::ErrorPtr& error) {
                ++answers;
                EXPECT_EQ(invite, "https://tsry.co/i1");
                EXPECT_EQ(link, "https://tsry.co/m/walks");
                EXPECT_FALSE(error);
            });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return answers == 2; }));
    EXPECT_EQ(server.requestCount(), 2u);
    // This parameter is what tells an invitation from ordinary sharing of the same section.
    EXPECT_EQ(server.lastRequest().params.find("createAction")->second, "inviteToContribute");
    // Storing the invitation here would make later sharing hand out an invitation to contribute in
    // place of a plain link.
    EXPECT_TRUE(section->shortURLString().isEmpty());
}

// Success depends on the short link alone: the number 12345 is accepted as the text "12345", while
// an empty string, a missing entry or a "meta" that is no object all end in the same error.
TEST_F(URLShortenerTest, TheAnswerSucceedsExactlyWhenItHoldsAShortLink)
{
    struct Row {
        const char* name;
        std::string body;
        QString shortURL;
        QString permalink;
    };
    const Row rows[] = {
        { "a number is its text", R"({"meta":{"short":12345}})", QStringLiteral("12345"), QString() },
        // The permalink that came is handed over beside the error.
        { "permalink only", R"({"meta":{"permalink":"https://example.com/p"}})", QString(),
            QStringLiteral("https://example.com/p") },
        { "empty short", R"({"meta":{"short":""}})", QString(), QString() },
        { "meta not an object", R"({"meta":"https://tsry.co/x"})", QString(), QString() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Replaces the body served by the one route, so each row gets its own answer from the same
        // address.
        answerShortenURL(row.body);
        bool done = false;
        QString shortURL, permalink;
        platform::ErrorPtr error;
        shortener->shortenURL(QStringLiteral("https://example.com/p"),
            [&](const QString& s, const QString& p, platform::ErrorPtr e) {
                done = true;
                shortURL = s;
                permalink = p;
                error = e;
            });
        ASSERT_TRUE(testsupport::pumpUntil([&] { return done; }));
        EXPECT_EQ(shortURL, row.shortURL);
        // Checked for failing rows as well, since the permalink must reach the caller even when
        // the short link is missing.
        EXPECT_EQ(permalink, row.permalink);
        if (!row.shortURL.isEmpty()) {
            EXPECT_FALSE(error);
            continue;
        }
        // The error is dereferenced below, so the test has to stop here if there is none.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), TSErrorDomain);
        // The server did answer; this is the application's own error for an answer without a link,
        // not a failure of the connection.
        EXPECT_EQ(error->code(), 200);
        EXPECT_EQ(error->localizedDescription(), "No short URL found");
    }
}

TEST_F(URLShortenerTest, TwoCallsForOneItemGetTwoAnswersEachToItsOwnCaller)
{
    answerShortenURL(R"({"meta":{"short":"https://tsry.co/twice"}})");
    auto post = std::make_shared<TSPost>();
    post->setSourceURLString(QStringLiteral("https://example.com/story"));
    int first = 0, second = 0;
    ASSERT_TRUE(shortener->tryShortenURLForItem(post, [&](const platform::ErrorPtr&) { ++first; }));
    // The first request has not been answered, so the item still has no link and the second call
    // starts a request of its own.
    ASSERT_TRUE(shortener->tryShortenURLForItem(post, [&](const platform::ErrorPtr&) { ++second; }));
    EXPECT_EQ(shortener->shortenRequests().size(), 2u);
    // The sum alone would also be 2 if one caller heard twice and the other never, which is why
    // the two counts are compared separately afterwards.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return first + second == 2; }));
    // One more turn of the event loop would bring out a third, superfluous callback.
    testsupport::pumpEvents();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(post->shortURLString(), "https://tsry.co/twice");
}

TEST_F(URLShortenerTest, ACancelledShorteningTellsItsCallerOnce)
{
    // The server takes the request and holds back its answer, so the cancellation is certain to
    // meet a request under way.
    server.serveStalled("/v1/social/shortenURL/7", {}, false);
    auto post = std::make_shared<TSPost>();
    post->setSourceURLString(QStringLiteral("https://example.com/story"));
    int calls = 0;
    platform::ErrorPtr error;
    ASSERT_TRUE(shortener->tryShortenURLForItem(post, [&](const platform::ErrorPtr& e) {
        ++calls;
        error = e;
    }));
    // Cancelling before the request has reached the server would test a different case.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.stalledCount() == 1; }));
    shortener->cancelAllShortenRequests();
    EXPECT_TRUE(shortener->shortenRequests().empty());
    // No events are pumped since the cancellation, so the callback must have run inside
    // cancelAllShortenRequests itself.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(error);
    // The caller can tell a cancellation from a failed shortening, which has its own domain and
    // code.
    EXPECT_TRUE(error->matches(platform::NSURLErrorDomain, platform::NSURLErrorCancelled));
    EXPECT_TRUE(post->shortURLString().isEmpty());
    // The held answer is let go now, when a late one could still cause a second callback; the
    // count must stay at one.
    server.releaseStalls();
    testsupport::pumpEvents();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace apptest
