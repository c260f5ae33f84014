/*
 * Keeps table-of-contents page views in a map by relative index and remembers the page to return
 * to by absolute index; subtracting firstTOCPageIndex turns the second kind into the first. The
 * selected, last-selected and per-section lookups all end in tocViewAtIndex, which makes and
 * refreshes views. The delegate has to be set before the first view is made, since a view receives
 * it only at its making.
 */
#include "pad/root/TSPadRootTOCPages.h"

#include "foundation/TSColorPalette.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootTOCFlowHost.h"
#include "pad/root/TSPadRootTOCPageView.h"
#include "platform/base/ThreadCheck.h"

#include <algorithm>

TSPadRootTOCPages::TSPadRootTOCPages(TSPadRootTOCFlowHost& host)
    : host_(host)
    , lastSelectedTOCPageIndex_(TSPadPageSequence::firstTOCPageIndex)
{
}

TSPadRootTOCPages::~TSPadRootTOCPages() = default;

TSPadRootTOCPages::PageView TSPadRootTOCPages::tocViewAtIndex(Index relativeIndex, bool createTOCViewIfNeeded)
{
    TS_ASSERT_MAIN_THREAD();
    const TSPadPageSequence& sequence = host_.pageSequence();
    // Checked before the map, so a view kept from a longer sequence is not handed out either.
    if (relativeIndex >= sequence.tocPageSlotCount())
        return nullptr;
    PageView view;
    if (auto found = tocPageViewsForIndexes_.find(relativeIndex); found != tocPageViewsForIndexes_.end())
        view = found->second;
    if (!view && createTOCViewIfNeeded) {
        const auto container = host_.containerView();
        view = TSPadRootTOCPageView::make(container ? container->bounds() : platform::Rect());
        view->setDelegate(delegate_.lock());
        // Kept before updateSections runs below, so a delegate called during it can already find
        // the page with relativeIndexOfTOCView.
        tocPageViewsForIndexes_[relativeIndex] = view;
    }
    if (!view)
        return nullptr;
    // Index and live mark go first because the section update may read them.
    view->setTocPageIndex(relativeIndex);
    view->setShowsLiveContent(sequence.pageShowsLiveContent(relativeIndex));
    view->updateSections();
    return view;
}

TSPadRootTOCPages::PageView TSPadRootTOCPages::selectedTOCPageView()
{
    const Index selected = host_.selectedPageIndex();
    // Pages before the first table-of-contents page wrap to a huge relative index and give none.
    const Index relative = selected - TSPadPageSequence::firstTOCPageIndex;
    if (selected < TSPadPageSequence::firstTOCPageIndex)
        return nullptr;
    return tocViewAtIndex(relative);
}

std::optional<TSPadRootTOCPages::Index> TSPadRootTOCPages::relativeIndexOfTOCView(
    const TSPadRootTOCPageView& view) const
{
    for (const auto& [index, page] : tocPageViewsForIndexes_)
        if (page.get() == &view)
            return index;
    return std::nullopt;
}

void TSPadRootTOCPages::uncacheTOCViewsExcept(const std::vector<Index>& keep)
{
    std::erase_if(tocPageViewsForIndexes_, [&](const auto& entry) {
        if (std::find(keep.begin(), keep.end(), entry.first) != keep.end())
            return false;
        // Erasing the map entry alone would not take the view out of its superview.
        entry.second->removeFromSuperview();
        return true;
    });
}

void TSPadRootTOCPages::selectedPageIndexDidChange(Index absoluteIndex)
{
    if (host_.pageSequence().isTOCPageIndex(absoluteIndex))
        lastSelectedTOCPageIndex_ = absoluteIndex;
}

TSPadRootTOCPages::Index TSPadRootTOCPages::lastSelectedTOCPageIndex() const
{
    const TSPadPageSequence& sequence = host_.pageSequence();
    // Clamped on reading, with the record left alone: a record of first + 3 while the last visible
    // page is first + 1 answers first + 1, and first + 3 again once that page is back. The last
    // visible index must not lie below the first.
    return std::clamp(
        lastSelectedTOCPageIndex_, TSPadPageSequence::firstTOCPageIndex, sequence.lastVisibleTOCPageIndex());
}

TSPadRootTOCPages::PageView TSPadRootTOCPages::lastSelectedTOCViewCreateTOCViewIfNeeded(bool create)
{
    // The clamp above keeps this unsigned subtraction from wrapping.
    return tocViewAtIndex(lastSelectedTOCPageIndex() - TSPadPageSequence::firstTOCPageIndex, create);
}

TSPadRootTOCPages::PageView TSPadRootTOCPages::tocViewForSection(
    const std::shared_ptr<TSSection>& section, bool createTOCViewIfNeeded)
{
    std::optional<Index> page
        = section ? host_.pageSequence().tocPageIndexForSection(*section) : std::nullopt;
    // A null section, or one on no page, falls back to the first table-of-contents page.
    return tocViewAtIndex(page.value_or(0), createTOCViewIfNeeded);
}

void TSPadRootTOCPages::showLastSelectedTOCViewAnimated(bool animated)
{
    host_.showPageAtIndex(lastSelectedTOCPageIndex(), animated);
}

std::shared_ptr<platform::View> TSPadRootTOCPages::tocBookendView()
{
    // Made once; later calls return the same view without resizing it here.
    if (!tocBookendView_) {
        const auto container = host_.containerView();
        tocBookendView_ = platform::View::create(container ? container->bounds() : platform::Rect());
        tocBookendView_->setBackgroundColor(TSColorPalette::emptyPageColor());
    }
    return tocBookendView_;
}
