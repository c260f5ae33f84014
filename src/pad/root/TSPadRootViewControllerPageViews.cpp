// TSPadRootViewController: the view of each page index and the cache of page views.
#include "TSPadRootViewController.h"

#include "TSPadRootAdPlacement.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootTOCPageView.h"
#include "TSPadRootTOCPages.h"

#include "ads/TSAdImageView.h"
#include "flip/TSFlipViewController.h"
#include "foundation/SystemInformation.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "layout/TSAdPage.h"
#include "layout/TSAlbumPage.h"
#include "layout/TSCoverPage.h"
#include "layout/TSEndCardPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSGridPage.h"
#include "layout/TSSectionPreviewPage.h"
#include "model/TSSection.h"
#include "net/TSSectionManager.h"
#include "pad/items/TSEndCardPageView.h"
#include "pad/items/TSGridView.h"
#include "pad/pages/TSAlbumPageView.h"
#include "pad/pages/TSFranchisePageView.h"
#include "pad/pages/TSSectionPreviewPageView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/graphics/Color.h"
#include "platform/ui/View.h"
#include "toc/TSCoverView.h"

#include <algorithm>
#include <typeinfo>

namespace {

constexpr auto kPageViewFlexibleSize
    = platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight;

bool contains(const std::vector<std::shared_ptr<platform::View>>& views, const platform::View* view)
{
    return std::any_of(views.begin(), views.end(), [view](const auto& v) { return v.get() == view; });
}

// The kinds of section page that have a view of their own; an album page is a franchise page, so
// the album is asked first.
enum class GridPageKind { plain, album, franchise, endCard, sectionPreview };

GridPageKind gridPageKind(const TSPage& page)
{
    if (dynamic_cast<const TSAlbumPage*>(&page))
        return GridPageKind::album;
    if (dynamic_cast<const TSFranchisePage*>(&page))
        return GridPageKind::franchise;
    if (dynamic_cast<const TSEndCardPage*>(&page))
        return GridPageKind::endCard;
    if (dynamic_cast<const TSSectionPreviewPage*>(&page))
        return GridPageKind::sectionPreview;
    // Any other page, a null one aside, gets the bare TSGridView; makeGridView deals with null
    // before asking.
    return GridPageKind::plain;
}

// A cached view is reused only when it is exactly the kind's class: a franchise page view is no
// album page view, although the one derives from the other.
bool isViewOfKind(const platform::View& view, GridPageKind kind)
{
    const std::type_info& type = typeid(view);
    switch (kind) {
    case GridPageKind::album:
        return type == typeid(TSAlbumPageView);
    case GridPageKind::franchise:
        return type == typeid(TSFranchisePageView);
    case GridPageKind::endCard:
        return type == typeid(TSEndCardPageView);
    case GridPageKind::sectionPreview:
        return type == typeid(TSSectionPreviewPageView);
    case GridPageKind::plain:
        break;
    }
    // The exact match counts for plain pages too: every special view is also a TSGridView, and a
    // looser test would let a leftover album view serve a plain page.
    return type == typeid(TSGridView);
}

std::shared_ptr<TSGridView> makeViewOfKind(GridPageKind kind, const platform::Rect& frame)
{
    switch (kind) {
    case GridPageKind::album:
        return TSGridView::create<TSAlbumPageView>(frame);
    case GridPageKind::franchise:
        return TSGridView::create<TSFranchisePageView>(frame);
    case GridPageKind::endCard:
        return TSGridView::create<TSEndCardPageView>(frame);
    case GridPageKind::sectionPreview:
        return TSGridView::create<TSSectionPreviewPageView>(frame);
    case GridPageKind::plain:
        break;
    }
    return TSGridView::create<TSGridView>(frame);
}

} // namespace

// Maps an absolute index to its view, building the view if needed, so even a caller that only
// wants to look may add to the caches. The fixed pages are tried first and whatever remains is
// taken as content. The result is null when no page answers to the index.
TSPadRootViewController::ViewPtr TSPadRootViewController::viewAtPageIndex(Index index)
{
    if (index == TSPadPageSequence::coverPageIndex)
        return coverPageView();
    if (index == TSPadPageSequence::firstLaunchPageIndex)
        return firstLaunchPickerView();
    if (pages_.isTOCPageIndex(index))
        return tocViewAtIndex(index - TSPadPageSequence::firstTOCPageIndex, true);
    if (isTOCBookendPageEnabled() && index == pages_.tocBookendPageIndex())
        return tocBookendView();
    return contentViewAtIndex(index);
}

TSPadRootViewController::ViewPtr TSPadRootViewController::contentViewAtIndex(Index index)
{
    // Absolute indexes count the pages before the content as well; the content index counts
    // section pages only. It is empty for an index outside the content.
    const auto contentIndex = pages_.itemPageIndexForIndex(index);
    if (!contentIndex)
        return nullptr;
    auto page = pages_.pageAtItemPageIndex(*contentIndex);
    if (std::dynamic_pointer_cast<TSGridPage>(page))
        return gridViewAtPageIndex(index);
    if (std::dynamic_pointer_cast<TSAdPage>(page))
        return adViewAtPageIndex(index);
    if (std::dynamic_pointer_cast<TSCoverPage>(page))
        return coverViewAtPageIndex(index);
    return nullptr;
}

// Builds a grid view, makes the root its delegate and stores it in the cache, replacing what the
// cache held at that content index. With plain set, or without a page, the page's class is not
// consulted. Before the container view exists the frame is empty, and the flexible mask lets the
// view follow its parent's later size.
std::shared_ptr<TSGridView> TSPadRootViewController::makeGridView(
    Index contentIndex, const PagePtr& page, bool plain)
{
    const platform::Rect frame = containerView_ ? containerView_->bounds() : platform::Rect();
    auto grid = makeViewOfKind(plain || !page ? GridPageKind::plain : gridPageKind(*page), frame);
    grid->setPage(page);
    grid->setAutoresizingMask(kPageViewFlexibleSize);
    grid->setDelegate(std::static_pointer_cast<TSGridViewDelegate>(self()));
    grid->setFeed(selectedFeed_);
    // The key is the content index, not the absolute one, so lookups must convert with
    // itemPageIndexForIndex first, as the methods below do.
    viewsForItemPageIndexes_[contentIndex] = grid;
    return grid;
}

// Returns the cached view if its class suits the page now at this index, and builds a new one
// otherwise. Pages can be laid out again while views stay cached, so an index that held a plain
// grid may now hold an album page.
std::shared_ptr<TSGridView> TSPadRootViewController::gridViewAtPageIndex(Index index)
{
    const auto contentIndex = pages_.itemPageIndexForIndex(index);
    if (!contentIndex)
        return nullptr;
    auto page = pages_.pageAtItemPageIndex(*contentIndex);
    if (!std::dynamic_pointer_cast<TSGridPage>(page)) {
        TS_LOG_WARNING(platform::format(QStringLiteral("Expected TSGridPage, got %@ instead."),
            page ? page->className() : QStringLiteral("nil")));
        TS_ASSERTION_FAILURE(QStringLiteral("Expected a grid page"));
        return nullptr;
    }
    // A cached view of the page's own kind is kept with the page it has; the selected one is given
    // its current page when the selection is brought up to date.
    const GridPageKind kind = gridPageKind(*page);
    std::shared_ptr<TSGridView> grid;
    auto cached = viewsForItemPageIndexes_.find(*contentIndex);
    if (cached != viewsForItemPageIndexes_.end()) {
        if (cached->second && isViewOfKind(*cached->second, kind))
            grid = std::static_pointer_cast<TSGridView>(cached->second);
        else
            removePageView(cached->second);
    }
    if (!grid)
        grid = makeGridView(*contentIndex, page, false);
    // Refreshed on every call, for a cached view as well, because the number of pages can have
    // changed since the view was built.
    grid->setDisplayedPageIndex(*contentIndex);
    grid->setDisplayedPageCount(static_cast<std::uint32_t>(pages_.contentPages().size()));
    return grid;
}

TSPadRootViewController::ViewPtr TSPadRootViewController::adViewAtPageIndex(Index index)
{
    const auto contentIndex = pages_.itemPageIndexForIndex(index);
    if (!contentIndex)
        return nullptr;
    auto page = pages_.pageAtItemPageIndex(*contentIndex);
    if (!std::dynamic_pointer_cast<TSAdPage>(page)) {
        TS_LOG_WARNING(platform::format(QStringLiteral("Expected TSAdPage, got %@ instead."),
            page ? page->className() : QStringLiteral("nil")));
        TS_ASSERTION_FAILURE(QStringLiteral("Expected an ad page"));
        return nullptr;
    }
    if (auto cached = viewsForItemPageIndexes_.find(*contentIndex);
        cached != viewsForItemPageIndexes_.end()) {
        // The cache holds grids from makeGridView and picture ads from this method, so whatever is
        // not a grid is taken to be the ad's view. It is returned with the page it already has.
        if (!std::dynamic_pointer_cast<TSGridView>(cached->second))
            return cached->second;
        removePageView(cached->second);
    }
    // The full-page picture ad; its taps go to ad placement, which decides where they lead.
    auto view = std::make_shared<TSAdImageView>(containerView_ ? containerView_->bounds() : platform::Rect());
    view->setAutoresizingMask(kPageViewFlexibleSize);
    view->setPage(page);
    if (adPlacement_)
        view->setDelegate(std::static_pointer_cast<TSAdViewDelegate>(adPlacement_));
    viewsForItemPageIndexes_[*contentIndex] = view;
    return view;
}

std::shared_ptr<TSGridView> TSPadRootViewController::coverViewAtPageIndex(Index index)
{
    const auto contentIndex = pages_.itemPageIndexForIndex(index);
    if (!contentIndex)
        return nullptr;
    auto page = pages_.pageAtItemPageIndex(*contentIndex);
    if (!std::dynamic_pointer_cast<TSCoverPage>(page)) {
        TS_LOG_WARNING(platform::format(QStringLiteral("Expected TSCoverPage, got %@ instead."),
            page ? page->className() : QStringLiteral("nil")));
        TS_ASSERTION_FAILURE(QStringLiteral("Expected a cover page"));
        return nullptr;
    }
    std::shared_ptr<TSGridView> grid;
    if (auto cached = viewsForItemPageIndexes_.find(*contentIndex); cached != viewsForItemPageIndexes_.end())
        grid = std::dynamic_pointer_cast<TSGridView>(cached->second);
    // The cover page is shown by the base grid class: passing true for plain skips the choice by
    // page class.
    if (!grid)
        grid = makeGridView(*contentIndex, page, true);
    grid->setDisplayedPageIndex(*contentIndex);
    grid->setDisplayedPageCount(static_cast<std::uint32_t>(pages_.contentPages().size()));
    return grid;
}

// Looks only in the cache and never builds a view, unlike gridViewAtPageIndex. A cached ad view
// counts as well.
bool TSPadRootViewController::gridViewExistsAtPageIndex(Index index) const
{
    const auto contentIndex = pages_.itemPageIndexForIndex(index);
    return contentIndex && viewsForItemPageIndexes_.contains(*contentIndex);
}

void TSPadRootViewController::updateTOCViews()
{
    if (!tocFlow_)
        return;
    for (const auto& [relative, view] : tocFlow_->pages().tocPageViewsForIndexes())
        view->updateSections();
}

// The flow must exist when this is called, since a reference is returned and there is no empty map
// to fall back on.
const std::map<TSPadRootViewController::Index, std::shared_ptr<TSPadRootTOCPageView>>&
TSPadRootViewController::tocPageViewsForIndexes() const
{
    return tocFlow_->pages().tocPageViewsForIndexes();
}

std::shared_ptr<TSPadRootTOCPageView> TSPadRootViewController::tocViewAtIndex(
    Index relativeIndex, bool createIfNeeded)
{
    return tocFlow_ ? tocFlow_->tocViewAtIndex(relativeIndex, createIfNeeded) : nullptr;
}

std::shared_ptr<TSPadRootTOCPageView> TSPadRootViewController::lastSelectedTOCViewCreateTOCViewIfNeeded(
    bool create)
{
    // Without an earlier selection the first page of the table of contents stands in. An index
    // before the table of contents gives null, and this check also keeps the subtraction below
    // from going under zero.
    const Index last = lastSelectedTOCPageIndex_.value_or(TSPadPageSequence::firstTOCPageIndex);
    if (last < TSPadPageSequence::firstTOCPageIndex)
        return nullptr;
    return tocViewAtIndex(last - TSPadPageSequence::firstTOCPageIndex, create);
}

const TSPadRootViewController::ViewPtr& TSPadRootViewController::tocBookendView()
{
    // Made on first use and then kept: uncachePageViewsExceptViews does not drop it, and later
    // calls return the same view.
    if (!tocBookendView_) {
        tocBookendView_
            = platform::View::create(containerView_ ? containerView_->bounds() : platform::Rect());
        tocBookendView_->setBackgroundColor(platform::Color::fromRGBHex(0xE8E4DA));
        tocBookendView_->setAutoresizingMask(kPageViewFlexibleSize);
    }
    return tocBookendView_;
}

void TSPadRootViewController::removePageView(const ViewPtr& view)
{
    if (!view)
        return;
    view->removeFromSuperview();
    if (auto grid = std::dynamic_pointer_cast<TSGridView>(view)) {
        // The delegate is cleared only if it is this root, so one set by another owner stays in
        // place.
        if (grid->delegate().get() == static_cast<TSGridViewDelegate*>(this))
            grid->setDelegate({});
    }
    for (auto it = viewsForItemPageIndexes_.begin(); it != viewsForItemPageIndexes_.end();) {
        if (it->second == view)
            it = viewsForItemPageIndexes_.erase(it);
        else
            ++it;
    }
}

void TSPadRootViewController::dropAllItemPageViews()
{
    // The loop runs over a copy because removePageView erases from the map itself.
    auto views = viewsForItemPageIndexes_;
    for (auto& [index, view] : views)
        removePageView(view);
    viewsForItemPageIndexes_.clear();
    // The page sequence may have become shorter: with page 9 selected and 5 now the highest index,
    // the selection moves to 5. This comes before the content test below, which must judge an
    // index that exists.
    if (selectedPageIndex_ && *selectedPageIndex_ > pages_.maxPageIndex())
        selectedPageIndex_ = pages_.maxPageIndex();
    if (selectedPageIndex_ && pages_.isContentPageIndex(*selectedPageIndex_) && flipViewController_)
        flipViewController_->clearAllSnapshotsIncludingSelectedIndex(true);
}

// A null list means that nothing is kept. Views are matched by pointer, then handed on as indexes
// relative to the table of contents, which is how its pages are keyed.
void TSPadRootViewController::uncacheTOCViewsExceptViews(const std::vector<ViewPtr>* keep)
{
    if (!tocFlow_)
        return;
    std::vector<Index> kept;
    for (const auto& [relative, view] : tocFlow_->pages().tocPageViewsForIndexes())
        if (keep && contains(*keep, view.get()))
            kept.push_back(relative);
    tocFlow_->pages().uncacheTOCViewsExcept(kept);
}

void TSPadRootViewController::uncachePageViewsExceptViews(const std::vector<ViewPtr>& keep)
{
    TS_LOG_VERBOSE(platform::format(
        QStringLiteral("Uncaching page views except: %u views"), static_cast<std::uint32_t>(keep.size())));
    // Iterating a copy again, as each removal changes the cached map.
    auto views = viewsForItemPageIndexes_;
    for (auto& [index, view] : views)
        if (!contains(keep, view.get()))
            removePageView(view);
    uncacheTOCViewsExceptViews(&keep);
    if (coverPageView_ && !contains(keep, coverPageView_.get())) {
        coverPageView_->removeFromSuperview();
        coverPageView_.reset();
    }
    // The picker is judged by the state of the setup and not by the keep list: it stays until
    // first launch is finished and is then dropped even if a caller listed it.
    if (firstLaunchPickerView_ && isFirstLaunchSetupFinished()) {
        firstLaunchPickerView_->setDelegate({});
        firstLaunchPickerView_->removeFromSuperview();
        firstLaunchPickerView_.reset();
    }
    // Comes last, so the flip data is reloaded against the caches as they now stand.
    reloadFlipData(false);
}

// Decides whether the page before the selected one is worth keeping. The cover is not, and the
// last visible page of the table of contents is left to the keepTOC part of
// updateCachedPagesPreservingAdjacentPages. The upper bound rejects an index beyond the present
// pages.
bool TSPadRootViewController::shouldCachePreviousPageIndex(Index index) const
{
    return index != TSPadPageSequence::coverPageIndex && index != pages_.lastVisibleTOCPageIndex()
        && index <= pages_.maxPageIndex();
}

std::optional<TSPadRootViewController::Index> TSPadRootViewController::previousPageIndex() const
{
    return selectedPageIndex_ ? pages_.previousPageIndexBeforeIndex(*selectedPageIndex_) : std::nullopt;
}

std::optional<TSPadRootViewController::Index> TSPadRootViewController::nextPageIndex() const
{
    return selectedPageIndex_ ? pages_.nextPageIndexAfterIndex(*selectedPageIndex_) : std::nullopt;
}

// Builds the neighbour if it is not cached; previousPageIndex gives the index alone without that
// effect. Null when nothing is selected or no page comes before.
TSPadRootViewController::ViewPtr TSPadRootViewController::previousPageView()
{
    auto index = previousPageIndex();
    return index ? viewAtPageIndex(*index) : nullptr;
}

TSPadRootViewController::ViewPtr TSPadRootViewController::nextPageView()
{
    auto index = nextPageIndex();
    return index ? viewAtPageIndex(*index) : nullptr;
}

// The reverse of viewAtPageIndex, but it only searches views that exist and creates none. Indexes
// relative to the table of contents and content indexes are turned back into absolute ones.
std::optional<TSPadRootViewController::Index> TSPadRootViewController::indexOfPageView(
    const platform::View* view) const
{
    // This test must come first: the cover, picker and bookend pointers may be null, and a null
    // view would then match the first absent one and be reported as that page.
    if (!view)
        return std::nullopt;
    if (view == coverPageView_.get())
        return TSPadPageSequence::coverPageIndex;
    if (view == firstLaunchPickerView_.get())
        return TSPadPageSequence::firstLaunchPageIndex;
    if (view == tocBookendView_.get())
        return pages_.tocBookendPageIndex();
    for (const auto& [relative, toc] : tocPageViewsForIndexes())
        if (toc.get() == view)
            return TSPadPageSequence::firstTOCPageIndex + relative;
    for (const auto& [content, page] : viewsForItemPageIndexes_)
        if (page.get() == view)
            return pages_.pageIndexForItemPageIndex(content);
    return std::nullopt;
}

void TSPadRootViewController::updateCachedPages()
{
    // While an item or a full-screen web page is open, views of the table of contents that exist
    // are kept but no new ones are requested for it.
    const bool calm = !selectedItemView() && !hasFullscreenWebView();
    updateCachedPagesPreservingAdjacentPages(true, true, calm);
}

// Gathers the views worth keeping, drops the rest, then sets which one is visible. With preserve
// set, both neighbours are kept or built. Without it, a neighbour is kept only if the open item
// lies at that edge of its page, since the next step from there leaves the page.
void TSPadRootViewController::updateCachedPagesPreservingAdjacentPages(
    bool preserve, bool keepTOC, bool createTOC)
{
    std::vector<ViewPtr> keep;
    auto add = [&keep](const ViewPtr& view) {
        if (view)
            keep.push_back(view);
    };
    add(selectedPageView());
    if (preserve) {
        if (auto previous = previousPageIndex(); previous && shouldCachePreviousPageIndex(*previous))
            add(viewAtPageIndex(*previous));
        add(nextPageView());
    } else if (auto grid = selectedGridView(); grid && grid->selectedView()) {
        auto open = grid->selectedView();
        // An open item in the middle of the page keeps neither neighbour. If the page has a single
        // item, it is both first and last: the previous page is then considered, except on the
        // first content page, where the second branch keeps the next page instead.
        if (open == grid->firstView() && selectedPageIndex_
            && *selectedPageIndex_ > pages_.firstContentPageIndex()) {
            if (auto previous = previousPageIndex(); previous && shouldCachePreviousPageIndex(*previous))
                add(viewAtPageIndex(*previous));
        } else if (open == grid->lastView()) {
            add(nextPageView());
        }
    }
    if (keepTOC) {
        auto last = lastSelectedTOCViewCreateTOCViewIfNeeded(createTOC);
        add(last);
        if (preserve && last) {
            // Keeps a window of n pages on each side of the last selected one, cut to the visible
            // range. With k = 5, n = 2 and 7 visible pages it runs from 3 to min(7, 6) = 6; in
            // memory class 1, n is 1 and it runs from 4 to 6. With k = 1 and n = 2 it starts at 0.
            const Index k = last->tocPageIndex();
            const Index n = TSDeviceMemoryClass() == 1 ? 1 : 2;
            const Index visible = pages_.visibleTOCPageCount();
            const Index from = k > n ? k - n : 0;
            const Index to = visible == 0 ? 0 : std::min(k + n, visible - 1);
            for (Index relative = from; relative <= to; ++relative)
                add(tocViewAtIndex(relative, createTOC));
        }
    }
    uncachePageViewsExceptViews(keep);
    // Runs after the uncaching, so the flags are set on the views that remain.
    updateHiddenPages();
}

void TSPadRootViewController::updateHiddenPages()
{
    // Resolved before the loops, because viewAtPageIndex may build a view and insert it into the
    // very maps they walk. Without a selection this is null, and every view visited below is
    // hidden.
    const ViewPtr selected = selectedPageIndex_ ? viewAtPageIndex(*selectedPageIndex_) : nullptr;
    auto hide = [&selected](const ViewPtr& view) {
        if (view)
            view->setHidden(view != selected);
    };
    for (const auto& [index, view] : tocPageViewsForIndexes())
        hide(view);
    for (auto& [index, view] : viewsForItemPageIndexes_)
        hide(view);
    hide(firstLaunchPickerView_);
    hide(coverPageView_);
}
