/*
 * Takes one small dictionary per type word through reading, writing and reading again, and checks
 * that the class, the identity and the written form survive. The rows of kCases drive the
 * parameterised test, and each runs as a test of its own. The remaining tests look at the
 * refusals: type words for which the factory has no class, and updates meant for another kind of
 * item, which must leave the item as it was.
 */
#include "ItemKindsTestSupport.h"

#include "support/ExpectAssertions.h"

#include "model/TSAlbum.h"
#include "model/TSAudio.h"
#include "model/TSComment.h"
#include "model/TSFranchise.h"
#include "model/TSLike.h"
#include "model/TSNotification.h"
#include "model/TSPicture.h"
#include "model/TSPromotedActionItem.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionItem.h"
#include "model/TSShare.h"
#include "model/TSWebItem.h"

using modeltest::json;
using platform::Value;

namespace {

// The members point to string literals, which last for the whole run, so the copies of the rows
// that the test framework keeps remain valid.
struct Case {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores.
    const char* name;
    // Compared with the built item's className(). Several words may share a class: "like" and
    // "star" both give TSLike, "share" and "sharedwith" both give TSShare.
    const char* className;
    const char* json;
};

// One small service dictionary per type word of the table.
const Case kCases[] = {
    { "like", "TSLike", R"({"type": "like", "id": "l1", "service": "tessary", "userid": "5", "amount": 3})" },
    { "star", "TSLike", R"({"type": "star", "id": "l2", "service": "twitter", "authorUsername": "bo"})" },
    { "share", "TSShare", R"({"type": "share", "id": "s1", "text": "look", "connection": true})" },
    { "sharedwith", "TSShare", R"({"type": "sharedwith", "id": "s2", "text": "for you"})" },
    { "comment", "TSComment", R"({"type": "comment", "id": "c1", "text": "Nice", "userid": "9",
          "dateCreated": 1600000000})" },
    { "section", "TSSectionItem", R"({"type": "section", "id": "x1",
          "section": {"remoteid": "tessary/topic%2Fart", "title": "Art", "sectionTitle": "Art Today"}})" },
    { "sectionCover", "TSSectionCover", R"({"type": "sectionCover", "id": "sc1", "hideContributors": true,
          "section": {"remoteid": "tessary/topic%2Fart", "title": "Art"},
          "mainItem": {"type": "image", "id": "p0", "image": {"largeURL": "https://cdn.example/p0.jpg"}}})" },
    { "album", "TSAlbum", R"({"type": "album", "id": "a1", "title": "Trip", "totalCount": 9,
          "items": [{"type": "image", "id": "p1", "title": "Hill", "largeURL": "https://cdn.example/p1.jpg"}]})" },
    { "group", "TSFranchise", R"({"type": "group", "id": "g1", "title": "Top ten", "franchiseId": "f-7",
          "groupType": "topTen", "groupRenderHints": {"topTen": true},
          "items": [{"type": "web", "id": "w9", "url": "https://example/w9"}]})" },
    { "image", "TSPicture", R"({"type": "image", "id": "p2", "title": "Dune", "hideWebView": true,
          "image": {"largeURL": "https://cdn.example/p2.jpg", "original_width": 800, "original_height": 600}})" },
    { "web", "TSWebItem", R"({"type": "web", "id": "w1", "url": "https://example/page",
          "inlineHTML": "<p>hi</p>", "baseURL": "https://example/", "wantsTranslucentBackground": true})" },
    { "promotedAction", "TSPromotedActionItem", R"({"type": "promotedAction", "id": "pa1", "title": "Try",
          "subtitle": "It is free", "actionTitle": "Install", "sourceURL": "https://shop.example/app",
          "image": {"mediumURL": "https://cdn.example/pa.jpg"}})" },
    { "audio", "TSAudio",
        R"({"type": "audio", "id": "au1", "audioURL": "https://example/a.mp3", "title": "Song",
          "artist": "Band", "album": "Record", "description": "About", "postedBy": "Ana",
          "releaseDate": 1500000000, "duration": 215.5, "audioType": "podcast", "canAutoplay": false,
          "albumArtImage": {"smallURL": "https://cdn.example/art.jpg"}})" },
    { "notification", "TSNotification", R"({"type": "notification", "id": "n1", "notificationType": "comment",
          "text": "Ana: love it", "title": "Art", "sectionImage": {"thumbnailURL": "https://cdn.example/s.jpg"},
          "contentTitle": "A painting", "contentImage": {"largeURL": "https://cdn.example/c.jpg"}})" },
    { "activity", "TSNotification", R"({"type": "activity", "id": "n2", "notificationType": "follow",
          "text": "Bo followed you"})" },
};

// KindsTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in the framework's Test base a second time.
class ItemKindsRoundTripTest : public kindstest::KindsTest, public ::testing::WithParamInterface<Case> { };

TEST_P(ItemKindsRoundTripTest, FactoryChoosesTheClassAndBothWrittenFormsReadBackAsIt)
{
    const Case& c = GetParam();
    const auto item = build(c.json);
    ASSERT_TRUE(item);
    // A failure here means that the type word led to another class, before any writing is
    // involved.
    EXPECT_EQ(item->className(), QString::fromLatin1(c.className));

    // The full form and the feed cache's form each read back as the same class and write the same.
    for (const bool includeAll : { true, false }) {
        // No row lists referring items, so what the flag leaves out is not seen here. The loop
        // shows instead that either form holds enough to rebuild the item.
        const Value written = item->dictionaryValueIncludingAllReferredByItems(includeAll);
        EXPECT_TRUE(written[QStringLiteral("cached")].toBool());
        const auto again = build(written);
        ASSERT_TRUE(again) << written.debugDescription().toStdString();
        EXPECT_EQ(again->className(), item->className());
        // The second writing uses the same flag as the first, so the two results can be compared
        // whole, nested items and images included.
        EXPECT_EQ(Value(again->dictionaryValueIncludingAllReferredByItems(includeAll)), written);
        EXPECT_TRUE(again->isEqual(*item));
        // Equal items must have equal hashes, or a hashed container would treat the item read back
        // as a different one.
        EXPECT_EQ(again->hash(), item->hash());
    }

    // Every directive of the debugging texts matches its argument (the checked formatter logs an
    // error for one that does not).
    testsupport::ExpectAssertions log;
    EXPECT_TRUE(item->description().contains(item->remoteID()));
    EXPECT_FALSE(item->shortDescription().isEmpty());
    // Counted after both texts have been made, since it is while making them that the formatter
    // would log a mismatch.
    EXPECT_EQ(log.count(platform::LogFlagError), 0) << item->description().toStdString();
}

// The generator names each instance after its row, so a failure reads as ".../like" or ".../audio"
// rather than as an index.
INSTANTIATE_TEST_SUITE_P(EveryType, ItemKindsRoundTripTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

using ItemKindsFactoryTest = kindstest::KindsTest;

TEST_F(ItemKindsFactoryTest, TypeWordsOutsideTheTableBuildNothing)
{
    // "Web" differs from a known word by case alone, 7 is not text, the third dictionary has no
    // type, and "sectionGroup" merely begins with a known word. The match is therefore on the
    // whole word, with its case.
    for (const char* text : { R"({"type": "Web", "id": "1"})", R"({"type": 7, "id": "1"})", R"({"id": "1"})",
             R"({"type": "sectionGroup", "id": "1"})" })
        EXPECT_FALSE(TSItemFactory::itemClassForFeedDictionary(json(text))) << text;
}

TEST_F(ItemKindsFactoryTest, ItemsRefuseDictionariesOfAnotherKind)
{
    auto web = buildAs<TSWebItem>(R"({"type": "web", "id": "w", "url": "https://a/"})");
    ASSERT_TRUE(web);
    // The identifier is the same and neither dictionary has a hash code, so the type is the one
    // reason for the refusal.
    EXPECT_FALSE(web->tryUpdateFromDictionary(json(R"({"type": "audio", "id": "w", "url": "https://b/"})")));
    // A refusal must come before any field is read, or the new address would already be in place.
    EXPECT_EQ(web->urlString(), "https://a/");
    // A franchise takes "group" dictionaries; an album does not.
    auto album = buildAs<TSAlbum>(R"({"type": "album", "id": "a", "title": "One"})");
    ASSERT_TRUE(album);
    // In the table "group" belongs to TSFranchise. An album also has a title and a list of items,
    // but sharing those keys is not enough for it to accept the dictionary.
    EXPECT_FALSE(album->tryUpdateFromDictionary(json(R"({"type": "group", "id": "a", "title": "Two"})")));
    EXPECT_EQ(album->title(), "One");
}

} // namespace
