// TSPadRootViewController: the selected page and what follows from selecting one.
#include "TSPadContentGuideDrawer.h"
#include "TSPadFullscreenWeb.h"
#include "TSPadRootTOCEditing.h"
#include "TSPadRootTOCTile.h"
#include "TSPadRootViewController.h"
#include "TSPadSearchAndGuide.h"
#include "web/TSWebContainerView.h"

#include "TSPadRootAdPlacement.h"
#include "TSPadRootFlipping.h"
#include "TSPadRootScrubber.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootTOCPageView.h"
#include "TSPadRootUsageEvents.h"

#include "flip/TSFlipViewController.h"

#include "app/TSHistoryController.h"
#include "flip/TSFlipViewController.h"
#include "foundation/StringFormatting.h"
#include "images/TSImageCache.h"
#include "layout/TSCoverPage.h"
#include "layout/TSPage.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSPageView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/View.h"
#include "toc/TSScrubberView.h"
#include "usage/TSUsageLogger.h"

#include <algorithm>

namespace {

// Images of a page just selected load first, once the page had a moment to settle.
constexpr double kImagePriorityDelay = 0.25;

} // namespace

TSPadRootViewController::ViewPtr TSPadRootViewController::selectedPageView()
{
    return selectedPageIndex_ ? viewAtPageIndex(*selectedPageIndex_) : nullptr;
}

// Works only for a view that belongs to one of the pages; for another, indexOfPageView finds no
// index and the selection stays.
void TSPadRootViewController::setSelectedPageView(const ViewPtr& view)
{
    if (!view) {
        TS_ASSERTION_FAILURE(QStringLiteral("Tried to call -setSelectedPageView: with nil view"));
        return;
    }
    if (auto index = indexOfPageView(view.get()))
        setSelectedPageIndex(*index);
}

// Stores the new index, then updates what depends on it: the page's view and content, the open
// section, usage events, table of contents, screen reader and hidden pages. The index comes first
// because those steps read it back from selectedPageIndex_.
void TSPadRootViewController::setSelectedPageIndex(Index requested)
{
    TS_ASSERT_MAIN_THREAD();
    // A request beyond the end selects the last page: with maxPageIndex 6, asking for 9 gives 6.
    // If that page is selected already, only its placement is renewed, and no event or
    // announcement is repeated.
    const Index index = std::min(requested, pages_.maxPageIndex());
    if (selectedPageIndex_ == index) {
        positionSelectedPageView();
        return;
    }
    const bool wasContent = selectedPageIndex_ && pages_.isContentPageIndex(*selectedPageIndex_);
    selectedPageIndex_ = index;
    updateSelectedPage();

    if (pages_.isContentPageIndex(index)) {
        tryLoadMoreBasedOnPageIndex();
        // A grid page reports itself to the ad placement once told it is selected (below); any
        // other page of the section, an ad page above all, is reported here, or its ad would
        // never count as seen.
        if (adPlacement_ && !std::dynamic_pointer_cast<TSGridView>(selectedPageView()))
            adPlacement_->tryUpdateSectionAdPlacementControllerPageIndex();
    } else {
        // Leaving the section for the cover or the table of contents forgets the way back.
        TSHistoryController::sharedController()->resetBackButtonStack();
        if (tocFlow_)
            tocFlow_->backHistory().setGridViewBackButtonFlipsToCover(false);
        // The index is already that of the cover or the table of contents, so the clamp in
        // setSelectedFeed leaves it alone, and without push no frame is kept.
        if (selectedFeed_)
            setSelectedFeed(nullptr);
    }

    if (auto grid = std::dynamic_pointer_cast<TSGridView>(selectedPageView()))
        grid->didBecomeSelectedPageView();
    if (tocFlow_)
        tocFlow_->selectedPageIndexDidChange(index);
    const bool flipping = flipViewController_ && flipViewController_->isCurrentlyFlipping();
    if (usageEvents_ && !flipping) {
        usageEvents_->tryUpdateFranchiseViewEvent();
        usageEvents_->tryUpdateSectionPreviewPageViewEvent();
    }

    if (pages_.isTOCPageIndex(index)) {
        tryReloadingTOCSections();
        lastSelectedTOCPageIndex_ = index;
        // Asked only on coming out of a section, not on turning between table-of-contents pages or
        // arriving from the cover.
        if (wasContent)
            tryShowRateThisAppAlert();
        // Once per visit to the table of contents, not once per page of it.
        if (!didLogTOCViewEvent_) {
            if (auto logger = TSUsageLogger::sharedLogger())
                logger->logAndSendEnterEventWithIdentifier(QStringLiteral("toc"));
            didLogTOCViewEvent_ = true;
        }
    } else {
        // Editing ends with the table of contents; the flag cleared below lets the next visit log
        // its enter event again.
        if (tocFlow_)
            tocFlow_->setTOCEditing(false);
        didLogTOCViewEvent_ = false;
    }
    announceSelectedPage(index);

    if (index == pages_.firstContentPageIndex()) {
        auto defaults = platform::UserDefaults::standard();
        // Written and synchronized the first time a section's first page is selected; later visits
        // only read the flag.
        if (!defaults->boolForKey(QStringLiteral("UserHasVisitedAnySection"))) {
            defaults->setBool(QStringLiteral("UserHasVisitedAnySection"), true);
            defaults->synchronize();
        }
    }
    updateHiddenPages();
}

void TSPadRootViewController::announceSelectedPage(Index index)
{
    // What a screen reader says after the page changed: where the person now is.
    QString text;
    // The format takes the page counted from one and the number of pages: tocPageIndex 1 of 3
    // pages gives 2 and 3. Without a view for the page the text stays empty.
    if (pages_.isTOCPageIndex(index)) {
        const auto toc = tocViewAtIndex(index - TSPadPageSequence::firstTOCPageIndex, false);
        const auto pageCount = static_cast<std::uint32_t>(pages_.tocSectionPages().size());
        if (toc)
            text = platform::format(TSLocalizedStringForKey(QStringLiteral("TOC_PAGE_N_OF_N_FORMAT")),
                toc->tocPageIndex() + 1, pageCount);
    } else if (const auto contentIndex = pages_.itemPageIndexForIndex(index)) {
        // Only grid pages are announced by number; another page of the section leaves the text
        // empty. With content index 4, a scrubber count of 12 gives 5 and 12, while a count of 0,
        // also used when there is no scrubber, gives just 5.
        if (std::dynamic_pointer_cast<TSGridView>(selectedPageView())) {
            const std::uint32_t count
                = scrubber_ && scrubber_->scrubberView() ? scrubber_->scrubberView()->count() : 0;
            text = count != 0
                ? platform::format(TSLocalizedStringForKey(QStringLiteral("TOC_PAGE_N_OF_N_FORMAT")),
                    *contentIndex + 1, count)
                : platform::format(TSLocalizedStringForKey(QStringLiteral("ACCESSIBILITY_PAGE_N_FORMAT")),
                    *contentIndex + 1);
        }
    } else if (!pages_.isContentPageIndex(index) && isFirstLaunchSetupFinished()) {
        text = TSLocalizedStringForKey(QStringLiteral("GRID_VIEW_BACK_BUTTON_COVER"));
    }
    // Posted even without text, as an empty value, so the page change itself is still reported.
    platform::ScreenReader::shared().post(platform::AccessibilityNotification::PageScrolled,
        text.isEmpty() ? platform::Value() : platform::Value(text));
}

void TSPadRootViewController::updateSelectedPage()
{
    positionSelectedPageView();
    auto pageView = std::dynamic_pointer_cast<TSPageView>(selectedPageView());
    if (!pageView || !selectedPageIndex_)
        return;
    const auto contentIndex = pages_.itemPageIndexForIndex(*selectedPageIndex_);
    if (!contentIndex)
        return;
    auto page = pages_.pageAtItemPageIndex(*contentIndex);
    // A view may still hold another page than the sequence now has at this index; one that is up
    // to date isn't given its page again.
    if (page && pageView->page() != page)
        pageView->setPage(page);
    if (page) {
        auto items = page->items();
        // The timer gets its own copy of the item list, so it depends neither on the page nor on
        // this controller when it fires.
        imagePriorityTimer_ = platform::RunLoop::main().scheduleTimer(kImagePriorityDelay, false,
            [items] { TSImageCache::sharedCache()->prioritizeImageLoadingForItems(items); });
    }
}

void TSPadRootViewController::positionSelectedPageView()
{
    auto pageView = selectedPageView();
    if (!pageView || !containerView_)
        return;
    pageView->setHidden(false);
    pageView->setFrame(containerView_->bounds());
    placeScrubber();
    updateMagazineViewSubviewOrdering();
    updateStatusBarVisibilityAnimated(false);
}

// Each bringSubviewToFront puts its view above those before it, so the calls set the stacking: the
// content guide on top, then the fullscreen web view, then a dragged section tile, with the pages
// beneath. Changing their order changes what covers what.
void TSPadRootViewController::updateMagazineViewSubviewOrdering()
{
    if (!containerView_)
        return;
    auto& container = *containerView_;
    if (tocFlow_) {
        if (const auto& tile = tocFlow_->editing().dragSectionButton()) {
            if (tile->superview() == &container)
                container.bringSubviewToFront(tile.get());
            else
                TS_ASSERTION_FAILURE(QStringLiteral(
                    "Dragging section button exists but isn't a subview of the container view."));
        }
    }
    if (const auto& web = fullscreenWeb_ ? fullscreenWeb_->fullscreenWebView() : nullptr) {
        if (web->superview() == &container)
            container.bringSubviewToFront(web.get());
        else
            TS_ASSERTION_FAILURE(
                QStringLiteral("Fullscreen web view exists but isn't a subview of the container view."));
    }
    if (const auto& drawer = searchAndGuide_ ? searchAndGuide_->addMoreFullscreenController() : nullptr) {
        // A guide outside the container is passed over without an assertion, unlike the tile and
        // the web view.
        if (const auto guide = drawer->fullscreenView(); guide && guide->superview() == &container)
            container.bringSubviewToFront(guide.get());
    }
}

void TSPadRootViewController::updateStatusBarVisibilityAnimated(bool animated)
{
    // The bar is to be hidden exactly while an item is open, and is touched only if its state
    // differs.
    const bool hidden = selectedItemView() != nullptr;
    if (hidden != prefersStatusBarHidden())
        setStatusBarHidden(hidden, animated ? 1 : 0);
}

std::shared_ptr<TSGridView> TSPadRootViewController::selectedGridView() const
{
    if (!selectedPageIndex_)
        return nullptr;
    const auto contentIndex = pages_.itemPageIndexForIndex(*selectedPageIndex_);
    if (!contentIndex)
        return nullptr;
    // Looks only among views already cached and makes none, so the answer is null for a grid page
    // whose view isn't there yet, as well as for a page shown by another kind of view.
    auto cached = viewsForItemPageIndexes_.find(*contentIndex);
    return cached == viewsForItemPageIndexes_.end() ? nullptr
                                                    : std::dynamic_pointer_cast<TSGridView>(cached->second);
}

std::shared_ptr<TSItemView> TSPadRootViewController::selectedItemView() const
{
    auto grid = selectedGridView();
    return grid ? grid->selectedView() : nullptr;
}

TSRootViewController::ItemPtr TSPadRootViewController::selectedItem() const
{
    auto view = selectedItemView();
    return view ? view->item() : nullptr;
}

std::uint32_t TSPadRootViewController::selectedContentPageIndex() const
{
    // kNotFound covers both no selection and a selected page that isn't among the item pages.
    if (!selectedPageIndex_)
        return kNotFound;
    return pages_.itemPageIndexForIndex(*selectedPageIndex_).value_or(kNotFound);
}

bool TSPadRootViewController::isShowingItemDetail() const
{
    return selectedItemView() != nullptr;
}

bool TSPadRootViewController::isShowingAudioControls() const
{
    auto grid = selectedGridView();
    return grid && grid->isAudioPopoverVisible();
}

bool TSPadRootViewController::isShowingCover() const
{
    // With nothing selected the optional is empty and equals no index, so the answer is false.
    return selectedPageIndex_ == TSPadPageSequence::coverPageIndex;
}

void TSPadRootViewController::showPageAtIndex(Index requested, bool animated)
{
    const Index index = std::min(requested, pages_.maxPageIndex());
    if (selectedPageIndex_ == index)
        return;
    // A turn needs a page to turn from and a view in a window; otherwise the page is selected
    // directly, even if animation was asked for.
    const bool canTurn = animated && flipping_ && selectedPageIndex_ && view() && view()->window();
    if (!canTurn) {
        setSelectedPageIndex(index);
        reloadFlipData(true);
        return;
    }
    // The flip data is brought up to date before the turn starts, so that it turns between current
    // pages. This path doesn't set the selected index itself.
    reloadFlipData(false);
    flipping_->showPageAtIndex(index, true);
}

void TSPadRootViewController::flipToPreviousPage()
{
    if (flipping_)
        flipping_->flipToPreviousPage();
}

void TSPadRootViewController::flipToNextPage()
{
    if (flipping_)
        flipping_->flipToNextPage();
}
