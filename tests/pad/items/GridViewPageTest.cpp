/*
 * Checks how the grid reacts to its current feed and page: which feed's loading it reports, which
 * items it makes views for, and when an item view may bleed to the page edges. The tests never run
 * a layout, so views come into being through viewForItem() and the layouts can have empty frame
 * lists or be null. Results depend on the feed, page and page index set last.
 */
#include "GridTestSupport.h"

#include "layout/TSCoverPage.h"
#include "model/TSSectionCover.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

using namespace gridtest;
using platform::Rect;

namespace {

class GridViewPageTest : public GridTest { };

TEST_F(GridViewPageTest, OnlyTheCurrentFeedsLoadingReachesThePage)
{
    int changes = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSPageViewDidChangeNotification, grid, [&](const platform::Notification&) { ++changes; });
    auto first = std::make_shared<TSFeed>(QStringLiteral("first"));
    auto second = std::make_shared<TSFeed>(QStringLiteral("second"));
    grid->setFeed(first);
    first->setLoading(true);
    // Exactly one, so setFeed() alone posted nothing and the loading change posted once.
    EXPECT_EQ(changes, 1);
    // An equal feed (same identifier) is no change: the first one stays observed.
    grid->setFeed(std::make_shared<TSFeed>(QStringLiteral("first")));
    EXPECT_EQ(grid->feed(), first);
    first->setLoading(false);
    EXPECT_EQ(changes, 2);
    grid->setFeed(second);
    first->setLoading(true);
    EXPECT_EQ(changes, 2);
    second->setLoading(true);
    EXPECT_EQ(changes, 3);
}

TEST_F(GridViewPageTest, ViewsAreMadeOnlyForItemsOfThePage)
{
    const auto a = post(QStringLiteral("a"));
    grid->setPage(TSGridPage::pageWithItems({ a }, std::make_shared<FixedLayout>(std::vector<Rect> {})));
    EXPECT_FALSE(grid->viewForItem(post(QStringLiteral("elsewhere"))));
    // Asking for an item outside the page must not leave a view behind, and setting the page has
    // not made one either.
    EXPECT_TRUE(grid->existingItemViews().empty());
    auto view = grid->viewForItem(a);
    ASSERT_TRUE(view);
    // The cast turns the grid into the same base class pointer type that the view's delegate
    // yields, so the two can be compared.
    EXPECT_EQ(view->delegate().get(), static_cast<TSItemViewDelegate*>(grid.get()));
    EXPECT_EQ(view->feed(), grid->feed());
    EXPECT_EQ(grid->viewForItem(a), view);

    // On a section's cover page the cover stories come from the feed's section cover.
    auto cover = std::make_shared<TSSectionCover>();
    const auto story = post(QStringLiteral("story"));
    cover->setMainItem(story);
    auto feed = std::make_shared<TSFeed>(QStringLiteral("covered"));
    feed->setSectionCover(cover);
    grid->setFeed(feed);
    auto coverPage = std::make_shared<TSCoverPage>();
    // The page lists only the cover object. The story is reached through the feed, which is why
    // the feed is set as well.
    coverPage->setItems({ cover });
    grid->setPage(coverPage);
    EXPECT_EQ(view->superview(), nullptr); // its item left the page
    EXPECT_TRUE(grid->viewForItem(story));
    EXPECT_FALSE(grid->viewForItem(a));
}

TEST_F(GridViewPageTest, PostsMayBleedOnlyOnEvenContentPagesUnlessTheDebugSettingSaysSo)
{
    // The index counts from 0 and includes the section cover if there is one. After a cover, index
    // 1 is content page 0, which is even and allowed, and index 2 is content page 1, which is
    // refused. Without a cover, index 0 is already content page 0.
    const struct {
        const char* name;
        bool sectionCover;
        std::uint32_t index;
        bool debug;
        bool allowed;
    } rows[] = {
        { "first content page after a cover", true, 1, false, true },
        { "second content page after a cover", true, 2, false, false },
        { "second content page, debug setting", true, 2, true, true },
        { "first page without a cover", false, 0, false, true },
        { "second page without a cover", false, 1, false, false },
    };
    const auto a = post(QStringLiteral("a"));
    const auto p = picture(QStringLiteral("p"));
    grid->setPage(TSGridPage::pageWithItems({ a, p }, std::make_shared<FixedLayout>(std::vector<Rect> {})));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs its own identifier: a feed equal to the current one is ignored, and the
        // previous row's cover would stay in force.
        auto feed = std::make_shared<TSFeed>(QString::fromLatin1(row.name));
        if (row.sectionCover)
            feed->setSectionCover(std::make_shared<TSSectionCover>());
        grid->setFeed(feed);
        grid->setDisplayedPageIndex(row.index);
        platform::UserDefaults::standard()->setBool(QStringLiteral("DebugFullBleedLayout"), row.debug);
        EXPECT_EQ(grid->allowFullBleedLayoutForItemView(viewOf(a)), row.allowed);
        // Pictures are not held to the page number.
        EXPECT_EQ(grid->allowFullBleedLayoutForItemView(viewOf(p)), true);
    }
    // Removes the setting from the shared defaults so that it does not carry over into other
    // tests.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugFullBleedLayout"));
}

TEST_F(GridViewPageTest, AnEmptyPageIsNeitherMediaOnlyNorDark)
{
    // With no items, a plain test that every item is a picture would hold trivially, so the empty
    // page needs its own answer.
    grid->setPage(std::make_shared<TSCoverPage>());
    EXPECT_FALSE(grid->isMediaOnlyPage());
    EXPECT_FALSE(grid->useDarkStyle());
    grid->setPage(TSGridPage::pageWithItems({ picture(QStringLiteral("p")) }, nullptr));
    EXPECT_TRUE(grid->isMediaOnlyPage());
}

} // namespace
