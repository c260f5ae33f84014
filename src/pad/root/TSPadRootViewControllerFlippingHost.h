/*
 * Declares the adapter that lets page turning question and steer the tablet root through a virtual
 * interface, with the root class itself only forward declared here. The class adds one field of
 * its own, a reference to the root, so its answers have to come from state held elsewhere. Control
 * runs both ways through it: queries return the current page, item, neighbour and snapshot
 * details, while setters and commands carry a flip's outcome back.
 */
#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadRootFlippingHost.h"

class TSPadRootViewController;

// The tablet root as its page turning sees it: answers from the root's state and its commands,
// kept by the root for its whole life. Main thread.
class TSPadRootViewControllerFlippingHost : public TSPadRootFlippingHost,
                                            public TSPadRootViewControllerStateHost {
public:
    // The root is taken by reference, so it can't be absent and can't be exchanged later; explicit
    // keeps a root from turning into a host by implicit conversion.
    explicit TSPadRootViewControllerFlippingHost(TSPadRootViewController& root);

    // A plain index has no empty state, so this answer alone can't tell a caller that no page is
    // selected. The root's own selectedPageIndex_ can be empty.
    Index selectedPageIndex() const override;
    void setSelectedPageView(const std::shared_ptr<platform::View>& view) override;
    void setSelectedPageIndex(Index index) override;
    std::shared_ptr<platform::View> viewAtPageIndex(Index index) override;
    // A raw pointer is enough to look a view up, and no ownership passes. An empty result means
    // the view has no index, which differs from index 0.
    std::optional<Index> indexOfPageView(const platform::View* view) const override;
    std::shared_ptr<TSGridView> selectedGridView() override;
    std::vector<std::shared_ptr<platform::View>> cachedContentPageViews() override;
    bool isTOCBookendPageEnabled() const override;
    std::shared_ptr<TSFlipViewController> flipViewController() override;
    std::shared_ptr<platform::View> rootView() override;
    platform::Rect containerFrame() override;
    void updateCachedPages() override;
    void updateItemsFromSource() override;
    void loadMoreFromEnd(bool animated) override;
    void reloadSelectedSection() override;
    void hideUserFeedbackView() override;
    std::shared_ptr<TSItemView> nextItemView() override;
    std::shared_ptr<TSItemView> previousItemView() override;
    std::shared_ptr<platform::View> nextItemPageView() override;
    std::shared_ptr<platform::View> previousItemPageView() override;
    std::shared_ptr<TSGridView> nextGridView() override;
    std::shared_ptr<TSGridView> previousGridView() override;
    std::shared_ptr<platform::Image> itemSnapshotForCurrentItemPageView() override;
    std::shared_ptr<platform::Image> itemSnapshotForNextItemPageView() override;
    std::shared_ptr<platform::Image> itemSnapshotForPreviousItemPageView() override;
    // The three item page lookups are optional for the same reason: item page 0 is a real answer,
    // so test for a value before using it.
    std::optional<Index> itemSelectedPageIndex() const override;
    std::optional<Index> itemNextPageIndex() const override;
    std::optional<Index> itemPreviousPageIndex() const override;
    void setItemSelectedPageIndex(Index index) override;
    std::optional<Index> pageIndexWithinItemOfItemPage(Index index) const override;
    bool itemPagesNeedReload() const override;
    void tryRecomputeItemPages() override;
    void setItemPagesNeedReload(bool needsReload) override;
    bool shouldRecomputeItemPages() const override;
    QString itemSnapshotUniqueIdentifierForPageIndex(Index index) const override;
    std::vector<QString> itemSnapshotKeysForItemView(const TSItemView& view) const override;
    bool isOverlayShown(Overlay overlay) const override;
    void closeOverlay(Overlay overlay, bool animated) override;
    bool escapeCommonRootView() override;
    void didTapBackButton() override;
    void finishSectionEditingAfterFlip() override;
    void setIgnoreAdStateChanges(bool ignore) override;
    void restoreItemStateAfterFlipIfNeeded() override;
    bool isDraggingSectionButton() const override;

    void updateMagazineViewSubviewOrdering() override;
    void cancelPresentedHints() override;
    void tryInsertNextAd() override;
    void countFlipInSectionViewEvent(platform::View* /*landed*/, platform::View* /*other*/,
        bool /*didActuallyFlip*/, bool /*itemOpen*/) override;
    void didEndFlipOnPageView(
        platform::View* /*landed*/, platform::View* /*other*/, bool /*didActuallyFlip*/) override;
    bool shouldShowRoadblockViewForItem(const std::shared_ptr<TSItem>&) const override;
    void didFlipFromItemPageIndex(Index /*fromIndex*/, Index /*toIndex*/) override;
    QString selectedItemSnapshotUniqueIdentifierForItem(const std::shared_ptr<TSItem>&, Index) const override;

private:
    // Not owned. The reference is valid only while the root lives, so the host must not be used
    // after it.
    TSPadRootViewController& root_;
};
