/*
 * Feeds scripted JSON answers to a social controller and checks how commentary, activity counts
 * and like pages are merged into items. Tests set up the item, start a fetch, let it run out
 * through settle(), and then read counts, lists and state from the same item object. The fixture
 * adds one post and one feed to the shared base, which supplies the controller, server and user.
 * Several answers mix in wrong types, foreign ids and out-of-range numbers, so the expectations
 * also fix what the merge has to tolerate.
 */
#include "SocialTestSupport.h"

#include "model/TSSectionItem.h"

#include "platform/base/Date.h"

using namespace socialtest;
using platform::Value;

class SocialCommentaryTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        item = post(QStringLiteral("p1"));
        feed = feedOf(QStringLiteral("sec/1"));
    }
    std::shared_ptr<TSPost> item;
    std::shared_ptr<TSFeed> feed;
};

TEST_F(SocialCommentaryTest, CommentaryOfTheItemReplacesItsCountsAndItems)
{
    // Two entries name p1 and both are applied, in order. The likeCount of -4 does not displace
    // the earlier 2, 1e12 is cut to the 32-bit maximum, and the later page key L2 wins over L1.
    // The second entry has no commentary, yet the comment from the first one stays. The bare 5,
    // "x" and "garbage" are skipped because they are not dictionaries, and "other" adds nothing.
    server.serve("/v1/social/commentary", R"({"success":true,"items":[
        {"id":"p1","likeCount":2,"commentCount":1,"likesPageKey":"L1",
         "commentary":[{"type":"comment","id":"c1","service":"twitter","userid":"9","text":"nice"}, 5, "x"]},
        {"id":"other","likeCount":100,"commentary":[{"type":"comment","id":"c9","service":"twitter","text":"no"}]},
        "garbage",
        {"id":"p1","likeCount":-4,"commentCount":1e12,"shareCount":"7","likesPageKey":"L2","isFollowingAuthor":true}
    ]})",
        "application/json");
    // No entry gives a numeric shareCount, so the count has to end at 0. Planting 3 first makes
    // that reset visible; without it the check would pass even if nothing were written.
    item->setShareCount(3);
    auto request = controller->fetchCommentaryForItemIfNeeded(item, feed);
    ASSERT_TRUE(request);
    // This has to be read before settle(): the state is 3 while the request is out and 4 once an
    // answer about the item has been merged.
    EXPECT_EQ(item->socialState(), 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(item->socialState(), 4);
    EXPECT_EQ(item->likeCount(), 2u);
    EXPECT_EQ(item->commentCount(), 0xFFFFFFFFu);
    EXPECT_EQ(item->shareCount(), 0u);
    EXPECT_EQ(item->likesPageKey(), QStringLiteral("L2"));
    EXPECT_TRUE(item->author()->isFollowedByCurrentUser());
    ASSERT_EQ(item->comments().size(), 1u);
    EXPECT_EQ(item->comments()[0]->remoteID(), QStringLiteral("c1"));
}

TEST_F(SocialCommentaryTest, AnAnswerAboutAnotherItemChangesNothing)
{
    server.serve("/v1/social/commentary", R"({"success":true,"items":[{"id":"other","likeCount":9}]})",
        "application/json");
    item->setLikeCount(4);
    // A comment made locally has to survive an answer that does not mention its item, just like
    // the count set above.
    item->addCommentItemWithUser(user, QStringLiteral("mine"), {});
    controller->fetchCommentaryForItemIfNeeded(item, feed);
    ASSERT_TRUE(settle());
    EXPECT_EQ(item->likeCount(), 4u);
    EXPECT_EQ(item->comments().size(), 1u);
    // The state goes back to 0 instead of 4, so an answer without this item does not count as a
    // completed fetch.
    EXPECT_EQ(item->socialState(), 0);
}

TEST_F(SocialCommentaryTest, ALikeMadeDuringTheFetchStands)
{
    // The answer, which does not list the like yet, is held back until the user has liked.
    server.serveStalled("/v1/social/commentary", R"({"success":true,"items":[{"id":"p1","likeCount":0}]})");
    controller->fetchCommentaryForItemIfNeeded(item, feed);
    // Waits until the request has reached the server, so that the like below surely falls between
    // the question and its answer.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.stalledCount() == 1; }));
    advance(1);
    item->addLikeItemWithUser(user);
    server.releaseStalls();
    ASSERT_TRUE(settle());
    EXPECT_EQ(item->socialState(), 4);
    EXPECT_TRUE(item->isLikedByUser(user));
}

TEST_F(SocialCommentaryTest, ActivityCountsStayFreshForTheirTimeToLive)
{
    auto fresh = post(QStringLiteral("a"));
    fresh->setTessarySocialID(QStringLiteral("s-a"));
    auto hostile = post(QStringLiteral("b"));
    hostile->setTessarySocialID(QStringLiteral("s-b"));
    // The activity entry "s-mag" is matched through the section's social identifier, not through
    // the tile's own remote id, and its metrics land on the section.
    auto magazine = TSSection::sectionWithIdentifier(QStringLiteral("mag/1"), QStringLiteral("Mag"));
    magazine->setSocialIdentifier(QStringLiteral("s-mag"));
    auto tile = TSSectionItem::itemWithSection(magazine);
    tile->setServiceName(QStringLiteral("tessary"));
    tile->setRemoteID(QStringLiteral("tile"));
    feed->setItems({ fresh, hostile, tile });
    // Covers a repeated comment id, which is stored once, a negative count, which reads 0, and a
    // ttl of 1e300, which is capped at 86400 seconds, one day. Of the two metrics just the string
    // is kept.
    server.serve("/v1/social/activity/7", R"({"success":true,"items":[
        {"id":"s-a","likeCount":3,"commentCount":2,"ttl":300,
         "commentary":[{"type":"comment","id":"c1","service":"twitter","text":"hey"},
                       {"type":"comment","id":"c1","service":"twitter","text":"hey"}]},
        {"id":"s-b","likeCount":-1,"ttl":1e300},
        {"id":"s-mag","metrics":["12 readers", 4]},
        {"id":"unknown","likeCount":1}
    ]})",
        "application/json");
    usertest::NotificationLog log({ kTSSectionActivityDidChangeNotification });
    // The expiry checks compare exactly with this moment plus 300 or 86400 seconds, which works
    // because the test's clock does not run on by itself.
    const double now = platform::Date::now().timeIntervalSince1970();
    ASSERT_TRUE(controller->fetchActivityForFeedIfNeeded(feed, {}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fresh->likeCount(), 3u);
    EXPECT_EQ(fresh->commentCount(), 2u);
    EXPECT_EQ(fresh->comments().size(), 1u);
    EXPECT_DOUBLE_EQ(fresh->socialActivityExpiresDate()->timeIntervalSince1970(), now + 300);
    EXPECT_EQ(hostile->likeCount(), 0u);
    EXPECT_DOUBLE_EQ(hostile->socialActivityExpiresDate()->timeIntervalSince1970(), now + 86400);
    EXPECT_EQ(magazine->magazineMetricStrings().size(), 1u);
    ASSERT_EQ(log.entries.size(), 1u);
}

TEST_F(SocialCommentaryTest, AFirstPageReplacesAndALaterPageAppends)
{
    // A handler of its own is needed because the answer depends on pageKey: "next" gets the second
    // page, any other key the first.
    server.server().Get(
        "/v1/social/likes/7", [](const httplib::Request& request, httplib::Response& response) {
            const bool later = request.get_param_value("pageKey") == "next";
            response.set_content(later
                    ? R"({"success":true,"items":[{"id":"p1","commentary":[
                {"type":"like","id":"l3","service":"twitter","userid":"3"},
                {"type":"like","id":"l2","service":"twitter","userid":"42"}]}]})"
                    : R"({"success":true,"items":[{"id":"p1","likesPageKey":"next","commentary":[
                {"type":"like","id":"l1","service":"twitter","userid":"1"},
                {"type":"like","id":"l2","service":"twitter","userid":"42"}]}]})",
                "application/json");
        });
    // A like that neither page lists, so that its disappearance proves the first page replaced the
    // list.
    item->addReferredByItem(TSItemFactory::itemFromFeedDictionary(Value::Dictionary {
        { QStringLiteral("type"), QStringLiteral("like") }, { QStringLiteral("id"), QStringLiteral("old") },
        { QStringLiteral("service"), QStringLiteral("twitter") },
        { QStringLiteral("userid"), QStringLiteral("5") } }.build()));
    ASSERT_EQ(item->likes().size(), 1u);
    ASSERT_TRUE(controller->tryFetchLikesForItem(item, feed, QStringLiteral("start")));
    EXPECT_EQ(controller->socialRequests().size(), 1u);
    ASSERT_TRUE(settle());
    // The first page replaced the old list.
    EXPECT_EQ(item->likesPageKey(), QStringLiteral("next"));
    ASSERT_EQ(item->likes().size(), 2u);
    // The page says nothing about the current user except through userid 42 in l2, so this also
    // checks that the like is matched by service user id.
    EXPECT_TRUE(item->isLikedByUser(user));

    // The next page is added after; the user's own like is not added a second time.
    ASSERT_TRUE(controller->tryFetchLikesForItem(item, feed, QStringLiteral("next")));
    ASSERT_TRUE(settle());
    // Two likes were held and the page brings l3 and a repeated l2, which makes 3. As this page
    // names no further key, the stored page key is emptied.
    EXPECT_EQ(item->likes().size(), 3u);
    EXPECT_TRUE(item->likesPageKey().isEmpty());
}

TEST_F(SocialCommentaryTest, PeopleListsNeedAUser)
{
    // With an empty user id the call has to report false and send nothing at all.
    EXPECT_FALSE(controller->tryFetchFollowersListForUserId(QString(), QString(), 10));
    EXPECT_EQ(server.requestCount(), 0u);
}
