#pragma once

#include "pad/root/TSPadRootState.h"

#include "pad/root/TSPadPageSequence.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Image;
class View;
} // namespace platform
class TSFeed;
class TSFlipViewController;
class TSGridView;
class TSItem;
class TSItemView;

// What the tablet root's page turning (TSPadRootFlipping) needs of the root controller: the page
// sequence and its views, the flip engine, and the few commands a turn ends with. The root
// implements it once and owns the flipping object, which keeps the host by reference for the root's
// life. Main thread only.
class TSPadRootFlippingHost : public virtual TSPadRootState {
public:
    using Index = TSPadPageSequence::Index;

    virtual ~TSPadRootFlippingHost();

    // --- The page sequence --------------------------------------------------------------------------
    virtual Index selectedPageIndex() const = 0;
    // Selects a page without a turn (the view's index), as the root's own selection does.
    virtual void setSelectedPageView(const std::shared_ptr<platform::View>& view) = 0;
    virtual void setSelectedPageIndex(Index index) = 0;
    // Made and cached on demand; null for an index that names no page.
    virtual std::shared_ptr<platform::View> viewAtPageIndex(Index index) = 0;
    // None for a view that is no page of the sequence.
    virtual std::optional<Index> indexOfPageView(const platform::View* view) const = 0;
    // The selected page when it is a section page, else null.
    virtual std::shared_ptr<TSGridView> selectedGridView() = 0;
    // The cached views of content pages (the slideshow redraws them).
    virtual std::vector<std::shared_ptr<platform::View>> cachedContentPageViews() = 0;
    // The blank page after the table of contents can be dragged but never landed on.
    virtual bool isTOCBookendPageEnabled() const = 0;

    // --- Where turns happen ---------------------------------------------------------------------------
    virtual std::shared_ptr<TSFlipViewController> flipViewController() = 0;
    virtual std::shared_ptr<platform::View> rootView() = 0;
    // The page area in the root view's coordinates.
    virtual platform::Rect containerFrame() = 0;
    // Brings the views that must stay in front of a turn back to the front.
    virtual void updateMagazineViewSubviewOrdering() = 0;

    // --- What a turn ends with --------------------------------------------------------------------------
    virtual void updateCachedPages() = 0;
    virtual void updateItemsFromSource() = 0;
    virtual void loadMoreFromEnd(bool animated) = 0;
    virtual void reloadSelectedSection() = 0;
    virtual void hideUserFeedbackView() = 0;
    virtual void cancelPresentedHints() = 0;
    virtual void setIgnoreAdStateChanges(bool) = 0;
    virtual void tryInsertNextAd() = 0;
    // Counts a turn that landed on `landed` (leaving `other`) in the section's usage events (the
    // flip counts, the section depth, a pagebox's and promoted items' impressions, the local
    // "layoutViewFlips" event); called before the landed page is selected.
    virtual void countFlipInSectionViewEvent(
        platform::View* landed, platform::View* other, bool didActuallyFlip, bool itemOpen)
        = 0;
    // At the end of every turn: the first-launch screens' enter and exit events, what a
    // landing on a table-of-contents page shows (lightbox or hint), the shortening of a shown
    // notification between two section pages.
    virtual void didEndFlipOnPageView(platform::View* landed, platform::View* other, bool didActuallyFlip)
        = 0;
    // A back-history pop asked for an item to be reopened when its turn ends; does it now, if so.
    virtual void restoreItemStateAfterFlipIfNeeded() = 0;
    // Table-of-contents editing: ends or continues a tile drag, bounces a tile.
    virtual void finishSectionEditingAfterFlip() = 0;
    virtual bool isDraggingSectionButton() const = 0;

    // --- An item open in detail -----------------------------------------------------------------------
    // A partner publisher's roadblock is due before that item can be read.
    virtual bool shouldShowRoadblockViewForItem(const std::shared_ptr<TSItem>&) const = 0;
    virtual std::shared_ptr<platform::View> nextItemPageView() = 0;
    virtual std::shared_ptr<platform::View> previousItemPageView() = 0;
    virtual std::shared_ptr<TSItemView> nextItemView() = 0;
    virtual std::shared_ptr<TSItemView> previousItemView() = 0;
    virtual std::shared_ptr<TSGridView> nextGridView() = 0;
    virtual std::shared_ptr<TSGridView> previousGridView() = 0;
    virtual std::shared_ptr<platform::Image> itemSnapshotForCurrentItemPageView() = 0;
    virtual std::shared_ptr<platform::Image> itemSnapshotForNextItemPageView() = 0;
    virtual std::shared_ptr<platform::Image> itemSnapshotForPreviousItemPageView() = 0;
    virtual std::optional<Index> itemSelectedPageIndex() const = 0;
    virtual std::optional<Index> itemNextPageIndex() const = 0;
    virtual std::optional<Index> itemPreviousPageIndex() const = 0;
    virtual void setItemSelectedPageIndex(Index) = 0;
    // When the item page at that index is an item's page (the open item's or the one it turns to),
    // its page within that item.
    virtual std::optional<Index> pageIndexWithinItemOfItemPage(Index) const = 0;
    virtual bool itemPagesNeedReload() const = 0;
    virtual void tryRecomputeItemPages() = 0;
    virtual void setItemPagesNeedReload(bool) = 0;
    virtual bool shouldRecomputeItemPages() const = 0;
    // Logs leaving a partner's meter interstitial when the item page at fromIndex is one.
    virtual void didFlipFromItemPageIndex(Index fromIndex, Index toIndex) = 0;
    // The snapshot-table keys: of an item page, and all of one item view's item.
    virtual QString itemSnapshotUniqueIdentifierForPageIndex(Index) const = 0;
    virtual std::vector<QString> itemSnapshotKeysForItemView(const TSItemView&) const = 0;
    virtual QString selectedItemSnapshotUniqueIdentifierForItem(
        const std::shared_ptr<TSItem>&, Index) const = 0;

    // --- Layers in front, closed one at a time by escape --------------------------------------------
    enum class Overlay {
        RootPopover,
        PagePopover,
        SubsectionPopover,
        QuickSearch,
        ModalController,
        FullscreenWebView,
        ComposePanel,
        ContentGuide,
        OpenItem,
    };
    virtual bool isOverlayShown(Overlay) const = 0;
    // Closing the compose panel may first ask the person whether to lose the text.
    virtual void closeOverlay(Overlay, bool animated) = 0;
    // The common root's own escape (an issue report screen); whether it closed something.
    virtual bool escapeCommonRootView() = 0;
    // Back one step in the section's history.
    virtual void didTapBackButton() = 0;
};
