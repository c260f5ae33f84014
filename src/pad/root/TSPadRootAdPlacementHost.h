#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/base/URL.h"
#include "platform/ui/InterfaceOrientation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSAd;
class TSFeed;
class TSItem;
class TSPadPageSequence;
class TSPage;
class TSUsageEventV2;

// What ad placement asks of the tablet root: the two sequences ads go into (the section's content
// pages and the open item's pages), what is on screen, whether pages may change now, and where a
// tapped ad leads.
class TSPadRootAdPlacementHost : public virtual TSPadRootState {
public:
    virtual ~TSPadRootAdPlacementHost() = default;

    // The section's pages, through the page sequence; replacing them goes through the root.
    virtual void setContentPages(std::vector<std::shared_ptr<TSPage>> pages) = 0;
    virtual std::optional<std::uint32_t> selectedContentPageIndex() const = 0;
    virtual std::int32_t endCardPageStyle() const = 0;
    // Whether the content view at that page index is the end card.
    virtual bool isEndCardPageViewAtIndex(std::uint32_t pageIndex) const = 0;
    virtual void updateCachedPagesPreservingAdjacentPages(bool preserveAdjacentPages) = 0;
    virtual void setFlipViewControllerNeedsReloadData() = 0;
    virtual void noteDataSourceNumberOfViewsChanged() = 0;

    // The open item's pages and the span of them that belongs to the item itself.
    virtual std::vector<std::shared_ptr<TSPage>> itemPages() const = 0;
    virtual void setItemPages(std::vector<std::shared_ptr<TSPage>> pages) = 0;
    virtual std::optional<std::uint32_t> selectedItemPageIndex() const = 0;
    // Location and length in the item pages; none when the item has no pages there.
    virtual std::optional<std::pair<std::uint32_t, std::uint32_t>> itemPageRangeForItem(
        const std::shared_ptr<TSItem>& item) const = 0;
    virtual bool hasSelectedItemFinishedLoading() const = 0;
    // Makes the view of an item page and lays it out now.
    virtual void preloadItemPageViewAtPageIndex(std::uint32_t itemPageIndex) = 0;

    // Pages may not change under a running flip, a layout animation or a rotation.
    virtual bool isCurrentlyFlipping() const = 0; // the flip engine
    virtual bool isFoldFlipping() const = 0; // the root's own fold
    virtual bool isSelectedGridViewAnimatingLayout() const = 0;
    virtual bool isRotating() const = 0;
    virtual platform::InterfaceOrientation statusBarOrientation() const = 0;

    // The open item view's and the section's running view events (their flip counts).
    virtual std::shared_ptr<TSUsageEventV2> selectedItemViewEventV2() const = 0;
    virtual std::shared_ptr<TSUsageEventV2> sectionViewEventV2() const = 0;

    // Where taps lead.
    virtual void presentAdVideo(const platform::URL& url, const std::shared_ptr<TSAd>& ad) = 0;
    virtual void displayWebViewWithURL(const platform::URL& url) = 0;
    // One of the program's own commands that outside links may run (already checked).
    virtual void openAllowedOwnCommandURL(const platform::URL& url) = 0;
};
