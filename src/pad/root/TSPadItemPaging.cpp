/*
 * Keeps a flat list of the pages that can be flipped to around the open item, with the selected
 * index into it, and builds both from the item views the host currently has. tryRecomputeItemPages
 * is the centre: it collects the pages, stores them through setItemPages and then picks one
 * through setItemSelectedPageIndex, which swaps the matching ad or interstitial view into the
 * container. The list, the selected index and the two view caches share one index space, so a
 * change to the list affects what the others mean. Views and snapshots are resolved on request
 * from a page index, with the host making the views and holding the ready images.
 */
#include "pad/root/TSPadItemPaging.h"

#include "app/TSHistoryController.h"
#include "app/TSHistoryControllerStackFrame.h"
#include "layout/TSAdPage.h"
#include "layout/TSMeterInterstitialPage.h"
#include "layout/TSSelectedItemPage.h"
#include "model/TSItem.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadItemPagingHost.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace {

const QString kItemSnapshotKind = QStringLiteral("item");
const QString kAdSnapshotKind = QStringLiteral("ad");
// Both identifier builders join their fields with this character and itemSnapshotKeysForItem
// splits on it, so the three have to change together.
const QChar kSnapshotFieldSeparator = QLatin1Char('\n');

bool sameItem(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b)
{
    return platform::objectsEqual(a.get(), b.get());
}

// Pages are compared through platform::objectsEqual and not by shared_ptr address, because a
// recompute asks for its pages again and has to recognise those that were in the old list.
bool samePage(const std::shared_ptr<TSPage>& a, const std::shared_ptr<TSPage>& b)
{
    return platform::objectsEqual(a.get(), b.get());
}

// Gives null for a null page as well as for an ad or interstitial, so callers need a single test.
// The pointer does not own the page.
const TSSelectedItemPage* asItemPage(const std::shared_ptr<TSPage>& page)
{
    return dynamic_cast<const TSSelectedItemPage*>(page.get());
}

bool isAdPage(const std::shared_ptr<TSPage>& page)
{
    return dynamic_cast<const TSAdPage*>(page.get());
}

// The paged-magazine side of an item view, when it has one.
TSEmbeddedWebItemView* embedded(TSItemView* view)
{
    return dynamic_cast<TSEmbeddedWebItemView*>(view);
}

} // namespace

// Only a reference is kept, so the host has to outlive this object.
TSPadItemPaging::TSPadItemPaging(TSPadItemPagingHost& host)
    : host_(host)
{
}

TSPadItemPaging::~TSPadItemPaging() = default;

// --- Lifecycle ---------------------------------------------------------------------------------------

void TSPadItemPaging::setupItemToItemFlippingStateForNewSelectedItem()
{
    TS_ASSERT_MAIN_THREAD();
    // Ads between the pages of the item that was open belong to it; the new item starts without them
    // (its placement controller brings its own back).
    Pages kept;
    std::optional<PageIndex> selected = itemSelectedPageIndex_;
    for (PageIndex i = 0; i < itemPages_.size(); ++i) {
        if (isAdPage(itemPages_[i])) {
            // Both sides of the comparison count in the old list, while selected drops by one for
            // an ad at or before the old position. With [P, A0, ad, A1] and 3 selected, the ad at
            // 2 lowers it to 2, where A1 stands in the kept list. A selected ad gives way to the
            // page before it. The test for 0 keeps the unsigned index from wrapping.
            if (itemSelectedPageIndex_ && i <= *itemSelectedPageIndex_ && *selected > 0)
                selected = *selected - 1;
            continue;
        }
        kept.push_back(itemPages_[i]);
    }
    itemPages_ = std::move(kept);
    // Stored directly, since setItemSelectedPageIndex would update views and call the host while
    // the previous ad views and placement controller are still in place.
    itemSelectedPageIndex_ = selected;

    for (auto& [index, view] : itemAdViewsForPageIndexes_)
        view->removeFromSuperview();
    itemAdViewsForPageIndexes_.clear();

    if (!host_.ignoreAdStateChanges()) {
        // A controller kept in the frame being restored wins over a new one. The member is set
        // before the host is told, so a host that reads itemAdPlacementController() during the
        // call gets the new controller.
        auto restored = host_.selectedItemAdPlacementControllerToRestore();
        itemAdPlacementController_ = restored ? restored : host_.makeItemAdPlacementController();
        host_.itemAdPlacementControllerDidChange(itemAdPlacementController_);
        host_.updateSelectedSectionAndItemForAdvertising();
    }
    // This may return without rebuilding, for example during a fold; the list without ads then
    // stays in use until a later recompute.
    tryRecomputeItemPages();
}

void TSPadItemPaging::resetItemToItemFlippingState()
{
    TS_ASSERT_MAIN_THREAD();
    // The index is cleared directly and not through the setter, so no preload or page index update
    // is requested from the host for a list that is being emptied.
    itemSelectedPageIndex_.reset();
    itemPages_.clear();
    itemPagesNeedReload_ = false;
    host_.clearAllItemViewPreloadedSnapshots();
    for (auto& [index, view] : itemAdViewsForPageIndexes_)
        view->removeFromSuperview();
    itemAdViewsForPageIndexes_.clear();
    // The host hears about the drop only if there was a controller, so a second reset does not
    // repeat the call. The member is already null when it is told.
    if (itemAdPlacementController_) {
        itemAdPlacementController_.reset();
        host_.itemAdPlacementControllerDidChange(nullptr);
    }
    for (auto& [index, view] : itemMeterInterstitialViewsForPageIndexes_)
        view->removeFromSuperview();
    itemMeterInterstitialViewsForPageIndexes_.clear();
}

// The first condition is also what lets tryRecomputeItemPages dereference the open view without
// another check.
bool TSPadItemPaging::shouldRecomputeItemPages() const
{
    return host_.selectedItemView() && !host_.hasFlipView() && !host_.hasItemStateToRestoreAfterFlip();
}

// With no open view, or one that is not an embedded web view, the cast yields null and the answer
// is true. While it is false, tryRecomputeItemPages leaves out the next item and its interstitial,
// because the open magazine's page count may still change.
bool TSPadItemPaging::didSelectedItemViewFinishLoading() const
{
    auto open = host_.selectedItemView();
    auto* web = embedded(open.get());
    if (web && web->isShowingMagazine() && web->canFlip())
        return web->didFinishLoadingLeafbookArticle();
    return true;
}

// Builds the list in flipping order, puts the old ads back, stores it and only then works out the
// selected index. An early return leaves itemPagesNeedReload_ as it was, so a requested reload
// stays pending.
void TSPadItemPaging::tryRecomputeItemPages()
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldRecomputeItemPages())
        return;
    auto open = host_.selectedItemView();
    // The page itself is remembered, not its index, because the index only has meaning in the old
    // list. It has to be read before setItemPages replaces that list.
    const auto current = itemPageAtIndex(itemSelectedPageIndex_);

    Pages pages;
    auto previous = host_.previousItemView();
    if (previous && previous->item())
        pages.push_back(TSSelectedItemPage::pageWithSelectedItem(previous->item(), 0));
    auto* web = embedded(open.get());
    // A count of 0 is raised to 1, so the open item has at least its page 0. The fallback
    // selection below looks for exactly that page.
    const std::int32_t ownCount
        = std::max<std::int32_t>(1, web ? static_cast<std::int32_t>(web->currentLeafbookPageCount()) : 1);
    for (std::int32_t i = 0; i < ownCount; ++i)
        pages.push_back(TSSelectedItemPage::pageWithSelectedItem(open->item(), i));
    if (didSelectedItemViewFinishLoading()) {
        auto next = host_.nextItemView();
        if (next && next->item()) {
            if (shouldShowInterstitialViewBeforeItem(next->item())) {
                pages.push_back(TSMeterInterstitialPage::pageWithNextItem(next->item()));
            }
            pages.push_back(TSSelectedItemPage::pageWithSelectedItem(next->item(), 0));
        }
    }

    // Ads stay where they were as long as the list still reaches their place.
    for (PageIndex i = 0; i < itemPages_.size(); ++i) {
        // Old ads are visited in ascending order, so an earlier ad is already back when a later
        // one is placed and old positions still hold. From old [P, A0, ad, A1, N] and new [P, A0,
        // A1, N], the ad goes in at 2 and the old order returns. An ad whose index equals the new
        // size or lies beyond it is dropped, so this step does not append an ad at the end.
        if (isAdPage(itemPages_[i]) && i < pages.size())
            pages.insert(pages.begin() + i, itemPages_[i]);
    }

    setItemPages(std::move(pages));
    host_.tryInsertNextAd();

    // The page on screen stays on screen; when it is gone, the open item's first page is shown. Both
    // are looked up, since the ads put back and inserted above may stand before them.
    const auto find = [this](const std::shared_ptr<TSPage>& page) -> std::optional<PageIndex> {
        // A null page, which is what current is when nothing was selected, ends the loop at once
        // and counts as not found.
        for (PageIndex i = 0; page && i < itemPages_.size(); ++i) {
            if (samePage(itemPages_[i], page))
                return i;
        }
        return std::nullopt;
    };
    auto selected = find(current);
    if (!selected)
        selected = find(TSSelectedItemPage::pageWithSelectedItem(open->item(), 0));
    setItemSelectedPageIndex(selected);
    itemPagesNeedReload_ = false;
}

// --- The list ------------------------------------------------------------------------------------------

void TSPadItemPaging::setItemPages(Pages pages)
{
    // The sizes are compared first because this form of std::equal reads the second range without
    // knowing where it ends.
    const bool same = pages.size() == itemPages_.size()
        && std::equal(pages.begin(), pages.end(), itemPages_.begin(), samePage);
    if (same)
        return;
    // The selected index is not adjusted here; tryRecomputeItemPages sets it after storing the
    // list.
    itemPages_ = std::move(pages);
    host_.tryPreloadAdjacentItemAdViews();
}

TSPadItemPaging::PageIndex TSPadItemPaging::itemNumberOfPages() const
{
    // An empty list still reports one page, although itemPageAtIndex(0) is null then. Code that
    // uses this count must be ready for an index without a page.
    return std::max<PageIndex>(1, static_cast<PageIndex>(itemPages_.size()));
}

std::shared_ptr<TSPage> TSPadItemPaging::itemPageAtIndex(std::optional<PageIndex> index) const
{
    if (!index || *index >= itemPages_.size())
        return nullptr;
    return itemPages_[*index];
}

std::vector<TSPadItemPaging::PageIndex> TSPadItemPaging::itemVisiblePageIndexes() const
{
    std::vector<PageIndex> visible;
    const PageIndex count = itemNumberOfPages();
    for (PageIndex i = 0; i < count; ++i) {
        auto page = itemPageAtIndex(i);
        // A null page fails the cast and is kept, so an empty list yields {0}. The next and
        // previous lookups therefore check the index against the real list size.
        if (auto* ad = dynamic_cast<const TSAdPage*>(page.get());
            ad && !host_.isAdLoadedForInterfaceOrientation(*ad))
            continue;
        visible.push_back(i);
    }
    return visible;
}

std::optional<TSPadItemPaging::PageIndex> TSPadItemPaging::itemNextPageIndex() const
{
    if (!itemSelectedPageIndex_)
        return std::nullopt;
    const auto visible = itemVisiblePageIndexes();
    // Finds the first visible index strictly above the selected one, which works even if the
    // selected page is itself hidden. With an ad at 2 that is not ready, visible is {0, 1, 3, 4},
    // and 1 leads to 3.
    auto it = std::upper_bound(visible.begin(), visible.end(), *itemSelectedPageIndex_);
    if (it == visible.end() || *it >= itemPages_.size())
        return std::nullopt;
    return *it;
}

std::optional<TSPadItemPaging::PageIndex> TSPadItemPaging::itemPreviousPageIndex() const
{
    if (!itemSelectedPageIndex_)
        return std::nullopt;
    const auto visible = itemVisiblePageIndexes();
    // lower_bound stops at the first visible index not below the selected one, so the entry before
    // it is the nearest smaller one. With visible {0, 1, 3, 4}, 3 leads back to 1. If it stops at
    // the beginning there is nothing earlier, and std::prev must not be called.
    auto it = std::lower_bound(visible.begin(), visible.end(), *itemSelectedPageIndex_);
    if (it == visible.begin())
        return std::nullopt;
    const PageIndex previous = *std::prev(it);
    if (previous >= itemPages_.size())
        return std::nullopt;
    return previous;
}

void TSPadItemPaging::storeSelectedPageIndex(std::optional<PageIndex> index)
{
    itemSelectedPageIndex_ = index;
}

void TSPadItemPaging::setItemSelectedPageIndex(std::optional<PageIndex> index)
{
    TS_ASSERT_MAIN_THREAD();
    if (index == itemSelectedPageIndex_)
        return;
    // The index is stored before the other steps because both view updates read the member to find
    // the page to show.
    storeSelectedPageIndex(index);
    addOrRemoveItemAdViewsIfNeeded();
    addOrRemoveInterstitialViewsIfNeeded();
    host_.tryUpdateItemAdPlacementControllerPageIndex();
    host_.tryPreloadAdjacentItemAdViews();
}

void TSPadItemPaging::restoreItemPagesFromFrame(const TSHistoryControllerStackFrame& frame)
{
    Pages pages;
    for (const auto& object : frame.selectedItemPages())
        if (auto page = std::dynamic_pointer_cast<TSPage>(object))
            pages.push_back(std::move(page));
    // The list goes in before the index, since setting the index looks up the page at that
    // position to make and show its view. A negative index or kNotFound leaves the selection
    // alone.
    if (!pages.empty())
        setItemPages(std::move(pages));
    const std::int32_t index = frame.selectedItemPageIndex();
    if (index >= 0 && std::uint32_t(index) != TSHistoryController::kNotFound)
        setItemSelectedPageIndex(PageIndex(index));
}

TSPadItemPaging::PageRange TSPadItemPaging::itemPageRangeForItem(const std::shared_ptr<TSItem>& item) const
{
    PageRange range;
    for (PageIndex i = 0; i < itemPages_.size(); ++i) {
        const auto& page = itemPages_[i];
        // Until the item's first page turns up, other pages are skipped, so ads in front of it do
        // not count. In [P0, A0, ad, A1, N0], item A gets location 1 and length 3: the ad and A1
        // extend the range and N0 ends it. An ad directly after the last own page is counted as
        // well.
        if (!range.location) {
            if (auto* itemPage = asItemPage(page); itemPage && sameItem(itemPage->selectedItem(), item)) {
                range.location = i;
                range.length = 1;
            }
            continue;
        }
        const auto* itemPage = asItemPage(page);
        const bool ownPage = itemPage && sameItem(itemPage->selectedItem(), item);
        if (!ownPage && !isAdPage(page))
            break;
        ++range.length;
    }
    return range;
}

std::optional<TSPadItemPaging::PageIndex> TSPadItemPaging::leafbookPageIndexOfItemPage(
    std::optional<PageIndex> index) const
{
    // The shared_ptr returned by itemPageAtIndex is gone after this statement; the raw pointer
    // stays usable because itemPages_ still owns the page.
    auto* itemPage = asItemPage(itemPageAtIndex(index));
    auto open = host_.selectedItemView();
    if (!itemPage || !open || !sameItem(itemPage->selectedItem(), open->item())
        || itemPage->selectedItemPageIndex() < 0)
        return std::nullopt;
    return static_cast<PageIndex>(itemPage->selectedItemPageIndex());
}

std::optional<TSPadItemPaging::PageIndex> TSPadItemPaging::pageIndexWithinItemOfItemPage(
    std::optional<PageIndex> index) const
{
    auto* itemPage = asItemPage(itemPageAtIndex(index));
    if (!itemPage || itemPage->selectedItemPageIndex() < 0)
        return std::nullopt;
    return static_cast<PageIndex>(itemPage->selectedItemPageIndex());
}

std::optional<TSPadItemPaging::PageIndex> TSPadItemPaging::indexOfSelectedItemPage(
    const std::shared_ptr<TSItem>& item, std::int32_t pageIndex) const
{
    for (PageIndex i = 0; i < itemPages_.size(); ++i) {
        auto* itemPage = asItemPage(itemPages_[i]);
        if (itemPage && sameItem(itemPage->selectedItem(), item)
            && itemPage->selectedItemPageIndex() == pageIndex)
            return i;
    }
    return std::nullopt;
}

// --- Views ---------------------------------------------------------------------------------------------

platform::Rect TSPadItemPaging::convertedContainerFrame() const
{
    // Cached views become subviews of the container, so the page area has to be converted from the
    // root's coordinates to the container's. If either view is missing, the unconverted frame is
    // used.
    auto root = host_.view();
    auto container = host_.containerView();
    if (!root || !container)
        return host_.containerFrame();
    return root->convertRectToView(host_.containerFrame(), container.get());
}

std::shared_ptr<platform::View> TSPadItemPaging::itemInterstitialViewForPage(
    const std::shared_ptr<TSMeterInterstitialPage>& page, PageIndex index)
{
    auto& view = itemMeterInterstitialViewsForPageIndexes_[index];
    if (!view) {
        view = host_.makeItemInterstitialView();
        if (!view) {
            // The lookup with [] has already put an empty entry into the map. It has to go,
            // because the loops over this map call removeFromSuperview on its views without a null
            // test.
            itemMeterInterstitialViewsForPageIndexes_.erase(index);
            return nullptr;
        }
        view->setFrame(convertedContainerFrame());
        view->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    }
    // The copy holds the view independently of the map entry during the host call. The page is set
    // on cached views too, since another interstitial page may now stand at this index.
    auto kept = view;
    host_.setItemInterstitialViewPage(*kept, page);
    return kept;
}

std::shared_ptr<platform::View> TSPadItemPaging::itemAdViewForAdPage(
    const std::shared_ptr<TSAdPage>& page, PageIndex index)
{
    if (auto found = itemAdViewsForPageIndexes_.find(index); found != itemAdViewsForPageIndexes_.end())
        return found->second;
    auto view = host_.makeItemAdViewForAdPage(page);
    // The map is written only once a view exists, so a failed attempt leaves no null entry and a
    // later call tries again.
    if (!view)
        return nullptr;
    view->setFrame(convertedContainerFrame());
    view->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    itemAdViewsForPageIndexes_[index] = view;
    return view;
}

std::shared_ptr<platform::View> TSPadItemPaging::itemPageViewAtPageIndex(std::optional<PageIndex> index)
{
    auto page = itemPageAtIndex(index);
    if (!page)
        return nullptr;
    if (auto ad = std::dynamic_pointer_cast<TSAdPage>(page))
        return itemAdViewForAdPage(ad, *index);
    if (auto interstitial = std::dynamic_pointer_cast<TSMeterInterstitialPage>(page))
        return itemInterstitialViewForPage(interstitial, *index);
    if (auto* itemPage = asItemPage(page)) {
        // Pages of one item share that item's view, so A0 and A1 of an open magazine give the same
        // result. The three host calls all run before the first comparison, so asking for the open
        // item's page can also cause its neighbours' views to be made.
        for (auto view : { host_.selectedItemView(), host_.nextItemView(), host_.previousItemView() }) {
            if (view && sameItem(view->item(), itemPage->selectedItem()))
                return view;
        }
    }
    return nullptr;
}

void TSPadItemPaging::showOnlySelectedCachedView(std::map<PageIndex, std::shared_ptr<platform::View>>& views)
{
    std::shared_ptr<platform::View> selected;
    if (itemSelectedPageIndex_) {
        // find is used because [] would add a null entry for an index without a view. If the
        // selected index has no entry in this map, the loop below detaches all of its views.
        if (auto found = views.find(*itemSelectedPageIndex_); found != views.end())
            selected = found->second;
    }
    if (selected) {
        if (auto container = host_.containerView()) {
            selected->setFrame(convertedContainerFrame());
            // The frame is refreshed on each call, but the view is added only when it is not in
            // the container yet, so a view already there keeps its place among the subviews.
            if (selected->superview() != container.get())
                container->addSubview(selected);
        }
    }
    for (auto& [index, view] : views) {
        // Views are only detached here and stay in the cache, so returning to their page does not
        // make them again.
        if (view != selected)
            view->removeFromSuperview();
    }
}

void TSPadItemPaging::addOrRemoveItemAdViewsIfNeeded()
{
    // Make the selected ad page's view first, so that it can be shown.
    if (auto ad = std::dynamic_pointer_cast<TSAdPage>(itemPageAtIndex(itemSelectedPageIndex_)))
        itemAdViewForAdPage(ad, *itemSelectedPageIndex_);
    showOnlySelectedCachedView(itemAdViewsForPageIndexes_);
}

void TSPadItemPaging::addOrRemoveInterstitialViewsIfNeeded()
{
    // The call is made for its effect on the cache: it creates the view if needed and gives it the
    // current page before the cached views are shown or detached.
    if (auto page
        = std::dynamic_pointer_cast<TSMeterInterstitialPage>(itemPageAtIndex(itemSelectedPageIndex_)))
        itemInterstitialViewForPage(page, *itemSelectedPageIndex_);
    showOnlySelectedCachedView(itemMeterInterstitialViewsForPageIndexes_);
}

bool TSPadItemPaging::isShowingInterstitialView() const
{
    return dynamic_cast<const TSMeterInterstitialPage*>(itemPageAtIndex(itemSelectedPageIndex_).get())
        != nullptr;
}

bool TSPadItemPaging::shouldShowInterstitialViewBeforeItem(const std::shared_ptr<TSItem>& item) const
{
    return item && host_.shouldShowInterstitialViewForItem(item, host_.selectedFeed());
}

// --- Snapshots -----------------------------------------------------------------------------------------

QString TSPadItemPaging::adSnapshotUniqueIdentifierForAd(const TSAdPage& page) const
{
    auto open = host_.selectedItemView();
    const QString itemID = open && open->item() ? open->item()->remoteID() : QString();
    const QString imageID = host_.adPortraitImageUniqueIdentifier(page);
    // Without both identifiers the result is a null string, which itemSnapshotForPageIndex takes
    // as a sign not to look for a ready image.
    if (itemID.isEmpty() || imageID.isEmpty())
        return QString();
    return kAdSnapshotKind + kSnapshotFieldSeparator + itemID + kSnapshotFieldSeparator + imageID;
}

QString TSPadItemPaging::selectedItemSnapshotUniqueIdentifierForItem(
    const std::shared_ptr<TSItem>& item, std::int32_t selectedItemPageIndex)
{
    if (!item || item->remoteID().isEmpty())
        return QString();
    // Page 3 of an item whose remote identifier is 42 gives the lines "item", "42" and "3". The
    // identifier must stay in second place, where itemSnapshotKeysForItem looks for it.
    return kItemSnapshotKind + kSnapshotFieldSeparator + item->remoteID() + kSnapshotFieldSeparator
        + QString::number(selectedItemPageIndex);
}

QString TSPadItemPaging::itemSnapshotUniqueIdentifierForPageIndex(std::optional<PageIndex> index) const
{
    auto page = itemPageAtIndex(index);
    if (auto* ad = dynamic_cast<const TSAdPage*>(page.get()))
        return adSnapshotUniqueIdentifierForAd(*ad);
    if (auto* itemPage = asItemPage(page))
        return selectedItemSnapshotUniqueIdentifierForItem(
            itemPage->selectedItem(), itemPage->selectedItemPageIndex());
    // Interstitials and indexes without a page have no identifier, so an interstitial is not
    // looked up among the ready images but captured from its view.
    return QString();
}

// Tries the cheapest source first: a ready image from the host, then the magazine's own picture of
// the requested page, then a capture of the whole view. The view is resolved before the lookup, so
// an ad or interstitial view may be created even when a ready image is returned.
std::shared_ptr<platform::Image> TSPadItemPaging::itemSnapshotForPageIndex(std::optional<PageIndex> index)
{
    auto page = itemPageAtIndex(index);
    if (!page)
        return nullptr;
    auto view = itemPageViewAtPageIndex(index);
    auto* itemPage = asItemPage(page);
    const QString identifier = itemSnapshotUniqueIdentifierForPageIndex(index);
    if (!identifier.isNull()) {
        if (auto image = host_.itemSnapshotImageForUniqueIdentifier(identifier)) {
            // The item view shows the ready picture until its own content has drawn.
            if (itemPage) {
                if (auto* web = embedded(dynamic_cast<TSItemView*>(view.get())))
                    web->tryShowPlaceholderViewWithImage(image);
            }
            return image;
        }
    }
    if (!view)
        return nullptr;
    if (itemPage) {
        auto open = host_.selectedItemView();
        auto* web = embedded(open.get());
        // The open magazine has one view for all its pages, so capturing that view would not
        // select the requested page. The magazine is asked for the page by its index within the
        // item, not by its position in itemPages_.
        if (open && view == open && web && web->canFlip() && web->isShowingMagazine())
            return web->syncSnapshotImageForMagazinePageIndex(
                static_cast<std::uint32_t>(itemPage->selectedItemPageIndex()));
    }
    return host_.syncFullPageSnapshotForView(*view);
}

QStringList TSPadItemPaging::itemSnapshotKeysForItem(const std::shared_ptr<TSItem>& item) const
{
    QStringList keys;
    if (!item || item->remoteID().isEmpty())
        return keys;
    for (const QString& identifier : host_.itemSnapshotImageUniqueIdentifiers()) {
        const auto fields = identifier.split(kSnapshotFieldSeparator);
        // The kind in the first field is not checked, so ad snapshots stored under this item are
        // returned along with its page snapshots. The size test protects the access to the second
        // field when an identifier has no separator.
        if (fields.size() > 1 && fields[1] == item->remoteID())
            keys.push_back(identifier);
    }
    return keys;
}

QStringList TSPadItemPaging::itemSnapshotKeysForItemView(const TSItemView& view) const
{
    return itemSnapshotKeysForItem(view.item());
}
