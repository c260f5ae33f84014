// TSPadRootFlipping: the flip engine's data source and delegate, escape, the slideshow and the
// debug pictures.
#include "pad/root/TSPadRootFlipping.h"

#include "flip/TSFlipViewController.h"
#include "foundation/SnapshotUtility.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"

using namespace platform;
using Overlay = TSPadRootFlippingHost::Overlay;

namespace {

// Lets the assertion message below name views that may be null; a null pointer is written as
// "(null)" instead of being dereferenced.
QString describe(const Object* object)
{
    return object ? object->description() : QStringLiteral("(null)");
}

// Turns an engine index into the optional form the shared finish step takes. Negative values and
// kTSFlipIndexNotFound both become none, so -1 gives none and 3 gives page 3; page 0 is a real
// page and is kept.
std::optional<TSPadRootFlipping::Index> indexOrNoneForEngine(std::int32_t index)
{
    if (index < 0 || index == kTSFlipIndexNotFound)
        return std::nullopt;
    return TSPadRootFlipping::Index(index);
}

} // namespace

// Data source --------------------------------------------------------------------------------------

TSPadRootFlipping::ViewPtr TSPadRootFlipping::viewForIndex(std::int32_t index)
{
    // The engine's indexes are signed, so a negative one is answered with null before the
    // conversion to Index.
    if (index < 0)
        return nullptr;
    return host_.viewAtPageIndex(Index(index));
}

TSFlipIndexSet TSPadRootFlipping::visibleIndexesForFlipViewController(TSFlipViewController&)
{
    TSFlipIndexSet indexes;
    for (const Index index : host_.pageSequence().visiblePageIndexes())
        indexes.insert(std::int32_t(index));
    return indexes;
}

// Delegate -----------------------------------------------------------------------------------------

bool TSPadRootFlipping::flipViewControllerShowEdgePage(TSFlipViewController&, bool last)
{
    // Home and End stay where the person reads: within the section's pages, or within the table of
    // contents' pages (the cover is no page of either), and turn there as the scrubber does.
    const auto& sequence = host_.pageSequence();
    const Index at = host_.selectedPageIndex();
    Index edge;
    if (sequence.isContentPageIndex(at))
        edge = last ? sequence.maxPageIndex() : sequence.firstContentPageIndex();
    else if (sequence.isTOCPageIndex(at))
        edge = last ? sequence.lastVisibleTOCPageIndex() : TSPadPageSequence::firstTOCPageIndex;
    else
        return false;
    // When the edge page is already selected no turn is started, but the answer is still true;
    // false is given only when the selected page belongs to neither range.
    if (edge != at)
        showPageAtIndex(edge, true);
    return true;
}

bool TSPadRootFlipping::shouldBeginFlippingWithRecognizer(TSFlipViewController&, GestureRecognizer*)
{
    // An open item turns its pages with the root's own pan.
    return !isItemOpen() && !host_.isOverlayShown(Overlay::ComposePanel)
        && !host_.pageSequence().isSinglePageDuringFirstLaunch()
        && !host_.isOverlayShown(Overlay::RootPopover);
}

void TSPadRootFlipping::willBeginFlippingFromView(
    TSFlipViewController&, View* fromView, std::int32_t fromIndex, View* toView, std::int32_t toIndex)
{
    if (auto open = openItemView()) {
        TS_ASSERTION_FAILURE(QStringLiteral(
            "FlipViewController flip initiated with an item view still selected. Selected item "
            "view: %1\nSelected grid view: %2\nFrom view: %3\nFrom index: %4\nTo view: %5\nTo "
            "index: %6")
                                 .arg(describe(static_cast<const View*>(open.get())),
                                     describe(host_.selectedGridView().get()), describe(fromView))
                                 .arg(fromIndex)
                                 .arg(describe(toView))
                                 .arg(toIndex));
    }
    // The engine hands over raw pointers while the shared begin step takes shared ones, hence
    // sharedView for both ends.
    commonWillBeginFlipFromView(sharedView(fromView), sharedView(toView));
}

void TSPadRootFlipping::didFlipFromIndex(
    TSFlipViewController&, std::int32_t fromIndex, std::int32_t toIndex, bool /*finishedAnimation*/)
{
    // These locals hold shared ownership until the finish step, which gets raw pointers, has
    // returned. Either may be null, as viewForIndex answers null for a negative index.
    auto landed = viewForIndex(toIndex);
    auto other = viewForIndex(fromIndex);
    // Whether the page changed is judged against the root's selected page, not against fromIndex:
    // with page 4 selected, landing on 5 counts as a move and landing on 4 does not. The
    // comparison is made before the finish step is called.
    const bool moved = toIndex >= 0 && Index(toIndex) != host_.selectedPageIndex();
    commonDidFinishFlippingToView(
        landed.get(), other.get(), moved, indexOrNoneForEngine(fromIndex), indexOrNoneForEngine(toIndex));
}

void TSPadRootFlipping::didComeToRestAtIndex(TSFlipViewController&, std::int32_t, bool)
{
    if (!shouldReloadWhenFlipComesToRest_)
        return;
    // Cleared before the reload, so a request set while the section reloads is kept for the next
    // time the engine comes to rest.
    shouldReloadWhenFlipComesToRest_ = false;
    host_.reloadSelectedSection();
}

bool TSPadRootFlipping::isBookendIndex(TSFlipViewController&, std::int32_t index)
{
    // The bookend index counts only while that page is enabled, and a negative index is ruled out
    // before the conversion.
    return host_.isTOCBookendPageEnabled() && index >= 0
        && Index(index) == host_.pageSequence().tocBookendPageIndex();
}

bool TSPadRootFlipping::shouldBeginSnapshotForView(TSFlipViewController&, View&)
{
    return !isItemOpen();
}

bool TSPadRootFlipping::shouldPreloadSnapshotForView(TSFlipViewController&, View& view, std::int32_t)
{
    // Nothing is preloaded while the scrubber is being dragged, even for a view that otherwise
    // allows it.
    return allowsPreloadedSnapshotForView(&view) && !host_.isScrubberTracking();
}

// Slideshow ----------------------------------------------------------------------------------------

void TSPadRootFlipping::playSlideshow()
{
    TS_ASSERT_MAIN_THREAD();
    // Playing again while a timer exists keeps that timer and its current interval; only the pages
    // are refreshed again. The callback holds a weak reference, so the repeating timer does not
    // keep this object alive and a late tick does nothing.
    if (!slideshowTimer_) {
        slideshowTimer_ = RunLoop::main().scheduleTimer(kSlideshowInterval, true, [weak = weakFrom(this)] {
            if (auto self = weak.lock())
                self->slideshowTimerFired();
        });
    }
    // The pages show whether the slideshow plays.
    for (const auto& view : host_.cachedContentPageViews())
        forceRelayoutAndResnapshot(view.get());
}

void TSPadRootFlipping::pauseSlideshow()
{
    TS_ASSERT_MAIN_THREAD();
    // Also reached from the timer's own tick, when slideshowTimerFired finds no next page. The
    // timer is dropped before the pages are laid out again, so isSlideshowPlaying already answers
    // false by then, and a later playSlideshow makes a new timer.
    if (slideshowTimer_)
        slideshowTimer_->invalidate();
    slideshowTimer_.reset();
    for (const auto& view : host_.cachedContentPageViews())
        forceRelayoutAndResnapshot(view.get());
}

void TSPadRootFlipping::slideshowTimerFired()
{
    if (!isSlideshowPlaying())
        return;
    // Tests whether a next index exists, not its value. The slideshow does not wrap round: the
    // last page stays up for one interval, then the next tick stops the show.
    if (!host_.pageSequence().nextPageIndexAfterIndex(host_.selectedPageIndex()))
        pauseSlideshow();
    else
        flipToNextPage();
}

// Escape -------------------------------------------------------------------------------------------

bool TSPadRootFlipping::escapeCurrentViewIncludingBackButtonStack(bool includeBackButtonStack, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // Front to back; the first layer shown is closed.
    for (const Overlay layer : { Overlay::RootPopover, Overlay::PagePopover, Overlay::SubsectionPopover,
             Overlay::QuickSearch, Overlay::ModalController, Overlay::FullscreenWebView }) {
        // At most one layer is closed per call, so the order of the list decides what a single
        // escape closes.
        if (host_.isOverlayShown(layer)) {
            host_.closeOverlay(layer, animated);
            return true;
        }
    }
    if (host_.isOverlayShown(Overlay::ComposePanel)) {
        // Closing may first ask whether to lose the text; until it is gone, nothing behind it is
        // closed, so a repeated escape stops here.
        host_.closeOverlay(Overlay::ComposePanel, animated);
        // False also ends the loop in escapeToTopNavigationView, which goes on only while a layer
        // was closed.
        return false;
    }
    for (const Overlay layer : { Overlay::ContentGuide, Overlay::OpenItem }) {
        if (host_.isOverlayShown(layer)) {
            host_.closeOverlay(layer, animated);
            return true;
        }
    }
    // Going back is the last resort, tried only with no layer shown and only from a content page;
    // from any other page the answer is false.
    if (includeBackButtonStack && host_.pageSequence().isContentPageIndex(host_.selectedPageIndex())) {
        host_.didTapBackButton();
        return true;
    }
    return false;
}

bool TSPadRootFlipping::escapeCurrentView()
{
    // The common root view gets the first chance; the layers here are tried only if it closed
    // nothing.
    if (host_.escapeCommonRootView())
        return true;
    return escapeCurrentViewIncludingBackButtonStack(true, true);
}

void TSPadRootFlipping::escapeToTopNavigationView()
{
    // The first call is not counted, so the limit of 5 allows six calls in all. With three layers
    // open, three calls answer true and the fourth answers false, leaving furtherCalls at 3. The
    // back button is left out so that only layers are closed, and without animation. The limit
    // matters when a layer still counts as shown after being closed, since each call would then
    // find it again.
    int furtherCalls = 0;
    bool closed = escapeCurrentViewIncludingBackButtonStack(false, false);
    while (closed && furtherCalls < kEscapeToTopNavigationViewMaxLoopCount) {
        closed = escapeCurrentViewIncludingBackButtonStack(false, false);
        ++furtherCalls;
    }
    if (furtherCalls == kEscapeToTopNavigationViewMaxLoopCount)
        TS_LOG_WARNING(QStringLiteral("Forced out of likely infinite loop in -escapeToTopNavigationView"));
}

// Debug pictures -----------------------------------------------------------------------------------

TSPadRootFlipping::ImagePtr TSPadRootFlipping::debugCachedImageAtIndex(std::optional<Index> index)
{
    auto engine = host_.flipViewController();
    // No index, as at either end of the sequence, or no engine gives a null picture.
    if (!index || !engine)
        return nullptr;
    return engine->snapshotImageAtIndex(std::int32_t(*index));
}

TSPadRootFlipping::ImagePtr TSPadRootFlipping::debugCurrentCachedImage()
{
    return debugCachedImageAtIndex(host_.selectedPageIndex());
}

TSPadRootFlipping::ImagePtr TSPadRootFlipping::debugPreviousCachedImage()
{
    // The neighbour's index is passed on as an optional, so a missing neighbour needs no check
    // here.
    return debugCachedImageAtIndex(
        host_.pageSequence().previousPageIndexBeforeIndex(host_.selectedPageIndex()));
}

TSPadRootFlipping::ImagePtr TSPadRootFlipping::debugNextCachedImage()
{
    return debugCachedImageAtIndex(host_.pageSequence().nextPageIndexAfterIndex(host_.selectedPageIndex()));
}

TSPadRootFlipping::ImagePtr TSPadRootFlipping::debugCurrentLiveImage()
{
    // Taken from the view itself rather than from the engine's kept snapshot, so the two can be
    // compared.
    return copySnapshotImage(host_.selectedPageView().get());
}

TSPadRootFlipping::ImagePtr TSPadRootFlipping::debugPreviousLiveImage()
{
    const auto index = host_.pageSequence().previousPageIndexBeforeIndex(host_.selectedPageIndex());
    // The host is asked for a view only when there is a previous page. The temporary pointer keeps
    // that view alive until the copy is done.
    return index ? copySnapshotImage(host_.viewAtPageIndex(*index).get()) : nullptr;
}

TSPadRootFlipping::ImagePtr TSPadRootFlipping::debugNextLiveImage()
{
    const auto index = host_.pageSequence().nextPageIndexAfterIndex(host_.selectedPageIndex());
    return index ? copySnapshotImage(host_.viewAtPageIndex(*index).get()) : nullptr;
}
