#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Image;
class View;
} // namespace platform
class TSAdPage;
class TSHistoryControllerStackFrame;
class TSItem;
class TSItemView;
class TSMeterInterstitialPage;
class TSPadItemPagingHost;
class TSPage;

// Turning past the end of an item open in detail: the flippable pages around the open item (the
// previous item's first page, the open item's own pages, the partner meter's interstitial, the next
// item's first page, ads between them), which of them is on screen, the view that stands for each,
// and the identifiers and snapshots the root's fold uses for them. The tablet root owns one and
// reaches it through its host. Main thread only.
//
// Page indexes that name nothing are std::nullopt: no arithmetic ever starts from "not found".
class TSPadItemPaging : public platform::Object {
public:
    using PageIndex = std::uint32_t;
    using Pages = std::vector<std::shared_ptr<TSPage>>;

    // Flip directions of the root's own fold.
    static constexpr std::int32_t kFlipDirectionBackward = 0;
    static constexpr std::int32_t kFlipDirectionForward = 1;

    explicit TSPadItemPaging(TSPadItemPagingHost& host);
    ~TSPadItemPaging() override;

    QString className() const override { return QStringLiteral("TSPadItemPaging"); }

    // --- Lifecycle ------------------------------------------------------------------------------
    // An item became the open item.
    void setupItemToItemFlippingStateForNewSelectedItem();
    // The item was closed, or another feed was selected.
    void resetItemToItemFlippingState();
    // An item is open, no fold runs and no back-stack frame is being restored.
    bool shouldRecomputeItemPages() const;
    void tryRecomputeItemPages();
    // NO only while the open item shows a paged magazine that can flip and has not finished loading.
    bool didSelectedItemViewFinishLoading() const;

    // --- The list -------------------------------------------------------------------------------
    const Pages& itemPages() const { return itemPages_; }
    // Stores the list when it differs, then preloads the ad views next to the selected page.
    void setItemPages(Pages pages);
    // At least 1.
    PageIndex itemNumberOfPages() const;
    std::shared_ptr<TSPage> itemPageAtIndex(std::optional<PageIndex> index) const;
    // Ascending; ad pages whose creative is not ready for the current orientation are left out.
    std::vector<PageIndex> itemVisiblePageIndexes() const;
    // The nearest visible pages after and before the selected one; none at the ends or while no
    // page is selected.
    std::optional<PageIndex> itemNextPageIndex() const;
    std::optional<PageIndex> itemPreviousPageIndex() const;
    std::optional<PageIndex> itemSelectedPageIndex() const { return itemSelectedPageIndex_; }
    void setItemSelectedPageIndex(std::optional<PageIndex> index);
    // The list and the page on screen that a back-history frame kept for its open item; a frame
    // without a list or without a page leaves that part as it is.
    void restoreItemPagesFromFrame(const TSHistoryControllerStackFrame& frame);
    bool itemPagesNeedReload() const { return itemPagesNeedReload_; }
    void setItemPagesNeedReload(bool needsReload) { itemPagesNeedReload_ = needsReload; }
    struct PageRange {
        std::optional<PageIndex> location;
        PageIndex length = 0;
    };
    // The item's first page and the pages (its own and ads) that follow it up to another item's
    // page or the interstitial; no location for an item without pages.
    PageRange itemPageRangeForItem(const std::shared_ptr<TSItem>& item) const;
    // When the page at that index is one of the open item's own pages, its page within the item.
    std::optional<PageIndex> leafbookPageIndexOfItemPage(std::optional<PageIndex> index) const;
    // When the page at that index is an item's page, the open item's or a neighbour's, its page
    // within that item: a turn that lands on the next item's first page answers 0.
    std::optional<PageIndex> pageIndexWithinItemOfItemPage(std::optional<PageIndex> index) const;
    // The position of the first page of the item at that page index within the item.
    std::optional<PageIndex> indexOfSelectedItemPage(
        const std::shared_ptr<TSItem>& item, std::int32_t pageIndex) const;

    // --- Views ----------------------------------------------------------------------------------
    std::shared_ptr<platform::View> itemPageViewAtPageIndex(std::optional<PageIndex> index);
    std::shared_ptr<platform::View> nextItemPageView()
    {
        return itemPageViewAtPageIndex(itemNextPageIndex());
    }
    std::shared_ptr<platform::View> previousItemPageView()
    {
        return itemPageViewAtPageIndex(itemPreviousPageIndex());
    }
    std::shared_ptr<platform::View> currentItemPageView()
    {
        return itemPageViewAtPageIndex(itemSelectedPageIndex_);
    }
    std::shared_ptr<platform::View> itemInterstitialViewForPage(
        const std::shared_ptr<TSMeterInterstitialPage>& page, PageIndex index);
    std::shared_ptr<platform::View> itemAdViewForAdPage(
        const std::shared_ptr<TSAdPage>& page, PageIndex index);
    void addOrRemoveItemAdViewsIfNeeded();
    void addOrRemoveInterstitialViewsIfNeeded();
    bool isShowingInterstitialView() const;
    bool shouldShowInterstitialViewBeforeItem(const std::shared_ptr<TSItem>& item) const;
    const std::map<PageIndex, std::shared_ptr<platform::View>>& itemAdViewsForPageIndexes() const
    {
        return itemAdViewsForPageIndexes_;
    }
    const std::map<PageIndex, std::shared_ptr<platform::View>>&
    itemMeterInterstitialViewsForPageIndexes() const
    {
        return itemMeterInterstitialViewsForPageIndexes_;
    }
    // The ad bookkeeping of the open item (the ads layer's controller), or null.
    const std::shared_ptr<platform::Object>& itemAdPlacementController() const
    {
        return itemAdPlacementController_;
    }

    // --- Snapshots ------------------------------------------------------------------------------
    // "ad", the open item's remote identifier and the ad's portrait image identifier, one a line.
    QString adSnapshotUniqueIdentifierForAd(const TSAdPage& page) const;
    // "item", the item's remote identifier and the page index, one a line; null for an item
    // without a remote identifier.
    static QString selectedItemSnapshotUniqueIdentifierForItem(
        const std::shared_ptr<TSItem>& item, std::int32_t selectedItemPageIndex);
    QString itemSnapshotUniqueIdentifierForPageIndex(std::optional<PageIndex> index) const;
    std::shared_ptr<platform::Image> itemSnapshotForPageIndex(std::optional<PageIndex> index);
    std::shared_ptr<platform::Image> itemSnapshotForCurrentItemPageView()
    {
        return itemSnapshotForPageIndex(itemSelectedPageIndex_);
    }
    std::shared_ptr<platform::Image> itemSnapshotForNextItemPageView()
    {
        return itemSnapshotForPageIndex(itemNextPageIndex());
    }
    std::shared_ptr<platform::Image> itemSnapshotForPreviousItemPageView()
    {
        return itemSnapshotForPageIndex(itemPreviousPageIndex());
    }
    // The preloaded snapshot identifiers whose second line is the item's remote identifier; empty
    // for an item without one.
    QStringList itemSnapshotKeysForItem(const std::shared_ptr<TSItem>& item) const;
    QStringList itemSnapshotKeysForItemView(const TSItemView& view) const;

private:
    void storeSelectedPageIndex(std::optional<PageIndex> index);
    // Puts the selected page's view into the container when it is one of the cached views and takes
    // every other cached view out.
    void showOnlySelectedCachedView(std::map<PageIndex, std::shared_ptr<platform::View>>& views);
    platform::Rect convertedContainerFrame() const;

    TSPadItemPagingHost& host_;
    Pages itemPages_;
    std::optional<PageIndex> itemSelectedPageIndex_;
    bool itemPagesNeedReload_ = false;
    std::map<PageIndex, std::shared_ptr<platform::View>> itemMeterInterstitialViewsForPageIndexes_;
    std::map<PageIndex, std::shared_ptr<platform::View>> itemAdViewsForPageIndexes_;
    std::shared_ptr<platform::Object> itemAdPlacementController_;
};
