/*
 * Checks that installing the tablet accessory views makes a page build its header from the tablet
 * adapter, and that the page and item summaries come from adapters too. The header inside the
 * adapter takes its back button title from the page's delegate, so the page gets its delegate,
 * feed, items and a layout pass before the header is looked at.
 */
#include "GridTestSupport.h"

#include "items/TSGridTitleButton.h"
#include "model/TSSection.h"
#include "pad/items/TSItemSummaryAdapter.h"
#include "pad/items/TSPadGridAccessoryViews.h"
#include "pad/items/TSPageHeaderAdapter.h"
#include "pad/items/TSPageSummaryAdapter.h"
#include "ui/TSPaperButton.h"

using namespace gridtest;

namespace {

class BackTitleDelegate : public RecordingGridDelegate {
public:
    QString gridViewBackButtonTitle(TSGridView&) override { return QStringLiteral("Contents"); }
};

TEST_F(GridTest, TheTabletHeaderTakesThePageSettingsAndHandsItsQuestionsToThePage)
{
    TSPadGridAccessoryViews::install();
    auto delegate = std::make_shared<BackTitleDelegate>();
    auto page = TSGridView::create(root->bounds());
    page->setDelegate(delegate);
    root->addSubview(page);
    auto section = std::make_shared<TSSection>();
    section->setDisplayName(QStringLiteral("Science"));
    auto feed = std::make_shared<TSFeed>(QStringLiteral("feed"));
    feed->setSection(section);
    page->setFeed(feed);
    const TSItemList items { post(QStringLiteral("a")), post(QStringLiteral("b")) };
    // Two boxes of full width and half height, one for each of the two posts.
    page->setPage(TSGridPage::pageWithItems(items,
        TSStaticLayout::staticLayoutWithBoxDictionaries(
            json(R"([{"frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5]}])"))));
    page->layoutIfNeeded();
    platform::Transaction::flush();

    auto* adapter = dynamic_cast<TSPageHeaderAdapter*>(page->headerView().get());
    ASSERT_TRUE(adapter);
    EXPECT_GT(adapter->frame().size.height, 0) << "the header band takes its height";
    EXPECT_EQ(adapter->headerView()->frame(), adapter->bounds());
    adapter->headerView()->layoutIfNeeded();
    ASSERT_TRUE(adapter->headerView()->backButton());
    EXPECT_EQ(adapter->headerView()->backButton()->title(), QStringLiteral("Contents"))
        << "asked of the page's delegate through the adapter";
    EXPECT_EQ(adapter->sectionTitleButton(), adapter->headerView()->sectionTitleButton());

    EXPECT_TRUE(dynamic_cast<TSPageSummaryAdapter*>(TSGridAccessoryViews::pageSummary().get()));
    EXPECT_TRUE(dynamic_cast<TSItemSummaryAdapter*>(TSGridAccessoryViews::itemSummary().get()));
    // The helper takes only a name, so the page stands in for the fixture's `grid` while it draws.
    // Swapping back gives the fixture its own grid again and leaves `page` to be removed below.
    std::swap(grid, page);
    renderForLooking(QStringLiteral("grid-with-tablet-header"));
    std::swap(grid, page);
    page->removeFromSuperview();
}

} // namespace
