/*
 * Drives the social side of an item: likes, shares, comments and status updates that refer to it,
 * the counts kept beside them, the read state and the user's own draft actions. A log records the
 * item notifications from the moment it is created, so its place in a test decides which changes
 * it sees. The counts and the lists of referring items are separate records that can differ, which
 * is why many steps are followed by checks on both. Items are built from JSON through the fixture
 * or made empty and filled by setters.
 */
#include "ItemTestSupport.h"

#include "platform/base/Notification.h"

using itemtest::Like;
using itemtest::Story;
using modeltest::json;

namespace {

// Records the posts of the item notifications with their senders and user information.
class NotificationLog {
public:
    // No sender is named, so posts from different items land in one list, in the order they are
    // made. The handlers keep a plain pointer to this log, so it must stay where it is and not be
    // copied or moved while they are registered.
    NotificationLog()
    {
        for (const QString& name : { kTSSocialActivityCountDidChangeNotification,
                 kTSSocialActionPerformedNotification, kTSSocialActionRemovedNotification,
                 kTSSocialActionDraftStateDidChangeNotification, kTSItemReadStateDidChangeNotification })
            tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, {}, [this](const platform::Notification& n) { posts.push_back(n); }));
    }
    int count(const QString& name) const
    {
        return static_cast<int>(std::count_if(
            posts.begin(), posts.end(), [&](const platform::Notification& n) { return n.name() == name; }));
    }
    std::vector<platform::Notification> posts;

private:
    // Declared after posts and so destroyed before it, since members go in reverse order: the list
    // the handlers append to outlives the tokens.
    std::vector<platform::ObservationToken> tokens_;
};

class ItemSocialTest : public itemtest::ItemTest {
protected:
    // Built as a nested item, the way likes arrive inside a story. The three texts are filled in
    // by one arg() call, so a percent sign in one of them is not taken for the place of another.
    static std::shared_ptr<TSItem> like(const char* id, const char* userid, const char* service = "tessary")
    {
        return TSItemFactory::itemFromFeedDictionary(
            json(QStringLiteral(R"({"type": "test.like", "id": "%1", "userid": "%2", "service": "%3"})")
                     .arg(QLatin1String(id), QLatin1String(userid), QLatin1String(service))
                     .toUtf8()
                     .constData()),
            false);
    }
};

TEST_F(ItemSocialTest, AddingReferringItemsPostsOnceAndKeepsCounts)
{
    auto story = std::make_shared<Story>();
    NotificationLog log;
    auto a = like("l1", "1");
    auto b = like("l2", "2");
    // Two items in one call give one post that carries both; adding them one by one would give
    // two.
    story->addReferredByItems({ a, b });
    EXPECT_EQ(story->referredByItems(), (std::vector<std::shared_ptr<TSItem>> { a, b }));
    EXPECT_EQ(story->likes(), (std::vector<std::shared_ptr<TSItem>> { a, b }));
    EXPECT_EQ(a->refersToItem(), story);
    // Adding referring items fills the list but leaves the count alone, so two likes are listed
    // beside a count of 0.
    EXPECT_EQ(story->likeCount(), 0u);
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].name(), kTSSocialActionPerformedNotification);
    EXPECT_EQ(log.posts[0].userInfo().value(kTSItemNewReferredByItemsKey).size(), 2u);

    // A null item and an empty list add nothing, so nothing is posted.
    story->addReferredByItem(nullptr);
    story->addReferredByItems({}, true);
    EXPECT_EQ(log.posts.size(), 1u);
}

TEST_F(ItemSocialTest, RemovingReferringItemsAdjustsCountsAndPostsWhatWentAway)
{
    auto story = std::make_shared<Story>();
    auto a = like("l1", "1");
    auto comment = build(R"({"type": "test.comment", "id": "c", "text": "hi"})");
    story->addReferredByItems({ a, comment });
    // Set by hand because adding the like did not raise the count, and before the log exists so
    // that this change is not recorded.
    story->setLikeCount(1);
    NotificationLog log;
    // The last like was never added to the story. It is passed over: the post lists two removed
    // items, and the like count goes down for one like only, from 1 to 0.
    story->removeReferredByItems({ a, comment, like("elsewhere", "9") });
    EXPECT_TRUE(story->referredByItems().empty());
    EXPECT_FALSE(a->refersToItem());
    EXPECT_EQ(story->likeCount(), 0u);
    EXPECT_EQ(story->commentCount(), 0u) << "a count at 0 stays 0";
    ASSERT_EQ(log.posts.size(), 1u) << "count changes here are not announced";
    EXPECT_EQ(log.posts[0].name(), kTSSocialActionRemovedNotification);
    EXPECT_EQ(log.posts[0].userInfo().value(kTSItemRemovedItemsKey).size(), 2u);

    story->removeReferredByItem(a);
    story->removeReferredByItems({});
    EXPECT_EQ(log.posts.size(), 1u) << "removing what is not there changes nothing";
}

TEST_F(ItemSocialTest, CountSettersPostOnChangeOutsideBuilding)
{
    auto story = std::make_shared<Story>();
    NotificationLog log;
    story->setLikeCount(3);
    // The value is already 3, so this call must stay silent. Six calls give four posts in all, so
    // the total would also show a post too many from the other setters.
    story->setLikeCount(3);
    story->setCommentCount(1);
    story->setShareCount(1);
    story->setGenericCount(1);
    story->setOriginallySharedWithCount(4);
    EXPECT_EQ(log.count(kTSSocialActivityCountDidChangeNotification), 4);
}

// Items are read on the parsing queue: nothing the reader sets is announced.
TEST_F(ItemSocialTest, BuildingAnItemIsSilent)
{
    // The user has to be signed in before the item is read, because "isLiked" is turned into a
    // like by that user.
    auto user = signInWithAccount(QStringLiteral("tessary"));
    NotificationLog log;
    auto story
        = build(R"({"type": "test.story", "id": "s", "service": "tessary", "likeCount": 4, "commentCount": 2,
        "shareCount": 1, "genericCount": 9, "isRead": true, "isLiked": true,
        "referredByItems": [ {"type": "test.like", "id": "l", "userid": "8", "service": "tessary"} ]})",
            true);
    ASSERT_TRUE(story);
    // The text after the check is only put together when the check fails, so posts[0] is not read
    // from an empty list.
    EXPECT_TRUE(log.posts.empty()) << log.posts.size() << " posts, the first "
                                   << log.posts[0].name().toStdString();
    EXPECT_TRUE(story->isRead());
    EXPECT_TRUE(story->isLikedByUser(user));
    // One like comes from the list in the JSON and one from "isLiked", while the count stays at
    // the 4 that was read.
    EXPECT_EQ(story->likes().size(), 2u);
    EXPECT_EQ(story->likeCount(), 4u) << "the server's count, read after the user's like";
    EXPECT_FALSE(story->isDuringInit());

    // Once built, the same changes are announced.
    story->setLikeCount(5);
    story->setIsRead(false);
    EXPECT_EQ(log.count(kTSSocialActivityCountDidChangeNotification), 1);
    EXPECT_EQ(log.count(kTSItemReadStateDidChangeNotification), 1);
}

TEST_F(ItemSocialTest, ReadState)
{
    auto story = std::make_shared<Story>();
    NotificationLog log;
    // The second argument says whether to post at all, and the third is passed on as the delay
    // value in the user information.
    story->setIsRead(true, true, true);
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].sender().get(), story.get());
    EXPECT_EQ(log.posts[0].userInfo().value(kTSItemDelayVisualUpdateKey), platform::Value(true));
    // The first call changes nothing, and the second changes the state with posting turned off.
    // The item is then unread, so the third call is a real change and gives the second post, with
    // a delay value of false.
    story->setIsRead(true);
    story->setIsRead(false, false);
    EXPECT_FALSE(story->isRead());
    story->setIsRead(true);
    ASSERT_EQ(log.posts.size(), 2u);
    EXPECT_EQ(log.posts[1].userInfo().value(kTSItemDelayVisualUpdateKey), platform::Value(false));
}

TEST_F(ItemSocialTest, TheUsersOwnActions)
{
    auto user = signInWithAccount(QStringLiteral("tessary"));
    auto story = buildAs<Story>(R"({"type": "test.story", "id": "s", "service": "tessary", "likeCount": 2})");
    NotificationLog log;

    // Liking as the user does more than adding a referring item: the count goes from 2 to 3, the
    // time of the change is noted, and one count post and one action post go out.
    auto mine = story->addLikeItemWithUser(user);
    ASSERT_TRUE(mine);
    EXPECT_TRUE(mine->isDraft());
    EXPECT_EQ(story->likeCount(), 3u);
    EXPECT_TRUE(story->isLikedByUser(user));
    EXPECT_EQ(story->fetchLikeItemForUser(user), mine);
    EXPECT_GT(story->localLikeChangeTimestamp(), 0.0);
    EXPECT_EQ(log.count(kTSSocialActivityCountDidChangeNotification), 1);
    EXPECT_EQ(log.count(kTSSocialActionPerformedNotification), 1);

    // Confirming the draft announces it on the item it belongs to.
    mine->setIsDraft(false);
    ASSERT_EQ(log.count(kTSSocialActionDraftStateDidChangeNotification), 1);
    EXPECT_EQ(log.posts.back().sender().get(), story.get());

    // Takes away the user's like and brings the count from 3 back to 2. The second call finds no
    // like by this user and returns false.
    EXPECT_TRUE(story->unlikeWithUser(user));
    EXPECT_EQ(story->likeCount(), 2u);
    EXPECT_FALSE(story->isLikedByUser(user));
    EXPECT_FALSE(story->unlikeWithUser(user));

    auto comment = story->addCommentItemWithUser(user, QStringLiteral("well said"), {});
    EXPECT_EQ(story->commentCount(), 1u);
    EXPECT_EQ(story->comments(), (std::vector<std::shared_ptr<TSItem>> { comment }));
    EXPECT_EQ(comment->contentText(), "well said");

    // The service name decides what becomes of a share. With the item's own service it joins the
    // referring items and the count goes from 0 to 1.
    auto here = story->addShareItemWithUser(user, QStringLiteral("tessary"), QStringLiteral("see"));
    EXPECT_EQ(story->shareCount(), 1u);
    EXPECT_EQ(story->shares().size(), 1u);
    // With another service the caller still gets a draft, but it is not tied to the story and the
    // count stays at 1.
    auto elsewhere = story->addShareItemWithUser(user, QStringLiteral("other"), QStringLiteral("see"));
    ASSERT_TRUE(elsewhere);
    EXPECT_TRUE(elsewhere->isDraft());
    EXPECT_FALSE(elsewhere->refersToItem());
    EXPECT_EQ(story->shareCount(), 1u);
    // The comment and the first share: the like was taken back and the other share never joined.
    EXPECT_EQ(story->referredByItems().size(), 2u);
}

TEST_F(ItemSocialTest, GoogleReaderLikesAreNotCounted)
{
    auto user = signInWithAccount(QStringLiteral("googlereader"));
    auto story
        = buildAs<Story>(R"({"type": "test.story", "id": "g", "service": "googlereader", "likeCount": 1})");
    // The like is listed but the count stays at 1. Unliking must leave the count alone as well, or
    // it would fall to 0 for a like that was never added to it.
    story->addLikeItemWithUser(user);
    EXPECT_EQ(story->likes().size(), 1u);
    EXPECT_EQ(story->likeCount(), 1u);
    EXPECT_TRUE(story->unlikeWithUser(user));
    EXPECT_EQ(story->likeCount(), 1u);
}

TEST_F(ItemSocialTest, SocialListsFollowTheReferringItems)
{
    auto story = build(R"({"type": "test.story", "id": "s", "referredByItems": [
        {"type": "test.status", "id": "st1", "text": "first"},
        {"type": "test.share", "id": "sh1", "userid": "1"},
        {"type": "test.sharedwith", "id": "sh2", "userid": "2"},
        {"type": "test.status", "id": "st2", "text": "second"},
        {"type": "test.comment", "id": "c1", "text": "c"},
        {"type": "test.story", "id": "other"} ]})");
    // The ids come in the order of the items, so the comparisons check order as well as content.
    const auto ids = [](const std::vector<std::shared_ptr<TSItem>>& items) {
        QStringList list;
        for (const auto& item : items)
            list << item->remoteID();
        return list;
    };
    // Both kinds of share are read by one class; isOriginalShare() sends "sh2" to the list of
    // people the story was first shared with.
    EXPECT_EQ(ids(story->shares()), QStringList { "sh1" });
    EXPECT_EQ(ids(story->originallySharedWithAuthors()), QStringList { "sh2" });
    // The first status update is the primary source and does not count as a comment. The later one
    // does, and comes before c1 as in the referring items.
    EXPECT_EQ(ids(story->comments()), (QStringList { "st2", "c1" }));
    EXPECT_EQ(story->primarySourceItem()->remoteID(), "st1");

    story->resetComments();
    EXPECT_TRUE(story->comments().empty());
    EXPECT_EQ(ids(story->referredByItems()), (QStringList { "st1", "sh1", "sh2", "st2", "other" }))
        << "status updates are not comments to remove";
    // Everything that refers to the story goes, the status updates and the other story included,
    // and the lists drawn from it are empty with it.
    story->resetLikeCommentShareGenerics();
    EXPECT_TRUE(story->referredByItems().empty());
    EXPECT_TRUE(story->originallySharedWithAuthors().empty());
}

TEST_F(ItemSocialTest, SocialIdentityAndState)
{
    auto story = buildAs<Story>(
        R"({"type": "test.story", "id": "r", "service": "twitter", "tessarySocialId": "r"})");
    EXPECT_EQ(story->socialID(), "r");
    EXPECT_EQ(story->socialServiceName(), "tessary");
    auto status
        = build(R"({"type": "test.status", "id": "st", "service": "twitter", "tessarySocialId": "x"})");
    // The status update also carries a "tessarySocialId" but keeps its own id and service; the
    // story above answers with "tessary" in place of "twitter".
    EXPECT_EQ(status->socialID(), "st");
    EXPECT_EQ(status->socialServiceName(), "twitter");

    EXPECT_TRUE(story->shouldUpdateSocialActivity());
    story->setSocialActivityExpiresDate(platform::Date::now().addingTimeInterval(60));
    EXPECT_FALSE(story->shouldUpdateSocialActivity());
    // The expiry lies 60 seconds ahead, and moving the clock by 61 passes it without waiting.
    // After that only setCanFetchCommentary(false) holds the update back.
    clock().setNow(platform::Date::now().timeIntervalSince1970() + 61);
    EXPECT_TRUE(story->shouldUpdateSocialActivity());
    story->setCanFetchCommentary(false);
    EXPECT_FALSE(story->shouldUpdateSocialActivity());

    story->setSocialState(4);
    story->setSocialState(3);
    // Setting 3 again must not make 3 the previous state as well, or the revert would end at 3 and
    // not at 4.
    story->setSocialState(3);
    story->revertSocialStateToPreviousState();
    EXPECT_EQ(story->socialState(), 4);

    auto bare = std::make_shared<Story>();
    // A short address serves as the source address only while there is none; the story below has
    // its own and keeps it.
    bare->setShortURLString(QStringLiteral("https://s.example/1"));
    EXPECT_EQ(bare->sourceURLString(), "https://s.example/1");
    story->setSourceURLString(QStringLiteral("https://a.example"));
    story->setShortURLString(QStringLiteral("https://s.example/2"));
    EXPECT_EQ(story->sourceURLString(), "https://a.example");
}

} // namespace
