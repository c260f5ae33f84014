/*
 * Checks how the phone page builder sorts a feed's items into small pages by kind, and how it
 * splits franchises, picks cover items and places section covers and pageboxes. Most tests build a
 * feed, run the builder and compare the result as a list of strings, one per page, holding the
 * page's item identifiers. Passing an earlier result back in checks that old pages are kept and
 * that new ones are reported as coming before or after them. Text size lives in a shared
 * preferences object, so the fixture resets it around each test.
 */
#include "LayoutTestSupport.h"

#include "foundation/TSPreferences.h"
#include "layout/TSAppCoverPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSNanoPageBuilder.h"
#include "model/TSFranchise.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionGroupList.h"

using namespace layouttest;

namespace {

class NanoBuilderTest : public LayoutTest {
protected:
    void SetUp() override
    {
        // The base fixture installs a tablet, so it has to run before the phone replaces it; in
        // the other order the tests would run on the tablet.
        LayoutTest::SetUp();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Phone);
        info->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(info);
        // Preferences outlive the fixture. Resetting here and in TearDown keeps a size set by one
        // test, or left by a failed one, out of the next.
        TSPreferences::sharedInstance()->setTextSize(0);
    }
    void TearDown() override
    {
        TSPreferences::sharedInstance()->setTextSize(0);
        LayoutTest::TearDown();
    }

    std::shared_ptr<TSFeed> feedOf(const TSItemList& items, bool highDensity = false, bool enumerated = false)
    {
        auto feed = std::make_shared<TSFeed>(QStringLiteral("phone"));
        auto section = TSSection::sectionWithIdentifier(QStringLiteral("phone-section"), QStringLiteral("S"));
        section->setPrefersHighDensityLayouts(highDensity);
        section->setEnumerated(enumerated);
        feed->setSection(section);
        feed->setItems(items);
        return feed;
    }
    // Without a feed, one is made from the same items with density and enumeration off. The two
    // list pointers receive the new pages and may be null when a test doesn't look at them.
    TSPageList build(const TSItemList& items, const TSPageList& existing = {}, TSPageList* before = nullptr,
        TSPageList* after = nullptr, std::shared_ptr<TSFeed> feed = nullptr)
    {
        if (!feed)
            feed = feedOf(items);
        return TSNanoPageBuilder::pagesForItems(items, existing, feed, before, after);
    }
    // Each page becomes one string, so a page with a and b followed by one with c reads "a,b" then
    // "c". Both grouping and order are compared at once.
    static QStringList shape(const TSPageList& pages)
    {
        QStringList result;
        for (const auto& page : pages)
            result.append(ids(page->items()).join(QLatin1Char(',')));
        return result;
    }
    // At 300 characters and with no image, the post is past the very-short limit of 150 and still
    // has a maximum size of 1.
    static std::shared_ptr<TSPost> textPost(const QString& id, double date = 1.5e9)
    {
        auto item = post(id, 300, 0, 0, date);
        item->setProminence(0);
        return item;
    }
    // Built directly rather than from a dictionary, so the identifier is set by hand for the page
    // strings.
    static std::shared_ptr<TSSectionItem> sectionItem(const QString& id)
    {
        auto item = std::make_shared<TSSectionItem>();
        item->setRemoteID(id);
        item->setProminence(0);
        return item;
    }
};

// Items of one kind are pulled forward to the page their first member opened, and the next page of
// that kind starts when this one is full. In the last case p2 joins p1 on the first page, s2 and
// s3 join s1, and A and B keep their places around the statuses.
TEST_F(NanoBuilderTest, GroupsByKindInTheFirstItemsPlace)
{
    struct Case {
        const char* name;
        TSItemList items;
        QStringList expected;
    } cases[] = {
        { "pictures share a page where the first stood",
            { picture("pic1", 1200, 800), audio("aud"), picture("pic2", 1200, 800) },
            { "pic1,pic2", "aud" } },
        { "three statuses a page", { status("s1", 60), status("s2", 60), status("s3", 60), status("s4", 60) },
            { "s1,s2,s3", "s4" } },
        { "posts in pairs", { textPost("a"), textPost("b") }, { "a,b" } },
        { "a post showing its image stands alone", { post("img", 300, 800, 600), textPost("b") },
            { "img", "b" } },
        { "four section items a page",
            { sectionItem("x1"), sectionItem("x2"), sectionItem("x3"), sectionItem("x4"), sectionItem("x5") },
            { "x1,x2,x3,x4", "x5" } },
        { "a leftover of three section items stays together",
            { sectionItem("x1"), sectionItem("x2"), sectionItem("x3"), sectionItem("x4"), sectionItem("x5"),
                sectionItem("x6"), sectionItem("x7") },
            { "x1,x2,x3,x4", "x5,x6,x7" } },
        { "videos alone", { video("v1"), video("v2") }, { "v1", "v2" } },
        // A group waiting behind a page that another group put before it keeps its place.
        { "waiting groups move with earlier insertions",
            { picture("p1", 1200, 800), audio("A"), status("s1", 60), audio("B"), picture("p2", 1200, 800),
                status("s2", 60), status("s3", 60) },
            { "p1,p2", "A", "s1,s2,s3", "B" } },
    };
    // The case name goes into the failure message, since the loop would otherwise not tell which
    // row failed.
    for (const auto& c : cases)
        EXPECT_EQ(shape(build(c.items)), c.expected) << c.name;
}

TEST_F(NanoBuilderTest, TextSizeAndDensityChoosePageSizes)
{
    // Larger text lowers the number of statuses on a page: four statuses make two pages of two,
    // where size 0 gives three and one.
    TSPreferences::sharedInstance()->setTextSize(2);
    EXPECT_EQ(shape(build({ status("s1", 60), status("s2", 60), status("s3", 60), status("s4", 60) })),
        QStringList({ "s1,s2", "s3,s4" }));
    // Put back before the density checks, which would otherwise run with the larger text.
    TSPreferences::sharedInstance()->setTextSize(0);

    TSItemList posts;
    // Each post gets its own date, one second apart, so the ten are not interchangeable.
    for (int i = 0; i < 10; ++i)
        posts.push_back(textPost(QStringLiteral("h%1").arg(i), 1e9 + i));
    const auto enumerated = TSNanoPageBuilder::pagesForItems(posts, {}, feedOf(posts, true, true));
    EXPECT_EQ(enumerated.front()->items().size(), 5u);
    // Two separate feed objects with the same posts must give the same split. Page sizes may vary
    // between three and six, but not from one build to the next.
    const auto first = TSNanoPageBuilder::pagesForItems(posts, {}, feedOf(posts, true));
    const auto again = TSNanoPageBuilder::pagesForItems(posts, {}, feedOf(posts, true));
    EXPECT_EQ(shape(first), shape(again));
    // The last page is left out because it holds whatever remains and may be smaller. The loop
    // variable has to be a reference, since the test compares addresses with the element in the
    // list.
    for (const auto& page : first)
        if (&page != &first.back()) {
            EXPECT_GE(page->items().size(), 3u);
            EXPECT_LE(page->items().size(), 6u);
        }
}

TEST_F(NanoBuilderTest, ExistingPagesStayTogetherAndNewPagesAreReportedBeforeOrAfter)
{
    const TSItemList old { video("v1"), video("v2") };
    TSPageList before, after;
    // With no existing pages, everything counts as coming before.
    const auto existing = build(old, {}, &before, &after);
    EXPECT_EQ(before.size(), 2u);
    EXPECT_TRUE(after.empty());

    const TSItemList items { video("n1"), video("v1"), video("v2"), video("n2") };
    const auto pages = build(items, existing, &before, &after);
    // Stops the test here on a wrong count, because the next lines index into the list.
    ASSERT_EQ(pages.size(), 4u);
    // Compares pointers: the old page objects themselves must come back, not equal copies.
    EXPECT_EQ(pages[1], existing[0]);
    EXPECT_EQ(pages[2], existing[1]);
    // Both lists still held the results of the previous call, so this also shows that the builder
    // replaces their contents instead of appending.
    EXPECT_EQ(shape(before), QStringList({ "n1" }));
    EXPECT_EQ(shape(after), QStringList({ "n2" }));

    // Nothing new: the existing pages and no reports.
    EXPECT_EQ(build(old, existing, &before, &after), existing);
    // The lists must be emptied too when there is nothing to report.
    EXPECT_TRUE(before.empty() && after.empty());

    // Existing pages that show none of the items are dropped.
    const auto fresh = build({ video("z") }, existing, &before, &after);
    EXPECT_EQ(shape(fresh), QStringList({ "z" }));
    EXPECT_EQ(before.size(), 1u);
}

TEST_F(NanoBuilderTest, FranchisesSplitIntoChunks)
{
    // The topTen hint is set only on request; with it, each item gets a page of its own.
    const auto franchiseOf = [](const TSItemList& items, bool topTen = false) {
        auto franchise = std::make_shared<TSFranchise>();
        franchise->setRemoteID(QStringLiteral("fr"));
        franchise->setItems(items);
        if (topTen) {
            platform::Value::Dictionary hints;
            hints.set(QStringLiteral("topTen"), true);
            franchise->setRenderHints(hints);
        }
        return franchise;
    };
    const auto postsNamed = [](int n) {
        TSItemList items;
        for (int i = 0; i < n; ++i)
            items.push_back(textPost(QStringLiteral("f%1").arg(i)));
        return items;
    };
    // Five posts split into three and two, while four split into two and two, so no post is left
    // alone on the last page.
    EXPECT_EQ(shape(TSNanoPageBuilder::pagesForFranchise(franchiseOf(postsNamed(5)), nullptr)),
        QStringList({ "f0,f1,f2", "f3,f4" }));
    EXPECT_EQ(shape(TSNanoPageBuilder::pagesForFranchise(franchiseOf(postsNamed(4)), nullptr)),
        QStringList({ "f0,f1", "f2,f3" }));
    EXPECT_EQ(shape(TSNanoPageBuilder::pagesForFranchise(franchiseOf(postsNamed(3)), nullptr)),
        QStringList({ "f0,f1,f2" }));
    EXPECT_EQ(shape(TSNanoPageBuilder::pagesForFranchise(franchiseOf(postsNamed(3), true), nullptr)),
        QStringList({ "f0", "f1", "f2" }));

    // A leading picture takes a page to itself, and the four posts behind it now split into three
    // and one, not into two pairs as they do without it.
    auto withPicture = postsNamed(4);
    auto pic = picture("pic", 1200, 800);
    pic->setProminence(0);
    withPicture.insert(withPicture.begin(), pic);
    EXPECT_EQ(shape(TSNanoPageBuilder::pagesForFranchise(franchiseOf(withPicture), nullptr)),
        QStringList({ "pic", "f0,f1,f2", "f3" }));

    // A franchise that fits one page carries both marks on that page, so code that looks for
    // either end finds it.
    const auto single = TSNanoPageBuilder::pagesForFranchise(franchiseOf(postsNamed(1)), nullptr);
    ASSERT_EQ(single.size(), 1u);
    const auto page = std::dynamic_pointer_cast<TSFranchisePage>(single.front());
    EXPECT_TRUE(page->firstPageOfFranchise() && page->lastPageOfFranchise());

    // Section items go four to a page here, as they do in a plain feed, so eight fill two pages.
    TSItemList sections;
    for (int i = 0; i < 8; ++i)
        sections.push_back(sectionItem(QStringLiteral("x%1").arg(i)));
    EXPECT_EQ(shape(TSNanoPageBuilder::pagesForFranchise(franchiseOf(sections), nullptr)),
        QStringList({ "x0,x1,x2,x3", "x4,x5,x6,x7" }));
}

TEST_F(NanoBuilderTest, BestCoverItem)
{
    // Date, text length and image area are equal throughout the image posts of this test, so
    // position or orientation has to decide.
    const auto a = post("a", 300, 800, 600, 100);
    const auto b = post("b", 300, 800, 600, 100);
    EXPECT_EQ(TSNanoPageBuilder::bestCoverItemFromItems({ a, b }), a); // equal scores: the earlier
    // A lone post is a cover candidate too.
    EXPECT_EQ(TSNanoPageBuilder::bestCoverItemFromItems({ a }), a);
    EXPECT_GT(TSNanoPageBuilder::coverScoreForItem(a, 0, 1), 0.f);
    // The same two dimensions swapped: the portrait image beats the landscape one although it
    // comes later in the list.
    const auto tall = post("tall", 300, 600, 800, 100);
    EXPECT_EQ(TSNanoPageBuilder::bestCoverItemFromFlatItemsOrFranchises({ a, tall, status("s", 10) }), tall);
    // A post without an image is no candidate, so a list of such posts gives null.
    EXPECT_EQ(TSNanoPageBuilder::bestCoverItemFromItems({ textPost("noimage") }), nullptr);
}

// The cover page is put in front of the pages but left out of the before list, which names just
// the pages of feed items.
TEST_F(NanoBuilderTest, SectionCoverLeadsButIsNotReportedAsNew)
{
    const TSItemList items { video("v1"), textPost("a"), textPost("b") };
    auto feed = feedOf(items);
    auto cover = std::make_shared<TSSectionCover>();
    cover->setRemoteID(QStringLiteral("cover"));
    feed->setSectionCover(cover);
    TSPageList before, after;
    const auto pages = TSNanoPageBuilder::pagesForItems(items, {}, feed, &before, &after);
    EXPECT_EQ(shape(pages), QStringList({ "cover", "v1", "a,b" }));
    EXPECT_EQ(shape(before), QStringList({ "v1", "a,b" }));
    // The builder fills the cover from the feed as a side effect: the first item becomes the main
    // one and the next two are featured.
    EXPECT_EQ(cover->mainItem(), items[0]);
    EXPECT_EQ(ids(cover->featuredItems()), QStringList({ "a", "b" }));
    EXPECT_TRUE(cover->insideText().isNull()); // every page item is on the cover

    // Built again over its own pages, the cover page stays first and nothing is new.
    const auto again = TSNanoPageBuilder::pagesForItems(items, pages, feed, &before, &after);
    // The result is fed back with its cover page included; that page has to be recognised as the
    // same object and not be made a second time.
    EXPECT_EQ(again.front(), pages.front());
    EXPECT_EQ(shape(again), shape(pages));
    EXPECT_TRUE(before.empty() && after.empty());
}

TEST_F(NanoBuilderTest, PageboxesJoinAtTheirPageWhenTheyQualify)
{
    TSItemList items { video("v1"), video("v2"), video("v3") };
    auto feed = feedOf(items);
    auto list = std::make_shared<TSSectionGroupList>();
    // Makes a group with the given number of sections and a single render hint that names its type
    // and the page index where it wants to appear.
    const auto group = [](const QString& id, const QString& type, int sections, int pageIndex) {
        auto g = std::make_shared<TSSectionGroup>();
        g->setIdentifier(id);
        for (int i = 0; i < sections; ++i)
            g->addSection(TSSection::sectionWithIdentifier(
                QStringLiteral("%1-%2").arg(id).arg(i), QStringLiteral("S")));
        platform::Value::Dictionary hint;
        hint.set(QStringLiteral("type"), type);
        hint.set(QStringLiteral("pageIndex"), pageIndex);
        g->setRenderHints(platform::Value::Array { platform::Value(hint) });
        return g;
    };
    // Three groups, one of which qualifies: grid has three sections and asks for index 1, small
    // has just two, and far asks for index 9 when the videos make three pages.
    list->addGroup(group(QStringLiteral("grid"), QStringLiteral("pageboxGrid"), 3, 1));
    list->addGroup(group(QStringLiteral("small"), QStringLiteral("pageboxGrid"), 2, 1));
    list->addGroup(group(QStringLiteral("far"), QStringLiteral("pageboxList"), 3, 9));
    feed->setSidebarSectionGroupList(list);
    const auto pages = TSNanoPageBuilder::pagesForItems(items, {}, feed);
    EXPECT_EQ(shape(pages), QStringList({ "v1", "grid", "v2", "v3" }));
    // The group is wrapped in an item, so it can sit on a page like any other; its identifier is
    // what the page strings show.
    EXPECT_TRUE(TSIsKind<TSSectionGroupItem>(pages[1]->items().front()));
    // Already shown: not added again.
    EXPECT_EQ(shape(TSNanoPageBuilder::pagesForItems(items, pages, feed)), shape(pages));
}

} // namespace
