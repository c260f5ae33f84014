/*
 * Checks how a reload or a load-more for feeds becomes an HTTP request: its method, path, query,
 * body and headers, and the hook that turns streamed objects into items. Only the first test sends
 * its request and compares what the server received; the others read the built request or call its
 * methods directly. The map of held items links the two halves: its keys, an item's id followed by
 * its hash code, form the body of a reload, and the parse hook leaves lines for those items alone.
 */
#include "FeedTestSupport.h"

#include "net/TSFeedRequest.h"

#include "model/TSSection.h"

#include <QtCore/QUrlQuery>

using platform::Value;

namespace {

// Reads the query back from the finished URL and not from the parameters, so it shows what would
// really be sent.
QUrlQuery queryOf(const TSHTTPRequest& request)
{
    return QUrlQuery(request.url().query());
}

// Exposes the parse-queue hook.
class HookedFeedRequest : public TSFeedRequest {
public:
    using TSFeedRequest::resultObjectFromStreamingObject;
};

} // namespace

class TSFeedRequestTest : public FeedTest { };

TEST_F(TSFeedRequestTest, ReloadSendsTheHeldItemsDeflatedWithTheQueryAndHeader)
{
    platform::UserDefaults::standard()->setObject(
        kTSUserAgentForNativeAdvertisingKey, Value("Agent/1.0 Tessary/2"));
    // The two identifiers end up in different parameters: this one is sent under "services", the
    // other under "sections".
    auto twitter = feedWithPosts(QStringLiteral("twitter"));
    auto cover = feedWithPosts(QStringLiteral("auth/tessary/coverstories"), { { "a1", 7 }, { "b2", 12 } });
    auto request = TSFeedRequest::reloadRequestForFeeds(
        { twitter, cover }, 25, { TSSection::sectionWithIdentifier(QStringLiteral("cs/1")) });
    EXPECT_EQ(request->itemsForCacheIdentifiers().size(), 2);
    // The key is the id and the hash code with nothing between them, so "b2" with 12 gives "b212".
    EXPECT_EQ(request->itemsForCacheIdentifiers().value(QStringLiteral("b212")), cover->items()[1]);
    // Two feeds were asked for, and one of them holds items; either is enough to make this false.
    EXPECT_FALSE(request->isSingleUncachedFeed());
    EXPECT_FALSE(request->isLoadMore());
    EXPECT_TRUE(request->usingObjectStream());
    EXPECT_TRUE(request->expectZippedResult());

    // Just the stream's end line, so the request ends without error and without items.
    server.serveGzip(feedPath(), "{}\n");
    run(request);
    EXPECT_EQ(request->error(), nullptr);
    const auto sent = server.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/v1/users/updateFeed/42");
    // One "item" field for each held item, in feed order. The text is compared in plain form while
    // the header says deflate, so the server hands over the body already inflated.
    EXPECT_EQ(sent.body, "item=a17&item=b212");
    EXPECT_EQ(sent.header("Content-Encoding"), "deflate");
    EXPECT_EQ(sent.header("X-Tessary-User-Agent"), "Agent/1.0 Tessary/2");
    const std::multimap<std::string, std::string> expected { { "services", "twitter" },
        { "sections", "auth/tessary/coverstories" }, { "limit", "25" }, { "topStoryCount", "10" },
        { "coverSections", "cs/1" } };
    // A missing parameter becomes "<absent>", so the check fails with a readable text instead of
    // reading past the end of the map.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(sent.params.count(key) ? sent.params.find(key)->second : "<absent>", value) << key;
    // With default settings and a plain reload these are left out altogether, not sent empty.
    for (const char* absent : { "notTypes", "pageKey", "forceOldCoverStories" })
        EXPECT_EQ(sent.params.count(absent), 0u) << absent;
}

TEST_F(TSFeedRequestTest, RequestShapes)
{
    auto empty = feedWithPosts(QStringLiteral("sec/empty"));
    auto holding = feedWithPosts(QStringLiteral("sec/holding"), { { "x", 1 } });
    auto paged = feedWithPosts(QStringLiteral("sec/paged"));
    // The space makes the key need escaping in the URL, so the test also covers the way there and
    // back.
    paged->setLoadMoreFromPageKey(QStringLiteral("page 2"));

    struct Case {
        const char* name;
        std::shared_ptr<TSFeedRequest> request;
        bool post;
        bool singleUncached;
        bool loadMore;
        // Tested with isNull and not isEmpty, so that an absent key stays distinct from an empty
        // one.
        QString pageKey; // null: absent
    };
    // Only a reload of feeds that hold items is a POST, as the items travel in its body; a
    // load-more never sends them. A single uncached feed means a reload of exactly one empty feed.
    // In the third case "paged" has a page key, but a reload doesn't send it.
    const std::vector<Case> cases {
        { "one empty feed", TSFeedRequest::reloadRequestForFeeds({ empty }, 10), false, true, false,
            QString() },
        { "one feed holding items", TSFeedRequest::reloadRequestForFeeds({ holding }, 10), true, false, false,
            QString() },
        { "two empty feeds", TSFeedRequest::reloadRequestForFeeds({ empty, paged }, 10), false, false, false,
            QString() },
        { "load-more without a key", TSFeedRequest::loadMoreRequestForFeed(empty, 10), false, false, true,
            QString() },
        { "load-more of a holding feed", TSFeedRequest::loadMoreRequestForFeed(holding, 10), false, false,
            true, QString() },
        { "load-more with a key", TSFeedRequest::loadMoreRequestForFeed(paged, 10), false, false, true,
            QStringLiteral("page 2") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.request->httpMethod(), c.post ? "POST" : "GET");
        // The body block must exist exactly when the method is POST.
        EXPECT_EQ(static_cast<bool>(c.request->postBodyBlock()), c.post);
        EXPECT_EQ(c.request->itemsForCacheIdentifiers().isEmpty(), !c.post);
        EXPECT_EQ(c.request->isSingleUncachedFeed(), c.singleUncached);
        EXPECT_EQ(c.request->isLoadMore(), c.loadMore);
        const QUrlQuery query = queryOf(*c.request);
        EXPECT_EQ(query.hasQueryItem(QStringLiteral("pageKey")), !c.pageKey.isNull());
        if (!c.pageKey.isNull()) {
            // Fully decoded, since the space is escaped inside the URL.
            EXPECT_EQ(query.queryItemValue(QStringLiteral("pageKey"), QUrl::FullyDecoded), c.pageKey);
        }
        EXPECT_TRUE(c.request->url().path().endsWith(QStringLiteral("/v1/users/updateFeed/42")));
    }
}

TEST_F(TSFeedRequestTest, SettingsShapeTheQuery)
{
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool(QStringLiteral("ShowStatusUpdates"), false);
    defaults->setBool(kTSUserUseLegacyCoverStoriesKey, true);
    // Asks for the parameters alone, so no request is built or sent.
    const auto parameters
        = Value(TSFeedRequest::parametersForFeeds({ feedWithPosts(QStringLiteral("a")) }, 5));
    EXPECT_EQ(parameters.value(QStringLiteral("notTypes")).toString(), QStringLiteral("status"));
    EXPECT_TRUE(parameters.value(QStringLiteral("forceOldCoverStories")).toBool());
    // The only feed isn't a service, and the parameter is left out rather than sent empty.
    EXPECT_FALSE(parameters.contains(QStringLiteral("services")));
    EXPECT_FALSE(parameters.contains(QStringLiteral("inlineAML"))); // not a phone
    EXPECT_FALSE(parameters.contains(QStringLiteral("advertisingID")));
    // Removed so that the setting doesn't carry over into later tests.
    defaults->removeObjectForKey(kTSUserUseLegacyCoverStoriesKey);
}

TEST_F(TSFeedRequestTest, TheParseHookBuildsNewItemsOnlyAndLeavesHeldOnesAlone)
{
    auto holding = feedWithPosts(QStringLiteral("sec/h"), { { "held", 3 } });
    // Built only for its map of held items, which is then given to the request whose hook is
    // called.
    auto built = TSFeedRequest::reloadRequestForFeeds({ holding }, 10);
    HookedFeedRequest request;
    request.setItemsForCacheIdentifiers(built->itemsForCacheIdentifiers());

    const Value unknown(Value::Dictionary { { "type", "no-such-type" }, { "id", "u" } });
    // A type the factory doesn't know passes through unchanged and is no error.
    EXPECT_EQ(request.resultObjectFromStreamingObject(unknown), unknown);
    // Same id and hash code as the held post, so the dictionary comes back as it was. The feed
    // already owns that item, and the hook must not touch it.
    const Value held(Value::Dictionary { { "type", "post" }, { "id", "held" }, { "hashCode", 3 } });
    EXPECT_EQ(request.resultObjectFromStreamingObject(held), held);
    // Shares the hash code 3 with the held post but has another id, so it counts as new: both
    // parts have to match.
    const Value fresh(Value::Dictionary { { "type", "post" }, { "id", "new" }, { "hashCode", 3 } });
    // A new item travels inside the returned dictionary under this key.
    const auto item = request.resultObjectFromStreamingObject(fresh)
                          .value(kTSFeedRequestPreParsedItemKey)
                          .objectAs<TSItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->remoteID(), QStringLiteral("new"));
    // Returns the feed's own object and not a copy, which is how a held item can be reused.
    EXPECT_EQ(request.heldItemForDictionary(held), holding->items().front());
}
