/*
 * Declares the adapter through which ad placement works on the tablet root without depending on
 * the root's class. A caller reads a page list and the selection, puts its ad pages into the copy
 * and hands the whole list back through the matching setter. The two lists have separate getters,
 * setters and index spaces, so an index from one must not be used with the other.
 */
#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadRootAdPlacementHost.h"

class TSPadRootViewController;

// The tablet root as its ad placement sees it: the page lists ads go into and what may hold an
// insertion back. Kept by the root for its whole life. Main thread.
class TSPadRootViewControllerAdsHost : public TSPadRootAdPlacementHost,
                                       public TSPadRootViewControllerStateHost {
public:
    explicit TSPadRootViewControllerAdsHost(TSPadRootViewController& root);

    void setContentPages(std::vector<std::shared_ptr<TSPage>> pages) override;
    // Index into the content pages, while isEndCardPageViewAtIndex takes an overall page index.
    std::optional<std::uint32_t> selectedContentPageIndex() const override;
    std::int32_t endCardPageStyle() const override;
    bool isEndCardPageViewAtIndex(std::uint32_t pageIndex) const override;
    void updateCachedPagesPreservingAdjacentPages(bool preserveAdjacentPages) override;
    void setFlipViewControllerNeedsReloadData() override;
    void noteDataSourceNumberOfViewsChanged() override;
    std::vector<std::shared_ptr<TSPage>> itemPages() const override;
    void setItemPages(std::vector<std::shared_ptr<TSPage>> pages) override;
    std::optional<std::uint32_t> selectedItemPageIndex() const override;
    // First index and number of pages, counted in itemPages.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> itemPageRangeForItem(
        const std::shared_ptr<TSItem>& item) const override;
    bool hasSelectedItemFinishedLoading() const override;
    void preloadItemPageViewAtPageIndex(std::uint32_t itemPageIndex) override;
    bool isCurrentlyFlipping() const override;
    bool isFoldFlipping() const override;
    bool isSelectedGridViewAnimatingLayout() const override;
    bool isRotating() const override;
    platform::InterfaceOrientation statusBarOrientation() const override;
    std::shared_ptr<TSUsageEventV2> selectedItemViewEventV2() const override;
    std::shared_ptr<TSUsageEventV2> sectionViewEventV2() const override;
    void presentAdVideo(const platform::URL& url, const std::shared_ptr<TSAd>& ad) override;
    void displayWebViewWithURL(const platform::URL& url) override;
    void openAllowedOwnCommandURL(const platform::URL& url) override;

private:
    // Not owned; the root must outlive this host, since the calls go through this reference
    // unchecked.
    TSPadRootViewController& root_;
};
