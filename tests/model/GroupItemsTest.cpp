/*
 * Builds albums and franchises from feed JSON and plain groups in code, then checks what they
 * read, how they link to their members and how they compare. Typed items come from buildAs, and
 * reread takes an item through its stored form again. Bodies in which the model logs declare an
 * ExpectAssertions object ahead of the build, so that warnings raised during it are caught and can
 * be counted.
 */
#include "ItemKindsTestSupport.h"

#include "support/ExpectAssertions.h"

#include "model/TSAlbum.h"
#include "model/TSFranchise.h"
#include "model/TSPicture.h"

#include <unordered_set>

using modeltest::json;
using platform::Value;

namespace {

using GroupItemsTest = kindstest::KindsTest;

TEST_F(GroupItemsTest, FranchiseFlagsComeFromTheRenderHints)
{
    const auto plain = buildAs<TSFranchise>(R"({"type": "group", "id": "f"})");
    ASSERT_TRUE(plain);
    // Without any hints ads are on while the other four flags are off, so a missing hint must not
    // simply read as false.
    EXPECT_TRUE(plain->shouldShowAds());
    EXPECT_FALSE(plain->shouldLeadWithFullPageItem() || plain->shouldRespectOrder()
        || plain->shouldShowNumbers() || plain->isTopTenList());
    EXPECT_TRUE(plain->wantsFullPage());

    // showNumbers is false next to a true topTen, so a top-ten list does not switch numbers on by
    // itself; respectOrder is the number 1, which must count as true.
    const auto topTen = buildAs<TSFranchise>(R"({"type": "group", "id": "t",
        "groupRenderHints": {"topTen": true, "showNumbers": false, "showAds": false, "respectOrder": 1}})");
    EXPECT_TRUE(topTen->isTopTenList());
    EXPECT_FALSE(topTen->shouldShowNumbers());
    EXPECT_FALSE(topTen->shouldShowAds());
    EXPECT_TRUE(topTen->shouldRespectOrder());
    // Hints that are not a dictionary are no hints.
    EXPECT_FALSE(
        buildAs<TSFranchise>(R"({"type": "group", "id": "x", "groupRenderHints": [1]})")->renderHints());
}

TEST_F(GroupItemsTest, TitlesAreCleanedOnceFromTheServerAndTakenAsWrittenFromTheCache)
{
    const auto album = buildAs<TSAlbum>(
        R"({"type": "album", "id": "a", "title": "Fish &amp;amp; chips  http://x.example/y", "text": " a  b "})");
    ASSERT_TRUE(album);
    // One level of escaping is undone, from "&amp;amp;" to "&amp;", and the address at the end
    // goes together with the two spaces before it.
    EXPECT_EQ(album->title(), "Fish &amp; chips");
    EXPECT_EQ(album->text(), "a b");
    // Cleaning again would turn the surviving "&amp;" into "&".
    const auto again = reread<TSAlbum>(*album);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title(), "Fish &amp; chips");
}

TEST_F(GroupItemsTest, MembersPointBackAtTheirGroupWhileTheyAreMembers)
{
    testsupport::ExpectAssertions log;
    const auto album = buildAs<TSAlbum>(R"({"type": "album", "id": "a", "items": [
        {"type": "image", "id": "1", "largeURL": "https://cdn.example/1.jpg"},
        {"type": "image", "id": "2", "largeURL": "https://cdn.example/2.jpg"},
        {"type": "image", "id": "3"},
        "not an item"]})");
    ASSERT_TRUE(album);
    // The factory's top-level rules drop the picture without any image address.
    ASSERT_EQ(album->items().size(), 2u);
    EXPECT_EQ(
        log.count(platform::LogFlagWarning, QStringLiteral("Skipped a picture without any image URLs: 3")),
        1);
    // These are copies of the shared pointers, so the first picture outlives its removal from the
    // album below.
    const auto first = album->items()[0];
    const auto second = album->items()[1];
    EXPECT_EQ(first->parentGroup(), album);
    EXPECT_EQ(album->contentImage(), first->contentImage());

    album->removeItem(first);
    EXPECT_FALSE(first->parentGroup());
    EXPECT_EQ(second->parentGroup(), album);
    // Null must be tolerated here; the picture added after it goes to the end, behind the second
    // one, and gets its link back.
    album->addItem(nullptr);
    album->addItem(first);
    EXPECT_EQ(album->items().back(), first);
    EXPECT_EQ(first->parentGroup(), album);
    EXPECT_EQ(album->allItems(), album->items());
}

TEST_F(GroupItemsTest, GroupsWithIdentifiersCompareAndHashByIdentifier)
{
    const char* members = R"([{"type": "web", "id": "m1"}, {"type": "web", "id": "m2"}])";
    const auto album = [&](const char* id) {
        // One arg call fills both placeholders, and the temporary byte array behind constData
        // lives until buildAs has returned.
        return buildAs<TSAlbum>(QStringLiteral(R"({"type": "album", "id": "%1", "items": %2})")
                                    .arg(QLatin1String(id), QLatin1String(members))
                                    .toUtf8()
                                    .constData());
    };
    const auto a = album("a");
    // It has no members while the other has two, so equality can only come from the identifier.
    const auto sameId = buildAs<TSAlbum>(R"({"type": "album", "id": "a"})");
    ASSERT_TRUE(a && sameId);
    // A group keeps its identity while its members change, and its hash with it.
    EXPECT_TRUE(a->isEqual(*sameId));
    EXPECT_EQ(a->hash(), sameId->hash());
    const std::size_t before = a->hash();
    a->addItem(build(R"({"type": "web", "id": "m3"})"));
    // A hash that moved with the members would lose the group in a hashed container that already
    // holds it.
    EXPECT_EQ(a->hash(), before);
    EXPECT_FALSE(a->isEqual(*album("b")));

    // Groups made on the device (no identifier) compare by their members, whatever their class,
    // and hash alike when equal.
    auto local1 = std::make_shared<TSAlbum>();
    auto local2 = std::make_shared<TSGroup>();
    const auto shared = build(R"({"type": "web", "id": "m1"})");
    local1->setItems({ shared });
    // The web item is built a second time, so the members are different objects and must be
    // compared by what they are, not by pointer.
    local2->setItems({ build(R"({"type": "web", "id": "m1"})") });
    EXPECT_TRUE(local1->isEqual(*local2));
    EXPECT_TRUE(local2->isEqual(*local1));
    EXPECT_EQ(local1->hash(), local2->hash());

    // Franchises compare by exact class and identifier only.
    auto franchise = std::make_shared<TSFranchise>();
    franchise->setItems({ build(R"({"type": "web", "id": "m1"})") });
    EXPECT_FALSE(franchise->isEqual(*local1));
    EXPECT_FALSE(local1->isEqual(*franchise));
}

TEST_F(GroupItemsTest, ClassConstructorsNeedMembersAndWrittenFormsOmitEmptyOnes)
{
    testsupport::ExpectAssertions log; // the unknown member is logged
    // The only member is of unknown type and is dropped, which leaves the album empty and the
    // result null.
    EXPECT_FALSE(
        TSAlbum::albumFromDictionary(json(R"({"type": "album", "id": "a", "items": [{"type": "?"}]})")));
    EXPECT_TRUE(TSFranchise::franchiseFromDictionary(
        json(R"({"type": "group", "id": "f", "items": [{"type": "web", "id": "w"}]})")));

    const auto empty = buildAs<TSAlbum>(R"({"type": "album", "id": "a"})");
    const Value written = empty->dictionaryValueIncludingAllReferredByItems(true);
    // An empty album leaves both keys out instead of writing an empty list and a count of 0.
    EXPECT_FALSE(written.contains(QStringLiteral("items")));
    EXPECT_FALSE(written.contains(QStringLiteral("totalCount")));
    EXPECT_EQ(written[QStringLiteral("type")].toString(), "album");
}

} // namespace
