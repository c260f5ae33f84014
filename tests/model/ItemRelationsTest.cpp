/*
 * Builds small items from JSON or by hand, links them to one another, and checks what follows from
 * the links: parents, root item, sources, ownership, display texts, flipping, link ranges in a
 * text and debugging addresses. The item classes and the build helpers come from the shared
 * fixture. Items are joined from two sides, through the list of items that refer to them and
 * through the via, original or flip item they hold, and the tests follow both directions. Settings
 * changed in the user defaults or the preferences are put back by the test that changed them, so
 * later tests find them as they were.
 */
#include "ItemTestSupport.h"

#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"

using itemtest::StatusUpdate;
using itemtest::Story;
using modeltest::json;

namespace {

using ItemRelationsTest = itemtest::ItemTest;

// The pair is a start and a length, not a start and an end. In "Ana met ana" the pair (8, 3) gives
// the second "ana".
QString rangeText(const QString& text, const std::pair<qsizetype, qsizetype>& range)
{
    return text.mid(range.first, range.second);
}

// The link gets no location, so it may match wherever its text occurs; a test that wants one fixed
// place sets the range afterwards. The default identifier is the "person" that the range test
// looks for in the address.
std::shared_ptr<TSSectionLink> textLink(const char* referringText, const char* identifier = "person")
{
    auto link = std::make_shared<TSSectionLink>();
    link->setIdentifier(QString::fromUtf8(identifier));
    link->setReferringText(QString::fromUtf8(referringText));
    return link;
}

TEST_F(ItemRelationsTest, NestedStatusUpdatesPointBack)
{
    auto story = std::make_shared<Story>();
    auto via = std::dynamic_pointer_cast<StatusUpdate>(
        build(R"({"type": "test.status", "id": "v", "text": "a"})"));
    // The type and id are those of the first status and only the text differs, so setViaItem() has
    // to take the two for equal without looking at the text.
    auto sameVia = build(R"({"type": "test.status", "id": "v", "text": "b"})");
    story->setViaItem(via);
    EXPECT_EQ(via->viaItemParent(), story);
    story->setViaItem(sameVia);
    EXPECT_EQ(story->viaItem(), via) << "an equal item leaves the held one in place";
    EXPECT_FALSE(sameVia->viaItemParent());
    // Clearing the link must also clear the way back, or the status would go on naming a story
    // that no longer holds it. The same status is then free to be used as the flip original below.
    story->setViaItem(nullptr);
    EXPECT_FALSE(via->viaItemParent());

    story->setOriginalFlipItem(via);
    EXPECT_EQ(via->originalFlipItemParent(), story);
}

TEST_F(ItemRelationsTest, RootAndPrimarySources)
{
    auto post = buildAs<Story>(R"({"type": "test.story", "id": "post",
        "via": {"type": "test.status", "id": "v", "text": "shared"}})");
    auto comment = build(R"({"type": "test.comment", "id": "c", "text": "nice"})");
    // The comment hangs on the nested via item, not on the post, so the root lies two steps away:
    // from the comment to the status it refers to, then from the status to the post that holds it.
    post->viaItem()->addReferredByItem(comment);
    EXPECT_EQ(comment->rootItem(), post);
    EXPECT_EQ(post->rootItem(), post);

    // Of the five referring items the like is no source. The four status updates divide into st1
    // as the primary source and st2, st3 and st4 as the three secondary ones.
    auto story = build(R"({"type": "test.story", "id": "s", "dateCreated": 100, "referredByItems": [
        {"type": "test.like", "id": "l"},
        {"type": "test.status", "id": "st1", "text": "1", "dateCreated": 200, "service": "tw", "userid": "a",
         "authorDisplayName": "Bo Lee"},
        {"type": "test.status", "id": "st2", "text": "2", "service": "tw", "userid": "b"},
        {"type": "test.status", "id": "st3", "text": "3", "service": "tw", "userid": "b"},
        {"type": "test.status", "id": "st4", "text": "4", "service": "tw", "userid": "c"} ]})");
    ASSERT_TRUE(story->primarySourceItem());
    EXPECT_EQ(story->primarySourceItem()->remoteID(), "st1");
    EXPECT_EQ(story->socialActionItem(), story->primarySourceItem());
    // The date is the status update's own 200, not the story's 100.
    EXPECT_EQ(story->primarySourcePostedDate()->timeIntervalSince1970(), 200.0);
    ASSERT_TRUE(story->secondarySourceItems());
    EXPECT_EQ(story->secondarySourceItems()->size(), 3u);

    // The given item is by author c, which drops st4. Authors are told apart by service and user
    // id, and st2 and st3 are both by b on tw, so the first of them stands for both: 3 - 1 - 1 =
    // 1.
    const auto authorItem = build(R"({"type": "test.story", "id": "x", "service": "tw", "userid": "c"})");
    const auto unique = story->uniqueAuthorSecondarySourceItemsExcludingAuthorItem(authorItem);
    ASSERT_EQ(unique.size(), 1u) << "one item per author, none by the given item's author";
    EXPECT_EQ(unique[0]->remoteID(), "st2");

    // The only status update is used up as the primary source. The secondary list is then absent,
    // not empty, so a caller has to test it before reading its size.
    auto single = build(R"({"type": "test.story", "id": "one", "dateCreated": 100,
        "referredByItems": [ {"type": "test.status", "id": "st1", "text": "1"} ]})");
    EXPECT_FALSE(single->secondarySourceItems());
    // With no referring items the story stands in as its own social action item, but the posted
    // date has no such fallback and is missing.
    auto alone = std::make_shared<Story>();
    EXPECT_EQ(alone->socialActionItem(), alone);
    EXPECT_FALSE(alone->primarySourcePostedDate());
}

// If story and reshare both owned each other, neither would ever be freed. One of the two links
// has to give up ownership, whichever of them is made last, while the feed's hold on the story
// still keeps both alive.
TEST_F(ItemRelationsTest, ItemsLinkedBothWaysAreFreedWithTheirFeed)
{
    // A reshare whose original is the very story that lists the reshare among its referring items,
    // linked in either order.
    for (const bool originalFirst : { true, false }) {
        SCOPED_TRACE(originalFirst ? "original set first" : "referring item added first");
        auto feed = std::make_shared<TSFeed>(QStringLiteral("twitter"));
        auto story = buildAs<Story>(R"({"type": "test.story", "id": "s"})");
        auto reshare = build(R"({"type": "test.status", "id": "r", "text": "look"})");
        if (originalFirst)
            reshare->setOriginalItem(story);
        story->addReferredByItems({ reshare });
        if (!originalFirst)
            reshare->setOriginalItem(story);
        feed->setItems({ story });
        // Once the two local pointers are reset, the feed is the only outside owner, so the weak
        // pointers show what the feed alone keeps alive.
        const std::weak_ptr<TSItem> weakStory = story;
        const std::weak_ptr<TSItem> weakReshare = reshare;
        story.reset();
        reshare.reset();

        {
            // The inner block is needed: locked pointers own the items, and if they lived on past
            // it, both items would survive feed.reset() and the last two checks would fail.
            const auto heldStory = weakStory.lock();
            const auto heldReshare = weakReshare.lock();
            ASSERT_TRUE(heldStory && heldReshare) << "the feed holds both";
            EXPECT_EQ(heldReshare->originalItem(), heldStory);
            EXPECT_EQ(heldReshare->rootItem(), heldStory);
            EXPECT_EQ(heldStory->rootItem(), heldStory);
            // Written out once each, without going round the loop.
            const platform::Value written
                = heldStory->dictionaryValueIncludingAllReferredByItems(true).build();
            // A writer that followed the reshare's original from here would come back to the story
            // without end, so getting this far is already part of the check.
            EXPECT_EQ(written["referredByItems"].at(0)["id"].toString(), QStringLiteral("r"));
        }
        feed.reset();
        EXPECT_TRUE(weakStory.expired());
        EXPECT_TRUE(weakReshare.expired());
    }
}

// With the reshare off the story's list there is no loop left, so its link to the original has to
// become an owning one again. If it stayed weak, story.reset() would free the story, because
// nothing else holds it.
TEST_F(ItemRelationsTest, ATakenOutReshareOwnsItsOriginalAgain)
{
    auto story = buildAs<Story>(R"({"type": "test.story", "id": "s"})");
    auto reshare = build(R"({"type": "test.status", "id": "r", "text": "look"})");
    reshare->setOriginalItem(story);
    story->addReferredByItems({ reshare });
    story->removeReferredByItem(reshare);
    const std::weak_ptr<TSItem> weakStory = story;
    story.reset();
    ASSERT_FALSE(weakStory.expired());
    EXPECT_EQ(reshare->originalItem(), weakStory.lock());
    EXPECT_EQ(weakStory.lock()->originalItemParent(), reshare);
}

TEST_F(ItemRelationsTest, DisplayTexts)
{
    auto story = build(R"({"type": "test.story", "id": "s", "title": "Seeds", "referredByItems": [
        {"type": "test.status", "id": "st1", "text": "1", "authorDisplayName": "Bo Lee"} ]})");
    EXPECT_EQ(story->contentTitle(), "Seeds");
    EXPECT_EQ(story->contentSubtitle(), "Shared by Bo Lee");
    // The check is for a null text, which a caller can tell from a text that is present but empty.
    EXPECT_TRUE(story->contentText().isNull());
    EXPECT_FALSE(story->contentImage());
    auto unshared = build(R"({"type": "test.story", "id": "u"})");
    EXPECT_TRUE(unshared->contentSubtitle().isNull());

    auto site = build(R"({"type": "test.story", "id": "w", "sourceURL": "https://www.garden.example/a"})");
    EXPECT_EQ(site->siteAttributionText(), "garden.example");
    auto named = build(R"({"type": "test.story", "id": "n", "hostDisplayName": "Garden Weekly",
        "sourceURL": "https://www.garden.example/a"})");
    EXPECT_EQ(named->siteAttributionText(), "Garden Weekly");
    // While the host of the source address equals this setting, the item credits no site at all.
    // The same item is asked again after the setting is removed, so it must not be rebuilt in
    // between.
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("TessaryCDNHost"), platform::Value("cdn.example"));
    auto cdn = build(R"({"type": "test.story", "id": "c", "sourceURL": "https://cdn.example/x.jpg"})");
    EXPECT_TRUE(cdn->siteAttributionText().isNull());
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("TessaryCDNHost"));
    EXPECT_EQ(cdn->siteAttributionText(), "cdn.example") << "the setting is read again, not kept";

    // Hosts are kept by their URL's text: more sites than are kept, twice over, each its own.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; ++i) {
            const QString id = QString::number(i);
            auto item = build(QStringLiteral(
                R"({"type": "test.story", "id": "s%1", "sourceURL": "https://www.site-%1.example/a"})")
                                  .arg(id)
                                  .toUtf8()
                                  .constData());
            ASSERT_EQ(item->siteAttributionText(), QStringLiteral("site-%1.example").arg(id)) << round;
        }
}

TEST_F(ItemRelationsTest, CanFlip)
{
    auto defaults = platform::UserDefaults::standard();
    auto story = build(R"({"type": "test.story", "id": "f", "sourceURL": "https://garden.example/a"})");
    auto comment = build(R"({"type": "test.comment", "id": "c"})");
    // The comment has no source address of its own, so it can flip only by way of the story.
    story->addReferredByItem(comment);
    EXPECT_TRUE(comment->canFlip()) << "asks the root item";
    defaults->setBool(QStringLiteral("DebugForceDisableMagazines"), true);
    EXPECT_FALSE(story->canFlip());
    // Each switch is removed before the next is set, so every refusal has a single cause.
    defaults->removeObjectForKey(QStringLiteral("DebugForceDisableMagazines"));
    defaults->setBool(QStringLiteral("ForceHideFlipButton"), true);
    EXPECT_FALSE(story->canFlip());
    defaults->removeObjectForKey(QStringLiteral("ForceHideFlipButton"));
    // This one lives on the story and not in the defaults, so it needs no undoing; the last check
    // uses a new story, refused because it has no source address.
    story->setCanShareLink(false);
    EXPECT_FALSE(story->canFlip());
    EXPECT_FALSE(build(R"({"type": "test.story", "id": "nosource"})")->canFlip());
}

TEST_F(ItemRelationsTest, URLsForRangesInText)
{
    {
        const QString text = QStringLiteral("Ana met ana at https://ana.example/ana today");
        // The match ignores case, so "ana" finds "Ana" at 0 and "ana" at 8. The web address starts
        // at 15 and is 23 long; the two further "ana" inside it get no entries.
        const auto urls = TSItem::urlsForRangesInText(text, { textLink("ana") });
        ASSERT_EQ(urls.size(), 3u);
        auto it = urls.begin();
        EXPECT_EQ(rangeText(text, it->first), "Ana");
        EXPECT_TRUE(it->second.startsWith(QStringLiteral("tessary://showSection/person?")));
        EXPECT_EQ(rangeText(text, (++it)->first), "ana");
        EXPECT_EQ(rangeText(text, (++it)->first), "https://ana.example/ana");
        EXPECT_EQ(it->second, "https://ana.example/ana") << "an address links to itself and wins";
    }
    {
        const QString text = QStringLiteral("Thanks Ana Silva!");
        // The shorter name is given first on purpose. Both would start at 7, and if "Ana" took (7,
        // 3) first, "Ana Silva" at (7, 9) would overlap it and be refused.
        const auto urls
            = TSItem::urlsForRangesInText(text, { textLink("Ana", "first"), textLink("Ana Silva", "full") });
        ASSERT_EQ(urls.size(), 1u) << "the longer referring text claims the range first";
        EXPECT_EQ(rangeText(text, urls.begin()->first), "Ana Silva");
        EXPECT_TRUE(urls.begin()->second.contains(QStringLiteral("/full?")));
    }
    {
        auto located = textLink("Bo");
        // A location replaces the search: the referring text also stands at 3, which gets no
        // entry, and the given start and length come back unchanged.
        located->setReferringTextRange(platform::Range(6, 2));
        const QString text = QStringLiteral("Hi Bo, Bo");
        const auto urls = TSItem::urlsForRangesInText(text, { located });
        ASSERT_EQ(urls.size(), 1u) << "a link with a location takes that range only";
        EXPECT_EQ(urls.begin()->first, (std::pair<qsizetype, qsizetype> { 6, 2 }));
    }
    EXPECT_TRUE(TSItem::urlsForRangesInText(QString(), { textLink("x") }).empty());
    // The taken range covers 0 to 4. A range starting at 4 shares one character with it and is
    // refused; one starting at 5 only touches it and is added to the map, which then holds two.
    TSItem::URLsForRanges taken { { { 0, 5 }, QStringLiteral("u") } };
    EXPECT_FALSE(TSItem::tryApplySectionLink(textLink("x"), platform::Range(4, 2), taken));
    EXPECT_TRUE(TSItem::tryApplySectionLink(textLink("x"), platform::Range(5, 2), taken));
    EXPECT_EQ(taken.size(), 2u);
}

TEST_F(ItemRelationsTest, SectionLinksAndMentions)
{
    // The links belong to the nested status update, so the story has to look through its referring
    // items to answer for them.
    auto story = build(R"({"type": "test.story", "id": "s", "referredByItems": [
        {"type": "test.status", "id": "st", "text": "hi Ana Silva and Bo", "userid": "me", "sectionLinks": [
            {"type": "author", "remoteid": "me", "title": "Me"},
            {"type": "textLink", "linkType": "user", "remoteid": "Ana%20Silva", "title": "Ana", "referringText": "Ana Silva"},
            {"type": "textLink", "linkType": "tag", "remoteid": "garden", "referringText": "garden"},
            {"type": "textLink", "linkType": "user", "remoteid": "ME", "referringText": "me"} ]} ]})");
    // The identifier keeps its percent encoding, both in the link and in the address it is
    // compared with.
    const auto link
        = story->sectionLinkForURL(platform::URL(QStringLiteral("tessary://showSection/Ana%20Silva")));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->identifier(), "Ana%20Silva");
    const auto author = story->sectionLinkForURL(platform::URL(QStringLiteral("tessary://showSection/me")));
    ASSERT_TRUE(author);
    EXPECT_EQ(author->type(), kTSSectionLinkTypeAuthor);
    EXPECT_FALSE(story->sectionLinkForURL(platform::URL(QStringLiteral("tessary://showSection/nobody"))));

    // One of four links is left: the author link is no mention, "garden" is a tag, and "ME" is the
    // status's own user id "me" in capitals. Each mention becomes an item named by the link's
    // title, with that link as its author link.
    const auto mentioned = story->copyMentionedItems();
    ASSERT_EQ(mentioned.size(), 1u) << "users only, never the author (ignoring case)";
    EXPECT_EQ(mentioned[0]->authorDisplayName(), "Ana");
    ASSERT_EQ(mentioned[0]->sectionLinks().size(), 1u);
    EXPECT_EQ(mentioned[0]->authorSectionLink()->identifier(), "Ana%20Silva");
}

TEST_F(ItemRelationsTest, DebuggingAddresses)
{
    auto preferences = TSPreferences::sharedInstance();
    // The preferences object is shared, so the address is kept here and put back at the end.
    const QString saved = preferences->leafbookURLString();
    preferences->setLeafbookURLString(QStringLiteral("https://debug.example/lb/index.php"));
    auto story = build(R"({"type": "test.story", "id": "s", "article": {"url": "https://g.example/a b"},
        "sourceMagazineURL": "https://mag.example/m?url=https%3A%2F%2Fg.example&x=1"})");
    // "index.php" gives way to the path of the proxy tool. The article's address travels as a
    // query value, so its colon, slashes and space are encoded: "a b" becomes "a%20b".
    EXPECT_EQ(story->debugArticleURLString(),
        "https://debug.example/lb/tools/articleproxy/proxy.php?url=https%3A%2F%2Fg.example%2Fa%20b");
    // Here "index.php" stays and the inspector flag comes first, followed by the query of the
    // magazine's address. Its url value is wrapped in a proxy address whose own "?" and "=" are
    // written %3F and %3D so that they stay inside the value; x=1 is carried over as it is.
    EXPECT_EQ(story->debugMagazineURL().absoluteString(),
        "https://debug.example/lb/index.php?_inspector=1&url=tools/articleproxy/"
        "proxy.php%3Furl%3Dhttps%3A%2F%2Fg.example&x=1");
    auto bare = build(R"({"type": "test.story", "id": "b"})");
    // Without an article the first address is null. The magazine address is still made without a
    // source magazine, and ends after the "&" with nothing added.
    EXPECT_TRUE(bare->debugArticleURLString().isNull());
    EXPECT_EQ(bare->debugMagazineURL().absoluteString().toStdString(),
        "https://debug.example/lb/index.php?_inspector=1&");
    preferences->setLeafbookURLString(saved);
}

} // namespace
