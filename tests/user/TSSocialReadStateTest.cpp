/*
 * Drives the controller's read and unread marking against a test server and checks three things:
 * the flags on the items, the requests that arrive and the notifications posted. A test first
 * tells the server how to answer, then calls the controller, then waits in settle() before it
 * looks at what depends on the answer. Checks made before settle() see what the controller sets at
 * once, ahead of the server. Unread counts are set and read on the section that the fixture's feed
 * shares with the manager.
 */
#include "SocialTestSupport.h"

#include "model/TSGroup.h"

#include "platform/base/NotificationCenter.h"

using namespace socialtest;
using platform::Value;

class SocialReadStateTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        cover = std::make_shared<TSFeed>(QStringLiteral("coverstories"));
        // The feed holds the manager's own cover section, so a count set on manager_->cover is the
        // one that markAllItemsReadInFeed(cover) brings down.
        cover->setSection(manager_->cover);
    }
    // Gives the item both permissions, so that a test's outcome turns on the read flag and the
    // section and not on a missing permission.
    static std::shared_ptr<TSPost> readable(const QString& id)
    {
        auto item = post(id);
        item->setCanMarkAsRead(true);
        item->setCanMarkAsUnread(true);
        return item;
    }
    std::shared_ptr<TSFeed> cover;
};

TEST_F(SocialReadStateTest, ACoverStoryIsMarkedReadWithItsRelatedItemsOnce)
{
    server.serve("/v1/social/read/7", R"({"success":true})", "application/json");
    auto story = readable(QStringLiteral("story"));
    auto crossPost = readable(QStringLiteral("cross"));
    auto seen = readable(QStringLiteral("seen"));
    // Already read, so it is passed over: the body expected below has no oid=seen.
    seen->setIsRead(true);
    // The cross post lists the story again: the walk must not go round for ever.
    story->setCrossPosts({ crossPost, seen });
    crossPost->setCrossPosts({ story });
    auto group = std::make_shared<TSGroup>();
    group->setRemoteID(QStringLiteral("group"));
    group->setCanMarkAsRead(true);
    group->setItems({ story });
    story->setParentGroup(group);
    auto byURL = post(QStringLiteral("url-only"));
    // This item has an identifier too, but it may be marked by address alone, so it goes out as
    // url= and not as oid=.
    byURL->setCanMarkURLAsRead(true);

    // Neither the cross post nor the group is passed in; the controller reaches both from the
    // story.
    controller->markItemsReadIfNeeded({ story, byURL }, false, cover);
    // Checked before settle(): the marks show at once and do not wait for the server.
    EXPECT_TRUE(story->isRead());
    EXPECT_TRUE(crossPost->isRead());
    EXPECT_TRUE(group->isRead());
    ASSERT_TRUE(settle());
    // Story, cross post, group and address travel together in a single request, in the order the
    // body below gives.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(
        server.lastRequest().body, "oid=story&oid=cross&oid=group&url=https%3A%2F%2Fnews.example%2Furl-only");
    // The test's own circle holds the two items: break it so they go.
    crossPost->setCrossPosts({});
}

TEST_F(SocialReadStateTest, OnlySectionsThatKeepReadMarksGetThem)
{
    auto ordinary = feedOf(QStringLiteral("sec/1"));
    auto reader = feedOf(QStringLiteral("gr/1"), QStringLiteral("googlereader"));
    auto item = readable(QStringLiteral("a"));
    controller->markItemsReadIfNeeded({ item }, false, ordinary);
    controller->markItemsReadIfNeeded({ item }, false, reader);
    // The same item went through both feeds and is still unread, so neither section accepted the
    // mark.
    EXPECT_FALSE(item->isRead());

    user->tryAddAccount(account(QStringLiteral("googlereader"), QStringLiteral("5")));
    EXPECT_TRUE(controller->canMarkItemsReadInSection(reader->section()));
    // Set while the account is still held, so the refusal on the next line can come only from this
    // switch.
    platform::UserDefaults::standard()->setObject(QStringLiteral("GoogleReaderDisabled"), Value(true));
    EXPECT_FALSE(controller->canMarkItemsReadInSection(reader->section()));
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("GoogleReaderDisabled"));
}

TEST_F(SocialReadStateTest, AFailedReadMarkIsTakenBackUnlessKeptForRetry)
{
    server.serve("/v1/social/read/7", "", "text/plain", 500);
    // The wildcard accepts any number of logged assertions; this test is about the read flag.
    testsupport::ExpectAssertions log(testing::_);
    auto item = readable(QStringLiteral("a"));
    controller->markItemsReadIfNeeded({ item }, false, cover);
    EXPECT_TRUE(item->isRead());
    ASSERT_TRUE(settle());
    // The mark was set ahead of the answer, so the 500 has to undo it.
    EXPECT_FALSE(item->isRead());

    // With this flag on the delegate the same 500 leaves the mark in place. The item is unread
    // again by now, so the second call has something to mark.
    classDelegate->queue = true;
    controller->markItemsReadIfNeeded({ item }, false, cover);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(item->isRead());
}

TEST_F(SocialReadStateTest, MarkingASectionRead)
{
    usertest::NotificationLog log({ kTSSectionMarkAllUnreadRequestWillBeginNotification,
        kTSSectionMarkAllUnreadRequestDidFinishNotification });
    // An empty feed marks nothing: the server would mark read what nobody saw.
    controller->markAllItemsReadInFeed(cover);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(server.requestCount(), 0u);

    server.serve("/v1/social/readAll/7", R"({"success":true})", "application/json");
    manager_->cover->setUnreadCount(12);
    cover->setItems({ readable(QStringLiteral("newest")), readable(QStringLiteral("older")) });
    controller->markAllItemsReadInFeed(cover);
    ASSERT_TRUE(settle());
    // One entry for the beginning and one for the end, so entries[1] is the one that carries the
    // success value.
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].userInfo.value(QStringLiteral("success")).toBool(), true);
    // The success answer brings the count from 12 to 0; the next test shows that a failure leaves
    // it alone.
    EXPECT_EQ(manager_->cover->unreadCount(), 0);
    // The feed's first item is the one named in the request.
    EXPECT_NE(server.lastRequest().target.find("oid=newest"), std::string::npos);
}

TEST_F(SocialReadStateTest, AFailedMarkAllSaysSo)
{
    server.serve("/v1/social/readAll/7", "", "text/plain", 500);
    // Just the finishing notification is recorded here, so its entry is entries[0].
    usertest::NotificationLog log({ kTSSectionMarkAllUnreadRequestDidFinishNotification });
    testsupport::ExpectAssertions assertions(testing::_);
    manager_->cover->setUnreadCount(3);
    cover->setItems({ readable(QStringLiteral("newest")) });
    controller->markAllItemsReadInFeed(cover);
    ASSERT_TRUE(settle());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].userInfo.value(QStringLiteral("success")).toBool(), false);
    EXPECT_EQ(manager_->cover->unreadCount(), 3);
}

TEST_F(SocialReadStateTest, UnreadCounts)
{
    usertest::NotificationLog log({ kTSSectionUnreadCountsDidChangeNotification });
    // The count for gr/2 is text and not a number: that entry is dropped while the 4 for gr/1
    // still gets through.
    server.serve("/v1/social/unreadCount/7", R"({"success":true,"unreadcounts":{"gr/1":4,"gr/2":"x"}})",
        "application/json");
    auto reader = account(QStringLiteral("twitter"), QStringLiteral("1"));
    auto request = controller->fetchAllUnreadCountsForAccount(reader);
    ASSERT_TRUE(request);
    // The request is handed back to the caller but is not listed among the controller's social
    // requests.
    EXPECT_TRUE(controller->socialRequests().empty());
    ASSERT_TRUE(settle());
    ASSERT_EQ(log.entries.size(), 1u);
    const Value counts = log.entries[0].userInfo.value(QStringLiteral("unreadCountsForSectionIdentifiers"));
    EXPECT_EQ(counts.value(QStringLiteral("gr/1")).toInt64(), 4);
    EXPECT_FALSE(counts.contains(QStringLiteral("gr/2")));
}

TEST_F(SocialReadStateTest, AnAnswerWithoutCountsPostsNothing)
{
    usertest::NotificationLog log({ kTSSectionUnreadCountsDidChangeNotification });
    server.serve("/v1/social/unreadCount/7", R"({"success":true})", "application/json");
    // Exactly one assertion is expected, the one about the missing dictionary.
    testsupport::ExpectAssertions assertions(1);
    controller->fetchAllUnreadCountsForAccount(account(QStringLiteral("twitter"), QStringLiteral("1")));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(assertions.assertionMessages().join(QString()).contains(
        QStringLiteral("Unread counts dictionary not present")));
}

TEST_F(SocialReadStateTest, MarkingUnreadOnlyWhatIsRead)
{
    server.serve("/v1/social/unread/7", R"({"success":true})", "application/json");
    auto item = readable(QStringLiteral("a"));
    controller->markItemUnreadIfNeeded(item, cover);
    // The item is still unread, so the call ends without a request.
    EXPECT_EQ(server.requestCount(), 0u);
    item->setIsRead(true);
    controller->markItemUnreadIfNeeded(item, cover);
    // Cleared before the answer comes, just as read marks are set.
    EXPECT_FALSE(item->isRead());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastRequest().path, "/v1/social/unread/7");
}
