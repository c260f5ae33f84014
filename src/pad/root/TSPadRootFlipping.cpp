/*
 * Runs the page turns of the tablet root, one at a time. A request picks the views,
 * beginFlipFromView pauses background work, warns the pages and sets up a flip view, and that view
 * reports back through the delegate methods until didFinishFlippingToView cleans up and selects
 * the page landed on. flipView_ marks a running turn; requests made meanwhile shrink to one
 * pending direction, tried at the end. With an item open, turns move through item pages; otherwise
 * they move through section pages, partly through the flip engine.
 */
#include "pad/root/TSPadRootFlipping.h"

#include "flip/TSFlipViewController.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageCache.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSGridView.h"
#include "pad/root/TSPadRootFlippablePage.h"
#include "platform/base/Clock.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "toc/TSCoverView.h"

#include <algorithm>

using namespace platform;

namespace {

double now()
{
    return Clock::current()->mediaTime();
}

// Turns the engine's signed index into an optional; both negative values and the not-found marker
// become none. indexOrNotFound goes the other way.
std::optional<TSPadRootFlipping::Index> indexOrNone(std::int32_t index)
{
    if (index < 0 || index == kTSFlipIndexNotFound)
        return std::nullopt;
    return TSPadRootFlipping::Index(index);
}

std::int32_t indexOrNotFound(std::optional<TSPadRootFlipping::Index> index)
{
    return index ? std::int32_t(*index) : kTSFlipIndexNotFound;
}

// The pages that take part in a turn answer through their own classes.
void pageWillBeginFlipping(View* view)
{
    // The first matching class answers. A null view fails each cast, so callers may pass null; an
    // item view that is not a web article hears nothing at the start of a turn.
    if (auto* grid = dynamic_cast<TSGridView*>(view))
        grid->willBeginFlipping();
    else if (auto* article = dynamic_cast<TSEmbeddedWebItemView*>(view))
        article->willBeginFlipping();
    else if (auto* page = dynamic_cast<TSPadRootFlippablePage*>(view))
        page->willBeginFlipping();
    else if (auto* cover = dynamic_cast<TSCoverView*>(view))
        cover->willBeginFlipping();
}

void pageDidEndFlippingOnTop(View* view, bool onTop)
{
    // Unlike at the start, item views of any kind are told about the end.
    if (auto* grid = dynamic_cast<TSGridView*>(view))
        grid->didEndFlippingOnTop(onTop);
    else if (auto* item = dynamic_cast<TSItemView*>(view))
        item->didEndFlippingOnTop(onTop);
    else if (auto* page = dynamic_cast<TSPadRootFlippablePage*>(view))
        page->didEndFlippingOnTop(onTop);
    else if (auto* cover = dynamic_cast<TSCoverView*>(view))
        cover->didEndFlippingOnTop(onTop);
}

void itemDidFinishFlipping(View* view, bool flipped, std::optional<TSPadRootFlipping::Index> index)
{
    // An absent index reaches the article as the not-found marker converted to unsigned; other
    // kinds of item are skipped.
    if (auto* article = dynamic_cast<TSEmbeddedWebItemView*>(view))
        article->didFinishFlipping(flipped, index ? *index : std::uint32_t(kTSFlipIndexNotFound));
}

bool isInside(const View* view, const View* ancestor)
{
    return view && ancestor && view->isDescendantOfView(ancestor);
}

} // namespace

std::shared_ptr<TSPadRootFlipping> TSPadRootFlipping::create(TSPadRootFlippingHost& host)
{
    auto flipping = std::make_shared<TSPadRootFlipping>(Key {}, host);
    // Observing starts after construction because shared and weak pointers to this object cannot
    // be obtained inside its constructor.
    flipping->startObserving();
    return flipping;
}

TSPadRootFlipping::TSPadRootFlipping(Key, TSPadRootFlippingHost& host)
    : host_(host)
{
}

TSPadRootFlipping::~TSPadRootFlipping()
{
    // A root that goes away during a turn must not leave the shared queues held.
    if (flipView_)
        flipView_->removeFromSuperview();
    // The flag stays set while a delayed resume is waiting. That timer holds this object weakly
    // and would do nothing once it is gone, so the queues are released here.
    if (pausingOperations_)
        resumeOperations();
}

const TSPadRootFlipping::ViewPtr& TSPadRootFlipping::bookendView()
{
    // One view is made and kept, because later steps recognise a turn past the end by comparing
    // pointers with it.
    if (!bookendView_) {
        bookendView_ = View::create();
        bookendView_->setBackgroundColor(TSColorPalette::emptyPageColor());
    }
    return bookendView_;
}

TSPadRootFlipping::ViewPtr TSPadRootFlipping::sharedView(View* view) const
{
    return view ? sharedFrom(view) : nullptr;
}

std::shared_ptr<TSItemView> TSPadRootFlipping::openItemView() const
{
    return host_.selectedItemView();
}

bool TSPadRootFlipping::isItemOpen() const
{
    return openItemView() != nullptr;
}

bool TSPadRootFlipping::openItemCanFlip() const
{
    // An article may hold its pages still (a publisher's roadblock, a full-screen view); any other
    // open item turns to the items beside it.
    auto* article = dynamic_cast<TSEmbeddedWebItemView*>(openItemView().get());
    // With no item open this is true as well, so callers that mean an item turn also check
    // isItemOpen.
    return !article || article->canFlip();
}

bool TSPadRootFlipping::didReceiveMemoryWarning()
{
    TS_ASSERT_MAIN_THREAD();
    lastMemoryWarningTimeInterval_ = now();
    clearAllPreloadedSnapshots();
    detachOnDeckView();
    // Pictures and the waiting view are dropped at once, but updating the cached pages waits for
    // didFinishFlippingToView. The result tells the caller whether a turn was running.
    if (flipView_)
        didReceiveMemoryWarningDuringFlip_ = true;
    return flipView_ != nullptr;
}

// Background work ----------------------------------------------------------------------------------

void TSPadRootFlipping::pauseOperations()
{
    // A resume still waiting from the previous turn would otherwise release the queues in the
    // middle of this one.
    resumeTimer_.reset();
    pausingOperations_ = true;
    TSImageCache::sharedCache()->pauseLoading();
    diskOperationQueue()->setSuspended(true);
    cpuOperationQueue()->setSuspended(true);
}

void TSPadRootFlipping::resumeOperations()
{
    // Dropping the timer here keeps a direct resume from being followed by a second, late one.
    resumeTimer_.reset();
    pausingOperations_ = false;
    TSImageCache::sharedCache()->resumeLoading();
    diskOperationQueue()->setSuspended(false);
    cpuOperationQueue()->setSuspended(false);
}

void TSPadRootFlipping::delayedResumeOperations(double delay)
{
    resumeTimer_.reset();
    resumeTimer_ = RunLoop::main().scheduleTimer(delay, false, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->resumeOperations();
    });
}

// Requests and the queue ---------------------------------------------------------------------------

void TSPadRootFlipping::beginFlipToView(
    const ViewPtr& view, std::uint32_t multiFlipCount, std::int32_t direction, float speedMultiplier)
{
    // A turn without a finger: no pan start, and it completes by itself.
    beginFlipToView(view, Point(0, 0), multiFlipCount, direction, true, speedMultiplier);
}

void TSPadRootFlipping::beginFlipToView(const ViewPtr& view, Point panStartLocation, std::int32_t direction)
{
    // A turn that follows a finger: one leaf at normal speed, not completed automatically.
    beginFlipToView(view, panStartLocation, 1, direction, false, 1.0f);
}

void TSPadRootFlipping::beginFlipToView(const ViewPtr& view, Point panStartLocation,
    std::uint32_t multiFlipCount, std::int32_t direction, bool autoComplete, float speedMultiplier)
{
    TS_ASSERT_MAIN_THREAD();
    if (flipView_) {
        // Only the direction of a request made during a turn is kept.
        addPendingFlipFromDirection(direction);
        return;
    }
    ViewPtr fromView;
    ViewPtr toView;
    // fromView stays null for an item turn; beginFlipFromView takes the pictures from the open
    // item instead.
    if (isItemOpen() && openItemCanFlip()) {
        auto* article = dynamic_cast<TSEmbeddedWebItemView*>(openItemView().get());
        const bool paginated = article && article->hasMagazineURL();
        const bool loaded = paginated ? article->didFinishLoadingLeafbookArticle() : true;
        if (direction == 1) {
            toView = paginated ? host_.nextItemPageView() : view;
            // A paginated article that is still loading may yet gain pages, so the lack of a next
            // page does not lead on to the next item. toView then stays null and the turn shows
            // the bookend page.
            if (!toView && loaded)
                toView = host_.nextItemView();
        } else {
            // Going back needs no such wait: when there is no earlier page, the previous item is
            // used directly.
            toView = paginated ? host_.previousItemPageView() : view;
            if (!toView)
                toView = host_.previousItemView();
        }
        // An item on a section page that is not on screen: that page is laid out below everything
        // so that the item has its place when the turn lands on it.
        if (toView && toView->superview() && !toView->superview()->superview()) {
            auto grid = direction == 1 ? host_.nextGridView() : host_.previousGridView();
            if (grid) {
                if (auto container = host_.containerView())
                    container->insertSubview(grid, 0);
                forceLayoutImmediately(grid.get());
            }
        }
    } else {
        fromView = host_.selectedPageView();
        toView = view;
    }
    beginFlipFromView(fromView, std::move(toView), panStartLocation, multiFlipCount, direction, autoComplete,
        speedMultiplier);
}

void TSPadRootFlipping::addPendingFlipFromDirection(std::int32_t direction)
{
    // At most one turn waits, and opposite requests cancel out: 1 plus another next stays 1, 1
    // plus a previous gives 0, and 0 plus a previous gives -1.
    pendingFlips_ = std::clamp(pendingFlips_ + (direction == 1 ? 1 : -1), -1, 1);
    pendingFlipAddInterval_ = now();
}

void TSPadRootFlipping::tryPerformPendingFlipIgnoringTimeInterval(bool ignoreTime)
{
    // A request that has waited too long is dropped, so a page does not turn long after it was
    // asked for. The caller skips the age test after a hint.
    if (!ignoreTime && now() - pendingFlipAddInterval_ > kPendingFlipLifetime) {
        pendingFlips_ = 0;
        return;
    }
    // During a running turn the request is kept for the end of that turn.
    if (flipView_ || pendingFlips_ == 0)
        return;
    ViewPtr view;
    std::int32_t direction;
    if (pendingFlips_ > 0) {
        // The count moves towards zero before the turn starts, so the same request is not
        // performed twice.
        --pendingFlips_;
        view = nextViewForFlipping();
        direction = 1;
    } else {
        ++pendingFlips_;
        view = previousViewForFlipping();
        direction = 0;
    }
    beginFlipToView(view, 1, direction, 1.0f);
}

TSPadRootFlipping::ViewPtr TSPadRootFlipping::previousViewForFlipping()
{
    // With an item open this is null at the edge of its pages; beginFlipToView may still replace
    // it with a neighbouring item.
    if (isItemOpen())
        return host_.previousItemPageView();
    const auto index = host_.pageSequence().previousPageIndexBeforeIndex(host_.selectedPageIndex());
    return index ? host_.viewAtPageIndex(*index) : nullptr;
}

TSPadRootFlipping::ViewPtr TSPadRootFlipping::nextViewForFlipping()
{
    if (isItemOpen())
        return host_.nextItemPageView();
    const auto index = host_.pageSequence().nextPageIndexAfterIndex(host_.selectedPageIndex());
    return index ? host_.viewAtPageIndex(*index) : nullptr;
}

// Starting -----------------------------------------------------------------------------------------

void TSPadRootFlipping::beginFlipFromView(const ViewPtr& fromView, ViewPtr toView, Point panStartLocation,
    std::uint32_t multiFlipCount, std::int32_t direction, bool autoComplete, float speedMultiplier,
    ImagePtr topImage, ImagePtr bottomImage)
{
    TS_ASSERT_MAIN_THREAD();
    const bool itemOpen = isItemOpen();
    const bool itemFlips = itemOpen && openItemCanFlip();
    // An open item that holds its pages blocks the whole turn, including turns to section pages.
    // Like the other early returns, this comes before anything is paused or any page is told.
    if (itemOpen && !itemFlips)
        return;
    if (auto* grid = dynamic_cast<TSGridView*>(fromView.get()); grid && !grid->allowsFlipping())
        return;
    auto container = host_.containerView();
    if (!container)
        return;
    // No target means the end in that direction. The bookend page takes the size of the view being
    // left, or of the open item when fromView is null, and canFinishFlipWithView makes the turn
    // fall back.
    if (!toView) {
        toView = bookendView();
        Rect frame;
        if (fromView)
            frame = fromView->bounds();
        else if (auto open = openItemView())
            frame = open->bounds();
        toView->setFrame(frame);
    }

    // There is no early return after this point, so each pause is matched by the resume at the end
    // of the turn or in the destructor.
    pauseOperations();
    auto engine = host_.flipViewController();
    if (engine)
        engine->cancelPreloadViewsAndSnapshots();
    // The pages prepare themselves before their pictures are requested below.
    commonWillBeginFlipFromView(fromView, toView);

    auto rootView = host_.rootView();
    // The container's frame is given in the root view's coordinates, while the flip view needs it
    // in those of its new parent.
    const Rect frame = rootView ? rootView->convertRectToView(host_.containerFrame(), container.get())
                                : host_.containerFrame();
    auto flipView = TSFlipView::create(frame);
    flipView->setDelegate(std::weak_ptr<TSFlipViewDelegate>(sharedFrom(this)));
    container->addSubview(flipView);
    // Set before setupFlip, so that a request arriving from here on is queued instead of starting
    // a second turn.
    flipView_ = flipView;
    host_.updateMagazineViewSubviewOrdering();

    if (itemFlips) {
        // Item turns replace any pictures passed in by the caller. The indexes stored below are
        // positions among the item pages; didFinishFlippingToView reads them back to select the
        // page.
        topImage = host_.itemSnapshotForCurrentItemPageView();
        bottomImage = direction == 1 ? host_.itemSnapshotForNextItemPageView()
                                     : host_.itemSnapshotForPreviousItemPageView();
        flipView->setFromIndex(indexOrNotFound(host_.itemSelectedPageIndex()));
        flipView->setToIndex(
            indexOrNotFound(direction == 1 ? host_.itemNextPageIndex() : host_.itemPreviousPageIndex()));
    } else {
        // A picture from the caller wins. Otherwise an earlier snapshot is used if the page allows
        // it, and the lower one also needs the target to have a page index.
        if (!topImage && allowsPreloadedSnapshotForView(host_.selectedPageView().get()))
            topImage = snapshotForPageIndex(host_.selectedPageIndex(), host_.selectedPageView().get());
        if (!bottomImage && allowsPreloadedSnapshotForView(toView.get())) {
            if (const auto index = host_.indexOfPageView(toView.get()))
                bottomImage = snapshotForPageIndex(*index, toView.get());
        }
    }
    // A turn that follows the finger moves a single leaf, whatever count was asked for.
    flipView->setupFlip(direction, panStartLocation, autoComplete, autoComplete ? multiFlipCount : 1,
        fromView, toView, std::move(topImage), std::move(bottomImage), speedMultiplier);
}

void TSPadRootFlipping::commonWillBeginFlipFromView(const ViewPtr& fromView, const ViewPtr& toView)
{
    host_.hideUserFeedbackView();
    // A target page inside the open item is covered by the call to the item itself; a target
    // outside it, such as the next item, is told separately.
    if (isItemOpen() && openItemCanFlip()) {
        auto open = openItemView();
        pageWillBeginFlipping(open.get());
        if (toView && !isInside(toView.get(), open.get()))
            pageWillBeginFlipping(toView.get());
    } else {
        pageWillBeginFlipping(toView.get());
        pageWillBeginFlipping(fromView.get());
    }
    host_.cancelPresentedHints();
}

// Finishing ----------------------------------------------------------------------------------------

std::optional<bool> TSPadRootFlipping::canFinishFlipWithView(TSFlipView&, View* view)
{
    // The hint lifts the next page and always lets it fall back.
    if (showingAnimatedFlipHint_)
        return view == host_.selectedPageView().get();
    auto open = openItemView();
    // Within the open item, an article can still refuse the landing; other items accept it.
    if (open && isInside(view, open.get())) {
        auto* article = dynamic_cast<TSEmbeddedWebItemView*>(open.get());
        return article ? article->canFinishFlip() : true;
    }
    // The bookend page cannot be landed on. Null is tested first because the bookend may not have
    // been made yet, and two null pointers would compare equal and refuse the turn.
    return !view || view != bookendView_.get();
}

void TSPadRootFlipping::willFinishFlippingToView(
    TSFlipView& flipView, View* view, View*, bool willActuallyFlip)
{
    // A turn that falls back changes no page, so the article needs no early notice.
    if (!willActuallyFlip)
        return;
    auto open = openItemView();
    auto* itemView = nearestAncestorViewOfClass<TSItemView>(view);
    if (!open || !isInside(itemView, open.get()))
        return;
    // toIndex counts pages across the item sequence, while the article expects a position within
    // itself; the host converts between the two.
    const auto toIndex = indexOrNone(flipView.toIndex());
    if (!toIndex)
        return;
    if (const auto leafbookIndex = host_.pageIndexWithinItemOfItemPage(*toIndex)) {
        if (auto* article = dynamic_cast<TSEmbeddedWebItemView*>(itemView))
            article->willFinishFlippingToLeafbookIndex(*leafbookIndex);
    }
}

void TSPadRootFlipping::didFinishFlippingToView(
    TSFlipView& flipView, View* view, View* otherView, bool didActuallyFlip)
{
    // Host calls below may release the last outside reference to this object, so it holds itself
    // until the method ends.
    auto self = sharedFrom(this);
    // The views stay alive through the steps below even when the turn was their last owner.
    auto landed = sharedView(view);
    auto other = sharedView(otherView);
    // Cleared before any further turn can start, since canFinishFlipWithView would make that turn
    // fall back too. The old value is still needed for the queue.
    const bool wasHint = showingAnimatedFlipHint_;
    showingAnimatedFlipHint_ = false;
    const auto fromIndex = indexOrNone(flipView.fromIndex());
    const auto toIndex = indexOrNone(flipView.toIndex());

    auto turn = sharedFrom(&flipView);
    if (turn->delegate().get() == this)
        turn->setDelegate({});
    turn->removeFromSuperview();
    // Must be empty before the pending request is tried below; otherwise that request would be
    // held back.
    if (flipView_ == turn)
        flipView_.reset();

    host_.setIgnoreAdStateChanges(false);
    // Comes before the shared finishing step, which asks whether an item is open and has to see
    // the restored one.
    host_.restoreItemStateAfterFlipIfNeeded();
    commonDidFinishFlippingToView(landed.get(), other.get(), didActuallyFlip, fromIndex, toIndex);
    // The update put off by a memory warning runs now that the selected page is settled.
    if (didReceiveMemoryWarningDuringFlip_) {
        host_.updateCachedPages();
        didReceiveMemoryWarningDuringFlip_ = false;
    }
    // Scheduled before the queue is tried: if a pending turn starts, its pauseOperations cancels
    // this timer, and if none starts, the timer releases the queues.
    delayedResumeOperations(pendingFlips_ != 0 ? kResumeDelayWhileFlipsQueued : 0);
    tryPerformPendingFlipIgnoringTimeInterval(wasHint);
    host_.finishSectionEditingAfterFlip();
    if (!isItemOpen()) {
        // Turns made here bypass the engine's own page tracking, so it is given the selected page
        // again.
        if (auto engine = host_.flipViewController())
            engine->forceReloadDataImmediatelyWithSelectedIndex(std::int32_t(host_.selectedPageIndex()));
    }
    host_.tryInsertNextAd();
}

void TSPadRootFlipping::commonDidFinishFlippingToView(View* landed, View* other, bool didActuallyFlip,
    std::optional<Index> fromIndex, std::optional<Index> toIndex)
{
    if (isItemOpen()) {
        if (landed)
            host_.countFlipInSectionViewEvent(landed, other, didActuallyFlip, true);
        didFinishFlippingToItemView(landed, other, didActuallyFlip, fromIndex, toIndex);
    } else {
        // Without a landed view the selected page stays as it was, and the call below does nothing
        // for null.
        if (landed) {
            host_.countFlipInSectionViewEvent(landed, other, didActuallyFlip, false);
            host_.setSelectedPageView(sharedView(landed));
        }
        pageDidEndFlippingOnTop(landed, true);
        if (other)
            pageDidEndFlippingOnTop(other, other == landed);
    }
    if (needsUpdateItemsAfterFlip_) {
        host_.updateItemsFromSource();
        auto engine = host_.flipViewController();
        // If the engine is still flipping, the flag stays set and the end of a later turn updates
        // the items again.
        needsUpdateItemsAfterFlip_ = engine && engine->isCurrentlyFlipping();
    } else if (other && other == bookendView_.get()
        && host_.selectedPageIndex() == host_.pageSequence().maxPageIndex()) {
        // Pulled past the last page and fell back: more pages are wanted.
        host_.loadMoreFromEnd(false);
    }
    // Posted after the new page has been selected, so assistive technology looks at the final
    // screen.
    ScreenReader::shared().post(AccessibilityNotification::ScreenChanged);
    host_.didEndFlipOnPageView(landed, other, didActuallyFlip);
}

void TSPadRootFlipping::didFinishFlippingToItemView(View* landed, View* other, bool didActuallyFlip,
    std::optional<Index> fromIndex, std::optional<Index> toIndex)
{
    // A turn from item page 4 to 5 selects 5 when it completes and 4 when it falls back. This
    // precedes the recomputing below, which works from the selected page.
    if (fromIndex && toIndex)
        host_.setItemSelectedPageIndex(didActuallyFlip ? *toIndex : *fromIndex);
    if (host_.itemPagesNeedReload())
        host_.tryRecomputeItemPages();
    host_.tryInsertNextAd();
    if (didActuallyFlip && fromIndex && toIndex)
        host_.didFlipFromItemPageIndex(*fromIndex, *toIndex);

    auto* landedItem = nearestAncestorViewOfClass<TSItemView>(landed);
    // Asked for again instead of using toIndex, because recomputing the pages or inserting an ad
    // may have moved the selected page.
    const auto selected = host_.itemSelectedPageIndex();
    // The selected page may now be the next item's: its page within that item counts as well.
    const auto leafbookIndex = selected ? host_.pageIndexWithinItemOfItemPage(*selected) : std::nullopt;
    if (leafbookIndex) {
        auto open = openItemView();
        // Still within the same item: the article learns its page, and whether the turn completed.
        if (open && isInside(landedItem, open.get())) {
            itemDidFinishFlipping(landedItem, didActuallyFlip, *leafbookIndex);
        } else if (didActuallyFlip && landedItem) {
            // The turn landed on another item: its page becomes the selected one and the item opens.
            auto grid = host_.selectedGridView();
            // The item may lie on a different section page from the selected one. That page is
            // then selected first, the old page lets go of its open item, and the engine is given
            // the new index.
            if (!grid || !isInside(landedItem, grid.get())) {
                if (auto* newGrid = nearestAncestorViewOfClass<TSGridView>(landedItem)) {
                    host_.setSelectedPageView(sharedView(newGrid));
                    if (grid)
                        grid->setSelectedView(nullptr, false);
                    if (auto engine = host_.flipViewController())
                        engine->forceReloadDataImmediatelyWithSelectedIndex(
                            std::int32_t(host_.selectedPageIndex()));
                }
            }
            // Fetched again, since the selected section page may have changed just above.
            if (auto selectedGrid = host_.selectedGridView())
                selectedGrid->setSelectedView(sharedFrom(landedItem), false);
            itemDidFinishFlipping(landedItem, true, *leafbookIndex);
        } else if (dynamic_cast<TSItemView*>(landed)) {
            // Fell back to the item it came from.
            itemDidFinishFlipping(other, false, std::nullopt);
            // The item that was open stays the selected one after the fall back.
            if (auto grid = host_.selectedGridView(); grid && open)
                grid->setSelectedView(open, false);
        }
    }
    // The open item may have changed above, so it is looked up again. A view outside it took part
    // in the turn but is not the page shown, and is told that no flip happened.
    auto open = openItemView();
    if (other && !isInside(other, open.get()))
        itemDidFinishFlipping(other, false, std::nullopt);
}

// Commands -----------------------------------------------------------------------------------------

void TSPadRootFlipping::showPreviousPageWithSpeedMultiplier(float speedMultiplier)
{
    TS_ASSERT_MAIN_THREAD();
    using Overlay = TSPadRootFlippingHost::Overlay;
    // While a screen reader is running and the content guide is shown, the page beneath it must
    // stay where it is.
    if (ScreenReader::shared().isRunning() && host_.isOverlayShown(Overlay::ContentGuide))
        return;
    // Item pages turn through this class; section pages are left to the engine, which does not
    // receive the speed.
    if (isItemOpen())
        beginFlipToView(previousViewForFlipping(), 1, 0, speedMultiplier);
    else if (auto engine = host_.flipViewController())
        engine->flipToPreviousView();
}

void TSPadRootFlipping::showNextPageWithSpeedMultiplier(float speedMultiplier)
{
    TS_ASSERT_MAIN_THREAD();
    using Overlay = TSPadRootFlippingHost::Overlay;
    if (ScreenReader::shared().isRunning() && host_.isOverlayShown(Overlay::ContentGuide))
        return;
    auto engine = host_.flipViewController();
    const auto& sequence = host_.pageSequence();
    // Worked out from the section page even when an item is open, so the test below covers both
    // kinds of turn.
    const auto next = sequence.nextPageIndexAfterIndex(host_.selectedPageIndex());
    // From the last table-of-contents page into the section: only once a section is chosen and the
    // engine is at rest.
    if (next && *next == sequence.firstContentPageIndex()
        && (!host_.selectedFeed() || (engine && engine->isCurrentlyFlipping())))
        return;
    if (isItemOpen())
        beginFlipToView(nextViewForFlipping(), 1, 1, speedMultiplier);
    else if (engine)
        engine->flipToNextView();
}

std::optional<bool> TSPadRootFlipping::canPerformAction(const QString& actionName) const
{
    const auto& sequence = host_.pageSequence();
    std::optional<Index> index;
    if (actionName == QStringLiteral("showPreviousPage:"))
        index = sequence.previousPageIndexBeforeIndex(host_.selectedPageIndex());
    else if (actionName == QStringLiteral("showNextPage:"))
        index = sequence.nextPageIndexAfterIndex(host_.selectedPageIndex());
    else
        return std::nullopt;
    return index && *index <= sequence.maxPageIndex();
}

void TSPadRootFlipping::showPageAtIndex(Index index, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    const auto& sequence = host_.pageSequence();
    // An index past the end means the last page: with a maximum of 8, a request for 12 goes to 8,
    // and does nothing if 8 is already selected.
    index = std::min(index, sequence.maxPageIndex());
    const Index current = host_.selectedPageIndex();
    if (index == current)
        return;
    if (!animated) {
        host_.setSelectedPageIndex(index);
        return;
    }
    std::uint32_t count;
    if ((sequence.isTOCPageIndex(current) && sequence.isContentPageIndex(index))
        || (sequence.isContentPageIndex(current) && sequence.isTOCPageIndex(index))) {
        // Crossing between the contents and the section uses a fixed number of leaves, however
        // many pages lie between.
        count = 3;
    } else {
        // The lower end counts and the upper does not, so both directions give the same number.
        // From 5 to 9 with visible pages 3, 4, 5, 6, 8 and 9, the pages 5, 6 and 8 count, giving 3
        // leaves.
        const Index low = std::min(index, current), high = std::max(index, current);
        const auto visible = sequence.visiblePageIndexes();
        count = std::uint32_t(
            std::count_if(visible.begin(), visible.end(), [&](Index i) { return i >= low && i < high; }));
    }
    beginFlipToView(host_.viewAtPageIndex(index), count, index > current ? 1 : 0, 1.0f);
}

void TSPadRootFlipping::bounceFlipWithSpeedMultiplier(float speedMultiplier)
{
    TS_ASSERT_MAIN_THREAD();
    // The hint lets every turn fall back while it is shown: asked for during a turn, it would
    // throw back the turn the person is making.
    if (flipView_)
        return;
    // Set before the turn starts, so that canFinishFlipWithView refuses the lifted page; the end
    // of the turn clears it.
    showingAnimatedFlipHint_ = true;
    const auto next = host_.pageSequence().nextPageIndexAfterIndex(host_.selectedPageIndex());
    // With no next page the bookend page is lifted instead.
    beginFlipToView(next ? host_.viewAtPageIndex(*next) : nullptr, Point(0, 0), 0, 1, true, speedMultiplier);
}
