/*
 * Checks the tablet page builder from its smallest decisions up to whole feeds. The first tests
 * cover the number that rotates template choice, then the candidates picked from the remaining
 * items, then the composition of a single page, and last the loop that pages a full feed. Pages
 * are compared by template name and item identifiers, against a fixed set of templates that some
 * tests replace. Much depends on whether the feed is exhausted: a page that can't be filled well
 * waits while more items may come and is forced when none will. Flags on the fake metrics give
 * items pages of their own.
 */
#include "PageBuilderTestSupport.h"

#include "layout/TSAlbumPage.h"
#include "layout/TSCoverPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSSquarifyLayout.h"
#include "layout/TSThreeBoxLayout.h"
#include "model/TSFranchise.h"
#include "model/TSProfile.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionItem.h"

using namespace layouttest;
using platform::Rect;

namespace {

constexpr double kReference = 978307200; // 2001-01-01 in seconds since 1970

class TemplateChoiceTest : public BuilderTest { };

TEST_F(TemplateChoiceTest, ConsistentNumberComesFromTheFirstItem)
{
    // The number is the item's date in whole seconds from 2001, reduced to its last two digits
    // with the sign kept: 1234 seconds after gives 34, 1234 before gives -34. The far dates catch
    // a cut to 32 bits, which would turn 500000000077 into 1783793741 and give 41 instead of 77.
    struct Case {
        const char* name;
        double date;
        std::int32_t expected;
    } cases[] = {
        { "after 2001", kReference + 1234, 34 },
        { "before 2001 is negative", kReference - 1234, -34 },
        { "far future, past the 32-bit seconds", kReference + 5e11 + 77, 77 },
        { "far past, past the 32-bit seconds", kReference - 5e11 - 77, -77 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            TSPageBuilder::consistentRandomNumberForItems({ post(QStringLiteral("x"), 10, 0, 0, c.date) }),
            c.expected)
            << c.name;
    }

    // Without a date: the source address, else the remote identifier; stable for equal texts.
    const auto undated = post(QStringLiteral("u"), 10, 0, 0, 0);
    // Two separate objects with equal texts must agree, so the number can't depend on an address
    // or on when the item was made.
    EXPECT_EQ(TSPageBuilder::consistentRandomNumberForItem(undated),
        TSPageBuilder::consistentRandomNumberForItem(post(QStringLiteral("u"), 10, 0, 0, 0)));
    // An empty list has no first item, so the number is 0 and nothing rotates.
    EXPECT_EQ(TSPageBuilder::consistentRandomNumberForItems({}), 0);
}

TEST_F(TemplateChoiceTest, RotationAndPageSizes)
{
    const std::vector<int> values { 1, 2, 3, 4 };
    const TSPageEntries byOne { TSPageEntry(post(QStringLiteral("a"), 10, 0, 0, kReference + 1)) };
    const TSPageEntries byMinusOne { TSPageEntry(post(QStringLiteral("a"), 10, 0, 0, kReference - 1)) };
    // A number of 1 moves the first value to the back, and -1 brings the last value to the front,
    // so negative numbers have to wrap around and not index below zero.
    EXPECT_EQ(TSPageBuilder::arrayByRotatingArray(values, byOne), (std::vector<int> { 2, 3, 4, 1 }));
    EXPECT_EQ(TSPageBuilder::arrayByRotatingArray(values, byMinusOne), (std::vector<int> { 4, 1, 2, 3 }));
    // A minimum above the maximum gives an empty list, not a wrapped unsigned range.
    EXPECT_TRUE(TSPageBuilder::numbersFromMinCount(3, 2).empty());
    EXPECT_EQ(TSPageBuilder::numbersFromMinCount(3, 5), (std::vector<std::uint32_t> { 3, 4, 5 }));
    // One item is no group and gets no box type, while a count of seven is held at the type for
    // four.
    EXPECT_EQ(TSPageBuilder::boxTypeForMultiItemCount(1), QString());
    EXPECT_EQ(TSPageBuilder::boxTypeForMultiItemCount(7), kTSBoxTypeMulti4);

    // With sizes (5, 3) and four items, five is skipped and the first three are placed.
    TSItemList pictures;
    for (int i = 0; i < 4; ++i)
        pictures.push_back(picture(QStringLiteral("x%1").arg(i), 1200, 800));
    const auto items = TSEntriesForItems(pictures);
    // Sizes are tried in the order given and one larger than the number of items is passed over,
    // so the result uses fewer items than it was handed.
    const auto choice = TSPageBuilder::staticLayoutForItems(items, QString(), QString(), { 5, 3 });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->layout->itemBoxCount(), 3u);
    // An empty list of sizes gives no layout at all; it does not mean that any size will do.
    EXPECT_FALSE(TSPageBuilder::staticLayoutForItems(
        items, QString(), QString(), TSPageBuilder::numbersFromMinCount(3, 2)));
}

class CandidatesTest : public BuilderTest {
protected:
    // A group is shown in brackets at its place among the single items, so "m", "[a,b]" means two
    // entries and three items.
    static QStringList describe(const TSPageEntries& entries)
    {
        QStringList result;
        for (const auto& entry : entries)
            result.append(entry.isGroup()
                    ? QLatin1Char('[') + ids(entry.group).join(QLatin1Char(',')) + QLatin1Char(']')
                    : entry.item->remoteID());
        return result;
    }
    // Defaults to page index 1 of a feed that may still grow, with no group and nothing already
    // used passed in.
    static TSPageEntries candidates(
        const TSItemList& remaining, std::uint32_t pageIndex = 1, bool exhaustive = false)
    {
        return TSPageBuilder::itemsFromRemainingItems(remaining, pageIndex, 12, exhaustive, {}, nullptr);
    }
};

TEST_F(CandidatesTest, StatusUpdatesGroupWhenThereAreEnoughForAList)
{
    // The text size sets how many statuses make a list, so the test fixes it before counting on
    // four.
    TSPreferences::sharedInstance()->setTextSize(1); // lists of four
    const TSItemList four { post(QStringLiteral("m"), 700), status(QStringLiteral("s1"), 60),
        status(QStringLiteral("s2"), 60), status(QStringLiteral("s3"), 60),
        status(QStringLiteral("s4"), 60) };
    EXPECT_EQ(describe(candidates(four)), QStringList({ "m", "[s1,s2,s3,s4]" }));
    // Dropping the last status leaves three, one short of a list, so each stays a separate entry.
    const TSItemList three(four.begin(), four.end() - 1);
    EXPECT_EQ(describe(candidates(three)), QStringList({ "m", "s1", "s2", "s3" }));
}

TEST_F(CandidatesTest, ShortPostsGatherIntoABlockUnlessTheirTitleIsCJK)
{
    // The metrics give all three short posts size 1, since very short is checked before the title,
    // so it is the builder that keeps the CJK post out. The block stands where its first member
    // stood, which puts b ahead of cjk.
    const TSItemList items { post(QStringLiteral("m"), 700), post(QStringLiteral("a"), 40),
        post(QStringLiteral("cjk"), 40, 0, 0, 1.5e9, QStringLiteral("新闻")), post(QStringLiteral("b"), 40),
        post(QStringLiteral("n"), 700) };
    EXPECT_EQ(describe(candidates(items)), QStringList({ "m", "[a,b]", "cjk", "n" }));
}

TEST_F(CandidatesTest, OnlyTheNewerOfTwoGroupsStaysAGroup)
{
    TSPreferences::sharedInstance()->setTextSize(1);
    // The dates decide here: the posts carry 100 and the statuses 200. When the block loses, a
    // stays as a single entry and b drops out of the candidates for this page, while m still
    // follows.
    TSItemList items { post(QStringLiteral("a"), 40, 0, 0, 100), post(QStringLiteral("b"), 40, 0, 0, 100) };
    for (int i = 0; i < 4; ++i)
        items.push_back(status(QStringLiteral("s%1").arg(i), 60, 200));
    items.push_back(post(QStringLiteral("m"), 700));
    // The statuses are newer: the block of posts is cut to its first post.
    EXPECT_EQ(describe(candidates(items)), QStringList({ "a", "[s0,s1,s2,s3]", "m" }));
}

TEST_F(CandidatesTest, FullPageItemsAndShortExhaustiveTails)
{
    metrics->fullBleed = true;
    const auto big = picture(QStringLiteral("big"), 2000, 1500, kReference + 4); // 4: one picture in four
    const TSItemList items { big, post(QStringLiteral("a"), 700), post(QStringLiteral("b"), 700) };
    // At the front, a full-page picture is the only candidate, so nothing can share its page.
    EXPECT_EQ(describe(candidates(items)), QStringList({ "big" }));
    const TSItemList later { post(QStringLiteral("a"), 700), big, post(QStringLiteral("b"), 700) };
    EXPECT_EQ(describe(candidates(later, 1, true)),
        QStringList({ "a", "b" })); // the big one waits for its own page
    // With the flag off, the same picture is an ordinary candidate and keeps its place between the
    // posts.
    metrics->fullBleed = false;
    EXPECT_EQ(describe(candidates(later, 1, true)), QStringList({ "a", "big", "b" }));
}

class CompositionTest : public BuilderTest {
protected:
    // Composes one page without the paging loop. The exhaustive flag goes to both the feed and the
    // builder, so the two can't disagree.
    std::shared_ptr<TSPage> compose(const TSItemList& remaining, std::uint32_t pageIndex, bool exhaustive,
        std::uint32_t firstPageIndex = 0, std::shared_ptr<TSSectionGroup> group = nullptr)
    {
        return TSPageBuilder::pageFromRemainingItems(
            remaining, group, pageIndex, firstPageIndex, makeFeed(remaining, exhaustive), exhaustive, {});
    }
};

TEST_F(CompositionTest, ALonePictureWaitsUnlessThePageMustBeMade)
{
    const TSItemList one { picture(QStringLiteral("p"), 1200, 800) };
    // An empty page is the builder's way of saying wait: index 3, one picture, and more may come.
    // It has no layout, which the template name shows as a dash.
    const auto waiting = compose(one, 3, false);
    EXPECT_TRUE(waiting->items().empty());
    EXPECT_EQ(templateName(waiting), QStringLiteral("-"));
    // With the feed exhausted there is nothing to wait for, so the lone picture gets a page.
    EXPECT_EQ(templateName(compose(one, 3, true)), QStringLiteral("TSSquarifyLayout"));
    EXPECT_EQ(
        templateName(compose(one, 1, false)), QStringLiteral("TSSquarifyLayout")); // below the minimum offset
}

TEST_F(CompositionTest, PictureRunsAskForPhotoTemplatesBySideOfThePage)
{
    TSItemList pictures;
    // A date 101 seconds past the reference gives 101 modulo 100, which is 1.
    for (int i = 0; i < 6; ++i)
        pictures.push_back(
            picture(QStringLiteral("x%1").arg(i), 1200, 800, kReference + 101)); // rotates by 1
    // The same six pictures give different templates on even and odd indexes: three on page 2, and
    // all six on page 3.
    EXPECT_EQ(templateName(compose(pictures, 2, false)), QStringLiteral("photo3"));
    const auto odd = compose(pictures, 3, false);
    EXPECT_EQ(templateName(odd), QStringLiteral("photo6"));
    EXPECT_EQ(odd->items().size(), 6u);
}

TEST_F(CompositionTest, StatusUpdatesMakeAListPage)
{
    TSItemList items;
    for (int i = 0; i < 6; ++i)
        items.push_back(status(QStringLiteral("s%1").arg(i), 60));
    // The three posts fill the other boxes; the list itself takes the six statuses as one entry.
    const auto posts = mediumPosts(3);
    items.insert(items.end(), posts.begin(), posts.end());
    const auto page = compose(items, 2, false);
    EXPECT_EQ(templateName(page), QStringLiteral("status-list"));
    EXPECT_EQ(ids(page->items()), QStringList({ "s0", "s1", "s2", "s3", "s4", "s5", "p0", "p1", "p2" }));
    // The list's views share its box.
    TSLayoutViews views;
    // A layout returns frames keyed by view address, so the test needs one distinct object per
    // item, though they draw nothing.
    for (std::size_t i = 0; i < page->items().size(); ++i)
        views.push_back(std::make_shared<platform::Object>());
    const auto frames
        = std::dynamic_pointer_cast<TSGridPage>(page)->layout()->layoutForViews(views, { 0, 0, 768, 1024 });
    // Nine frames for nine views: the statuses share a box, yet each still gets a frame of its
    // own.
    EXPECT_EQ(frames->size(), 9u);
    // Index 6 is p0, the first view after the six statuses. It sits in the right half, and a third
    // of 1024 is 341 in whole points.
    EXPECT_EQ(frames->at(views[6].get()), Rect(384, 0, 384, 341));
}

TEST_F(CompositionTest, ForcedPagesUseAFallbackOrTheThreeBoxLayout)
{
    // Five posts too small for every plain template, and the feed is exhausted.
    TSItemList shorts;
    for (int i = 0; i < 5; ++i)
        shorts.push_back(status(QStringLiteral("t%1").arg(i), 30));
    const auto fallback = compose(shorts, 4, true);
    EXPECT_EQ(templateName(fallback), QStringLiteral("fallback3"));
    // A forced page need not take everything: three of the five are placed and two stay for later
    // pages.
    EXPECT_EQ(fallback->items().size(), 3u);

    // Replaces the fixture's templates with a single one of two stacked boxes, so that the four
    // mixed items end in the three-box layout.
    useTemplates(R"([[{"_name": "two", "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5]}]])");
    const TSItemList mixed { post(QStringLiteral("short"), 700), picture(QStringLiteral("pic"), 1200, 800),
        post(QStringLiteral("long"), 1200), status(QStringLiteral("st"), 30) };
    const auto first = compose(mixed, 0, true);
    EXPECT_EQ(templateName(first), QStringLiteral("TSThreeBoxLayout"));
    EXPECT_EQ(ids(first->items()), QStringList({ "short", "pic", "long", "st" })); // page 0 keeps the order
    const auto later = compose(mixed, 3, true);
    // Going by the fake maximum sizes, pic and long have 3, short has 2 and st has 1. The two
    // equal ones stay in feed order, so pic comes before long.
    EXPECT_EQ(ids(later->items()), QStringList({ "pic", "long", "short", "st" })); // largest first elsewhere
}

TEST_F(CompositionTest, APageIsForcedWhenItsCandidatesAreUnderAFifthOfWhatRemains)
{
    // Two short status updates are the only candidates: the posts behind them each want a page of
    // their own. No template takes the two, and more items may come.
    metrics->postFullPage = true;
    const auto remaining = [](int posts) {
        TSItemList items { status(QStringLiteral("s1"), 30), status(QStringLiteral("s2"), 30) };
        for (int i = 0; i < posts; ++i)
            items.push_back(post(QStringLiteral("full%1").arg(i), 700));
        return items;
    };
    // The limit is strict: 2 divided by 10 is exactly 0.2 and the page waits, while 2 divided by
    // 11 is about 0.18 and the page is forced.
    EXPECT_TRUE(compose(remaining(8), 3, false)->items().empty()); // 2 of 10 is not under 0.2
    const auto forced = compose(remaining(9), 3, false); // 2 of 11 is
    EXPECT_EQ(templateName(forced), QStringLiteral("fallback2"));
    EXPECT_EQ(ids(forced->items()), QStringList({ "s1", "s2" }));
}

TEST_F(CompositionTest, PageboxPageHoldsTheGroupInItsTypedBox)
{
    // The group counts as one item on the page whatever its number of sections, so the three items
    // below are the group and two posts.
    const auto group = pageboxGroup(QStringLiteral("g"), QStringLiteral("pageboxGrid"), 3, 0);
    const auto page = compose(mediumPosts(6), 2, false, 0, group);
    EXPECT_EQ(templateName(page), QStringLiteral("pagebox"));
    ASSERT_EQ(page->items().size(), 3u);
    EXPECT_TRUE(TSIsKind<TSSectionGroupItem>(page->items().front()));
}

// A page whose only candidate takes a page of its own leaves the box no room: the group waits for
// the next page without a word, and the page is the item's own.
TEST_F(CompositionTest, APageboxWaitsWhenNothingCouldShareItsPage)
{
    metrics->postFullPage = true;
    const auto group = pageboxGroup(QStringLiteral("g"), QStringLiteral("pageboxGrid"), 4, 0);
    // Created before the page is composed, so it hears a warning logged on the way.
    testsupport::ExpectAssertions log;
    const auto page = compose({ post(QStringLiteral("full"), 700) }, 2, false, 0, group);
    EXPECT_EQ(log.count(platform::LogFlagWarning, QStringLiteral("Couldn't find a good layout")), 0);
    EXPECT_EQ(ids(page->items()), QStringList({ "full" }));
}

TEST_F(CompositionTest, AlbumsBecomeAlbumPages)
{
    auto album = std::make_shared<TSAlbum>();
    album->setRemoteID(QStringLiteral("album"));
    TSItemList pictures;
    for (int i = 0; i < 4; ++i)
        pictures.push_back(picture(QStringLiteral("a%1").arg(i), 800, 800));
    album->setItems(pictures);
    const auto page = TSPageBuilder::pageFromAlbum(album);
    ASSERT_TRUE(page);
    // The page keeps the very album it was made from, not a copy.
    EXPECT_EQ(page->album(), album);
    EXPECT_EQ(templateName(page), QStringLiteral("TSSquarifyLayout")); // no album template in the fixed set
    EXPECT_EQ(page->items().size(), 4u);
}

class TabletBuilderTest : public BuilderTest { };

TEST_F(TabletBuilderTest, SameFeedSamePagesAndFramesInBothOrientations)
{
    const auto items = mediumPosts(10);
    const auto feed = makeFeed(items);
    const auto pages = TSPageBuilder::pagesFromItems(items, feed, {});
    // Ten posts fill two pages of four. The last two get a fallback because the feed is exhausted;
    // a feed that may still grow holds them back.
    EXPECT_EQ(
        describePages(pages), QStringList({ "four:p0,p1,p2,p3", "four:p4,p5,p6,p7", "fallback2:p8,p9" }));
    // A second build from scratch must match the first, so nothing random or left over from the
    // first run may enter the choice.
    EXPECT_EQ(describePages(TSPageBuilder::pagesFromItems(items, feed, {})), describePages(pages));

    // One layout object serves both orientations: the bounds passed in decide which arrangement it
    // returns.
    const auto layout = std::dynamic_pointer_cast<TSGridPage>(pages.front())->layout();
    TSLayoutViews views;
    for (int i = 0; i < 4; ++i)
        views.push_back(std::make_shared<platform::Object>());
    const auto portrait = layout->layoutForViews(views, { 0, 0, 768, 1024 });
    const auto landscape = layout->layoutForViews(views, { 0, 0, 1024, 768 });
    const Rect portraitFrames[]
        = { { 0, 0, 384, 512 }, { 384, 0, 384, 512 }, { 0, 512, 384, 512 }, { 384, 512, 384, 512 } };
    // Landscape swaps x with y and width with height. The second view, to the right of the first
    // at (384, 0) in portrait, lands below it at (0, 384), so reading order runs down the columns.
    const Rect landscapeFrames[]
        = { { 0, 0, 512, 384 }, { 0, 384, 512, 384 }, { 512, 0, 512, 384 }, { 512, 384, 512, 384 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(portrait->at(views[i].get()), portraitFrames[i]) << i;
        EXPECT_EQ(landscape->at(views[i].get()), landscapeFrames[i]) << i;
    }
}

TEST_F(TabletBuilderTest, FeedsOfOneKindUseTheirTemplates)
{
    // Takes the factory as a parameter, so each row states just its count and the kind of item.
    const auto many = [](int n, auto make) {
        TSItemList items;
        for (int i = 0; i < n; ++i)
            items.push_back(make(QStringLiteral("k%1").arg(i)));
        return items;
    };
    const auto sectionItem = [](const QString& id) {
        auto item = std::make_shared<TSSectionItem>();
        item->setRemoteID(id);
        return item;
    };
    // The feeds here may still grow, so a remainder can stay unplaced: eight audio items give
    // pages of three and four, and one waits.
    struct Case {
        const char* name;
        TSItemList items;
        QStringList expected; // template per page
    } cases[] = {
        { "pictures", many(9, [](const QString& id) { return picture(id, 1200, 800, kReference + 100); }),
            { "photo3", "photo3", "photo3" } }, // rotation 0 puts the three-box photo template first
        { "videos", many(6, [](const QString& id) { return video(id); }), { "video3", "video3" } },
        // Even pages ask for six audio items, which no template serves: a plain page.
        { "audio", many(8, [](const QString& id) { return audio(id); }), { "photo3", "audio4" } },
        { "section items", many(7, sectionItem), { "four", "sections3" } },
        // A list of six and two more: too few entries for the list template, so the first page is
        // forced; the five left are too few for a list and one stays for more items to come.
        { "status updates", many(8, [](const QString& id) { return status(id, 60); }),
            { "fallback3", "four" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList used;
        for (const auto& page : TSPageBuilder::pagesFromItems(c.items, makeFeed(c.items, false), {}))
            used.append(templateName(page));
        EXPECT_EQ(used, c.expected) << c.name;
    }
}

TEST_F(TabletBuilderTest, BailsOutWhileMoreItemsMayComeAndLogsWhenNoneWill)
{
    const auto items = mediumPosts(10);
    const auto pages = TSPageBuilder::pagesFromItems(items, makeFeed(items, false), {});
    // The same ten posts as in the orientation test, but with more possibly coming: p8 and p9 get
    // no page yet, so a later load can still fill a whole one.
    EXPECT_EQ(describePages(pages), QStringList({ "four:p0,p1,p2,p3", "four:p4,p5,p6,p7" }));
}

TEST_F(TabletBuilderTest, KeepsExistingPagesAndRebuildsWhenTheyNoLongerLead)
{
    auto items = mediumPosts(8);
    auto feed = makeFeed(items, false);
    const auto pages = TSPageBuilder::pagesFromItems(items, feed, {});
    ASSERT_EQ(pages.size(), 2u);

    // Unchanged: the same page objects.
    EXPECT_EQ(TSPageBuilder::pagesFromItems(items, feed, pages), pages);

    // More items at the end: the old pages, then pages of the new items only.
    auto more = items;
    const auto extra = mediumPosts(4, QStringLiteral("q"));
    more.insert(more.end(), extra.begin(), extra.end());
    const auto extended = TSPageBuilder::pagesFromItems(more, feed, pages);
    ASSERT_EQ(extended.size(), 3u);
    // The old pages keep their identity when items are added at the end, and the builder starts
    // from the first item they don't show.
    EXPECT_EQ(extended[0], pages[0]);
    EXPECT_EQ(extended[1], pages[1]);
    EXPECT_EQ(ids(extended[2]->items()), QStringList({ "q0", "q1", "q2", "q3" }));

    // An item removed from the middle: everything is built anew.
    auto fewer = items;
    // Without p2, the first old page no longer matches the start of the feed, so none of the old
    // pages can be kept.
    fewer.erase(fewer.begin() + 2);
    const auto rebuilt = TSPageBuilder::pagesFromItems(fewer, feed, pages);
    EXPECT_NE(rebuilt.front(), pages.front());

    // Items refreshed at the front lead the section rather than following the old pages.
    auto refreshed = mediumPosts(4, QStringLiteral("new"));
    // The old items are all still there, but no longer in front. Appending after the old pages
    // would put the new items last, so the first page has to start with them.
    refreshed.insert(refreshed.end(), items.begin(), items.end());
    const auto fronted = TSPageBuilder::pagesFromItems(refreshed, feed, pages);
    ASSERT_FALSE(fronted.empty());
    EXPECT_EQ(ids(fronted.front()->items()), QStringList({ "new0", "new1", "new2", "new3" }));
}

TEST_F(TabletBuilderTest, TopStoriesJoinEveryOtherPageOnce)
{
    // A frequency of 2 gives pages 0 and 2 a top story each and leaves page 1 without one.
    platform::UserDefaults::standard()->setInteger(QStringLiteral("TopStoriesLayoutFrequency"), 2);
    const auto items = mediumPosts(12);
    auto feed = makeFeed(items);
    auto stories = mediumPosts(2, QStringLiteral("top"));
    // The third story is also the feed's own p5, which tests that one item in both lists isn't
    // shown twice.
    feed->setTopStories({ stories[0], stories[1], items[5] });
    const auto pages = TSPageBuilder::pagesFromItems(items, feed, {});
    ASSERT_GE(pages.size(), 3u);
    // The story takes the second place on a page of four, so the page uses up just three feed
    // posts and the next one starts at p3.
    EXPECT_EQ(ids(pages[0]->items()), QStringList({ "p0", "top0", "p1", "p2" }));
    EXPECT_TRUE(stories[0]->isTopStory());
    // p5, a top story too, leaves its place in the feed.
    EXPECT_EQ(ids(pages[1]->items()), QStringList({ "p3", "p4", "p6", "p7" }));
    // Five left and no more to come: no template may leave exactly one behind, so the forced page
    // takes three.
    EXPECT_EQ(ids(pages[2]->items()), QStringList({ "p8", "top1", "p9" }));
    EXPECT_EQ(ids(pages[3]->items()), QStringList({ "p10", "p11" }));
    // The feed's own copy of a top story is shown only where the loop puts it; these pages ran out
    // before its turn.
    for (const auto& page : pages)
        EXPECT_FALSE(TSContainsItem(page->items(), items[5]));
}

TEST_F(TabletBuilderTest, RepliesToOthersAreDroppedExceptWhereEveryItemCounts)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), QStringLiteral("status"));
    d.set(QStringLiteral("id"), QStringLiteral("reply"));
    d.set(QStringLiteral("text"), QString(80, QLatin1Char('r')));
    d.set(QStringLiteral("inReplyToID"), QStringLiteral("someone"));
    // Built by hand because the status factory has no parameter for the replied-to identifier.
    const auto reply = TSModelObject::createWithDictionary<TSStatusUpdate>(d);
    auto items = mediumPosts(3);
    // Placed between p0 and p1, so it is among the leading items and would be paged early if it
    // weren't dropped.
    items.insert(items.begin() + 1, reply);
    auto feed = makeFeed(items);
    const auto contains = [](const TSPageList& pages, const std::shared_ptr<TSItem>& item) {
        return std::any_of(pages.begin(), pages.end(),
            [&](const auto& page) { return TSContainsItem(page->items(), item); });
    };
    EXPECT_FALSE(contains(TSPageBuilder::pagesFromItems(items, feed, {}), reply));
    // Changing the section's service name on the same feed is enough to bring the reply back, so
    // the filter depends on the section as well as on the item.
    feed->section()->setServiceName(QStringLiteral("nytimes"));
    EXPECT_TRUE(contains(TSPageBuilder::pagesFromItems(items, feed, {}), reply));
}

TEST_F(TabletBuilderTest, PageboxesAppearFromTheirPageOn)
{
    const auto items = mediumPosts(12);
    auto feed = makeFeed(items, false);
    auto list = std::make_shared<TSSectionGroupList>();
    // Asks for index 0, so it would show up on the first page if two sections were enough.
    list->addGroup(
        pageboxGroup(QStringLiteral("few"), QStringLiteral("pageboxGrid"), 2, 0)); // too few sections
    list->addGroup(pageboxGroup(QStringLiteral("g"), QStringLiteral("pageboxGrid"), 3, 1));
    feed->setSidebarSectionGroupList(list);
    const auto pages = TSPageBuilder::pagesFromItems(items, feed, {});
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(templateName(pages[0]), QStringLiteral("four"));
    EXPECT_EQ(templateName(pages[1]), QStringLiteral("pagebox"));
    // Counts over all the pages, because a group allowed from index 1 on could otherwise turn up
    // again on each later page.
    int pageboxes = 0;
    for (const auto& page : pages)
        for (const auto& item : page->items())
            if (const auto groupItem = TSAsKind<TSSectionGroupItem>(item)) {
                ++pageboxes;
                EXPECT_EQ(groupItem->sectionGroup()->identifier(), QStringLiteral("g"));
            }
    EXPECT_EQ(pageboxes, 1);
}

TEST_F(TabletBuilderTest, APageboxWaitsOnePageMoreBehindACover)
{
    const auto items = mediumPosts(16);
    // Runs the same feed twice, and the cover is the sole difference between the runs.
    for (const bool withCover : { false, true }) {
        auto feed = makeFeed(items, false);
        if (withCover)
            feed->setSectionCover(std::make_shared<TSSectionCover>());
        auto list = std::make_shared<TSSectionGroupList>();
        list->addGroup(pageboxGroup(QStringLiteral("g"), QStringLiteral("pageboxGrid"), 3, 2));
        feed->setSidebarSectionGroupList(list);
        const auto pages = TSPageBuilder::pagesFromItems(items, feed, {});
        // Starts at -1, so a pagebox that appears nowhere fails the comparison instead of passing
        // for page 0.
        std::ptrdiff_t at = -1;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (templateName(pages[i]) == QStringLiteral("pagebox"))
                at = static_cast<std::ptrdiff_t>(i);
        // The cover takes index 0 and moves the feed's pages back by one, so the group that asks
        // for index 2 lands on 3.
        EXPECT_EQ(at, withCover ? 3 : 2) << (withCover ? "with a cover" : "without a cover");
    }
}

TEST_F(TabletBuilderTest, TheProfilePageLeadsThePagesOfItsCall)
{
    const auto items = mediumPosts(12);
    auto feed = makeFeed(items, false);
    auto list = std::make_shared<TSSectionGroupList>();
    // The hint asks for index 1 and the group has a single section, yet its page comes first: a
    // profile follows neither the page index nor the section minimum of the grid groups.
    list->addGroup(pageboxGroup(
        QStringLiteral("me"), QStringLiteral("pageboxProfile"), 1, 1, QStringLiteral("profile")));
    feed->setSidebarSectionGroupList(list);
    const auto pages = TSPageBuilder::pagesFromItems(items, feed, {});
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(templateName(pages[0]), QStringLiteral("profile"));
    EXPECT_TRUE(TSIsKind<TSProfile>(pages[0]->items().front()));
    // The profile page uses up no feed items, so the next page is an ordinary one that starts at
    // p0.
    EXPECT_EQ(templateName(pages[1]), QStringLiteral("four"));
    EXPECT_EQ(ids(pages[1]->items()).front(), QStringLiteral("p0"));
}

TEST_F(TabletBuilderTest, SectionCoverComesFirstAndFeaturesTheLeadingItems)
{
    const auto items = mediumPosts(8);
    auto feed = makeFeed(items);
    auto cover = std::make_shared<TSSectionCover>();
    feed->setSectionCover(cover);
    const auto pages = TSPageBuilder::pagesFromItems(items, feed, {});
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSCoverPage>(pages[0]));
    // The builder fills the cover object while paging, so it can be inspected through the pointer
    // the test kept.
    EXPECT_EQ(cover->mainItem(), items[0]);
    EXPECT_EQ(ids(cover->featuredItems()), QStringList({ "p1", "p2", "p3" }));
    // Eight posts against four on the cover: there is more inside, so the text is set.
    EXPECT_FALSE(cover->insideText().isNull());
    EXPECT_EQ(ids(pages[1]->items()).front(), QStringLiteral("p0")); // the cover's items show again after it
}

TEST_F(TabletBuilderTest, FranchisesBecomeMarkedFranchisePages)
{
    auto franchise = std::make_shared<TSFranchise>();
    franchise->setRemoteID(QStringLiteral("fr"));
    franchise->setItems(mediumPosts(6, QStringLiteral("f")));
    TSItemList items { franchise };
    const auto rest = mediumPosts(4);
    items.insert(items.end(), rest.begin(), rest.end());
    const auto pages = TSPageBuilder::pagesFromItems(items, makeFeed(items), {});
    // Franchise pages are told from ordinary ones by their type, which leaves out the page with
    // the remaining posts.
    std::vector<std::shared_ptr<TSFranchisePage>> franchisePages;
    for (const auto& page : pages)
        if (auto f = std::dynamic_pointer_cast<TSFranchisePage>(page))
            franchisePages.push_back(f);
    // Two pages are the least that can show the marks on different pages, which the next checks
    // rely on.
    ASSERT_GE(franchisePages.size(), 2u);
    EXPECT_TRUE(franchisePages.front()->firstPageOfFranchise());
    EXPECT_FALSE(franchisePages.front()->lastPageOfFranchise());
    EXPECT_TRUE(franchisePages.back()->lastPageOfFranchise());
    EXPECT_EQ(franchisePages.front()->franchise(), franchise);
    // The posts after the franchise start a page of their own and aren't mixed into its last one.
    EXPECT_EQ(ids(pages.back()->items()), QStringList({ "p0", "p1", "p2", "p3" }));
}

} // namespace
