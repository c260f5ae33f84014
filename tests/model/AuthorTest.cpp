/*
 * Checks how author records are read, written and compared. Most tests parse a small JSON
 * dictionary and look at the author that comes out, or at the null that means there was none. A
 * full record is then sent through its dictionary, copy and archive forms and has to return
 * unchanged. The last test covers what the base record does for a class that can't write itself.
 */
#include "ModelTestSupport.h"

#include "model/TSAuthor.h"

using namespace modeltest;
using platform::Value;

namespace {

class AuthorTest : public ModelTest { };

TEST_F(AuthorTest, WhetherADictionaryHoldsAnAuthor)
{
    // A remote identifier alone or a null follow flag doesn't make an author. A "userid" does, and
    // so does a real boolean, even false.
    EXPECT_FALSE(TSAuthor::authorFromDictionary(json(R"({"authorRemoteid":"feed"})")));
    EXPECT_FALSE(TSAuthor::authorFromDictionary(json(R"({"isFollowingAuthor":null})")));
    EXPECT_FALSE(TSAuthor::authorFromDictionary(Value()));

    const auto numeric = TSAuthor::authorFromDictionary(json(R"({"userid":77})"));
    ASSERT_TRUE(numeric);
    // The identifier is text even when the JSON holds a number, so 77 is read as "77".
    EXPECT_EQ(numeric->identifier(), "77");

    const auto unfollowed = TSAuthor::authorFromDictionary(json(R"({"isFollowingAuthor":false})"));
    ASSERT_TRUE(unfollowed);
    // An author made from the follow flag alone has no identifier, so code that takes an author
    // can't count on one.
    EXPECT_TRUE(unfollowed->identifier().isNull());
    EXPECT_FALSE(unfollowed->isFollowedByCurrentUser());
}

TEST_F(AuthorTest, ImageComesFromTheDictionaryBeforeTheURL)
{
    const auto author = TSAuthor::authorFromDictionary(json(
        R"({"userid":"1","authorImage":{"largeURL":"https://cdn.example/big.jpg"},"authorImageURL":"https://cdn.example/small.jpg"})"));
    ASSERT_TRUE(author && author->image());
    // The dictionary holds only a large picture, so it is the best one even for size 100. Its
    // address shows which of the two sources was used.
    EXPECT_EQ(author->image()->bestAvailableURLStringForImageSize(100), "https://cdn.example/big.jpg");

    const auto fromURL
        = TSAuthor::authorFromDictionary(json(R"({"authorImageURL":"https://cdn.example/small.jpg"})"));
    ASSERT_TRUE(fromURL && fromURL->image());
    // A picture made from the plain address has just that one, and gives it for a large size too.
    EXPECT_EQ(fromURL->image()->bestAvailableURLStringForImageSize(1024), "https://cdn.example/small.jpg");
}

TEST_F(AuthorTest, EveryFormRoundTrips)
{
    // The fields are filled in so that one lost on the way makes the whole-value comparison fail.
    // The "%2F" in the remote identifier has to come back as it is, not decoded to a slash.
    const Value dictionary = json(R"({"userid":"5","authorUsername":"ana","authorDisplayName":"Ana Lima",
        "authorURL":"https://example/ana","authorDescription":"Gardener","authorRemoteid":"tessary/user%2F5",
        "authorImage":{"thumbnailURL":"https://cdn.example/a.jpg"},"isFollowingAuthor":true})");
    const auto author = TSAuthor::authorFromDictionary(dictionary);
    ASSERT_TRUE(author);
    EXPECT_EQ(author->dictionaryValue(), dictionary);

    const auto copy = author->copy();
    ASSERT_TRUE(copy);
    // Equality looks at the identifier only, so the dictionary comparison below is what shows that
    // the other fields were copied.
    EXPECT_TRUE(copy->isEqual(*author));
    EXPECT_EQ(copy->dictionaryValue(), dictionary);

    // The archive keeps the follow flag too.
    const auto restored = archiveRoundTrip<TSAuthor>(*author);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->isFollowedByCurrentUser());
    EXPECT_EQ(restored->dictionaryValue(), dictionary);
}

TEST_F(AuthorTest, EqualityByNonEmptyIdentifier)
{
    auto a = std::make_shared<TSAuthor>();
    auto b = std::make_shared<TSAuthor>();
    // Without an identifier an author equals only itself, so two unknown authors aren't taken for
    // one person.
    EXPECT_FALSE(a->isEqual(*b));
    EXPECT_TRUE(a->isEqual(*a));
    a->setIdentifier("5");
    b->setIdentifier("5");
    a->setDisplayName("A");
    EXPECT_TRUE(a->isEqual(*b));
    // Equal objects need equal hashes. Only one of the two has a display name, so the hash can't
    // depend on it.
    EXPECT_EQ(a->hash(), b->hash());
}

TEST_F(AuthorTest, FromAccount)
{
    EXPECT_FALSE(TSAuthor::authorFromAccount(nullptr));
    const auto author = TSAuthor::authorFromAccount(std::make_shared<FakeAccount>());
    EXPECT_EQ(author->identifier(), "u-1");
    EXPECT_EQ(author->username(), "jo");
    EXPECT_EQ(author->displayName(), "Jo Doe");
    EXPECT_EQ(author->sourceURLString(), "https://example/jo");
}

// A record without a writer of its own.
class Unwritable : public TSModelObject { };

TEST_F(AuthorTest, BaseRecordReportsAMissingWriter)
{
    // Two reports are expected: one from the direct dictionaryValue() call and one from
    // debugDescription(), which asks for the dictionary again. Only the first has happened when
    // the counts are read.
    testsupport::ExpectAssertions log(2);
    const auto record = TSModelObject::createWithDictionary<Unwritable>(Value());
    EXPECT_FALSE(record->dictionaryValue().isValid());
    EXPECT_EQ(log.assertions(), 1);
    EXPECT_EQ(log.count(platform::LogFlagError, "isn't implemented on class"), 1);
    EXPECT_TRUE(record->debugDescription().endsWith("(null)"));

    const auto author = TSAuthor::authorFromDictionary(json(R"({"userid":"1"})"));
    const QString text = author->debugDescription();
    EXPECT_TRUE(text.startsWith("<TSAuthor: 0x")) << text.toStdString();
    // Either spacing before the colon is accepted, so the test doesn't depend on how the JSON is
    // laid out.
    EXPECT_TRUE(text.contains("\"userid\" : \"1\"") || text.contains("\"userid\": \"1\""))
        << text.toStdString();
}

} // namespace
