#include "ItemKindsTestSupport.h"

#include "model/TSAuthor.h"
#include "model/TSComment.h"
#include "model/TSLike.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionLink.h"
#include "model/TSShare.h"

#include <unordered_set>

using modeltest::json;
using platform::Value;

namespace {

class SocialItemsTest : public kindstest::KindsTest {
protected:
    // A story on the user's service, to act on.
    std::shared_ptr<TSItem> story()
    {
        return build(R"({"type": "web", "id": "story", "service": "twitter", "url": "https://example/s"})");
    }
};

TEST_F(SocialItemsTest, LikesByOneAuthorOnOneServiceAreOneLikeAndHashAlike)
{
    const auto a = buildAs<TSLike>(R"({"type": "like", "id": "1", "service": "twitter", "userid": "5"})");
    const auto b = buildAs<TSLike>(R"({"type": "star", "id": "2", "service": "twitter", "userid": "5"})");
    const auto otherService
        = buildAs<TSLike>(R"({"type": "like", "id": "3", "service": "tessary", "userid": "5"})");
    ASSERT_TRUE(a && b && otherService);
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->isEqual(*otherService));

    // The same identifier with different authors named two different likes; equal likes must hash
    // alike, so the author key decides whenever both likes carry one.
    const auto sameIdOtherAuthor
        = buildAs<TSLike>(R"({"type": "like", "id": "1", "service": "twitter", "userid": "6"})");
    EXPECT_FALSE(a->isEqual(*sameIdOtherAuthor));

    // Likes without an author compare (and hash) by remote identifier.
    const auto anon1 = buildAs<TSLike>(R"({"type": "like", "id": "9"})");
    const auto anon2 = buildAs<TSLike>(R"({"type": "like", "id": "9"})");
    EXPECT_TRUE(anon1->isEqual(*anon2));
    EXPECT_EQ(anon1->hash(), anon2->hash());

    std::unordered_set<std::size_t> hashes { a->hash(), b->hash() };
    EXPECT_EQ(hashes.size(), 1u);
}

TEST_F(SocialItemsTest, AnonymousLikesOutsideTheFactoryAreTheSharedOne)
{
    EXPECT_TRUE(TSLike::isAnonymousLikeDictionary(json(R"({"type": "star"})")));
    EXPECT_TRUE(TSLike::isAnonymousLikeDictionary(json(R"({"type": "like", "userid": ""})")));
    EXPECT_FALSE(TSLike::isAnonymousLikeDictionary(json(R"({"type": "like", "userid": "17"})")));

    const auto first = TSLike::likeFromDictionary(TSLike::anonymousLikeDictionary());
    EXPECT_EQ(first, TSLike::likeFromDictionary(json(R"({"type": "star"})")));
    EXPECT_EQ(
        Value(first->dictionaryValueIncludingAllReferredByItems(true)), TSLike::anonymousLikeDictionary());
    // The factory builds a like of its own even without an author.
    EXPECT_NE(build(R"({"type": "like"})"), first);

    const auto named = TSLike::likeFromDictionary(json(R"({"type": "like", "userid": "17", "amount": 2})"));
    EXPECT_NE(named, first);
    EXPECT_EQ(named->amount().toInt32(), 2);
}

TEST_F(SocialItemsTest, DraftLikeCarriesTheAccountsAuthorAndLink)
{
    const auto item = story();
    auto user = signIn(7);
    auto account = std::make_shared<modeltest::FakeAccount>();
    account->service_ = QStringLiteral("twitter");
    user->accounts[QStringLiteral("twitter")] = account;

    const auto like = TSLike::likeForItem(*item, user);
    EXPECT_TRUE(like->isDraft());
    EXPECT_EQ(like->serviceName(), "twitter");
    EXPECT_EQ(like->authorID(), "u-1");
    EXPECT_TRUE(like->postedDate());
    ASSERT_EQ(like->sectionLinks().size(), 1u);
    const auto link = like->sectionLinks().front();
    EXPECT_EQ(link->type(), kTSSectionLinkTypeAuthor);
    EXPECT_EQ(link->targetType(), kTSSectionLinkTargetTypeUser);
    EXPECT_EQ(link->displayName(), like->author()->displayName());
    EXPECT_EQ(link->summary(), "About Jo");
    EXPECT_FALSE(link->canAddToTessary());
    // Made on the device: not written back as section-link dictionaries.
    EXPECT_FALSE(
        like->dictionaryValueIncludingAllReferredByItems(true).contains(QStringLiteral("sectionLinks")));

    // The server's confirmation of the same like equals the draft.
    const auto confirmed
        = buildAs<TSLike>(R"({"type": "like", "id": "srv-1", "service": "twitter", "userid": "u-1"})");
    EXPECT_TRUE(confirmed->isEqual(*like));
    EXPECT_EQ(confirmed->hash(), like->hash());

    // Without an account on the service: no author, no service, a link without name or image.
    const auto bare
        = TSLike::likeForItem(*build(R"({"type": "web", "id": "s2", "service": "flickr"})"), user);
    EXPECT_TRUE(bare->isDraft());
    EXPECT_FALSE(bare->author());
    EXPECT_TRUE(bare->serviceName().isNull());
    ASSERT_EQ(bare->sectionLinks().size(), 1u);
    EXPECT_TRUE(bare->sectionLinks().front()->displayName().isEmpty());
    EXPECT_FALSE(bare->sectionLinks().front()->sectionImage());
}

TEST_F(SocialItemsTest, SharedWithSharesStayOriginalThroughTheirWrittenForm)
{
    const auto original = buildAs<TSShare>(R"({"type": "sharedwith", "id": "s", "text": "for you"})");
    ASSERT_TRUE(original);
    EXPECT_TRUE(original->isOriginal());
    EXPECT_TRUE(original->isOriginalShare());
    const Value written = original->dictionaryValueIncludingAllReferredByItems(false);
    EXPECT_EQ(written[QStringLiteral("type")].toString(), "sharedwith");
    const auto again = reread<TSShare>(*original, false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isOriginal());
    EXPECT_EQ(again->text(), "for you");

    const auto plain = buildAs<TSShare>(R"({"type": "share", "id": "p", "connection": "yes"})");
    EXPECT_FALSE(plain->isOriginal());
    // Only a number is a connection flag.
    EXPECT_FALSE(plain->isConnection());
    EXPECT_EQ(
        plain->dictionaryValueIncludingAllReferredByItems(true).value(QStringLiteral("type")).toString(),
        "share");
}

TEST_F(SocialItemsTest, SharedWithSharesSortIntoTheOriginalAuthorsOfTheirItem)
{
    const auto item = build(R"({"type": "web", "id": "i", "referredByItems": [
        {"type": "share", "id": "a", "userid": "1"}, {"type": "sharedwith", "id": "b", "userid": "2"}]})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->shares().size(), 1u);
    ASSERT_EQ(item->originallySharedWithAuthors().size(), 1u);
    // And so do they after the feed cache's round trip.
    const auto again = reread<TSItem>(*item);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->shares().size(), 1u);
    EXPECT_EQ(again->originallySharedWithAuthors().size(), 1u);
}

TEST_F(SocialItemsTest, CommentsAreOneCommentByAuthorDateAndText)
{
    const char* base = R"({"type": "comment", "id": "%1", "userid": "9", "dateCreated": %2, "text": "%3"})";
    const auto make = [&](const char* id, int date, const char* text) {
        return std::dynamic_pointer_cast<TSComment>(build(json(QString::fromLatin1(base)
                                                                   .arg(QLatin1String(id))
                                                                   .arg(date)
                                                                   .arg(QLatin1String(text))
                                                                   .toUtf8()
                                                                   .constData())));
    };
    const auto a = make("1", 100, "Nice");
    const auto sameContent = make("2", 100, "Nice");
    const auto later = make("1", 200, "Nice");
    ASSERT_TRUE(a && sameContent && later);
    EXPECT_TRUE(a->isEqual(*sameContent));
    EXPECT_EQ(a->hash(), sameContent->hash());
    // Same text by the same author at another time is another comment, even under one identifier.
    EXPECT_FALSE(a->isEqual(*later));
    EXPECT_EQ(a->contentText(), "Nice");

    const auto noAuthor1 = buildAs<TSComment>(R"({"type": "comment", "id": "x", "text": "a"})");
    const auto noAuthor2 = buildAs<TSComment>(R"({"type": "comment", "id": "x", "text": "b"})");
    EXPECT_TRUE(noAuthor1->isEqual(*noAuthor2));
    EXPECT_EQ(noAuthor1->hash(), noAuthor2->hash());
}

TEST_F(SocialItemsTest, DraftShareAndCommentCarryTheirTextAndLinks)
{
    const auto item = story();
    auto user = signIn(7);
    auto account = std::make_shared<modeltest::FakeAccount>();
    account->service_ = QStringLiteral("twitter");
    user->accounts[QStringLiteral("twitter")] = account;

    const auto share = TSShare::shareForItem(*item, user, QStringLiteral("see this"));
    EXPECT_TRUE(share->isDraft());
    EXPECT_EQ(share->text(), "see this");
    EXPECT_EQ(share->authorID(), "u-1");

    auto mention = std::make_shared<TSSectionLink>();
    mention->setIdentifier(QStringLiteral("tessary/user%2F3"));
    const auto comment = TSComment::commentForItem(*item, user, QStringLiteral("hi @bo"), { mention });
    EXPECT_TRUE(comment->isDraft());
    EXPECT_EQ(comment->text(), "hi @bo");
    ASSERT_EQ(comment->sectionLinks().size(), 1u);
    EXPECT_EQ(comment->sectionLinks().front(), mention);

    // The item's own social actions go through the registered makers.
    const auto added = item->addCommentItemWithUser(user, QStringLiteral("second"), {});
    ASSERT_TRUE(std::dynamic_pointer_cast<TSComment>(added));
    EXPECT_EQ(item->comments().size(), 1u);
}

// The account's avatar is one image that the account and all the user's drafts hold. A draft made
// while an item is read ("isLiked") may be made on any of the threads that read cached feeds side
// by side, so no draft may write to that image: each pointing it at itself raced on its item
// pointer, and a like now and then stayed allocated after its item had gone.
TEST_F(SocialItemsTest, DraftsShowTheAccountsAvatarWithoutClaimingIt)
{
    auto user = signIn(7);
    auto account = std::make_shared<modeltest::FakeAccount>();
    account->service_ = QStringLiteral("twitter");
    const auto avatar
        = TSRemoteImage::remoteAvatarImageForURLString(QStringLiteral("https://example/jo.jpg"));
    account->avatar = avatar;
    user->accounts[QStringLiteral("twitter")] = account;

    std::weak_ptr<TSItem> readLike;
    {
        const auto liked = build(R"({"type": "web", "id": "s3", "service": "twitter", "isLiked": true})");
        const auto like = liked->fetchLikeItemForUser(user);
        ASSERT_TRUE(like) << "the like made while reading";
        readLike = like;
        const auto item = story();
        for (const std::shared_ptr<TSItem>& draft :
            { like, std::shared_ptr<TSItem>(TSLike::likeForItem(*item, user)),
                std::shared_ptr<TSItem>(TSShare::shareForItem(*item, user, QStringLiteral("see"))),
                std::shared_ptr<TSItem>(TSComment::commentForItem(*item, user, QStringLiteral("hi"), {})) }) {
            ASSERT_TRUE(draft->author());
            EXPECT_EQ(draft->author()->image(), avatar) << draft->className().toStdString();
            EXPECT_FALSE(avatar->item())
                << draft->className().toStdString() << " claimed the account's avatar";
        }
    }
    EXPECT_TRUE(readLike.expired()) << "the like outlived the item it was read with";
}

} // namespace
