#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class View;
} // namespace platform
class TSPadRootTOCFlowHost;
class TSPadRootTOCPageView;
class TSPadRootTOCPageViewDelegate;
class TSSection;

// The tablet root's table-of-contents page views, made on demand and kept by relative page index
// (0 for the first table-of-contents page), the blank bookend page after them, and the
// table-of-contents page the root returns to. Main thread.
class TSPadRootTOCPages {
public:
    using Index = std::uint32_t;
    using PageView = std::shared_ptr<TSPadRootTOCPageView>;

    explicit TSPadRootTOCPages(TSPadRootTOCFlowHost& host);
    // The delegate of the page views made from now on.
    void setDelegate(std::weak_ptr<TSPadRootTOCPageViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    ~TSPadRootTOCPages();

    // The page view at a relative index, made when asked and absent; null beyond the last possible
    // table-of-contents page. Every call refreshes the view's index, live-content mark and sections.
    PageView tocViewAtIndex(Index relativeIndex, bool createTOCViewIfNeeded = true);
    PageView selectedTOCPageView();
    // The page views made so far, by relative index.
    const std::map<Index, PageView>& tocPageViewsForIndexes() const { return tocPageViewsForIndexes_; }
    // The relative index a page view is kept under.
    std::optional<Index> relativeIndexOfTOCView(const TSPadRootTOCPageView& view) const;
    // Drops the page views not in keep (relative indexes), as the page cache trims.
    void uncacheTOCViewsExcept(const std::vector<Index>& keep);

    // Records the selected page when it is a table-of-contents page.
    void selectedPageIndexDidChange(Index absoluteIndex);
    // The last selected table-of-contents page, within the visible ones.
    Index lastSelectedTOCPageIndex() const;
    PageView lastSelectedTOCViewCreateTOCViewIfNeeded(bool create);
    PageView tocViewForSection(const std::shared_ptr<TSSection>& section, bool createTOCViewIfNeeded = true);
    void showLastSelectedTOCViewAnimated(bool animated);

    std::shared_ptr<platform::View> tocBookendView();
    bool isTOCBookendPageEnabled() const { return true; }

private:
    TSPadRootTOCFlowHost& host_;
    std::weak_ptr<TSPadRootTOCPageViewDelegate> delegate_;
    std::map<Index, PageView> tocPageViewsForIndexes_;
    Index lastSelectedTOCPageIndex_;
    std::shared_ptr<platform::View> tocBookendView_;
};
