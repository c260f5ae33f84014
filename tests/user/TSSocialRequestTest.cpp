/*
 * Builds social requests with the static builders of TSSocialRequest and checks what the server
 * receives: method, path, parameters and, in places, the exact body. The table test takes its rows
 * through the same steps: build, check the type, send, compare. The other tests cover what a row
 * does not show, such as builders that answer null, repeated identifiers, the item limit and the
 * hashing of email addresses. The requests start from the fixture's item, feed and two sections,
 * and send() carries them to the server and back.
 */
#include "SocialTestSupport.h"

#include "model/TSAlbum.h"
#include "model/TSPicture.h"

#include <algorithm>
#include <functional>

using namespace socialtest;
using platform::Value;

namespace {

// One request and what the server must receive for it. The request is kept as a function and built
// inside the loop, so a builder that fails does so under its row's name, and changes a row makes
// to the shared item come no earlier than its turn.
struct Row {
    const char* name;
    std::function<std::shared_ptr<TSSocialRequest>()> build;
    TSSocialRequestType type;
    std::string method;
    std::string path;
    // "name=value" pairs the query (GET) or the form (POST) must hold, and names it must not.
    QStringList expected;
    // Bare names without a value, so that a parameter is caught whatever value it came with.
    QStringList absent;
    std::string body; // the exact body, for the requests with an identifier body
};

} // namespace

class SocialRequestTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        // The pattern answers any path below /v1/social/, so a request sent to the wrong place
        // still completes and the mistake shows up in the path comparison instead of as a wait
        // that runs out.
        server.serve("/v1/social/.*", R"({"success":true})", "application/json");
        item = post(QStringLiteral("p1"));
        feed = feedOf(QStringLiteral("sec/1"));
        one = TSSection::sectionWithIdentifier(QStringLiteral("twitter/a"), QStringLiteral("A"));
        one->setServiceName(QStringLiteral("twitter"));
        one->author()->setIdentifier(QStringLiteral("111"));
        one->author()->setUsername(QStringLiteral("ana"));
        two = TSSection::sectionWithIdentifier(QStringLiteral("twitter/b"), QStringLiteral("B"));
        two->setServiceName(QStringLiteral("twitter"));
        // Unlike the first section this one gets no username; the row that follows both sections
        // expects no username parameter at all.
        two->author()->setIdentifier(QStringLiteral("222"));
    }
    // Sends the request to the server and answers what the server received.
    testsupport::RecordedRequest send(const std::shared_ptr<TSSocialRequest>& request)
    {
        bool ended = false;
        // The block writes to a local variable by reference, so the function must not return
        // before the request has ended.
        request->setCompletionBlock([&](const TSHTTPRequest::Pointer&) { ended = true; });
        request->begin();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // If the wait runs out, the caller gets whichever request the server saw last, and the
        // test has already failed.
        EXPECT_TRUE(testsupport::pumpUntil([&] { return ended; }));
        return server.lastRequest();
    }

    std::shared_ptr<TSPost> item;
    std::shared_ptr<TSFeed> feed;
    std::shared_ptr<TSSection> one, two;
};

TEST_F(SocialRequestTest, EveryRequestGoesToItsPathWithItsParameters)
{
    // The compose row sends from this account. That row names no targets, and the account's own
    // service then appears as the target: service=twitter and target=twitter.
    auto account = TSUser::currentUser()->accountForServiceID(QStringLiteral("twitter"));
    // The functions capture by reference and use the fixture's members, so the rows must not
    // outlive this test. The expected values are written decoded, as in "hi & bye". Parameters
    // that a row does not mention are allowed, so one that must not be sent has to be listed under
    // the absent names.
    const std::vector<Row> rows {
        { "like", [&] { return TSSocialRequest::likeRequestForItem(item, feed, true); },
            TSSocialRequestTypeLike, "GET", "/v1/social/like",
            { "oid=p1", "service=twitter", "sectionid=sec/1", "url=https://news.example/p1",
                "implicitShare=facebook", "udid" },
            { "isAlbumPhoto" } },
        { "unlike", [&] { return TSSocialRequest::unlikeRequestForItem(item, feed); },
            TSSocialRequestTypeUnlike, "GET", "/v1/social/unlike", { "oid=p1", "service=twitter" },
            { "implicitShare" } },
        { "reply",
            [&] { return TSSocialRequest::replyRequestForItem(item, QStringLiteral("hi & bye"), {}, feed); },
            TSSocialRequestTypeReply, "POST", "/v1/social/reply", { "oid=p1", "text=hi & bye" }, {}, "" },
        { "remove reply",
            [&] {
                // The item replied to goes as oid and the reply to be removed as target. No feed
                // is passed, which is why sectionid must be absent.
                auto reply = post(QStringLiteral("r9"));
                return TSSocialRequest::removeReplyRequestForItem(item, reply);
            },
            TSSocialRequestTypeRemoveReply, "GET", "/v1/social/replyRemove", { "oid=p1", "target=r9" },
            { "sectionid" } },
        { "share",
            [&] { return TSSocialRequest::shareRequestForItem(item, QStringLiteral("facebook"), feed); },
            TSSocialRequestTypeShare, "GET", "/v1/social/share", { "oid=p1", "service=facebook" }, {} },
        { "share with comment, no targets",
            [&] {
                // Here service is the item's own service and target the one shared to, whereas the
                // plain share row above sends the destination as service. The address passed in
                // takes the place of the item's own.
                return TSSocialRequest::shareWithCommentRequestForItem(item, QStringLiteral("look"),
                    QStringLiteral("facebook"), {}, QStringLiteral("https://x.example"), feed);
            },
            TSSocialRequestTypeShareWithComment, "GET", "/v1/social/shareWithComment",
            { "service=twitter", "target=facebook", "text=look", "url=https://x.example" }, {} },
        { "compose, no targets",
            [&] {
                // The last argument is an empty address: the url parameter is then left out
                // altogether instead of being sent empty.
                return TSSocialRequest::composeRequestWithText(
                    QStringLiteral("news"), account, {}, QString());
            },
            TSSocialRequestTypeCompose, "GET", "/v1/social/compose/7",
            { "service=twitter", "target=twitter", "message=news" }, { "url" } },
        { "follow an item's author on Twitter", [&] { return TSSocialRequest::followRequestForItem(item); },
            TSSocialRequestTypeFollow, "GET", "/v1/social/followUsername/7",
            { "username=ann", "serviceUserid=author-p1", "oid=p1" }, { "tessarySocialId" } },
        { "follow one section", [&] { return TSSocialRequest::followRequestForSections({ one }); },
            TSSocialRequestTypeFollow, "POST", "/v1/social/followUsername/7",
            { "service=twitter", "username=ana", "serviceUserid=111" }, {} },
        { "follow two sections",
            [&] {
                // Several sections repeat the serviceUserid pair, once for each section, in one
                // form.
                return TSSocialRequest::followRequestForSections({ one, two });
            },
            TSSocialRequestTypeFollow, "POST", "/v1/social/followUsername/7",
            { "serviceUserid=111", "serviceUserid=222" }, { "username" } },
        { "unfollow sections",
            [&] {
                // The list form is posted, while the form for a single section in the next row is
                // a GET to the same path.
                return TSSocialRequest::unfollowRequestForSections({ one, two });
            },
            TSSocialRequestTypeUnfollow, "POST", "/v1/social/unfollow/7",
            { "serviceUserid=111", "serviceUserid=222" }, {} },
        { "unfollow one section", [&] { return TSSocialRequest::unfollowRequestForSection(one); },
            TSSocialRequestTypeUnfollow, "GET", "/v1/social/unfollow/7",
            { "serviceUserid=111", "username=ana" }, {} },
        { "following",
            [&] {
                // The user goes as serviceUserid here, but as UserID in the followers and
                // suggestions rows. The names differ on purpose in the table, so do not copy one
                // row's parameters into another.
                return TSSocialRequest::followingRequestForUserId(
                    QStringLiteral("9"), QStringLiteral("k"), 20);
            },
            TSSocialRequestTypeFollowing, "GET", "/v1/social/follows/7",
            { "service=tessary", "serviceUserid=9", "pageKey=k", "limit=20" }, {} },
        { "followers",
            [&] { return TSSocialRequest::followersRequestForUserId(QStringLiteral("9"), QString(), 20); },
            TSSocialRequestTypeFollowers, "GET", "/v1/social/followers/7",
            { "service=tessary", "UserID=9", "limit=20" }, { "pageKey" } },
        { "suggestions",
            [&] {
                // The closing true is what shows up as showStaffPicks=true.
                return TSSocialRequest::followingRecommendationsRequestForUserId(
                    QStringLiteral("9"), QString(), 5, QString(), true);
            },
            TSSocialRequestTypeSuggestedFollows, "GET", "/v1/social/suggestedFollows/7",
            { "service=tessary", "UserID=9", "showStaffPicks=true" }, {} },
        { "read all", [&] { return TSSocialRequest::readAllRequestForFeed(feed, item); },
            TSSocialRequestTypeReadAll, "GET", "/v1/social/readAll/7",
            { "service=twitter", "sectionid=sec/1", "oid=p1" }, {} },
        { "unread", [&] { return TSSocialRequest::unreadRequestForItem(item, feed); },
            TSSocialRequestTypeUnread, "GET", "/v1/social/unread/7", { "oid=p1" }, {} },
        { "unread count",
            [&] {
                return TSSocialRequest::unreadCountRequestForService(
                    TSServiceManager::defaultManager()->serviceWithId(QStringLiteral("twitter")));
            },
            TSSocialRequestTypeUnreadCount, "GET", "/v1/social/unreadCount/7", { "service=twitter" }, {} },
        { "likes", [&] { return TSSocialRequest::likesRequestForItem(item, feed, QStringLiteral("pk")); },
            TSSocialRequestTypeLikes, "GET", "/v1/social/likes/7", { "oid=p1", "pageKey=pk" }, {} },
        { "comments", [&] { return TSSocialRequest::commentsRequestForItem(item, feed, QString()); },
            TSSocialRequestTypeComments, "GET", "/v1/social/comments/7", { "oid=p1" }, { "pageKey" } },
        { "shares", [&] { return TSSocialRequest::sharesRequestForItem(item, feed, QString()); },
            TSSocialRequestTypeShares, "GET", "/v1/social/shares/7", { "oid=p1" }, {} },
        { "read",
            [&] {
                // With both permissions the one item is sent twice over, as oid and as url. The
                // flags stay set on the fixture's item, so a row added after this one would see
                // them too.
                item->setCanMarkAsRead(true);
                item->setCanMarkURLAsRead(true);
                return TSSocialRequest::readRequestForItems({ item }, feed);
            },
            TSSocialRequestTypeRead, "POST", "/v1/social/read/7", { "sectionid=sec/1", "service=twitter" },
            {}, "oid=p1&url=https%3A%2F%2Fnews.example%2Fp1" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto request = row.build();
        // Leaves the test at a null request, since the next line already calls a method on it.
        ASSERT_TRUE(request);
        EXPECT_EQ(request->requestType(), row.type);
        const auto received = send(request);
        EXPECT_EQ(received.method, row.method);
        EXPECT_EQ(received.path, row.path);
        // Holds two strings for each parameter received: oid with the value p1 gives "oid=p1" and
        // "oid". One list can then answer for full pairs and for bare names such as udid.
        QStringList present;
        for (const auto& [name, value] : received.params)
            present << QString::fromStdString(name + "=" + value) << QString::fromStdString(name);
        // A form's pairs travel in the body, never in the address.
        if (row.method == "POST" && row.body.empty() && received.path != "/v1/social/reply") {
            // The rows that get here are the posted follow and unfollow requests, and
            // serviceUserid is the name their forms have in common.
            EXPECT_EQ(received.target.find("serviceUserid"), std::string::npos);
        }
        // Counts are compared and not mere presence: a pair listed once must arrive exactly once,
        // so a parameter sent twice by mistake fails the row.
        for (const auto& pair : row.expected)
            EXPECT_EQ(present.count(pair), row.expected.count(pair)) << pair.toStdString();
        for (const auto& name : row.absent)
            EXPECT_FALSE(present.contains(name)) << name.toStdString();
        // Just the read row gives a body. Comparing the whole string also fixes the order of the
        // pairs and their percent encoding, which the parameter list does not show.
        if (!row.body.empty()) {
            EXPECT_EQ(received.body, row.body);
        }
    }
}

TEST_F(SocialRequestTest, BuildersRefuseRequestsTheServerCouldNotActOn)
{
    // An item without an identifier: there is no oid to send, so the builders below answer null
    // instead of a request with a gap in it.
    auto anonymous = post(QString());
    EXPECT_FALSE(TSSocialRequest::likeRequestForItem(anonymous, feed));
    EXPECT_FALSE(TSSocialRequest::unlikeRequestForItem(anonymous, feed));
    EXPECT_FALSE(TSSocialRequest::replyRequestForItem(anonymous, QStringLiteral("x"), {}, feed));
    EXPECT_FALSE(TSSocialRequest::shareRequestForItem(anonymous, QStringLiteral("twitter"), feed));
    EXPECT_FALSE(TSSocialRequest::commentaryRequestForItem(anonymous, feed));
    EXPECT_FALSE(TSSocialRequest::likesRequestForItem(anonymous, feed, QString()));
    // Here the item is good and the service to share to is missing.
    EXPECT_FALSE(TSSocialRequest::shareRequestForItem(item, QString(), feed));
    // The missing part is the user's identifier; the empty page key beside it is no obstacle, as
    // the followers row above shows.
    EXPECT_FALSE(TSSocialRequest::followingRequestForUserId(QString(), QString(), 10));

    // Sections of two services name no single service: nothing is built.
    auto other = TSSection::sectionWithIdentifier(QStringLiteral("fb/c"), QStringLiteral("C"));
    other->setServiceName(QStringLiteral("facebook"));
    other->author()->setIdentifier(QStringLiteral("333"));
    EXPECT_FALSE(TSSocialRequest::followRequestForSections({ one, other }));
    // An empty list names no service either and gets the same null.
    EXPECT_FALSE(TSSocialRequest::followRequestForSections({}));

    testsupport::ExpectAssertions log;
    // A missing service gives null like the cases above, and the log is checked for a message as
    // well.
    EXPECT_FALSE(TSSocialRequest::unreadCountRequestForService(nullptr));
    EXPECT_TRUE(log.contains(QStringLiteral("Missing service identifier when requesting unread counts.")));
}

TEST_F(SocialRequestTest, CommentaryAsksForEachIdentifierOnce)
{
    auto crossA = post(QStringLiteral("x1"));
    auto crossB = post(QString());
    auto crossSame = post(QStringLiteral("p1"));
    // Of the item's own p1 and the cross posts x1, an empty identifier, p1 again and x1 again, two
    // oids are left: p1 and x1.
    item->setCrossPosts({ crossA, crossB, crossSame, crossA });
    const auto received = send(TSSocialRequest::commentaryRequestForItem(item, feed));
    EXPECT_EQ(received.path, "/v1/social/commentary");
    std::vector<std::string> oids;
    // The parameter may occur several times, so the whole range is gathered and not just the first
    // match.
    for (auto [it, end] = received.params.equal_range("oid"); it != end; ++it)
        oids.push_back(it->second);
    // Sorted because the test is about which identifiers are sent, not about their order.
    std::sort(oids.begin(), oids.end());
    EXPECT_EQ(oids, (std::vector<std::string> { "p1", "x1" }));
}

TEST_F(SocialRequestTest, ActivityKeepsToTheLimitAndLeavesOutExcludedIdentifiers)
{
    // Two is less than the number of items in the feed, so the limit has to take effect.
    platform::UserDefaults::standard()->setObject(QStringLiteral("ActivityRequestMaxItemsCount"), Value(2));
    std::vector<std::shared_ptr<TSItem>> items;
    for (const char* id : { "a", "b", "c", "d" }) {
        auto entry = post(QString::fromLatin1(id));
        // Differs from the plain identifier, so the body below proves which of the two is sent:
        // oid=s-b and not oid=b.
        entry->setTessarySocialID(QStringLiteral("s-") + QString::fromLatin1(id));
        items.push_back(entry);
    }
    // The third item stands in the feed twice; its identifier must still appear once.
    items.push_back(items[2]);
    feed->setItems(items);
    // The excluded s-a does not use up a place: s-b and s-c fill the limit of 2, and s-d is left
    // out.
    auto request = TSSocialRequest::activityRequestForFeedIfNeeded(feed, { QStringLiteral("s-a") });
    ASSERT_TRUE(request);
    // The request's context is keyed by the same identifiers that go out in the body, so its keys
    // have to match what was asked.
    EXPECT_EQ(
        request->context().keys(), (std::vector<QString> { QStringLiteral("s-b"), QStringLiteral("s-c") }));
    const auto received = send(request);
    EXPECT_EQ(received.path, "/v1/social/activity/7");
    EXPECT_EQ(received.body, "oid=s-b&oid=s-c");

    // No limit set: a default, never zero.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("ActivityRequestMaxItemsCount"));
    EXPECT_TRUE(TSSocialRequest::activityRequestForFeedIfNeeded(feed, {}));

    // The same feed with the same items gave a request two lines up, so the null comes from this
    // flag.
    feed->setSynthetic(true);
    EXPECT_FALSE(TSSocialRequest::activityRequestForFeedIfNeeded(feed, {}));
}

TEST_F(SocialRequestTest, EmailAddressesGoOnlyAsKeyedHashes)
{
    // The capitals in the first address matter: its expected hash is that of the lower-cased form.
    const QStringList emails { QStringLiteral("Ann@Example.com"), QStringLiteral("bob@example.com") };
    // Without a salt nothing leaves the device.
    platform::UserDefaults::standard()->setObject(kTSEmailHashKeyDefaultsKey, Value(QString()));
    EXPECT_FALSE(
        TSSocialRequest::followingRecommendationsFromEmailRequestForEmails(emails, QStringLiteral("9")));

    // The salt is read when the request is built, so it must be stored before the builder is
    // called.
    platform::UserDefaults::standard()->setObject(
        kTSEmailHashKeyDefaultsKey, Value(QStringLiteral("mosaic")));
    const auto received = send(
        TSSocialRequest::followingRecommendationsFromEmailRequestForEmails(emails, QStringLiteral("9")));
    EXPECT_EQ(received.path, "/v1/social/suggestedFollowsFromEmail/7");
    std::vector<std::string> hashes;
    for (auto [it, end] = received.params.equal_range("email"); it != end; ++it)
        hashes.push_back(it->second);
    // Stops here if the number is wrong, because the lines below index both hashes.
    ASSERT_EQ(hashes.size(), 2u);
    // The form the service matches: SHA-1 of the lower-cased address with the salt after it, in hex.
    EXPECT_EQ(hashes[0], "db4f70cd52a3b587af598fc619bb2c7718c4561a");
    EXPECT_NE(hashes[1], hashes[0]);
    // The domain would show up here if an address had gone out readable in the request's target.
    EXPECT_EQ(received.target.find("example.com"), std::string::npos);
    // Takes the salt out of the standard defaults again, so that it does not stay behind for other
    // users of them.
    platform::UserDefaults::standard()->removeObjectForKey(kTSEmailHashKeyDefaultsKey);
}

TEST_F(SocialRequestTest, AlbumPicturesSayTheyBelongToAnAlbum)
{
    // The parent's type makes the difference: the picture gets the mark because its parent group
    // is an album, while the fixture's plain post has none.
    auto album = std::make_shared<TSAlbum>();
    album->setRemoteID(QStringLiteral("al"));
    auto picture = std::make_shared<TSPicture>();
    picture->setRemoteID(QStringLiteral("pic"));
    picture->setServiceName(QStringLiteral("flickr"));
    picture->setParentGroup(album);
    // Nothing is sent here; the parameters are read straight from the helper that makes them. The
    // value is the text "true", as it would stand in the query.
    const auto parameters = TSSocialRequest::parametersForItem(picture, feed, TSSocialRequestTypeLike);
    EXPECT_EQ(parameters.value(QStringLiteral("isAlbumPhoto")).toString(), QStringLiteral("true"));
    EXPECT_FALSE(TSSocialRequest::parametersForItem(item, feed, TSSocialRequestTypeLike)
                     .contains(QStringLiteral("isAlbumPhoto")));
}
