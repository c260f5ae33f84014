/*
 * Shows one live page view at rest and swaps it for a transform layer of page pictures while pages
 * turn. The data source supplies the set of page indexes and a view for each; views are cached by
 * index beside the identifiers that tell a reload which pages changed. A turn starts in
 * beginFlipFromIndex, which readies the pictures and takes the live page out through
 * restoreFlippingState; checkRestingState puts the selected page back once nothing is turning. A
 * reload must not run during a turn, so deferred requests check for one first and keep their index
 * pending.
 */
#include "flip/TSFlipViewController.h"

#include "flip/TSFlipViewControllerActions.h"
#include "foundation/DeviceUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/SystemInformation.h"
#include "foundation/Trampolines.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"

#include <limits>

using namespace platform;
using namespace tsflip;

namespace {

// Opens a transaction with implicit animations off for the life of the object.
struct QuietTransaction {
    // Declare it as a named local: the changes made until the end of the enclosing scope are then
    // applied together, without animating.
    QuietTransaction()
    {
        // The transaction has to be open first, because the setting applies to the innermost open
        // transaction; in the other order it would reach the surrounding one.
        Transaction::begin();
        Transaction::setDisableActions(true);
    }
    // Committing here balances begin on an early return too, as in a method that leaves halfway.
    ~QuietTransaction() { Transaction::commit(); }
};

} // namespace

// Each handler ties an action key to a method, so that code holding just the key can reach it:
// ts_afterDelay delivers kTryReloadData this way, and the pan recognizer made in loadView delivers
// kHandlePan.
std::shared_ptr<TSFlipViewController> TSFlipViewController::create()
{
    auto controller = std::make_shared<TSFlipViewController>(Key());
    auto* c = controller.get();
    // Handlers live and die with the controller, so they may capture it.
    c->handle(kTryReloadData, [c] { c->tryReloadData(); });
    c->handle(kPreloadViewsAndSnapshots, [c] { c->preloadViewsAndSnapshots(); });
    c->handle(kTryPerformPendingFlip, [c] { c->tryPerformPendingFlip(); });
    c->handle(kFinishMultiFlip, [c](std::int32_t direction) { c->finishMultiFlip(direction); });
    c->handle(kDidEndDragging, [c] {
        if (auto d = c->delegate())
            d->flipViewControllerDidEndDragging(*c);
    });
    c->handle(kHandlePan, [c](GestureRecognizer& r) { c->handlePan(r); });
    c->observations_.push_back(
        NotificationCenter::defaultCenter().addObserver(kTSPreventSnapshotPreloadChangedNotification, {},
            [c](const Notification& n) { c->preventSnapshotPreloadChanged(n); }));
    c->observations_.push_back(NotificationCenter::defaultCenter().addObserver(
        kApplicationDidReceiveMemoryWarningNotification, {}, [c](const Notification&) {
            if (c->isViewLoaded())
                c->didReceiveMemoryWarning();
        }));
    return controller;
}

TSFlipViewController::TSFlipViewController(Key)
{
    const auto device = DeviceInfo::current();
    isPhone_ = device->isPhone();
    // Phones keep the default window whatever their memory class; the narrowing is for other
    // devices of class 1.
    if (!isPhone_ && TSDeviceMemoryClass() == 1)
        preloadWindow_ = 1;
    // Phones and the small tablet turn a page in nine tenths of the time of the larger one: 0.9 x
    // 0.35 = 0.315 seconds.
    flipDuration_ = (isPhone_ || ts_isMiniPad()) ? 0.315 : 0.35;
    // Needs both a phone and the stored switch. It is read once here, so a later change of the
    // switch reaches controllers created afterwards.
    shouldAllowPanFastFlip_
        = isPhone_ && UserDefaults::standard()->boolForKey(QStringLiteral("DebugNanoPanFastFlip"));
}

TSFlipViewController::~TSFlipViewController()
{
    // The observers made in create() capture a bare pointer to this object, so they go before
    // anything else is torn down.
    observations_.clear();
    // A multi-flip resumes the shared queues when its staggered flips are queued; an engine freed
    // before then would leave image loading and the disk and processor queues held for good.
    if (pausedOperations_)
        resumeOperations();
    for (auto& [index, view] : preloadedViews_)
        if (view)
            view->removeFromSuperview();
    preloadedViews_.clear();
    removeAllCachedSnapshots();
    // Only from its own view: a view it turned to may since have gone back to its owner.
    if (activeView_ && isViewLoaded() && activeView_->superview() == view().get())
        activeView_->removeFromSuperview();
}

std::shared_ptr<TSFlipContainerView> TSFlipViewController::flipView()
{
    // The cast holds because loadView installs a TSFlipContainerView as the view; a subclass that
    // loads another kind of view would break it.
    return std::static_pointer_cast<TSFlipContainerView>(view());
}

// Configuration -----------------------------------------------------------------------------------

void TSFlipViewController::setOrientation(std::int32_t orientation)
{
    // 2 means follow the status bar; any other value is fixed and becomes the current orientation
    // at once.
    orientation_ = orientation;
    if (orientation == 2)
        updateCurrentOrientation();
    else
        setCurrentOrientation(orientation);
}

void TSFlipViewController::setCurrentOrientation(std::int32_t orientation)
{
    if (orientation == currentOrientation_)
        return;
    // The perspective depends on the current orientation, so the two change together; an unchanged
    // value returns above and leaves the transform alone.
    currentOrientation_ = orientation;
    updatePerspectiveTransform();
}

void TSFlipViewController::updateCurrentOrientation()
{
    // A fixed orientation ignores rotation: didRotateFromInterfaceOrientation calls this in any
    // case, and the call ends here unless the setting is 2.
    if (orientation_ != 2)
        return;
    const auto o = Application::shared().statusBarOrientation();
    // Both portrait positions give 0 and everything else gives 1, so currentOrientation_ does not
    // take the value 2 from here.
    setCurrentOrientation(
        (o == InterfaceOrientation::Portrait || o == InterfaceOrientation::PortraitUpsideDown) ? 0 : 1);
}

void TSFlipViewController::setSelectedIndex(std::int32_t index)
{
    if (index == selectedIndex_)
        return;
    selectedIndex_ = index;
    // A new selection moves the window of pages worth keeping. Trimming is held back while a
    // multi-page turn runs, and before there is a view.
    if (!multiFlipAnimationInProgress_ && isViewLoaded())
        trimSnapshotsAndPreloadedViews();
}

void TSFlipViewController::setFlipsToTop(bool on)
{
    flipsToTop_ = on;
    // The scroll view exists from loadView on; before that the flag alone is kept.
    if (flipToTopScrollView_)
        flipToTopScrollView_->setScrollsToTop(on);
}

// Navigation -----------------------------------------------------------------------------------------

const TSFlipIndexSet& TSFlipViewController::visiblePageIndexes()
{
    // The set is asked for once and then kept until updateVisiblePageIndexes drops it, so a change
    // in the data source goes unnoticed until then. The returned reference points into that cache:
    // don't hold it across an update.
    if (!visiblePageIndexes_) {
        auto source = dataSource();
        visiblePageIndexes_ = source ? source->visibleIndexesForFlipViewController(*this) : TSFlipIndexSet();
    }
    return *visiblePageIndexes_;
}

void TSFlipViewController::updateVisiblePageIndexes()
{
    // The new set has to be in place before the clean-up below, which judges views and snapshots
    // by the new range.
    visiblePageIndexes_.reset();
    visiblePageIndexes();
    removeInvalidCachedDataSourceViews();
    // Snapshots of pages that are gone are dropped and marked stale.
    std::vector<std::int32_t> gone;
    for (const auto& [index, container] : snapshots_)
        if (!isValidDataSourceIndex(index))
            gone.push_back(index);
    for (std::int32_t index : gone) {
        clearSnapshotForIndex(index);
        invalidateSnapshotAtIndex(index);
    }
}

std::int32_t TSFlipViewController::numberOfDataSourceViews()
{
    // While blank pages are flipping the count doesn't come from the data source.
    if (isFlippingBlankPages())
        return 5;
    return std::int32_t(visiblePageIndexes().size());
}

bool TSFlipViewController::delegateSaysBookend(std::int32_t index)
{
    auto d = delegate();
    return d && d->isBookendIndex(*this, index);
}

std::int32_t TSFlipViewController::maximumViewIndexIncludingBookend(bool include)
{
    const auto& v = visiblePageIndexes();
    // With no indexes the count decides: a count of 0 gives -1, below the minimum of 0 returned
    // for the same case, so the range is empty.
    if (v.empty())
        return numberOfDataSourceViews() - 1;
    std::int32_t last = *v.rbegin();
    // With pages 0, 1, 5, 6 and 6 a bookend, the result is 5, the entry before it in the set and
    // not simply 6 - 1. When the bookend is the sole entry there is no page left, and the result
    // is kTSFlipIndexNotFound.
    if (!include && delegateSaysBookend(last)) {
        auto it = v.lower_bound(last);
        return it == v.begin() ? kTSFlipIndexNotFound : *std::prev(it);
    }
    return last;
}

std::int32_t TSFlipViewController::minimumViewIndexIncludingBookend(bool include)
{
    const auto& v = visiblePageIndexes();
    if (v.empty())
        return 0;
    std::int32_t first = *v.begin();
    // The mirror of the maximum: with pages 0, 3, 4 and 0 a bookend, the result is 3.
    if (!include && delegateSaysBookend(first)) {
        auto it = v.upper_bound(first);
        return it == v.end() ? kTSFlipIndexNotFound : *it;
    }
    return first;
}

bool TSFlipViewController::isValidDataSourceIndex(std::int32_t index)
{
    // A range test, not a membership test: with bounds 0 and 6 an index of 3 passes even if the
    // set is 0, 1, 5, 6.
    return minimumViewIndex() <= index && index <= maximumViewIndex();
}

bool TSFlipViewController::isValidDataSourceOrBookendIndex(std::int32_t)
{
    // Inside the range a page, outside it a bookend position: the engine only asks this for the
    // neighbour of a page being turned, which is always one or the other.
    return true;
}

std::int32_t TSFlipViewController::indexOfNextViewAtIndex(std::int32_t index, bool excludingSkipIndexes)
{
    // No index past the largest: "no index" has no next one.
    std::int32_t next = index == std::numeric_limits<std::int32_t>::max() ? index : index + 1;
    // During a multi-page turn the neighbour is the next stop on its list: for stops 2, 5, 9 the
    // one after 2 is 5. The last stop, or an index not on the list, keeps index + 1.
    if (multiFlipAnimationInProgress_) {
        const auto& l = multiFlipViewIndices_;
        auto it = std::find(l.begin(), l.end(), index);
        if (it != l.end() && std::next(it) != l.end())
            next = *std::next(it);
    }
    const auto& v = visiblePageIndexes();
    // Moves a candidate that falls in a gap up to the next real page. With pages 0, 1, 5, 6 the
    // index after 1 is 5, or plain 2 when excludingSkipIndexes is true. Past the last page the
    // candidate is returned as it is (7 after 6), so callers must check the range. The bound on
    // next also guarantees that lower_bound finds an entry to dereference.
    if (!excludingSkipIndexes && !v.empty() && next <= *v.rbegin())
        next = *v.lower_bound(next);
    return next;
}

std::int32_t TSFlipViewController::indexOfPreviousViewAtIndex(std::int32_t index, bool excludingSkipIndexes)
{
    std::int32_t previous = index == std::numeric_limits<std::int32_t>::min() ? index : index - 1;
    if (multiFlipAnimationInProgress_) {
        const auto& l = multiFlipViewIndices_;
        auto it = std::find(l.begin(), l.end(), index);
        if (it != l.end() && it != l.begin())
            previous = *std::prev(it);
    }
    const auto& v = visiblePageIndexes();
    // Moves down to the nearest real page: with pages 0, 1, 5, 6 the candidate before 5 is 4,
    // upper_bound(4) is 5, and the entry before that is 1. The test against the first page
    // guarantees that such an entry exists.
    if (!excludingSkipIndexes && !v.empty() && previous >= *v.begin())
        previous = *std::prev(v.upper_bound(previous));
    return previous;
}

// Page views ----------------------------------------------------------------------------------------

QString TSFlipViewController::dataSourceUniqueIdentifier(std::int32_t index)
{
    auto source = dataSource();
    return source ? source->uniqueIdentifierForIndex(index) : QString();
}

std::shared_ptr<View> TSFlipViewController::cachedDataSourceViewAtIndex(std::int32_t index)
{
    if (!isValidDataSourceIndex(index))
        return nullptr;
    if (auto it = dataSourceViews_.find(index); it != dataSourceViews_.end())
        return it->second;
    auto source = dataSource();
    auto view = source ? source->viewForIndex(index) : nullptr;
    // A missing view is not cached, so the data source is asked again at the next call.
    if (!view) {
        TS_LOG_WARNING(
            QStringLiteral("dataSourceViewAtIndex:%1 encountered nil dataSourceView value").arg(index));
        return nullptr;
    }
    setDataSourceView(view, index);
    // clearUpdatedViewsAndSnapshots compares this identifier with a fresh one. A page without an
    // identifier gets no entry and therefore counts as changed at each reload.
    if (const QString identifier = dataSourceUniqueIdentifier(index); !identifier.isNull())
        uniqueIdentifiersForViewIndices_[index] = identifier;
    return view;
}

void TSFlipViewController::setDataSourceView(const std::shared_ptr<View>& view, std::int32_t index)
{
    if (view)
        dataSourceViews_[index] = view;
}

void TSFlipViewController::removeCachedDataSourceViewAtIndex(std::int32_t index)
{
    // View and identifier go together; an identifier left behind would make a page whose view is
    // gone look unchanged.
    dataSourceViews_.erase(index);
    uniqueIdentifiersForViewIndices_.erase(index);
}

void TSFlipViewController::removeNonSelectedCachedDataSourceViews()
{
    // Every kept index, not only those below the page count: with gaps in the indexes (0, 1, 5,
    // 6) the pages past the count would otherwise be kept for ever.
    std::vector<std::int32_t> kept;
    // The indexes are gathered first and removed afterwards, since erasing an entry during the
    // walk would invalidate the loop's iterator.
    for (const auto& [index, view] : dataSourceViews_)
        if (index != selectedIndex_)
            kept.push_back(index);
    for (std::int32_t index : kept)
        removeCachedDataSourceViewAtIndex(index);
}

void TSFlipViewController::removeInvalidCachedDataSourceViews()
{
    std::vector<std::int32_t> invalid;
    for (const auto& [index, view] : dataSourceViews_)
        if (!isValidDataSourceIndex(index))
            invalid.push_back(index);
    for (std::int32_t index : invalid)
        removeCachedDataSourceViewAtIndex(index);
}

std::vector<std::int32_t> TSFlipViewController::indexesOfDataSourceViewOrDescendant(const View* view) const
{
    // Climbs from the view through its superviews and stops at the first one that is a cached
    // page. The result is a list because the data source may hand out the same view for several
    // indexes; it is empty when no ancestor is a page.
    for (const View* v = view; v; v = v->superview()) {
        std::vector<std::int32_t> indexes;
        for (const auto& [index, kept] : dataSourceViews_)
            if (kept.get() == v)
                indexes.push_back(index);
        if (!indexes.empty())
            return indexes;
    }
    return {};
}

std::int32_t TSFlipViewController::firstIndexOfDataSourceViewOrDescendant(const View* view) const
{
    const auto indexes = indexesOfDataSourceViewOrDescendant(view);
    return indexes.empty() ? kTSFlipIndexNotFound : indexes.front();
}

// Reloading ----------------------------------------------------------------------------------------

void TSFlipViewController::reloadDataWithSelectedIndex(std::int32_t index)
{
    TS_ASSERT_MAIN_THREAD();
    TS_ASSERT(!isCurrentlyFlipping(), "reloadData called when currently flipping.");
    // kTSFlipIndexNotFound stands for "stay on the current page".
    const std::int32_t asked = index == kTSFlipIndexNotFound ? selectedIndex_ : index;
    if (!dataSource())
        return;
    needsDeferredReloadData_ = false;
    {
        QuietTransaction transaction;
        // The live page comes out before its cache entry may be dropped below; checkRestingState
        // then adds whichever view is current.
        removeActiveViewFromFlipView();
        noteDataSourceNumberOfViewsChanged();
        updateVisiblePageIndexes();
        const std::int32_t lo = minimumViewIndexIncludingBookend(false);
        const std::int32_t hi = maximumViewIndexIncludingBookend(false);
        TS_ASSERT(numberOfDataSourceViews() > 0, "reloadData encountered a 0 length data source.");
        TS_ASSERT(hi >= lo, "reloadData encountered a data source with no valid indexes.");
        // Clamps to the pages that are not bookends: with pages 0 to 4 and no bookends, asking for
        // 9 selects 4.
        const std::int32_t selected = asked > hi ? hi : (asked < lo ? lo : asked);
        setSelectedIndex(selected);
        lastFlipLayerIndex_ = selectedIndex_;
        removeAllPreloadedViews();
        // Has to come before checkRestingState, which takes the selected page from the cache and
        // would otherwise show the view of a page that has changed.
        clearUpdatedViewsAndSnapshots();
        checkRestingState();
    }
    deferredPreloadViewsAndSnapshots();
    // The delegate gets the index asked for, not the clamped one; the page really shown is in
    // selectedIndex_.
    if (auto d = delegate())
        d->didReloadDataWithSelectedIndex(*this, asked);
}

void TSFlipViewController::clearUpdatedViewsAndSnapshots()
{
    auto source = dataSource();
    QString s;
    if (source) {
        const QString section = source->uniqueSectionIdentifier();
        if (!section.isNull())
            s = hashSHA1(section);
    }
    // Another section means that equal page identifiers prove nothing, so each page in the range
    // is treated as changed.
    const bool sectionChanged = s != uniqueSectionIdentifier_;
    const std::int32_t hi = maximumViewIndex();
    // Passing true steps through gaps as well, so leftovers at indexes that are no longer pages
    // are cleared too.
    for (std::int32_t k = minimumViewIndex(); k <= hi && k != kTSFlipIndexNotFound;
         k = indexOfNextViewAtIndex(k, true)) {
        auto kept = uniqueIdentifiersForViewIndices_.find(k);
        const QString identifier = dataSourceUniqueIdentifier(k);
        // A page survives the reload when the section is the same and its identifier is non-null
        // and equal to the kept one. A page whose view was never fetched has no kept identifier
        // and is cleared.
        const bool changed = sectionChanged || kept == uniqueIdentifiersForViewIndices_.end()
            || identifier.isNull() || identifier != kept->second;
        if (!changed)
            continue;
        clearSnapshotForIndex(k);
        clearInvalidatedSnapshotForIndex(k);
        removeCachedDataSourceViewAtIndex(k);
        setBlankFoldLayerAtIndex(k);
        removeVisibleFoldLayerAtIndex(k);
    }
    if (sectionChanged)
        uniqueSectionIdentifier_ = s;
}

void TSFlipViewController::setNeedsReloadDataWithSelectedIndex(std::int32_t index)
{
    needsDeferredReloadData_ = true;
    // Several requests before the delayed call runs overwrite each other, and the last index wins.
    pendingSelectedIndex_ = index;
    ts_afterDelay(weakFrom(this), 0, kTryReloadData);
}

void TSFlipViewController::tryReloadData()
{
    // Cancels the other queued calls, so that a burst of requests ends in one reload. If a turn is
    // running nothing is reloaded; needsDeferredReloadData_ and the pending index stay set.
    ts_cancelDelayed(this, kTryReloadData);
    if (!isCurrentlyFlipping())
        forceReloadDataImmediately();
}

void TSFlipViewController::forceReloadDataImmediately()
{
    if (pendingSelectedIndex_ == kTSFlipIndexNotFound)
        pendingSelectedIndex_ = selectedIndex_;
    forceReloadDataImmediatelyWithSelectedIndex(pendingSelectedIndex_);
}

void TSFlipViewController::forceReloadDataImmediatelyWithSelectedIndex(std::int32_t index)
{
    reloadDataWithSelectedIndex(index);
    pendingSelectedIndex_ = kTSFlipIndexNotFound;
}

// Resting state --------------------------------------------------------------------------------------

void TSFlipViewController::checkRestingState()
{
    // Called freely from many states: it does nothing until the turns are over and there is a view
    // to show the page in.
    if (isCurrentlyFlipping() || multiFlipAnimationInProgress_ || !isViewLoaded())
        return;
    TS_LOG_VERBOSE(QStringLiteral("at rest... show index: %1").arg(selectedIndex_));
    removeActiveViewFromFlipView();
    activeView_ = cachedDataSourceViewAtIndex(selectedIndex_);
    QuietTransaction transaction;
    if (activeView_)
        flipView()->addSubview(activeView_);
    restoreActiveView();
}

void TSFlipViewController::restoreActiveView()
{
    if (!activeView_)
        return;
    QuietTransaction transaction;
    const bool flipping = isCurrentlyFlipping();
    const bool wasInvalid = invalidSnapshotIndices_.contains(selectedIndex_);
    auto container = flipView();
    activeView_->setFrame(container->bounds());
    container->transformLayer()->setHidden(true);
    removeVisibleFoldLayerAtIndex(selectedIndex_);
    // The page's picture, where it still shows the page, is what the compositor lays down for it
    // until something in it changes: the turn lands without the page drawn whole again.
    if (auto picture = currentSnapshotImageForView(selectedIndex_, *activeView_))
        activeView_->layer()->setStandInPicture(picture, activeView_->layer()->subtreeDrawingStamp());
    // A picture marked stale differs from the live page, and swapping them at once would show as a
    // jump. The animation is explicit, so it runs although the transaction turns implicit ones
    // off.
    if (!flipping && wasInvalid) {
        // The live page fades in over its stale picture.
        auto fade = Transition::create(Transition::Type::Fade);
        fade->setDuration(0.15);
        container->layer()->addAnimation(fade, QStringLiteral("transition"));
    }
}

void TSFlipViewController::restoreFlippingState()
{
    TS_LOG_VERBOSE(QStringLiteral("restoring flipping state."));
    // A null activeView_ means that the live page is already out, as when a second turn starts
    // while the first is in the air; there is then nothing to switch over.
    if (!activeView_ && !multiFlipAnimationInProgress_)
        return;
    QuietTransaction transaction;
    auto container = flipView();
    container->transformLayer()->setHidden(false);
    // Stops the fade that restoreActiveView may have started, which would otherwise go on over the
    // turning page.
    container->layer()->removeAllAnimations();
    updateShadowsForLayer(visibleFoldLayerForIndex(selectedIndex_), 0, -float(M_PI), false);
    // The live page leaves in the same transaction that shows the transform layer, so no frame
    // appears with neither of them.
    removeActiveViewFromFlipView();
}

void TSFlipViewController::removeActiveViewFromFlipView()
{
    // The page is detached only if it still sits in this view, as its owner may have moved it
    // elsewhere; the reference is dropped in either case.
    if (isViewLoaded() && activeView_ && activeView_->superview() == view().get())
        activeView_->removeFromSuperview();
    activeView_ = nullptr;
}

// Single flips --------------------------------------------------------------------------------------

void TSFlipViewController::flipToNextView()
{
    TS_ASSERT_MAIN_THREAD();
    // Turns may overlap, up to maximumInflight_ at a time; further requests are dropped, not
    // queued.
    if (selectedIndex_ >= maximumViewIndex() || inflightLayerCount_ >= maximumInflight_)
        return;
    const std::int32_t next = nextViewIndex();
    if (delegateSaysBookend(next))
        return;
    // Without a delegate the turn goes ahead. The null recognizer tells the delegate that no
    // gesture started it.
    if (auto d = delegate(); d && !d->shouldBeginFlippingWithRecognizer(*this, nullptr))
        return;
    // Preparation comes first: it makes the pictures and uncovers the transform layer in which the
    // leaf then turns.
    beginFlipFromIndex(selectedIndex_, next);
    flipLayerAtIndex(selectedIndex_, 0);
    postLayoutChangedIfVoiceOver();
}

void TSFlipViewController::flipToPreviousView()
{
    TS_ASSERT_MAIN_THREAD();
    if (minimumViewIndex() >= selectedIndex_ || inflightLayerCount_ >= maximumInflight_)
        return;
    const std::int32_t previous = previousViewIndex();
    if (delegateSaysBookend(previous))
        return;
    if (auto d = delegate(); d && !d->shouldBeginFlippingWithRecognizer(*this, nullptr))
        return;
    beginFlipFromIndex(selectedIndex_, previous);
    flipLayerAtIndex(selectedIndex_, 1);
    postLayoutChangedIfVoiceOver();
}

void TSFlipViewController::postLayoutChangedIfVoiceOver()
{
    // No screen reader runs here, so there is nothing to tell.
}

void TSFlipViewController::beginFlipFromIndex(std::int32_t from, std::int32_t to)
{
    auto fromView = cachedDataSourceViewAtIndex(from);
    auto toView = cachedDataSourceViewAtIndex(to);
    auto d = delegate();
    if (d)
        d->willBeginFlippingFromView(*this, fromView.get(), from, toView.get(), to);
    const bool flipping = isCurrentlyFlipping();
    // The stale mark on the starting page is lifted only when no other turn is in the air.
    if (!flipping)
        clearInvalidatedSnapshotForIndex(from);
    if (shouldUseOnDemandSnapshots_) {
        // The starting page is captured only from rest, whereas the page turned to is captured
        // whenever it has no picture, with the delegate told before and after.
        if (!flipping && !hasSnapshotForIndex(from))
            tryUpdateSnapshotAndFoldLayerForIndex(from);
        if (!hasSnapshotForIndex(to)) {
            if (d)
                d->willBeginOnDemandSnapshotForView(*this, toView.get());
            tryUpdateSnapshotAndFoldLayerForIndex(to);
            if (d)
                d->didFinishOnDemandSnapshotForView(*this, toView.get());
        }
    }
    // Comes last because it removes the live page; the pictures that replace it should exist by
    // then.
    restoreFlippingState();
}

bool TSFlipViewController::flipContainerViewAccessibilityScroll(TSFlipContainerView&, std::int32_t direction)
{
    if (auto d = delegate(); d && !d->shouldBeginFlippingWithRecognizer(*this, nullptr))
        return false;
    // Home and End: one turn through the pages between, to the first or the last page (a bookend
    // is no page).
    if (direction == 7 || direction == 8) {
        const bool last = direction == 8;
        if (auto d = delegate(); d && d->flipViewControllerShowEdgePage(*this, last))
            return true;
        const std::int32_t edge
            = last ? maximumViewIndexIncludingBookend(false) : minimumViewIndexIncludingBookend(false);
        if (orientation_ == 2 || edge == selectedIndex_ || !isValidDataSourceIndex(edge))
            return false;
        multiFlipToIndex(edge);
        return true;
    }
    // 6 goes back and 5 goes forward in either orientation. The other values count along one axis:
    // 3 and 4 with orientation 0, 1 and 2 otherwise. Anything else is refused with false.
    const bool previous
        = orientation_ == 0 ? (direction == 3 || direction == 6) : (direction == 1 || direction == 6);
    const bool next
        = orientation_ == 0 ? (direction == 4 || direction == 5) : (direction == 2 || direction == 5);
    if (orientation_ == 2 || (!previous && !next))
        return false;
    if (previous)
        flipToPreviousView();
    else
        flipToNextView();
    // True says that the direction was understood; at the first or last page the call above may
    // have turned nothing.
    return true;
}

// View life ---------------------------------------------------------------------------------------

void TSFlipViewController::loadView()
{
    auto container = TSFlipContainerView::create(Rect());
    container->setDelegate(std::static_pointer_cast<TSFlipContainerViewDelegate>(self()));
    container->setOrientation(orientation_);
    container->setBackgroundColor(Color::white(0.5f, 1));
    container->setOpaque(true);
    // A turning page comes toward the reader and grows past the page's edges; it stays within the
    // engine's view, so that it never covers what lies around it.
    container->setClipsToBounds(true);
    container->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    setView(container);
    // The caches start empty with the new container, since layers and views kept from an earlier
    // one would belong to a hierarchy that is gone.
    dataSourceViews_.clear();
    uniqueIdentifiersForViewIndices_.clear();
    preloadedViews_.clear();
    snapshots_.clear();
    foldLayers_.clear();
    invalidSnapshotIndices_.clear();
    pendingFlips_ = 0;
    inflightLayerCount_ = 0;
    container->setTransformLayer(TransformLayer::create());
    selectedIndex_ = 0;
    decideSnapshotSettings();
    updatePerspectiveTransform();
    container->layer()->addSublayer(container->transformLayer());

    panRecognizer_ = std::make_shared<PanGestureRecognizer>();
    panRecognizer_->addTarget(self(), kHandlePan);
    panRecognizer_->setDelegate(std::static_pointer_cast<GestureRecognizerDelegate>(self()));
    container->addGestureRecognizer(panRecognizer_);
    flipsToTop_ = true;
    previousFlipsToTop_ = true;
    // A scroll view of no height that exists to receive the scroll-to-top gesture. Its offset
    // starts at 1 and not 0, because a scroll view already at its top has nothing to scroll and
    // would not report the gesture.
    flipToTopScrollView_ = ScrollView::create(Rect(0, 0, container->bounds().size.width, 0));
    flipToTopScrollView_->setAutoresizingMask(AutoresizingFlexibleWidth);
    flipToTopScrollView_->setContentSize(Size(1, 1));
    flipToTopScrollView_->setContentOffset(Point(0, 1));
    flipToTopScrollView_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self()));
    flipToTopScrollView_->setScrollsToTop(flipsToTop_);
    container->addSubview(flipToTopScrollView_);

    // These observers hold the controller weakly and do nothing once it is gone.
    auto weak = weakFrom(this);
    auto needsSnapshot = [weak](const Notification& n) {
        if (auto c = weak.lock())
            c->viewNeedsSnapshot(n);
    };
    observations_.push_back(NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("kTSViewNeedsSnapshotNotification"), {}, needsSnapshot));
    observations_.push_back(NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("TSImageViewImageDidAppearNotification"), {}, needsSnapshot));
}

void TSFlipViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Brings back the setting that viewWillDisappear saved before switching it off.
    setFlipsToTop(previousFlipsToTop_);
    checkRestingState();
}

void TSFlipViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    deferredPreloadViewsAndSnapshots();
    visible_ = true;
}

void TSFlipViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Cancelled first, so that a queued preload can't refill the caches emptied below.
    cancelPreloadViewsAndSnapshots();
    // Guards the saved value: a second disappearance in a row would save the false set by the
    // first, and the setting would be lost at the next appearance.
    if (visible_) {
        previousFlipsToTop_ = flipsToTop_;
        setFlipsToTop(false);
    }
    visible_ = false;
    // The selected page keeps its view and picture, so it can be shown again at once; the others
    // are fetched anew when needed.
    removeNonSelectedCachedDataSourceViews();
    clearAllSnapshotsIncludingSelectedIndex(false);
}

void TSFlipViewController::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration)
{
    ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Preloads queued now would prepare pages for the size that is about to go;
    // didRotateFromInterfaceOrientation starts them again.
    cancelPreloadViewsAndSnapshots();
}

void TSFlipViewController::didRotateFromInterfaceOrientation(InterfaceOrientation from)
{
    ViewController::didRotateFromInterfaceOrientation(from);
    updateCurrentOrientation();
    // Pictures taken before the rotation have the old page size, so the selected page's goes too.
    removeAllCachedSnapshots();
    clearAllInvalidatedSnapshots();
    snapshots_.clear();
    for (auto& [index, view] : preloadedViews_)
        view->removeFromSuperview();
    // The page on screen stays in place. The others leave their superviews but remain cached for
    // later turns.
    for (auto& [index, view] : dataSourceViews_)
        if (view != activeView_)
            view->removeFromSuperview();
    preloadViewsAndSnapshotsNearIndex(selectedIndex_);
}

void TSFlipViewController::didReceiveMemoryWarning()
{
    // The selected page is spared, because it is on screen or about to be; what is dropped here
    // can be built again from the data source.
    clearAllSnapshotsIncludingSelectedIndex(false);
    removeNonSelectedCachedDataSourceViews();
    removeAllPreloadedViews();
    // Memory is short now: what a turn in flight let go goes back at once, not at its rest.
    heldPictures_.releaseAll();
}
