#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TSPadRootTOCPageViewDelegate;
class TSPadRootTOCTile;

// One table-of-contents page of the tablet's page sequence as the root sees it: a page of section
// tiles that asks its delegate what to show, relays itself out, and lends a tile to the root while
// the tile is dragged. The pages themselves are installed by the covers and table-of-contents layer
// (setMaker); until one is installed the root makes TSPadRootPlaceholderTOCPageView. Main thread.
class TSPadRootTOCPageView : public platform::View {
public:
    using Maker = std::function<std::shared_ptr<TSPadRootTOCPageView>(const platform::Rect& frame)>;

    using View::View;
    ~TSPadRootTOCPageView() override;

    // The installed maker's page, or a placeholder when none is installed.
    static std::shared_ptr<TSPadRootTOCPageView> make(const platform::Rect& frame);
    // Installs the maker of the real pages; an empty one brings the placeholder back.
    static void setMaker(Maker maker);

    std::shared_ptr<TSPadRootTOCPageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSPadRootTOCPageViewDelegate>& delegate) { delegate_ = delegate; }
    // The page's place among the table-of-contents pages (0 for the first).
    std::uint32_t tocPageIndex() const { return tocPageIndex_; }
    void setTocPageIndex(std::uint32_t index) { tocPageIndex_ = index; }
    bool showsLiveContent() const { return showsLiveContent_; }
    void setShowsLiveContent(bool shows) { showsLiveContent_ = shows; }

    // Asks the delegate for the sections again and rebuilds the tiles.
    virtual void updateSections() = 0;
    virtual void relayoutAnimatedWithDuration(double duration) = 0;
    // The page's picture changed; a snapshot taken of it before is stale.
    virtual void setNeedsSnapshot() { }
    // A lifted tile leaves the page for the root's container, and comes back when it is dropped.
    virtual void removeSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile) = 0;
    virtual void addSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile) = 0;
    // Recomputes where the lifted tile would land from where it is now; tiles shift to make room.
    virtual void updateDragProposedIndex() = 0;
    // Where the lifted tile would land among this page's tiles; none while nothing is dragged here.
    std::optional<std::uint32_t> dragProposedIndex() const { return dragProposedIndex_; }
    virtual void setDragProposedIndex(std::optional<std::uint32_t> index) { dragProposedIndex_ = index; }
    // A short loading look on every tile, for a reload the root refuses as too soon.
    virtual void displayTemporaryLoaderForAllSections() { }
    // Draws the eye to the tile of a section on this page.
    virtual void bounceButtonForSectionIdentifier(const QString& /*identifier*/) { }
    // The tile of a section on this page, or null.
    virtual std::shared_ptr<TSPadRootTOCTile> sectionButtonForIdentifier(const QString& identifier) const = 0;
    // The tile a touch on this view (on this page) lands on, or null: the nearest tile at or above it.
    virtual std::shared_ptr<TSPadRootTOCTile> tileForTouchedView(platform::View* view) const;
    // Quick search grows out of the page's search bar: where the focused bar goes, in the page's
    // coordinates (empty on a page without one), the page's searching look, and a tap on its bar.
    virtual platform::Rect frameForQuickSearchBar() const { return {}; }
    virtual void setSearching(bool /*searching*/) { }
    virtual void fakeTapOnSearch() { }
    // The ribbon in the page's corner that opens the content guide; null on a page without one.
    virtual std::shared_ptr<platform::View> ribbonButton() const { return nullptr; }

private:
    std::weak_ptr<TSPadRootTOCPageViewDelegate> delegate_;
    std::uint32_t tocPageIndex_ = 0;
    bool showsLiveContent_ = true;
    std::optional<std::uint32_t> dragProposedIndex_;
};
