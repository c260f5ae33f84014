/*
 * Builds items from small JSON dictionaries and checks what their getters return, what a later
 * dictionary changes, and what they write back out. The fixture's build and buildAs turn text into
 * an item, json() gives the plain values used for updates and comparisons, and at() picks single
 * values out of a written dictionary. Order matters in the update tests: an item is filled first
 * and then given a sparser dictionary, so that cleared and kept fields can be told apart. The
 * read-back test closes the loop by handing each written dictionary to the factory again.
 */
#include "ItemFixtures.h"
#include "ItemTestSupport.h"

#include "support/ExpectAssertions.h"

using itemtest::Story;
using modeltest::json;

namespace {

using ItemFormsTest = itemtest::ItemTest;

// Reads one value of a dictionary by key path ("location.lat").
platform::Value at(const platform::Value& dictionary, const QString& path)
{
    // The walk replaces the value at each step: for "location.lat" it is first the whole
    // dictionary, then the location, then the latitude. A key that itself contains a dot cannot be
    // reached this way.
    platform::Value value = dictionary;
    for (const QString& key : path.split(QLatin1Char('.')))
        value = value.value(key);
    return value;
}

// The item reader finds the author's values while it walks the item's keys; the author read from
// them is the one the author reads from the dictionary by itself, whichever of its keys are there.
TEST_F(ItemFormsTest, ReadsTheAuthorAsTheAuthorReadsItself)
{
    // The forms differ in which author keys they have: names, addresses and an image dictionary;
    // an image address with a following flag given as text and no user; a remote identifier beside
    // a null user.
    const char* const forms[] = {
        R"({"type": "test.story", "id": "a", "userid": 7, "authorUsername": "ana", "authorDisplayName": "Ana",
            "authorURL": "https://a.example", "authorDescription": "writes", "authorRemoteid": "u/7",
            "isFollowingAuthor": true, "authorImage": {"smallURL": "https://a.example/s.jpg"}})",
        R"({"type": "test.story", "id": "b", "authorImageURL": "https://a.example/i.jpg",
            "isFollowingAuthor": "yes"})",
        R"({"type": "test.story", "id": "c", "authorRemoteid": "u/9", "userid": null})",
    };
    for (const char* form : forms) {
        // Parsed apart from the story, so that the author can be read straight from the dictionary
        // as the value to compare with.
        const platform::Value dictionary = json(form);
        auto story = buildAs<Story>(form);
        ASSERT_TRUE(story) << form;
        const auto alone = TSAuthor::authorFromDictionary(dictionary);
        // Presence is compared first and a difference ends the test, so the story's author is
        // dereferenced below only when both authors exist.
        ASSERT_EQ(bool(story->author()), bool(alone)) << form;
        if (alone) {
            // Comparing the written forms covers whatever an author writes, without naming each
            // field here.
            EXPECT_EQ(story->author()->dictionaryValue(), alone->dictionaryValue()) << form;
        }
    }
}

TEST_F(ItemFormsTest, ReadsTheServiceForm)
{
    auto story = buildAs<Story>(itemtest::fixtures::kStory);
    ASSERT_TRUE(story);
    EXPECT_EQ(story->remoteID(), "story-1");
    EXPECT_EQ(story->remoteHashCode(), 4242u);
    EXPECT_EQ(story->serviceRemoteID(), "990") << "a number reads as its decimal text";
    EXPECT_EQ(story->serviceName(), "tessary");
    EXPECT_EQ(story->contentServiceName(), "rss");
    EXPECT_EQ(story->pageKey(), "page-2");
    EXPECT_EQ(story->sourceURLString(), "https://www.garden.example/seeds");
    EXPECT_EQ(story->magnetData(), json(R"({"layout": 3})"));
    EXPECT_TRUE(story->isSponsored());
    EXPECT_EQ(story->clickTrackingURLStrings().size(), 1u);
    EXPECT_EQ(story->postedDate()->timeIntervalSince1970(), 1500000000.0);
    EXPECT_EQ(story->expiresDate()->timeIntervalSince1970(), 1600000000.0);
    ASSERT_TRUE(story->author());
    EXPECT_EQ(story->authorID(), "55");
    EXPECT_EQ(story->authorDisplayName(), "Ana Silva");
    ASSERT_TRUE(story->authorImage());
    EXPECT_EQ(story->authorImage()->item(), story) << "the avatar knows its item";
    EXPECT_EQ(story->locationName(), "Lisbon");
    EXPECT_FLOAT_EQ(story->locationLatitude(), 38.72f);
    // The fixture lists a magazine, an author and the same magazine again, so three dictionaries
    // leave two links.
    EXPECT_EQ(story->sectionLinks().size(), 2u) << "duplicate link dictionaries are dropped";
    ASSERT_TRUE(story->magazineSectionLink());
    EXPECT_EQ(story->magazineSectionLink()->identifier(), "mag/1");
    // The fixture's one topic link sits inside "reason"; it shows up among the reason's links
    // below and must not leak into the item's own.
    EXPECT_EQ(story->topicSectionLinks().size(), 0u);
    EXPECT_EQ(story->reason(), "Because you follow Greens");
    ASSERT_EQ(story->reasonSectionLinks().size(), 1u);
    // canLike and canShareLink are false here, and canMarkAsRead and canDelete true, the reverse
    // of what an almost empty dictionary gives. A key the reader passed over would therefore fail
    // the test instead of matching its default by chance.
    EXPECT_FALSE(story->canLike());
    EXPECT_TRUE(story->canUnlike());
    EXPECT_TRUE(story->canMarkAsRead());
    EXPECT_FALSE(story->canMarkAsUnread());
    EXPECT_FALSE(story->canShareLink());
    EXPECT_TRUE(story->canDelete());
    EXPECT_TRUE(story->isRead());
    EXPECT_EQ(story->socialID(), "social-1");
    EXPECT_EQ(story->likeCount(), 12u);
    // The value comes from "sharedwithCount", which is 2; the similarly named "shareCount" is 4 in
    // the same dictionary, so mixing up the two keys would show.
    EXPECT_EQ(story->originallySharedWithCount(), 2u);
    EXPECT_EQ(story->genericCount(), 5u);
    EXPECT_FLOAT_EQ(story->prominence(), 0.75f);
    EXPECT_FALSE(story->advertiseReferer());
    EXPECT_EQ(story->cartURLString(), "https://shop.example/cart");
    EXPECT_EQ(story->priceString(), "$5");
    EXPECT_EQ(story->categoryString(), "home");
    EXPECT_TRUE(story->isMeteringEnabled());
}

TEST_F(ItemFormsTest, DefaultsOfAnAlmostEmptyDictionary)
{
    // With nothing usable under "id", the identifier comes from "$oid" inside "_id". The page key
    // has no key of its own here and takes the identifier in turn.
    auto story = buildAs<Story>(R"({"type": "test.story", "_id": {"$oid": "abc"}, "id": ""})");
    EXPECT_EQ(story->remoteID(), "abc");
    EXPECT_EQ(story->pageKey(), "abc");
    EXPECT_FALSE(story->postedDate());
    // An item without an expiry date gets one 21 days ahead, 1,814,400 seconds. The comparison
    // allows almost no difference, so the clock must stand still between the build and this line.
    EXPECT_DOUBLE_EQ(story->expiresDate()->timeIntervalSinceNow(), 21 * 24 * 3600.0);
    EXPECT_TRUE(story->canLike() && story->canReply() && story->canShare() && story->canShareLink());
    EXPECT_TRUE(story->canFetchCommentary() && story->advertiseReferer());
    EXPECT_FALSE(story->canMarkAsRead() || story->canMarkAsUnread() || story->canDelete());
    EXPECT_FLOAT_EQ(story->prominence(), 0.5f);
    EXPECT_FALSE(story->author());
    // With both keys filled, "id" wins over "_id".
    EXPECT_TRUE(TSItem::remoteIDFromDictionary(json(R"({"id": "x", "_id": {"$oid": "y"}})")) == "x");
    // A "nextPageKey" without text gives way to the identifier "x"; the next line shows that a
    // filled one, "n", is preferred to it.
    EXPECT_EQ(TSItem::pageKeyFromDictionary(json(R"({"id": "x", "nextPageKey": ""})")), "x");
    EXPECT_EQ(TSItem::pageKeyFromDictionary(json(R"({"id": "x", "nextPageKey": "n"})")), "n");
}

// An update passes when its type suits the item and its hash code differs from the stored one, or
// when both codes are 0. So 7 after 7 is refused, 8 after 7 is taken, and 0 after 0 is taken.
TEST_F(ItemFormsTest, TheUpdateGate)
{
    auto story = buildAs<Story>(R"({"type": "test.story", "id": "s", "hashCode": 7, "title": "old"})");
    // The same non-zero hash code: nothing changes.
    EXPECT_FALSE(story->tryUpdateFromDictionary(
        json(R"({"type": "test.story", "id": "s", "hashCode": 7, "title": "new"})")));
    EXPECT_EQ(story->title(), "old");
    // Another kind of item, or no kind at all, is refused.
    EXPECT_FALSE(
        story->tryUpdateFromDictionary(json(R"({"type": "test.status", "id": "s", "hashCode": 8})")));
    // The hash code 8 differs from the story's 7 in both of these refusals, so it is the type that
    // stops them and not the hash.
    EXPECT_FALSE(story->tryUpdateFromDictionary(json(R"({"id": "s", "hashCode": 8})")));
    // This also shows that the refused updates did not store their hash code: had one of them left
    // 8 behind, this dictionary would count as unchanged and be turned away.
    EXPECT_TRUE(story->tryUpdateFromDictionary(
        json(R"({"type": "test.story", "id": "s", "hashCode": 8, "title": "new"})")));
    EXPECT_EQ(story->title(), "new");

    // Hash code 0 on both sides: the update runs.
    auto unhashed = buildAs<Story>(R"({"type": "test.story", "id": "u", "title": "a"})");
    // Neither dictionary has a "hashCode", so both count as 0. If equal zeros meant "unchanged",
    // an item without hash codes could not be updated after its first read.
    EXPECT_TRUE(
        unhashed->tryUpdateFromDictionary(json(R"({"type": "test.story", "id": "u", "title": "b"})")));
    EXPECT_EQ(unhashed->title(), "b");
}

TEST_F(ItemFormsTest, AnUpdateClearsSomeFieldsAndKeepsOthers)
{
    auto story = buildAs<Story>(itemtest::fixtures::kStory);
    // The second dictionary has little beyond its identity, a new hash code and one like. The
    // getters below therefore show, field by field, whether a missing key clears a value, keeps it
    // or brings back a default.
    story->updateWithDictionary(json(R"({"type": "test.story", "id": "story-1", "hashCode": 1,
        "referredByItems": [ {"type": "test.like", "id": "l", "userid": "9"} ]})"));
    EXPECT_TRUE(story->sourceURLString().isNull()) << "read every time: a missing key clears it";
    EXPECT_FALSE(story->author());
    EXPECT_EQ(story->likeCount(), 12u) << "counts are read only when present";
    EXPECT_EQ(story->postedDate()->timeIntervalSince1970(), 1500000000.0) << "dates only when numbers";
    // Unlike the posted date, the expiry date is not kept when its key is missing: the fixture's
    // 1600000000 gives way to the default of 21 days from now.
    EXPECT_DOUBLE_EQ(story->expiresDate()->timeIntervalSinceNow(), 21 * 24 * 3600.0);
    EXPECT_EQ(story->locationName(), "Lisbon") << "location only when a non-empty dictionary";
    EXPECT_EQ(story->additionalUsage(), json(R"({"slot": "top"})")) << "additional usage only when present";
    EXPECT_TRUE(story->sectionLinks().empty());
    EXPECT_EQ(story->referredByItems().size(), 1u) << "the story had no referring items, so it takes them";

    // Read for an item without referring items only.
    auto shared = buildAs<Story>(R"({"type": "test.story", "id": "s",
        "referredByItems": [ {"type": "test.like", "id": "l1", "userid": "1"} ]})");
    shared->updateWithDictionary(json(R"({"type": "test.story", "id": "s",
        "referredByItems": [ {"type": "test.like", "id": "l2", "userid": "2"}, {"type": "test.like", "id": "l3"} ]})"));
    // A first item that is still l1 rules out replacement by the new list, and a count of one
    // rules out appending to the old list.
    ASSERT_EQ(shared->referredByItems().size(), 1u);
    EXPECT_EQ(shared->referredByItems()[0]->remoteID(), "l1");
}

// Fields are read every time: a key the first dictionary had and the next one lacks leaves the field
// empty, whichever way the reader skips keys that neither has.
TEST_F(ItemFormsTest, AnUpdateWithoutAKeyClearsWhatTheKeyHadSet)
{
    auto story = buildAs<Story>(R"({"type": "test.story", "id": "s", "service": "tessary",
        "feedTitle": "Top", "algorithm": "fresh", "partnerID": "p", "magazineTarget": "m",
        "sponsoredCampaign": "c", "nextPageKey": "n", "license": "cc", "tessarySocialId": "t",
        "sectionLinks": [ {"type": "magazine", "remoteid": "mag/1"} ],
        "reason": {"text": "Because", "sectionLinks": [ {"type": "author", "remoteid": "a"} ]},
        "original": {"type": "test.status", "id": "o", "text": "t"},
        "inlineItems": [ {"type": "test.story", "id": "i1"} ]})");
    // These checks make sure that the first read really filled the fields; without them the
    // emptiness checks after the update could pass for fields that were never set.
    ASSERT_TRUE(story->originalItem());
    ASSERT_EQ(story->inlineItems().size(), 1u);
    ASSERT_EQ(story->reason(), "Because");
    ASSERT_EQ(story->sectionLinks().size(), 1u);

    story->updateWithDictionary(json(R"({"type": "test.story", "id": "s"})"));
    // The string checks ask for null rather than for empty, which also catches a field reset to an
    // empty text.
    EXPECT_TRUE(story->serviceName().isNull());
    EXPECT_TRUE(story->feedTitle().isNull());
    EXPECT_TRUE(story->algorithm().isNull());
    EXPECT_TRUE(story->partnerID().isNull());
    EXPECT_TRUE(story->magazineTarget().isNull());
    EXPECT_TRUE(story->sponsoredCampaign().isNull());
    // nextPageKey() becomes null along with its key, whereas pageKey() falls back to the
    // identifier, as the test of the defaults shows.
    EXPECT_TRUE(story->nextPageKey().isNull());
    EXPECT_TRUE(story->license().isNull());
    EXPECT_TRUE(story->tessarySocialID().isNull());
    EXPECT_TRUE(story->sectionLinks().empty());
    EXPECT_TRUE(story->reason().isNull());
    EXPECT_TRUE(story->reasonSectionLinks().empty());
    EXPECT_FALSE(story->originalItem());
    EXPECT_TRUE(story->inlineItems().empty());

    // An item made and read once has its class's defaults for every key it lacks.
    const auto bare = buildAs<Story>(R"({"type": "test.story", "id": "b"})");
    EXPECT_TRUE(bare->canLike() && bare->canReply() && bare->canShare() && bare->canShareLink());
    EXPECT_FALSE(bare->canMarkAsRead() || bare->canDelete() || bare->isRead());
    EXPECT_TRUE(bare->advertiseReferer());
    EXPECT_TRUE(bare->serviceName().isNull() && bare->reason().isNull());
    EXPECT_TRUE(bare->sectionLinks().empty() && bare->inlineItems().empty());
}

TEST_F(ItemFormsTest, NestedItemsMustBeStatusUpdates)
{
    // Stands before the build because the inline element of type "unknown" is reported while the
    // story is being read.
    testsupport::ExpectAssertions unknownType;
    auto story = buildAs<Story>(R"({"type": "test.story", "id": "s",
        "via": {"type": "test.story", "id": "v"},
        "original": {"type": "test.status", "id": "o", "text": "t"},
        "inlineItems": [ {"type": "test.story", "id": "i1"}, {"type": "unknown"}, 3 ],
        "crossPosts": "none"})");
    // The "via" entry is a story and is dropped, while the "original" entry is a status update and
    // is kept. The rule does not extend to inline items, where a story is accepted.
    EXPECT_FALSE(story->viaItem());
    ASSERT_TRUE(story->originalItem());
    EXPECT_EQ(story->originalItem()->originalItemParent(), story);
    // Of the three elements, the story becomes an item; the unknown type and the number 3 are
    // skipped without losing the rest of the list.
    ASSERT_EQ(story->inlineItems().size(), 1u);
    // Text in place of a list reads as an empty list.
    EXPECT_TRUE(story->crossPosts().empty());
}

TEST_F(ItemFormsTest, EqualityAndHashByClassAndIdentifier)
{
    // The two stories differ in their titles alone, which take no part in equality or in the hash.
    auto a = buildAs<Story>(R"({"type": "test.story", "id": "same", "title": "a"})");
    auto b = buildAs<Story>(R"({"type": "test.story", "id": "same", "title": "b"})");
    auto status = build(R"({"type": "test.status", "id": "same"})");
    auto anonymous1 = std::make_shared<Story>();
    auto anonymous2 = std::make_shared<Story>();
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
    // The status update has the same identifier, so the class alone makes the difference,
    // whichever side asks.
    EXPECT_FALSE(a->isEqual(*status));
    EXPECT_FALSE(status->isEqual(*a));
    // Without an identifier there is nothing to match by, so such an item equals itself and no
    // other, even one of the same class.
    EXPECT_FALSE(anonymous1->isEqual(*anonymous2));
    EXPECT_TRUE(anonymous1->isEqual(*anonymous1));

    // A subclass is another class.
    struct LongStory : Story { };
    auto longer = std::make_shared<LongStory>();
    longer->setRemoteID(QStringLiteral("same"));
    // Both directions are checked because a test by cast would be lopsided: a LongStory is also a
    // Story, but a Story is not a LongStory.
    EXPECT_FALSE(a->isEqual(*longer));
    EXPECT_FALSE(longer->isEqual(*a));
}

TEST_F(ItemFormsTest, WritesTheWrittenForm)
{
    auto story = buildAs<Story>(itemtest::fixtures::kStory);
    const platform::Value written = story->dictionaryValue();
    // The fixture has no "cached" key; writing adds it, which marks the result as a written form
    // rather than one from the service.
    EXPECT_EQ(at(written, "cached"), platform::Value(true));
    EXPECT_EQ(at(written, "type"), platform::Value("test.story"));
    EXPECT_EQ(at(written, "id"), platform::Value("story-1"));
    EXPECT_EQ(at(written, "dateCreated").toDouble(), 1500000000.0);
    EXPECT_EQ(at(written, "authorDisplayName"), platform::Value("Ana Silva"));
    // The latitude is held as a float, so the written number is 38.72f widened to double, about
    // 38.7200012, and not the 38.72 of the fixture.
    EXPECT_DOUBLE_EQ(at(written, "location.lat").toDouble(), static_cast<double>(38.72f));
    EXPECT_EQ(at(written, "advertiseReferer"), platform::Value(false));
    EXPECT_EQ(at(written, "reason.text"), platform::Value("Because you follow Greens"));
    EXPECT_FALSE(written.contains(QStringLiteral("unknownKey")));
    EXPECT_FALSE(written.contains(QStringLiteral("isStarred")));

    auto plain = std::make_shared<Story>();
    const platform::Value bare = plain->dictionaryValue();
    EXPECT_EQ(at(bare, "dateCreated"), platform::Value(0.0)) << "an item without a date writes 0";
    EXPECT_FALSE(bare.contains(QStringLiteral("prominence")));
    // Passes when the key is absent and also when it is written as false; a written true would
    // fail.
    EXPECT_FALSE(bare.contains(QStringLiteral("advertiseReferer")) && at(bare, "advertiseReferer").toBool());
    // Defaults are not treated alike: a prominence at its default is left out, while metering is
    // written even when it is false.
    EXPECT_EQ(at(bare, "meteringEnabled"), platform::Value(false));
}

// Every field the reader takes comes back from the written form, in an item of the same class.
TEST_F(ItemFormsTest, TheWrittenFormReadsBackAsTheSameItem)
{
    // Besides the full and the bare story, the list has flags moved off their defaults, a
    // prominence of 0.1 that has no exact binary form, and other item classes. The two covers have
    // the sharing flag once against their class's default and once at it.
    const char* sources[] = {
        itemtest::fixtures::kStory,
        R"({"type": "test.story", "id": "bare"})",
        R"({"type": "test.story", "id": "flags", "canRead": true, "canUnread": false, "canShareLink": false,
            "wantsFullPage": true, "prominence": 0.1, "isRead": true})",
        R"({"type": "test.status", "id": "st", "text": "hi", "via": {"type": "test.status", "id": "v", "text": "via"}})",
        R"({"type": "test.picture", "id": "p", "image": {"largeURL": "https://cdn.example/p.jpg", "original_width": 8}})",
        R"({"type": "test.sharedwith", "id": "sh", "userid": "3"})",
        R"({"type": "test.cover", "id": "cover-shares", "canShareLink": true})",
        R"({"type": "test.cover", "id": "cover-keeps"})",
    };
    // A class whose links are not shared unless the service says so.
    struct Cover : Story {
        // The flag starts out equal to the default reported below, so a new cover already agrees
        // with its class.
        Cover() { setCanShareLink(false); }
        // For a cover, true is the unusual value, though it is the default of a plain story. A
        // writer that left the flag out by the story's default would lose it for the first cover.
        bool defaultCanShareLink() const override { return false; }
        QString itemTypeString() const override { return QStringLiteral("test.cover"); }
        platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override
        {
            auto out = Story::dictionaryValueIncludingAllReferredByItems(includeAll);
            // Set after the base class has filled the dictionary, so that this type word is the
            // one that stays and leads the factory back to Cover.
            out.set(QStringLiteral("type"), itemTypeString());
            return out;
        }
    };
    // Must come before the loop, because the last two sources are of this type and the factory has
    // to know it both to build them and to read them back.
    TSItemFactory::registerItemClass<Cover>(QStringLiteral("Cover"), { QStringLiteral("test.cover") });
    for (const char* source : sources) {
        auto item = build(source);
        ASSERT_TRUE(item) << source;
        const platform::Value written = item->dictionaryValue();
        auto back = TSItemFactory::itemFromFeedDictionary(written, false);
        ASSERT_TRUE(back) << source;
        const TSItem& read = *back;
        const TSItem& original = *item;
        // Through these references typeid gives the class of the object itself, so a Cover read
        // back as a plain Story fails here.
        EXPECT_EQ(typeid(read), typeid(original)) << source;
        EXPECT_TRUE(back->isEqual(*item)) << source;
        // Writing the second item must repeat the first result exactly. The getters that follow
        // are checked as well, since a value left out of both dictionaries would not show in this
        // comparison.
        EXPECT_EQ(back->dictionaryValue(), written) << source;
        EXPECT_EQ(back->canMarkAsUnread(), item->canMarkAsUnread()) << source;
        EXPECT_EQ(back->canShareLink(), item->canShareLink()) << source;
        EXPECT_EQ(back->likeCount(), item->likeCount()) << source;
        // The bare story has no date and writes "dateCreated" as 0, so that 0 has to read back as
        // no date and not as a moment in 1970.
        EXPECT_EQ(back->postedDate(), item->postedDate()) << source;
        EXPECT_EQ(back->isOriginalShare(), item->isOriginalShare()) << source;
    }
    TSItemFactory::unregisterItemTypes({ QStringLiteral("test.cover") });
}

TEST_F(ItemFormsTest, ReferringItemsWrittenByTheIncludeAllFlag)
{
    testsupport::ExpectAssertions unknownType; // logs the feed's unknown referring item
    auto feed = json(itemtest::fixtures::kFeed);
    auto story = TSItemFactory::itemFromFeedDictionary(feed.value(QStringLiteral("items")).at(0));
    ASSERT_TRUE(story);
    // Seven elements go in: two status updates, a like, a comment, a shared-with entry, a null and
    // one of an unknown type. The last two fall away.
    ASSERT_EQ(story->referredByItems().size(), 5u) << "null and unknown elements are skipped";
    EXPECT_EQ(at(story->dictionaryValue(), "referredByItems").size(), 5u);
    const platform::Value sources = story->dictionaryValueIncludingAllReferredByItems(false).build();
    const platform::Value written = at(sources, "referredByItems");
    // Passing false drops the like, the comment and the shared-with entry; the two status updates
    // stay in their order.
    ASSERT_EQ(written.size(), 2u) << "only the status updates that attribute the item";
    EXPECT_EQ(at(written.at(0), "id"), platform::Value("st1"));
    EXPECT_EQ(at(written.at(1), "id"), platform::Value("st2"));
}

TEST_F(ItemFormsTest, SanitizesTitles)
{
    // The entity becomes "&", the double space becomes one, the address is removed, and the space
    // it leaves at the end is trimmed.
    EXPECT_EQ(
        TSItem::sanitizedStringForTitle(QStringLiteral("Salt &amp; pepper  for all http://x.example/a ")),
        "Salt & pepper for all");
    EXPECT_EQ(TSItem::sanitizedStringForTitle(QStringLiteral("See www.example.com/page, now")), "See , now");
    EXPECT_TRUE(TSItem::sanitizedStringForTitle(QString()).isNull());
}

// Titles with nothing to clean come back as they are; one sign of something to clean sends the title
// through every step.
TEST_F(ItemFormsTest, SanitizingKeepsCleanTitlesAndCleansTheRest)
{
    // The dot after "Mr" and the colon after "Update" must not be taken for parts of an address.
    // Runs of spaces or line ends shrink to one space, but a single tab between words stays, while
    // one at the end is trimmed.
    const struct {
        const char* title;
        const char* clean;
    } cases[] = {
        { "Council votes on the budget", "Council votes on the budget" },
        { "Mr. Smith goes to Lisbon", "Mr. Smith goes to Lisbon" },
        { "Update: the vote", "Update: the vote" },
        { " Spaces at the ends\t", "Spaces at the ends" },
        { "Two  spaces\n\nand lines", "Two spaces and lines" },
        { "Tab\tkept", "Tab\tkept" },
        { "Fish &amp; chips", "Fish & chips" },
        { "Read it at https://x.example/a", "Read it at" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSItem::sanitizedStringForTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.clean))
            << c.title;
    // Empty and null stay distinct: this title comes back empty but not null, whereas a null title
    // comes back null.
    const QString empty = TSItem::sanitizedStringForTitle(QStringLiteral(""));
    EXPECT_TRUE(empty.isEmpty() && !empty.isNull());
}

TEST_F(ItemFormsTest, FindsTheImageDictionary)
{
    const auto dictionary = json(R"({"image": "https://c/x.jpg", "inlineImage": {"largeURL": "l"}})");
    // "image" holds a plain address and not a dictionary, so the item's own dictionary is returned
    // as the place to look for image values. "inlineImage" holds a dictionary, which is returned
    // itself.
    EXPECT_EQ(TSItem::imageDictionaryFromItemDictionary(dictionary, QStringLiteral("image")), dictionary);
    EXPECT_EQ(TSItem::imageDictionaryFromItemDictionary(dictionary, QStringLiteral("inlineImage")),
        json(R"({"largeURL": "l"})"));
}

TEST_F(ItemFormsTest, Descriptions)
{
    auto story
        = buildAs<Story>(R"({"type": "test.story", "id": "d1", "title": "A title longer than twenty"})");
    // The title has 26 characters and is cut: 19 of them plus the ellipsis make 20. The five
    // letters of the status text below are kept whole.
    EXPECT_EQ(story->shortDescription(), QStringLiteral("test.story (d1) title=A title longer than…"));
    auto status = build(R"({"type": "test.status", "id": "d2", "text": "short"})");
    EXPECT_EQ(status->shortDescription(), "test.status (d2) text=short");
    EXPECT_TRUE(story->description().contains(QStringLiteral(" remoteID=d1")));
}

} // namespace
