/*
 * Turns messages from the section pages into commands to the root's host and to the item paging,
 * holding no state beyond those two references. Opening or closing an item is first put as a
 * question and then reported as done; the report acts only for the selected page and sets off
 * snapshot clearing, paging setup, on-deck handling and usage counts. Page buttons mostly become
 * one host command each, some after a check. The set of items already reported as displayed lives
 * on the section's V2 view event, so reporting starts afresh with a new event.
 */
#include "pad/root/TSPadRootGridDelegate.h"

#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSPromotedActionItem.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadItemPaging.h"
#include "pad/root/TSPadRootGridDelegateHost.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageSectionViewEventV1.h"

namespace {

// The items of the section reported as displayed during one section view; kept on the view event,
// never written with it.
class TSDisplayedItemSet : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSDisplayedItemSet"); }
    bool contains(const std::shared_ptr<TSItem>& item) const { return TSContainsItem(items_, item); }
    void add(const std::shared_ptr<TSItem>& item)
    {
        // Duplicates are refused here, so size() is the number of different items and can serve
        // directly as the displayed count.
        if (!contains(item))
            items_.push_back(item);
    }
    std::size_t size() const { return items_.size(); }

private:
    TSItemList items_;
};

// Items inside a franchise group sit one level down in the section's list. Without flattening, a
// lookup for one of them would miss it, and it would be neither counted as tapped nor reported as
// displayed.
TSItemList flattenedItems(const TSItemList& items)
{
    return TSFeed::itemsWithFranchiseGroupsFlattenedForItems(items);
}

} // namespace

TSPadRootGridDelegate::TSPadRootGridDelegate(TSPadRootGridDelegateHost& host, TSPadItemPaging& itemPaging)
    : host_(host)
    , itemPaging_(itemPaging)
{
}

TSPadRootGridDelegate::~TSPadRootGridDelegate() = default;

// --- Item selection ------------------------------------------------------------------------------------

bool TSPadRootGridDelegate::gridViewShouldSelectItemView(TSGridView&, TSItemView* view)
{
    TS_ASSERT_MAIN_THREAD();
    // A null view is the question whether the open item may close. A modal controller blocks both
    // opening and closing, a popover blocks only opening, and a running fold blocks only closing.
    if (host_.isModalViewControllerPresented())
        return false;
    if (view && host_.isPopoverShown())
        return false;
    // Closing the open item while the root's fold turns it would pull the page from under the fold.
    if (!view && host_.hasFlipView())
        return false;
    return true;
}

void TSPadRootGridDelegate::gridViewDidSelectItemView(TSGridView& gridView, TSItemView* view, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // Pages other than the selected one send this message too late or too early to matter to the
    // root, so nothing below runs for them.
    if (&gridView != host_.selectedGridView())
        return;
    host_.clearAllPreloadedLayoutViewSnapshots();
    host_.clearAllNonAdjacentItemViewPreloadedSnapshots();
    host_.updateStatusBarVisibilityAnimated(animated);

    if (view) {
        itemPaging_.setupItemToItemFlippingStateForNewSelectedItem();
        const auto& item = view->item();
        // The V2 count takes only items that belong to the section's feed, while the V1 counts
        // below take every opening, which they also add to the total of flips.
        if (auto v2 = host_.sectionViewEventV2();
            v2 && item && TSContainsItem(flattenedItems(host_.items()), item))
            v2->incrementEventDataValueForKey(kItemsTappedEventDataKey);
        if (auto v1 = host_.sectionViewEventV1()) {
            v1->incrementValueForKey(kTotalFlipCountKey);
            v1->incrementValueForKey(kItemTappedCountKey);
        }
        host_.deferredAttachOnDeckView();
        if (item)
            host_.setLastViewedItem(item);
        host_.dismissNotificationBanner();
        // Small devices cannot hold the flip engine's pages beside an open item.
        if (host_.deviceMemoryClass() < 2)
            host_.dropAllPreloadedViewsAndSnapshots();
    } else {
        // While the host ignores ad state changes, the paging state and the advertising selection
        // are left as they are. The rest of the closing work still runs.
        if (!host_.ignoreAdStateChanges()) {
            itemPaging_.resetItemToItemFlippingState();
            host_.updateSelectedSectionAndItemForAdvertising();
        }
        host_.detachOnDeckView();
        host_.updateSelectedPage();
        host_.tryShowPendingNotificationAfterShortDelay();
        host_.tryShowFirstDireDazazinesHint();
    }

    // Reached after opening and closing alike, but only for a change without animation.
    if (!animated && host_.shouldTryFlipToSectionCover())
        host_.tryFlipToSectionCover();
}

void TSPadRootGridDelegate::gridViewDidUpdateLayout(TSGridView& gridView)
{
    if (&gridView != host_.selectedGridView())
        return;
    if (host_.shouldTryFlipToSectionCover())
        host_.tryFlipToSectionCover();
    host_.tryInsertNextAd();
}

bool TSPadRootGridDelegate::gridViewItemViewIsRemovedFromFeed(TSGridView&, TSItemView& view)
{
    // A view without an item counts as not removed.
    return view.item() && TSContainsItem(host_.removedItems(), view.item());
}

std::uint32_t TSPadRootGridDelegate::gridViewDisplayedIndexOfItem(
    TSGridView&, const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return TSGridViewDelegate::kNotFound;
    // The result is the position as shown, counted from 1. An item in a franchise is counted
    // within that franchise, not within the section: the third item there has index 2 and gives 3.
    // An item found in neither list leaves -1, which becomes kNotFound instead of 0.
    std::ptrdiff_t index = -1;
    if (auto franchise = std::dynamic_pointer_cast<TSFranchise>(item->parentGroup()))
        index = TSIndexOfItem(franchise->items(), item);
    else
        index = TSIndexOfItem(host_.items(), item);
    return index < 0 ? TSGridViewDelegate::kNotFound : static_cast<std::uint32_t>(index + 1);
}

void TSPadRootGridDelegate::gridViewItemViewDidUpdateLeafbookPageCount(TSGridView&, TSItemView&, std::int32_t)
{
    itemPaging_.tryRecomputeItemPages();
}

void TSPadRootGridDelegate::gridViewItemViewDidUpdateLeafbookPageIndex(
    TSGridView& gridView, TSItemView& view, std::uint32_t index)
{
    // Both checks are needed: the view must be the open item of its page, and that page must be
    // the selected one. Otherwise a leafbook paginating elsewhere would move the selected item
    // page.
    if (gridView.selectedView().get() != &view || &gridView != host_.selectedGridView())
        return;
    // The index counts pages within the item, while the selection counts item pages across items,
    // so it is translated first. Without a matching position the selection stays.
    if (auto position = itemPaging_.indexOfSelectedItemPage(view.item(), static_cast<std::int32_t>(index)))
        itemPaging_.setItemSelectedPageIndex(position);
}

void TSPadRootGridDelegate::gridViewDidBecomeSelected(TSGridView&)
{
    host_.tryUpdateSectionAdPlacementControllerPageIndex();
}

// --- Page buttons -------------------------------------------------------------------------------------

void TSPadRootGridDelegate::gridViewDidTapSidebarButton(TSGridView&)
{
    host_.showContentGuide();
}

void TSPadRootGridDelegate::gridViewDidTapReloadButton(TSGridView&)
{
    host_.reloadSelectedSection();
}

void TSPadRootGridDelegate::gridViewDidRequestLoadMore(TSGridView& gridView)
{
    host_.loadMoreForSectionPreviewPageView(gridView);
}

void TSPadRootGridDelegate::gridViewDidTapShowFlipHint(TSGridView&)
{
    host_.showAnimatedFlipHint();
}

void TSPadRootGridDelegate::gridViewDidTapShowNextPage(TSGridView&)
{
    // On the last page the tap does nothing.
    if (host_.selectedPageIndex() < host_.maxPageIndex())
        host_.showNextPage();
}

void TSPadRootGridDelegate::gridViewDidDismissSocialPopover(TSGridView&)
{
    if (host_.shouldTryFlipToSectionCover())
        host_.tryFlipToSectionCover();
}

void TSPadRootGridDelegate::gridViewDidTapSubscribeButton(TSGridView&)
{
    // A missing feed and a feed without a section both end here with no action.
    auto feed = host_.selectedFeed();
    if (auto section = feed ? feed->section() : nullptr)
        host_.followSectionOnServerOrAddToTOC(section);
}

void TSPadRootGridDelegate::gridViewDidTapComposeButton(TSGridView&)
{
    host_.showCompose();
}

void TSPadRootGridDelegate::gridViewDidTapShowNewStoriesButton(TSGridView&)
{
    host_.showNewItemsInFeed();
}

void TSPadRootGridDelegate::gridViewDidTapShowFriends(TSGridView&)
{
    host_.showFindFriendsViewController();
}

void TSPadRootGridDelegate::gridViewDidTapPromotedActionButtonForItem(
    TSGridView&, const std::shared_ptr<TSItem>& item)
{
    // Null for a null item as well as for an item of another kind, so neither is logged or opened.
    auto promoted = std::dynamic_pointer_cast<TSPromotedActionItem>(item);
    if (!promoted)
        return;
    // Logged before the address is checked, so a tap counts even when its address turns out not to
    // be valid.
    host_.tryLogPromotedContentClickForItem(item);
    const platform::URL url(promoted->actionURLString());
    if (url.isValid())
        host_.didTapNavigateToURL(url);
}

void TSPadRootGridDelegate::gridViewSignInButtonTapped(TSGridView&, const QString& serviceName)
{
    host_.presentAccountSetupControllerWithServiceNamed(serviceName, kSignInUsageOrigin);
}

// --- Read marks and usage -------------------------------------------------------------------------------

void TSPadRootGridDelegate::gridViewMarkItemsReadIfNeeded(TSGridView&, const TSItemList& items)
{
    host_.markItemsReadIfNeeded(items, false);
}

void TSPadRootGridDelegate::gridViewTryLogDisplayedItems(
    TSGridView&, const TSItemList& items, const std::shared_ptr<TSFeed>& feed)
{
    tryLogItemDisplayedUsageEventsForItems(items, feed);
}

std::shared_ptr<TSUsageEventV1> TSPadRootGridDelegate::sectionViewEventV1ForGridView(TSGridView&)
{
    return host_.sectionViewEventV1();
}

void TSPadRootGridDelegate::tryLogItemDisplayedUsageEventsForItems(
    const TSItemList& items, const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    // A page passing by under the fold is not a page the user saw.
    if (host_.isCurrentlyFlipping())
        return;
    // Without a V2 event there is nowhere to remember what was reported, so nothing is reported at
    // all and the V1 count stays as it is.
    auto v2 = host_.sectionViewEventV2();
    if (!v2)
        return;
    auto& info = v2->eventInfoNotStoredToDisk();
    auto displayed = info.value(kDisplayedItemsInfoKey).objectAs<TSDisplayedItemSet>();
    const TSItemList feedItems = flattenedItems(host_.items());
    for (const auto& item : items) {
        // Skips null entries, items already reported and items outside the feed. If A was reported
        // earlier and the page now shows A, B and B, only the first B passes, and the count goes
        // from 1 to 2.
        if (!item || (displayed && displayed->contains(item)) || !TSContainsItem(feedItems, item))
            continue;
        host_.tryAddUsageEvent(TSUsageFactoryV2::itemDisplayedEventForItem(item, feed));
        // The set is made only when a first item is reported. The event and this method share the
        // same object, so items added below are also seen by the next call.
        if (!displayed) {
            displayed = std::make_shared<TSDisplayedItemSet>();
            info.set(kDisplayedItemsInfoKey,
                platform::Value(std::static_pointer_cast<platform::Object>(displayed)));
        }
        displayed->add(item);
        const auto count = static_cast<std::int64_t>(displayed->size());
        // The count is written as a total, not added to, so both events show the same number even
        // if the V1 event was absent for earlier items.
        v2->setEventDataValue(platform::Value(count), kItemsDisplayedEventDataKey);
        if (auto v1 = host_.sectionViewEventV1())
            v1->setInteractionDataValue(platform::Value(count), kItemDisplayedCountKey);
    }
}
