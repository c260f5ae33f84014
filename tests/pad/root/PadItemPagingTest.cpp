#include "PadRootItemsTestSupport.h"

#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

using namespace padrootitems;
using Index = TSPadItemPaging::PageIndex;

namespace {

// The list as one line: "a0" for an item page, "meter" and "ad:<image>", the selected page starred.
QString describe(const TSPadItemPaging& paging)
{
    QStringList out;
    const auto& pages = paging.itemPages();
    for (Index i = 0; i < pages.size(); ++i) {
        QString text;
        if (auto* item = dynamic_cast<const TSSelectedItemPage*>(pages[i].get()))
            text = item->selectedItem()->remoteID() + QString::number(item->selectedItemPageIndex());
        else if (dynamic_cast<const TSMeterInterstitialPage*>(pages[i].get()))
            text = QStringLiteral("meter");
        else if (auto* ad = dynamic_cast<const TSAdPage*>(pages[i].get()))
            text = QStringLiteral("ad:") + std::static_pointer_cast<TestAd>(ad->ad())->image;
        if (paging.itemSelectedPageIndex() == i)
            text.prepend(QLatin1Char('*'));
        out << text;
    }
    return out.join(QLatin1Char(' '));
}

class PadItemPagingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.paging = &paging;
        // Two section pages: a and b on the first, c and d on the second.
        host.setSection({ itemViewFor(itemPost("a")), itemViewFor(itemPost("b")), itemViewFor(itemPost("c")),
            itemViewFor(itemPost("d")) });
        firstPage = std::make_shared<platform::View>();
        secondPage = std::make_shared<platform::View>();
        firstPage->addSubview(host.section[0]);
        firstPage->addSubview(host.section[1]);
        secondPage->addSubview(host.section[2]);
        secondPage->addSubview(host.section[3]);
    }

    // What the root does when a flip onto a neighbouring item's page ends: that item is opened.
    void finishFlipTo(std::optional<Index> index)
    {
        ASSERT_TRUE(index);
        paging.setItemSelectedPageIndex(index);
        auto* page = dynamic_cast<const TSSelectedItemPage*>(paging.itemPageAtIndex(index).get());
        if (page && !TSItemsEqual(page->selectedItem(), host.open->item())) {
            auto it = std::find_if(host.section.begin(), host.section.end(),
                [&](const auto& v) { return TSItemsEqual(v->item(), page->selectedItem()); });
            host.openAt(static_cast<std::size_t>(it - host.section.begin()));
        }
    }

    FakeItemPagingHost host;
    TSPadItemPaging paging { host };
    std::shared_ptr<platform::View> firstPage;
    std::shared_ptr<platform::View> secondPage;
};

TEST_F(PadItemPagingTest, NothingOpenNamesNoPage)
{
    EXPECT_EQ(describe(paging), QString());
    EXPECT_EQ(paging.itemNumberOfPages(), 1u);
    EXPECT_FALSE(paging.itemSelectedPageIndex());
    // Before, "not found" + 1 wrapped into a real-looking index.
    EXPECT_FALSE(paging.itemNextPageIndex());
    EXPECT_FALSE(paging.itemPreviousPageIndex());
    EXPECT_FALSE(paging.nextItemPageView());
    EXPECT_FALSE(paging.currentItemPageView());
    EXPECT_FALSE(paging.itemSnapshotForNextItemPageView());
    EXPECT_FALSE(paging.itemPageRangeForItem(itemPost("a")).location);
}

TEST_F(PadItemPagingTest, TheEndsOfTheSectionHaveNoNeighbourPage)
{
    host.openAt(0);
    EXPECT_EQ(describe(paging), "*a0 b0");
    EXPECT_FALSE(paging.itemPreviousPageIndex());
    EXPECT_EQ(paging.itemNextPageIndex(), 1u);

    host.openAt(3);
    EXPECT_EQ(describe(paging), "c0 *d0");
    EXPECT_EQ(paging.itemPreviousPageIndex(), 0u);
    EXPECT_FALSE(paging.itemNextPageIndex());
    EXPECT_FALSE(paging.nextItemPageView());
}

TEST_F(PadItemPagingTest, PagesToTheNextAndPreviousItemAcrossASectionPageWithTheMeterBetween)
{
    host.meteredItems = { host.section[2]->item() };
    host.openAt(1);
    EXPECT_EQ(describe(paging), "a0 *b0 meter c0");
    EXPECT_EQ(paging.previousItemPageView(), host.section[0]);
    EXPECT_EQ(paging.currentItemPageView(), host.section[1]);

    // Forward onto the interstitial: its view stands in the page area until the flip moves on.
    auto meterView = paging.nextItemPageView();
    ASSERT_TRUE(meterView);
    finishFlipTo(paging.itemNextPageIndex());
    EXPECT_EQ(describe(paging), "a0 b0 *meter c0");
    EXPECT_TRUE(paging.isShowingInterstitialView());
    EXPECT_EQ(meterView->superview(), host.container.get());
    // The page area in the container's coordinates.
    EXPECT_EQ(meterView->frame(), platform::Rect(0, 0, 768, 1004));
    EXPECT_EQ(paging.currentItemPageView(), meterView);
    EXPECT_EQ(host.interstitialViewsMade, 1);

    // Forward onto c, which lives on the next section page: c is now the open item.
    EXPECT_EQ(paging.nextItemPageView(), host.section[2]);
    finishFlipTo(paging.itemNextPageIndex());
    EXPECT_EQ(host.open, host.section[2]);
    EXPECT_EQ(describe(paging), "b0 *c0 d0");
    EXPECT_FALSE(meterView->superview());

    // And back: b, with the meter again before c.
    finishFlipTo(paging.itemPreviousPageIndex());
    EXPECT_EQ(host.open, host.section[1]);
    EXPECT_EQ(describe(paging), "a0 *b0 meter c0");
}

TEST_F(PadItemPagingTest, AdsAreSkippedUntilReadyKeptInPlaceAndDroppedBeyondTheEnd)
{
    host.adToInsert = adPage("x", /*loaded*/ false);
    host.adToInsertAt = 2;
    host.openAt(1);
    EXPECT_EQ(describe(paging), "a0 *b0 ad:x c0");
    // An ad whose picture is not ready is passed over both ways.
    EXPECT_EQ(paging.itemNextPageIndex(), 3u);
    paging.setItemSelectedPageIndex(3);
    EXPECT_EQ(paging.itemPreviousPageIndex(), 1u);
    std::static_pointer_cast<TestAd>(std::static_pointer_cast<TSAdPage>(paging.itemPages()[2])->ad())->loaded
        = true;
    EXPECT_EQ(paging.itemPreviousPageIndex(), 2u);

    // Selecting the ad puts its view up; it is made once per index.
    paging.setItemSelectedPageIndex(2);
    auto adView = paging.currentItemPageView();
    ASSERT_TRUE(adView);
    EXPECT_EQ(adView->superview(), host.container.get());
    paging.setItemSelectedPageIndex(1);
    EXPECT_FALSE(adView->superview());
    EXPECT_EQ(paging.itemPageViewAtPageIndex(2), adView);
    EXPECT_EQ(host.adViewsMade, 1);

    // A rebuild keeps the ad where it was; when the list gets shorter than its place, it goes.
    paging.tryRecomputeItemPages();
    EXPECT_EQ(describe(paging), "a0 *b0 ad:x c0");
    host.section.resize(2); // c and d left the section
    paging.tryRecomputeItemPages();
    EXPECT_EQ(describe(paging), "a0 *b0");
}

TEST_F(PadItemPagingTest, OpeningAnotherItemDropsTheAdsBeforeItsPage)
{
    host.adToInsert = adPage("x");
    host.adToInsertAt = 1;
    host.openAt(1);
    EXPECT_EQ(describe(paging), "a0 ad:x *b0 c0");
    finishFlipTo(paging.itemNextPageIndex());
    EXPECT_EQ(describe(paging), "b0 *c0 d0");
    EXPECT_TRUE(paging.itemAdViewsForPageIndexes().empty());
}

TEST_F(PadItemPagingTest, APagedArticleGainsPagesWithoutMovingThePageOnScreen)
{
    auto article = std::make_shared<LeafbookItemView>();
    article->setItem(itemPost("m"));
    host.section.insert(host.section.begin() + 2, article);
    article->setCurrentLeafbookPageCount(2);
    host.openAt(2);
    article->setSelected(true);
    paging.tryRecomputeItemPages();
    // The next item waits until the article has laid out all its pages.
    EXPECT_EQ(describe(paging), "b0 *m0 m1");
    paging.setItemSelectedPageIndex(2);

    article->setCurrentLeafbookPageCount(4);
    article->leafbookPaginationDidFinish();
    paging.tryRecomputeItemPages();
    EXPECT_EQ(describe(paging), "b0 m0 *m1 m2 m3 c0");
    EXPECT_EQ(paging.leafbookPageIndexOfItemPage(4), 3u);
    EXPECT_FALSE(paging.leafbookPageIndexOfItemPage(5)); // the next item's page
    EXPECT_EQ(paging.itemPageRangeForItem(article->item()).location, 1u);
    EXPECT_EQ(paging.itemPageRangeForItem(article->item()).length, 4u);

    // Nothing is rebuilt under a running fold or while a back-stack frame is restored.
    article->setCurrentLeafbookPageCount(5);
    host.flipping = true;
    paging.tryRecomputeItemPages();
    host.flipping = false;
    host.restoring = true;
    paging.tryRecomputeItemPages();
    EXPECT_EQ(paging.itemPages().size(), 6u);
}

TEST_F(PadItemPagingTest, SnapshotIdentifiersAndTheirLookup)
{
    auto noID = std::make_shared<TSPost>();
    EXPECT_EQ(TSPadItemPaging::selectedItemSnapshotUniqueIdentifierForItem(itemPost("b"), 2), "item\nb\n2");
    EXPECT_TRUE(TSPadItemPaging::selectedItemSnapshotUniqueIdentifierForItem(noID, 0).isNull());

    host.adToInsert = adPage("portrait-7");
    host.adToInsertAt = 2;
    host.openAt(1);
    ASSERT_EQ(describe(paging), "a0 *b0 ad:portrait-7 c0");
    EXPECT_EQ(paging.itemSnapshotUniqueIdentifierForPageIndex(0), "item\na\n0");
    // An ad's snapshot belongs to the item it sits after.
    EXPECT_EQ(paging.itemSnapshotUniqueIdentifierForPageIndex(2), "ad\nb\nportrait-7");

    auto ready = smallImage();
    host.snapshots.insert(QStringLiteral("item\nc\n0"), ready);
    host.snapshots.insert(QStringLiteral("ad\nb\nportrait-7"), smallImage());
    host.snapshots.insert(QStringLiteral("item\nb\n1"), smallImage());
    host.snapshots.insert(QStringLiteral("item\nbb\n0"), smallImage());

    // A ready snapshot is used as it is; otherwise the page's view is snapshotted now.
    EXPECT_EQ(paging.itemSnapshotForPageIndex(3), ready);
    EXPECT_TRUE(host.snapshotted.empty());
    EXPECT_TRUE(paging.itemSnapshotForPreviousItemPageView());
    ASSERT_EQ(host.snapshotted.size(), 1u);
    EXPECT_EQ(host.snapshotted[0], host.section[0].get());

    auto keys = paging.itemSnapshotKeysForItemView(*host.section[1]);
    keys.sort();
    EXPECT_EQ(keys, QStringList({ "ad\nb\nportrait-7", "item\nb\n1" }));
    EXPECT_TRUE(paging.itemSnapshotKeysForItem(noID).isEmpty());
}

TEST_F(PadItemPagingTest, ClosingTheItemClearsEverything)
{
    host.meteredItems = { host.section[2]->item() };
    host.openAt(1);
    finishFlipTo(2);
    auto meterView = paging.currentItemPageView();
    ASSERT_TRUE(meterView && meterView->superview());
    paging.setItemPagesNeedReload(true);

    paging.resetItemToItemFlippingState();
    EXPECT_EQ(describe(paging), QString());
    EXPECT_FALSE(paging.itemSelectedPageIndex());
    EXPECT_FALSE(paging.itemPagesNeedReload());
    EXPECT_FALSE(meterView->superview());
    EXPECT_TRUE(paging.itemMeterInterstitialViewsForPageIndexes().empty());
    EXPECT_FALSE(paging.itemAdPlacementController());
    EXPECT_EQ(host.snapshotClears, 1);
}

} // namespace
