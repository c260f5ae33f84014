/*
 * Checks the feed items that wrap a section or a section group: what they take from it, what they
 * write, and when two of them are equal. Items are built from feed JSON through the shared
 * helpers, except for section-group items and profiles, which are made directly from a group.
 * Covers are also written and read back, since part of their content is assigned after parsing and
 * does not survive that trip.
 */
#include "ItemKindsTestSupport.h"

#include "model/TSProfile.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"

using modeltest::json;
using platform::Value;

namespace {

using SectionItemsTest = kindstest::KindsTest;

TEST_F(SectionItemsTest, SectionItemAlwaysHoldsASectionAndKeepsItWhenAnUpdateIsRefused)
{
    // With no "section" in the dictionary the item still holds a section object, one with an empty
    // identifier, so callers can use it without a null check.
    const auto empty = buildAs<TSSectionItem>(R"({"type": "section", "id": "s", "hashCode": 4})");
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->section());
    EXPECT_TRUE(empty->section()->identifier().isEmpty());

    const auto item = buildAs<TSSectionItem>(R"({"type": "section", "id": "s", "hashCode": 5,
        "section": {"remoteid": "tessary/topic%2Fworld", "title": "World", "sectionTitle": "Top"}})");
    ASSERT_TRUE(item);
    // The pointer is kept so that the check after the refused update compares the object itself
    // and not just its contents.
    const auto section = item->section();
    EXPECT_EQ(item->contentTitle(), "World");
    // The same version again is refused, and the section object stays.
    EXPECT_FALSE(item->tryUpdateFromDictionary(json(R"({"type": "section", "id": "s", "hashCode": 5})")));
    EXPECT_EQ(item->section(), section);

    // With the row name cleared, the title falls back from "World" to the section title "Top". The
    // item reads its section on each call, so the change shows without an update.
    section->setRowDisplayName(QString());
    EXPECT_EQ(item->contentTitle(), "Top");
    EXPECT_TRUE(item->canShareLink());
}

TEST_F(SectionItemsTest, SectionCoverTakesAWholePageAndListsItsMainAndFeaturedItems)
{
    // Two values here are meant to be overruled: the cover wants a full page although the
    // dictionary says false, and the featured item in the dictionary is not taken up.
    const auto cover = buildAs<TSSectionCover>(R"({"type": "sectionCover", "id": "c", "wantsFullPage": false,
        "section": {"remoteid": "tessary/topic%2Fart", "title": "Art", "sectionTitle": "Art"},
        "featuredItems": [{"type": "web", "id": "ignored"}]})");
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->wantsFullPage());
    EXPECT_FALSE(cover->canShareLink());
    EXPECT_TRUE(cover->items().empty());
    EXPECT_EQ(cover->contentTitle(), "Art");

    // A missing main item and an empty featured list are left out of the written dictionary
    // altogether, while "hideContributors" is written even though the input never named it.
    Value::Dictionary written = cover->dictionaryValueIncludingAllReferredByItems(true);
    EXPECT_FALSE(written.contains(QStringLiteral("mainItem")));
    EXPECT_FALSE(written.contains(QStringLiteral("featuredItems")));
    EXPECT_TRUE(written.contains(QStringLiteral("hideContributors")));

    const auto main = build(R"({"type": "image", "id": "m", "largeURL": "https://cdn.example/m.jpg"})");
    const auto one = build(R"({"type": "web", "id": "f1"})");
    const auto two = build(R"({"type": "web", "id": "f2"})");
    cover->setMainItem(main);
    cover->setFeaturedItems({ one, two });
    // The main item comes first and the featured items follow in the order they were set.
    EXPECT_EQ(cover->items(), (std::vector<std::shared_ptr<TSItem>> { main, one, two }));
    // The cover has no image of its own here and hands out that of its main item.
    EXPECT_EQ(cover->contentImage(), main->contentImage());
    written = cover->dictionaryValueIncludingAllReferredByItems(true);
    ASSERT_EQ(Value(written)[QStringLiteral("featuredItems")].size(), 2u);

    // Read back, the cover has its main item but no featured items (the page builders assign them).
    const auto again = reread<TSSectionCover>(*cover);
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->mainItem());
    EXPECT_EQ(again->mainItem()->remoteID(), "m");
    EXPECT_TRUE(again->featuredItems().empty());
    EXPECT_TRUE(again->canShareLink() == false);
}

TEST_F(SectionItemsTest, SectionCoverSharesItsLinkOnlyWhenTheServerSaysSo)
{
    // The cover built without this key refused to share. An explicit true turns sharing on, and it
    // must also be written, or the reread copy would fall back to refusing.
    const auto cover = buildAs<TSSectionCover>(R"({"type": "sectionCover", "id": "c", "canShareLink": true})");
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->canShareLink());
    EXPECT_TRUE(reread<TSSectionCover>(*cover)->canShareLink());
}

TEST_F(SectionItemsTest, SectionGroupItemsTakeTheirIdentityFromTheGroup)
{
    auto group = std::make_shared<TSSectionGroup>();
    group->setIdentifier(QStringLiteral("G"));
    auto link = std::make_shared<TSSectionLink>();
    // The group and its profile link get different identifiers so that the checks can tell which
    // one was used: the plain group item takes "G", the profile takes "P".
    link->setIdentifier(QStringLiteral("P"));
    group->setProfileSectionLink(link);

    const auto item = TSSectionGroupItem::itemWithSectionGroup(group);
    EXPECT_EQ(item->remoteID(), "G");
    EXPECT_FALSE(item->canShareLink());
    EXPECT_EQ(item->itemTypeString(), "sectionGroup");

    auto profile = std::make_shared<TSProfile>();
    profile->setSectionGroup(group);
    EXPECT_EQ(profile->remoteID(), "P");
    // The link is emptied after the profile has taken its identity from it, so a recomputed
    // identity would no longer be "P".
    link->setIdentifier(QString());
    // Assigning the same group again changes nothing; another group with another identifier does.
    profile->setSectionGroup(group);
    EXPECT_EQ(profile->remoteID(), "P");
    auto other = std::make_shared<TSSectionGroup>();
    other->setIdentifier(QStringLiteral("G2"));
    other->setProfileSectionLink(link);
    // The new group carries the same link, whose identifier is now null, so the profile falls back
    // to the group's own "G2".
    profile->setSectionGroup(other);
    EXPECT_EQ(profile->remoteID(), "G2");

    // Equal groups give equal items; a profile never equals a section-group item.
    auto twin = std::make_shared<TSSectionGroup>();
    twin->setIdentifier(QStringLiteral("G"));
    // The twin group has no profile link, yet the items are equal and so must hash alike.
    const auto twinItem = TSSectionGroupItem::itemWithSectionGroup(twin);
    EXPECT_TRUE(item->isEqual(*twinItem));
    EXPECT_EQ(item->hash(), twinItem->hash());
    // Without a link this profile gets the identity "G", the same as the item. They still differ,
    // so equality has to look at the kind of item as well as the identifier.
    auto profileOfG = std::make_shared<TSProfile>();
    profileOfG->setSectionGroup(twin);
    EXPECT_EQ(profileOfG->remoteID(), "G");
    EXPECT_FALSE(item->isEqual(*profileOfG));
    // Section-group items never pass through the type table.
    EXPECT_FALSE(TSItemFactory::itemClassForFeedDictionary(json(R"({"type": "sectionGroup"})")));
}

} // namespace
