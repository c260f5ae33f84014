/*
 * Drives the grid delegate with the calls a section page makes and checks what it asks of the
 * root. A fake host supplies the state and records the commands, while a real paging object, fed
 * by its own fake host, shows the effect on item pages. Taps and displayed items also end up in
 * two usage events, whose counters are read back by key. Most checks compare the whole command
 * list, so the order of commands is part of what is tested. Two grids exist, and the host names
 * just one of them as selected.
 */
#include "PadRootItemsTestSupport.h"

#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSPromotedActionItem.h"
#include "model/TSSection.h"
#include "pad/items/TSGridView.h"
#include "pad/root/TSPadRootGridDelegate.h"
#include "pad/root/TSPadRootGridDelegateHost.h"
#include "support/Rows.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageSectionViewEventV1.h"

#include <gtest/gtest.h>

using namespace padrootitems;

namespace {

// The root as the section pages' answers see it; commands are recorded by name.
class FakeGridDelegateHost : public TSPadRootGridDelegateHost {
public:
    // The questions are answered straight from the public fields below, so a test sets up a root
    // state by plain assignment, even between two calls.
    bool isModalViewControllerPresented() const override { return modal; }
    bool isPopoverShown() const override { return popover; }
    bool hasFlipView() const override { return folding; }
    bool isCurrentlyFlipping() const override { return engineFlipping; }
    TSGridView* selectedGridView() const override { return selectedGrid; }
    std::shared_ptr<TSFeed> selectedFeed() const override { return feed; }
    const TSItemList& items() const override { return feedItems; }
    const TSItemList& removedItems() const override { return removed; }
    std::uint32_t selectedPageIndex() const override { return pageIndex; }
    std::uint32_t maxPageIndex() const override { return lastPageIndex; }
    bool ignoreAdStateChanges() const override { return ignoringAds; }
    bool shouldTryFlipToSectionCover() const override { return flipToCoverPending; }
    std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1() const override { return v1; }
    std::shared_ptr<TSUsageEventV2> sectionViewEventV2() const override { return v2; }
    std::uint32_t deviceMemoryClass() const override { return memoryClass; }

    // Commands append their name in the order they arrive and do nothing else. A command does not
    // change the answers above, so a test has to set any state that would follow from it.
    void clearAllPreloadedLayoutViewSnapshots() override { calls << "clearPageSnapshots"; }
    void deferredAttachOnDeckView() override { calls << "deferredAttachOnDeck"; }
    void detachOnDeckView() override { calls << "detachOnDeck"; }
    void updateSelectedPage() override { calls << "updateSelectedPage"; }
    void tryFlipToSectionCover() override { calls << "flipToSectionCover"; }
    void dropAllPreloadedViewsAndSnapshots() override { calls << "dropPreloaded"; }
    void dismissNotificationBanner() override { calls << "dismissBanner"; }
    void tryShowPendingNotificationAfterShortDelay() override { calls << "pendingNotification"; }
    // Commands whose argument matters append it after a colon, so opening item b is recorded as
    // "lastViewed:b".
    void setLastViewedItem(const std::shared_ptr<TSItem>& item) override
    {
        calls << "lastViewed:" + item->remoteID();
    }
    void updateSelectedSectionAndItemForAdvertising() override { calls << "updateAds"; }
    void tryInsertNextAd() override { calls << "insertAd"; }
    void tryLogPromotedContentClickForItem(const std::shared_ptr<TSItem>& item) override
    {
        calls << "promotedClick:" + item->remoteID();
    }
    void didTapNavigateToURL(const platform::URL& url) override
    {
        calls << "navigate:" + url.absoluteString();
    }
    void showNextPage() override { calls << "showNextPage"; }
    void followSectionOnServerOrAddToTOC(const std::shared_ptr<TSSection>&) override { calls << "follow"; }
    void presentAccountSetupControllerWithServiceNamed(const QString& service, const QString& origin) override
    {
        calls << "signIn:" + service + ":" + origin;
    }
    // Usage events go into a list of their own, which keeps them out of the exact comparisons of
    // commands.
    void tryAddUsageEvent(const std::shared_ptr<TSUsageEvent>& event) override { logged.push_back(event); }

    bool modal = false;
    bool popover = false;
    bool folding = false;
    bool engineFlipping = false;
    bool ignoringAds = false;
    bool flipToCoverPending = false;
    // A plain pointer without ownership: the fixture's shared pointer keeps the grid alive.
    TSGridView* selectedGrid = nullptr;
    std::shared_ptr<TSFeed> feed = std::make_shared<TSFeed>(QStringLiteral("feed"));
    TSItemList feedItems;
    TSItemList removed;
    // Page 6 of a last index 8 leaves room to go on by default, and a memory class of 3 stays
    // clear of the trimming seen at class 1.
    std::uint32_t pageIndex = 6;
    std::uint32_t lastPageIndex = 8;
    std::uint32_t memoryClass = 3;
    std::shared_ptr<TSUsageSectionViewEventV1> v1 = std::make_shared<TSUsageSectionViewEventV1>();
    std::shared_ptr<TSUsageEventV2> v2 = std::make_shared<TSUsageEventV2>();
    QStringList calls;
    std::vector<std::shared_ptr<TSUsageEvent>> logged;
};

class PadRootGridDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The paging object is built from its host, so the link back can only be set once both
        // exist.
        pagingHost.paging = &paging;
        pagingHost.setSection(
            { itemViewFor(itemPost("a")), itemViewFor(itemPost("b")), itemViewFor(itemPost("c")) });
        // The feed gets the very item objects held by the section's views, so opening one of these
        // views counts as opening an item of the feed.
        for (const auto& view : pagingHost.section)
            host.feedItems.push_back(view->item());
        host.selectedGrid = grid.get();
        host.feed->setSection(std::make_shared<TSSection>());
    }

    // The grid opens an item view (null closes): the root hears of it as the grid's delegate.
    void open(const std::shared_ptr<TSItemView>& view, bool animated = true)
    {
        // The paging host is told of the new open view before the delegate is, so that both agree
        // when the delegate reacts. A null view closes, and the delegate receives it as a null
        // pointer.
        pagingHost.open = view;
        delegate->gridViewDidSelectItemView(*grid, view.get(), animated);
    }

    std::int64_t v1Count(const QString& key) const
    {
        return host.v1->interactionDataValueForKey(key).toInt64();
    }
    std::int64_t v2Count(std::uint32_t key) const { return host.v2->eventDataValueForKey(key).toInt64(); }

    // Members are built in the order written: paging needs its host, and the delegate needs the
    // root host and paging. They are destroyed in reverse, so what refers to the others goes
    // first. Keep this order when adding members.
    FakeItemPagingHost pagingHost;
    TSPadItemPaging paging { pagingHost };
    FakeGridDelegateHost host;
    std::shared_ptr<TSPadRootGridDelegate> delegate = std::make_shared<TSPadRootGridDelegate>(host, paging);
    std::shared_ptr<TSGridView> grid = TSGridView::create(platform::Rect(0, 0, 768, 1024));
    // Stands for a page other than the selected one; its calls should leave the root and the item
    // paging alone.
    std::shared_ptr<TSGridView> otherGrid = TSGridView::create(platform::Rect(0, 0, 768, 1024));
};

TEST_F(PadRootGridDelegateTest, WhetherAnItemMayOpenOrClose)
{
    struct Row {
        const char* name;
        bool modal, popover, folding, opening, expected;
    };
    // The three states block differently. A modal screen refuses both opening and closing, a
    // popover refuses only opening, and the fold refuses only closing.
    const Row rows[] = {
        { "opens", false, false, false, true, true },
        { "closes", false, false, false, false, true },
        { "nothing under a modal screen", true, false, false, true, false },
        { "no closing under a modal screen", true, false, false, false, false },
        { "no opening over a popover", false, true, false, true, false },
        { "closing over a popover", false, true, false, false, true },
        { "no closing during the fold", false, false, true, false, false },
        { "opening during the fold", false, false, true, true, true },
    };
    auto view = itemViewFor(itemPost("a"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        host.modal = row.modal;
        host.popover = row.popover;
        host.folding = row.folding;
        // A null item view is how the grid asks whether it may close, so the same question covers
        // both directions.
        EXPECT_EQ(
            delegate->gridViewShouldSelectItemView(*grid, row.opening ? view.get() : nullptr), row.expected);
    }
}

TEST_F(PadRootGridDelegateTest, OpeningAnItemCountsTheTapAndSetsUpItemPaging)
{
    open(pagingHost.section[1]);
    // Three items of one page each give three item pages, and b, the second of them, sits at index
    // 1.
    EXPECT_EQ(paging.itemSelectedPageIndex(), 1u);
    EXPECT_EQ(paging.itemPages().size(), 3u);
    EXPECT_EQ(host.calls,
        QStringList({ "clearPageSnapshots", "deferredAttachOnDeck", "lastViewed:b", "dismissBanner" }));

    // Tapped twice in one section view: two taps, two flips.
    open(nullptr);
    open(pagingHost.section[1]);
    // Opening, closing and opening again gives two taps and two flips, which shows that the close
    // in between adds to neither count.
    EXPECT_EQ(v1Count(TSPadRootGridDelegate::kItemTappedCountKey), 2);
    EXPECT_EQ(v1Count(TSPadRootGridDelegate::kTotalFlipCountKey), 2);
    EXPECT_EQ(v2Count(TSPadRootGridDelegate::kItemsTappedEventDataKey), 2);

    // An item that is not among the feed's items counts as a tap but not in the feed's figures.
    open(itemViewFor(itemPost("elsewhere")));
    // The older event counts any opened item, so it goes from 2 to 3, while the newer one counts
    // items of the feed and stays at 2.
    EXPECT_EQ(v1Count(TSPadRootGridDelegate::kItemTappedCountKey), 3);
    EXPECT_EQ(v2Count(TSPadRootGridDelegate::kItemsTappedEventDataKey), 2);
}

TEST_F(PadRootGridDelegateTest, ClosingResetsItemPagingUnlessAdStateIsKept)
{
    open(pagingHost.section[1]);
    // Drops the commands recorded by the opening, so the list below holds those of the closing
    // alone.
    host.calls.clear();
    open(nullptr);
    EXPECT_FALSE(paging.itemSelectedPageIndex());
    EXPECT_TRUE(paging.itemPages().empty());
    EXPECT_EQ(host.calls,
        QStringList({ "clearPageSnapshots", "updateAds", "detachOnDeck", "updateSelectedPage",
            "pendingNotification" }));

    open(pagingHost.section[1]);
    // While ad changes are ignored, closing keeps the item page index at 1 and skips the
    // advertising update.
    host.ignoringAds = true;
    host.calls.clear();
    open(nullptr);
    EXPECT_EQ(paging.itemSelectedPageIndex(), 1u);
    EXPECT_FALSE(host.calls.contains("updateAds"));
}

TEST_F(PadRootGridDelegateTest, OnlyTheSelectedPageSpeaksForTheRoot)
{
    // The view belongs to the section and would be opened if the selected grid reported it, so the
    // empty results come from the grid being a different one.
    delegate->gridViewDidSelectItemView(*otherGrid, pagingHost.section[0].get(), false);
    delegate->gridViewDidUpdateLayout(*otherGrid);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_FALSE(paging.itemSelectedPageIndex());

    // Set only after the calls from the other grid, so the flip to the cover seen next is caused
    // by the selected grid's layout update.
    host.flipToCoverPending = true;
    delegate->gridViewDidUpdateLayout(*grid);
    EXPECT_EQ(host.calls, QStringList({ "flipToSectionCover", "insertAd" }));
}

TEST_F(PadRootGridDelegateTest, SmallDevicesDropThePreloadedPagesAndAPendingCoverFlipWaitsForTheAnimation)
{
    host.memoryClass = 1;
    host.flipToCoverPending = true;
    // An animated opening leaves the pending flip to the cover for later; flipping at once would
    // cut into the animation.
    open(pagingHost.section[0], /*animated*/ true);
    EXPECT_TRUE(host.calls.contains("dropPreloaded"));
    EXPECT_FALSE(host.calls.contains("flipToSectionCover"));
    host.calls.clear();
    open(nullptr, /*animated*/ false);
    // Without animation there is nothing to wait for, so the flip happens in the same call.
    // Checking the last command shows that the work of closing comes before it.
    EXPECT_EQ(host.calls.last(), "flipToSectionCover");
}

TEST_F(PadRootGridDelegateTest, DisplayedItemsAreReportedOncePerSectionViewAndNeverDuringAFlip)
{
    const auto a = host.feedItems[0];
    const auto b = host.feedItems[1];
    const auto c = host.feedItems[2];

    host.engineFlipping = true;
    // Nothing may be remembered here either: the same two items are reported below once the flip
    // is over, which would fail if this call had marked them as done.
    delegate->gridViewTryLogDisplayedItems(*grid, { a, b }, host.feed);
    EXPECT_TRUE(host.logged.empty());

    host.engineFlipping = false;
    delegate->gridViewTryLogDisplayedItems(*grid, { a, b, itemPost("not-in-feed") }, host.feed);
    // Three items are passed but two events are logged, because the third is not among the feed's
    // items.
    EXPECT_EQ(host.logged.size(), 2u);
    // The page shown again after a flip reports only what it had not reported.
    delegate->gridViewTryLogDisplayedItems(*grid, { a, b, c }, host.feed);
    // Items a and b were reported before, so just c adds an event, and both counters reach 3 along
    // with the list.
    EXPECT_EQ(host.logged.size(), 3u);
    EXPECT_EQ(v2Count(TSPadRootGridDelegate::kItemsDisplayedEventDataKey), 3);
    EXPECT_EQ(v1Count(TSPadRootGridDelegate::kItemDisplayedCountKey), 3);

    // Opening an item does not make it displayed again.
    open(pagingHost.section[0]);
    delegate->gridViewTryLogDisplayedItems(*grid, { a }, host.feed);
    EXPECT_EQ(host.logged.size(), 3u);

    // A new section view starts over.
    host.v2 = std::make_shared<TSUsageEventV2>();
    // Replacing the newer usage event is enough to start over: item a is reported again although
    // the older event is still the same object. What has been reported is therefore tied to that
    // event and must not outlive it.
    delegate->gridViewTryLogDisplayedItems(*grid, { a }, host.feed);
    EXPECT_EQ(host.logged.size(), 4u);
}

TEST_F(PadRootGridDelegateTest, FranchiseItemsAreNumberedFromOneWithinTheFranchise)
{
    auto franchise = std::make_shared<TSFranchise>();
    auto first = itemPost("f1");
    auto second = itemPost("f2");
    franchise->setItems({ first, second });
    // The feed lists the franchise as one entry, its fourth; the two members are not entries
    // themselves and have to be found through it.
    host.feedItems.push_back(franchise);

    // The second member is number 2 inside the franchise, not 5 in the feed. Item b is also number
    // 2, this time counted from one through the feed itself. An item found in neither place gives
    // the not-found value, so callers must check for it before using the number.
    EXPECT_EQ(delegate->gridViewDisplayedIndexOfItem(*grid, second), 2u);
    EXPECT_EQ(delegate->gridViewDisplayedIndexOfItem(*grid, host.feedItems[1]), 2u);
    EXPECT_EQ(delegate->gridViewDisplayedIndexOfItem(*grid, itemPost("x")), TSGridViewDelegate::kNotFound);

    // Members of a franchise are the feed's items for the usage figures.
    delegate->gridViewTryLogDisplayedItems(*grid, { first }, host.feed);
    EXPECT_EQ(host.logged.size(), 1u);
}

TEST_F(PadRootGridDelegateTest, PageButtons)
{
    // On the last page, index 8 of 8, the button does nothing. One page earlier it passes the
    // command on.
    host.pageIndex = host.lastPageIndex;
    delegate->gridViewDidTapShowNextPage(*grid);
    EXPECT_TRUE(host.calls.isEmpty());
    host.pageIndex = host.lastPageIndex - 1;
    delegate->gridViewDidTapShowNextPage(*grid);

    delegate->gridViewSignInButtonTapped(*grid, QStringLiteral("flickr"));

    // A promoted item causes two commands in a fixed order, the click first and then the
    // navigation. The plain item tapped next adds neither.
    auto promoted = std::make_shared<TSPromotedActionItem>();
    promoted->setRemoteID(QStringLiteral("promo"));
    promoted->setSourceURLString(QStringLiteral("https://example.com/offer"));
    delegate->gridViewDidTapPromotedActionButtonForItem(*grid, promoted);
    delegate->gridViewDidTapPromotedActionButtonForItem(*grid, itemPost("plain"));

    delegate->gridViewDidTapSubscribeButton(*grid);
    // Subscribing needs a feed to take the section from, so the second tap must leave no trace and
    // the list below holds a single "follow".
    host.feed = nullptr;
    delegate->gridViewDidTapSubscribeButton(*grid);

    // One comparison covers all the buttons above, so a tap that should be ignored would show up
    // as an extra entry.
    EXPECT_EQ(host.calls,
        QStringList({ "showNextPage", "signIn:flickr:usageSocialLoginOriginExcerpt", "promotedClick:promo",
            "navigate:https://example.com/offer", "follow" }));
}

TEST_F(PadRootGridDelegateTest, RemovedItemsAndMagazinePageMoves)
{
    host.removed = { host.feedItems[2] };
    EXPECT_TRUE(delegate->gridViewItemViewIsRemovedFromFeed(*grid, *pagingHost.section[2]));
    EXPECT_FALSE(delegate->gridViewItemViewIsRemovedFromFeed(*grid, *pagingHost.section[1]));

    // A paged article that turns its own page moves the item page index with it, only while open.
    auto article = std::make_shared<LeafbookItemView>();
    article->setItem(itemPost("m"));
    article->setCurrentLeafbookPageCount(3);
    // The article goes in after a, which makes the order a, m, b, c. With three pages of its own
    // it covers item pages 1 to 3.
    pagingHost.section.insert(pagingHost.section.begin() + 1, article);
    grid->addSubview(article);
    // The article has to be the grid's selected view as well as the paging host's open one, since
    // a page move counts only for an open article.
    grid->setSelectedView(article);
    open(article);
    ASSERT_EQ(paging.itemSelectedPageIndex(), 1u);
    delegate->gridViewItemViewDidUpdateLeafbookPageIndex(*grid, *article, 2);
    // The item page index is the article's first page plus the page within it: 1 + 2 = 3.
    EXPECT_EQ(paging.itemSelectedPageIndex(), 3u);
    // Page 0 would move the index back to 1 if it were accepted. It stays at 3 because the call
    // comes from a grid that is not selected.
    delegate->gridViewItemViewDidUpdateLeafbookPageIndex(*otherGrid, *article, 0);
    EXPECT_EQ(paging.itemSelectedPageIndex(), 3u);
}

} // namespace
