// TSFlipViewController: the snapshots pages are folded from, and preparing them ahead of time.
#include "flip/TSFlipHalfViews.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSFlipViewControllerActions.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/DictionaryUtility.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "foundation/Trampolines.h"
#include "images/TSImageCache.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Screen.h"

using namespace platform;
using namespace tsflip;

namespace {

// One count serves every controller in the process, so a begin made through one of them holds the
// others off too.
int& preventionCounter()
{
    static int counter = 0;
    return counter;
}

} // namespace

// Holding off -----------------------------------------------------------------------------------

void TSFlipViewController::beginPreventingSnapshotPreloading()
{
    // Nested begins are silent: only the step from 0 to 1 is announced. The post comes before the
    // increment, so observers should take the new state from the "preventing" value in the
    // notification and not from the counter.
    if (preventionCounter() == 0)
        NotificationCenter::defaultCenter().post(kTSPreventSnapshotPreloadChangedNotification, {},
            Value(Value::Dictionary { { QStringLiteral("preventing"), Value(true) } }));
    ++preventionCounter();
}

void TSFlipViewController::endPreventingSnapshotPreloading()
{
    // An end without a begin is reported and ignored: letting the counter go below zero would
    // make the next begin prevent nothing.
    if (preventionCounter() <= 0) {
        TS_ASSERTION_FAILURE("Encountered unbalanced -endPreventingSnapshotPreloading without a "
                             "-beginPreventingSnapshotPreloading.");
        preventionCounter() = 0;
        return;
    }
    // With two begins outstanding, the first end only lowers the count to 1, and the second posts
    // "preventing" as false and lowers it to 0.
    if (preventionCounter() == 1)
        NotificationCenter::defaultCenter().post(kTSPreventSnapshotPreloadChangedNotification, {},
            Value(Value::Dictionary { { QStringLiteral("preventing"), Value(false) } }));
    --preventionCounter();
}

bool TSFlipViewController::isPreventingSnapshotPreloading()
{
    return preventionCounter() > 0;
}

// Posts no notification, so controllers that cancelled their preloading are not told to start
// again.
void TSFlipViewController::resetSnapshotPreloadingPreventionForTesting()
{
    preventionCounter() = 0;
}

// Turning prevention on cancels the pending pass; turning it off schedules a new one, but only for
// a controller whose view is loaded.
void TSFlipViewController::preventSnapshotPreloadChanged(const Notification& notification)
{
    if (notification.userInfo().value(QStringLiteral("preventing")).toBool())
        cancelPreloadViewsAndSnapshots();
    else if (isViewLoaded())
        deferredPreloadViewsAndSnapshots();
}

// The image cache and both queues are shared, so work queued from elsewhere in the program waits
// as well. The state is a plain flag and not a count: a single resumeOperations lifts the queue
// suspension however many pauses came before it.
void TSFlipViewController::pauseOperations()
{
    pausedOperations_ = true;
    TSImageCache::sharedCache()->pauseLoading();
    diskOperationQueue()->setSuspended(true);
    cpuOperationQueue()->setSuspended(true);
}

void TSFlipViewController::resumeOperations()
{
    pausedOperations_ = false;
    TSImageCache::sharedCache()->resumeLoading();
    diskOperationQueue()->setSuspended(false);
    cpuOperationQueue()->setSuspended(false);
}

// Storage -----------------------------------------------------------------------------------------

bool TSFlipViewController::shouldUseDiskCacheSnapshot()
{
    if (multiFlipAnimationInProgress_ || !isPhone_)
        return true;
    return Screen::mainScreen().bounds().size.height <= 480;
}

// Looks in memory first, then on disk. The disk needs both a section identifier and a page
// identifier, since together they name the stored picture.
std::shared_ptr<TSSnapshotContainer> TSFlipViewController::snapshotContainerAtIndex(std::int32_t index)
{
    if (auto it = snapshots_.find(index); it != snapshots_.end())
        return it->second;
    if (!shouldUseDiskCacheSnapshot() || uniqueSectionIdentifier_.isNull())
        return nullptr;
    const QString identifier = dataSourceUniqueIdentifier(index);
    if (identifier.isNull())
        return nullptr;
    auto snapshot
        = TSSnapshotCache::sharedCache()->snapshotFromDiskCache(identifier, uniqueSectionIdentifier_);
    if (!snapshot)
        return nullptr;
    // The container read from disk is not entered in snapshots_, so another call for the same
    // index goes to the disk cache again. It also carries no drawing stamp.
    auto container = std::make_shared<TSSnapshotContainer>();
    container->setSnapshotImage(snapshot->image());
    return container;
}

// A null container is refused rather than taken as a removal; clearSnapshotForIndex is the way to
// remove one. Memory is filled first and the disk copy follows when there is an image and both
// identifiers exist.
void TSFlipViewController::setSnapshotContainer(
    const std::shared_ptr<TSSnapshotContainer>& container, std::int32_t index)
{
    if (!container) {
        TS_LOG_WARNING(QStringLiteral("setSnapshot:nil atIndex:%1").arg(index));
        return;
    }
    snapshots_[index] = container;
    // Taken or read while the pages rest: what the turn's first frame would learn of it is learnt now.
    if (const auto& image = container->snapshotImage())
        LayerRenderer::prepareContents(*image);
    auto source = dataSource();
    // The section identifier is hashed the first time a source supplies one and then reused here.
    // Until it is set, snapshotContainerAtIndex finds nothing on disk.
    if (uniqueSectionIdentifier_.isNull() && source) {
        const QString section = source->uniqueSectionIdentifier();
        if (!section.isNull())
            uniqueSectionIdentifier_ = hashSHA1(section);
    }
    // The entry in memory is already in place, so leaving here or at the identifier check below
    // skips only the disk copy.
    if (!container->snapshotImage() || uniqueSectionIdentifier_.isNull())
        return;
    const QString identifier = dataSourceUniqueIdentifier(index);
    if (identifier.isNull())
        return;
    auto snapshot = std::make_shared<TSSnapshot>();
    snapshot->setImage(container->snapshotImage());
    TSSnapshotCache::sharedCache()->addSnapshotToDiskCache(snapshot, identifier, uniqueSectionIdentifier_);
}

std::shared_ptr<Image> TSFlipViewController::snapshotImageAtIndex(std::int32_t index)
{
    auto container = snapshotContainerAtIndex(index);
    return container ? container->snapshotImage() : nullptr;
}

// Returns the kept picture only if it still shows exactly what the view would draw now, and null
// otherwise. The view must be the very one kept for that index, and the index must not be marked
// invalid.
std::shared_ptr<Image> TSFlipViewController::currentSnapshotImageForView(std::int32_t index, View& view)
{
    // The table is searched directly instead of through snapshotContainerAtIndex, because a
    // picture from disk has no stamp to compare with the view.
    const auto container = snapshots_.find(index);
    const auto page = dataSourceViews_.find(index);
    if (container == snapshots_.end() || page == dataSourceViews_.end() || page->second.get() != &view
        || invalidSnapshotIndices_.contains(index) || !container->second->snapshotImage())
        return nullptr;
    // A pass still to come may change the page; one that changes nothing leaves the stamp.
    view.layoutIfNeeded();
    // A reduced-scale picture is stored without a stamp and so fails here, as does one whose view
    // has drawn something new since it was taken.
    const auto stamp = container->second->drawingStamp();
    if (!stamp || *stamp != view.layer()->subtreeDrawingStamp())
        return nullptr;
    return container->second->snapshotImage();
}

// True also for a picture that exists only on disk, where disk reading is allowed, so this can
// cost a disk lookup.
bool TSFlipViewController::hasSnapshotForIndex(std::int32_t index)
{
    return snapshotContainerAtIndex(index) != nullptr;
}

// Clears this section's pictures on disk only; the ones in snapshots_ stay usable.
void TSFlipViewController::removeAllCachedSnapshots()
{
    if (!uniqueSectionIdentifier_.isNull())
        TSSnapshotCache::sharedCache()->clearAllSnapshotsFromDiskCacheForSectionIdentifier(
            uniqueSectionIdentifier_);
}

// Staleness ---------------------------------------------------------------------------------------

void TSFlipViewController::clearSnapshotForIndex(std::int32_t index)
{
    // Only the entry in memory goes. A disk copy remains and can answer the next lookup;
    // clearInvalidatedSnapshotForIndex removes both.
    auto it = snapshots_.find(index);
    if (it == snapshots_.end())
        return;
    // The container may hold views, which are let go here; a turn in flight keeps its picture
    // until the pages rest.
    if (isCurrentlyFlipping() && it->second)
        heldPictures_.hold(it->second->snapshotImage());
    snapshots_.erase(it);
}

void TSFlipViewController::clearInvalidatedSnapshotForIndex(std::int32_t index)
{
    if (!invalidSnapshotIndices_.contains(index))
        return;
    clearSnapshotForIndex(index);
    // The disk copy has to go with the one in memory, or the next lookup could bring the outdated
    // picture back.
    const QString identifier = dataSourceUniqueIdentifier(index);
    if (!identifier.isNull() && !uniqueSectionIdentifier_.isNull())
        TSSnapshotCache::sharedCache()->clearSnapshotFromDiskCache(identifier, uniqueSectionIdentifier_);
    invalidSnapshotIndices_.erase(index);
}

void TSFlipViewController::clearAllInvalidatedSnapshots()
{
    // Works on a copy, because each call below erases its index from the set being walked.
    const auto indexes = invalidSnapshotIndices_;
    for (std::int32_t index : indexes)
        clearInvalidatedSnapshotForIndex(index);
    invalidSnapshotIndices_.clear();
}

void TSFlipViewController::clearAllSnapshotsIncludingSelectedIndex(bool include)
{
    // Every index that holds a snapshot or a fold, not only those below the page count: with gaps
    // in the indexes (0, 1, 5, 6) the later pages' snapshots would otherwise never be freed.
    std::set<std::int32_t> indexes;
    for (const auto& [index, container] : snapshots_)
        indexes.insert(index);
    for (const auto& [index, fold] : foldLayers_)
        indexes.insert(index);
    // During a turn the fold layers are left as they are, since blanking them would wipe pages
    // that are still moving.
    const bool flipping = isCurrentlyFlipping();
    for (std::int32_t index : indexes) {
        if (index == selectedIndex_ && !include)
            continue;
        clearSnapshotForIndex(index);
        if (!flipping)
            setBlankFoldLayerAtIndex(index);
    }
}

// Empties the tables in memory without passing the pictures to heldPictures_, and leaves the disk
// copies alone.
void TSFlipViewController::dropAllPreloadedViewsAndSnapshots()
{
    dataSourceViews_.clear();
    uniqueIdentifiersForViewIndices_.clear();
    snapshots_.clear();
}

// The sender may be a page or any view inside one, and can match several indexes. Each match is
// invalidated, then redone at once, left for a later pass if marked lazy, or scheduled 0.3 seconds
// ahead.
void TSFlipViewController::viewNeedsSnapshot(const Notification& notification)
{
    auto* view = dynamic_cast<View*>(notification.sender().get());
    if (!view)
        return;
    const Value& info = notification.userInfo();
    for (std::int32_t index : indexesOfDataSourceViewOrDescendant(view)) {
        if (hasSnapshotForIndex(index))
            invalidateSnapshotAtIndex(index);
        if (boolForKey(info, QStringLiteral("kTSViewNeedsSnapshotImmediatelyKey")))
            tryUpdateSnapshotAndFoldLayerForIndex(index);
        else if (!boolForKey(info, QStringLiteral("kTSViewNeedsSnapshotLazyKey")))
            deferredPreloadViewsAndSnapshotsWithDelay(0.3);
    }
}

// Taking ------------------------------------------------------------------------------------------

void TSFlipViewController::decideSnapshotSettings()
{
    const auto preferences = TSPreferences::sharedInstance();
    const auto defaults = UserDefaults::standard();
    const auto device = DeviceInfo::current();
    const Screen screen = Screen::mainScreen();
    // Once true, the setting stays true: later calls skip the test. The on-demand setting below is
    // read afresh on each call.
    if (!shouldUseRetinaSnapshots_) {
        shouldUseRetinaSnapshots_ = preferences->nanoVerticalFlipShouldUseRetinaSnapshots()
            || (device->processorCount() > 1 && preferences->shouldAllowMultiCoreRetinaSnapshots())
            || (isPhone_ && screen.bounds().size.height > 480
                && defaults->boolForKey(QStringLiteral("AllowFourInchRetinaSnapshots")))
            || (!isPhone_ && screen.scale() > 1.5f
                && defaults->boolForKey(QStringLiteral("AllowRetinaPadSnapshots")));
    }
    shouldUseOnDemandSnapshots_ = preferences->nanoVerticalFlipShouldUseOnDemandSnapshots();
}

bool TSFlipViewController::shouldUpdateSnapshotForIndex(std::int32_t index)
{
    // A multi-page flip overrides the prevention, as it needs pictures of the pages it passes.
    if (isPreventingSnapshotPreloading() && !multiFlipAnimationInProgress_)
        return false;
    auto view = cachedDataSourceViewAtIndex(index);
    if (!view || !visible_ || TSFlipViewUsesHalfViews(view.get()))
        return false;
    if (auto d = delegate(); d && !d->shouldBeginSnapshotForView(*this, *view))
        return false;
    // A page outside the window still qualifies if it has an identifier, because its picture can
    // be stored under that name. Without one it qualifies only during a multi-page flip.
    if (isIndexWithinPreloadWindow(index) || !dataSourceUniqueIdentifier(index).isNull())
        return true;
    return multiFlipAnimationInProgress_;
}

bool TSFlipViewController::canTryFastSnapshotForView(View&, std::int32_t)
{
    // This platform has no quick snapshot views; every page is rendered into an image.
    return false;
}

bool TSFlipViewController::allowsPreloadedSnapshotForView(View& view, std::int32_t index)
{
    if (canTryFastSnapshotForView(view, index))
        return false;
    if (auto d = delegate(); d && !d->shouldPreloadSnapshotForView(*this, view, index))
        return false;
    return TSShouldPreloadSnapshotForFlipping(view);
}

// Makes sure the page has a picture, then puts it on the fold layers. An existing picture, in
// memory or on disk, is reused and not retaken, so an outdated one must be cleared first.
void TSFlipViewController::tryUpdateSnapshotAndFoldLayerForIndex(std::int32_t index)
{
    if (!shouldUpdateSnapshotForIndex(index))
        return;
    auto view = cachedDataSourceViewAtIndex(index);
    // May be null; the picture is then taken and stored all the same, and only the layer update is
    // skipped.
    auto fold = foldLayerAtIndex(index);
    auto container = snapshotContainerAtIndex(index);
    auto d = delegate();
    if (!container) {
        const Screen screen = Screen::mainScreen();
        float scale = shouldUseRetinaSnapshots_ ? screen.scale() : 1.0f;
        // On a non-phone screen of scale 2 with full-scale pictures enabled, a picture taken while
        // layers are in flight is drawn at scale 1, a quarter of the pixels.
        const bool reduced
            = !isPhone_ && screen.scale() > 1.5f && shouldUseRetinaSnapshots_ && inflightLayerCount_ != 0;
        if (reduced)
            scale = 1.0f;
        if (d)
            d->willSnapshotView(*this, *view, index);
        // The page takes the flip view's full size before it is drawn, so the picture matches the
        // area the folds cover.
        view->setFrame(flipView()->bounds());
        // A page ahead of the one shown has never been in the window, whose passes lay views out:
        // one that makes its content in its first layout would be pictured empty and turn blank.
        if (!view->window())
            view->setNeedsLayout();
        container = std::make_shared<TSSnapshotContainer>();
        container->setSnapshotImage(copySnapshotImageWithScale(view.get(), scale));
        // This call comes before the stamp is read below, so whatever the delegate changes back in
        // the view here is already counted in the stamp.
        if (d)
            d->didSnapshotView(*this, *view, index);
        // A reduced picture stands in until a full one is taken; only a full one may start a turn.
        if (!reduced)
            container->setDrawingStamp(view->layer()->subtreeDrawingStamp());
        // Storing comes first, then a reduced picture is marked as outdated, so that it can serve
        // now and be replaced by a later pass.
        setSnapshotContainer(container, index);
        if (reduced)
            invalidateSnapshotAtIndex(index);
    }
    if (!fold || !container->snapshotImage())
        return;
    // The layers change without implicit animations, so the new picture appears at once instead of
    // fading in.
    Transaction::begin();
    Transaction::setDisableActions(true);
    const Size half = halfSize();
    const auto& image = container->snapshotImage();
    // A flip view that has no size yet would make the division below meaningless, so the screen's
    // width stands in.
    float viewWidth = flipView()->bounds().size.width;
    if (viewWidth < 1)
        viewWidth = Screen::mainScreen().bounds().size.width;
    // Derived from the image itself, since a reused picture may have been taken at another scale:
    // 640 pixels across a 320-point view give 2, and 320 pixels give 1.
    const float contentsScale = float(image->pixelSize().width()) / viewWidth;
    // Both halves share the one whole-page image, so no second bitmap is made.
    for (const auto& layer : { fold->topLayer(), fold->bottomLayer() }) {
        layer->setBackgroundColor(Color::clear());
        layer->setBounds(Rect(0, 0, half.width, half.height));
        layer->setContentsScale(contentsScale);
        layer->setContents(image);
    }
    Transaction::commit();
}

// Preloading --------------------------------------------------------------------------------------

bool TSFlipViewController::isIndexWithinPreloadWindow(std::int32_t index)
{
    const auto& v = visiblePageIndexes();
    const std::int32_t lo = std::min(index, selectedIndex_), hi = std::max(index, selectedIndex_);
    // Counts the pages from one index to the other, both included. With pages 0, 1, 5, 6 and page
    // 1 selected, index 5 covers {1, 5}: the count is 2, the distance 1, and a window of 1 accepts
    // it. Index 6 has distance 2 and is refused.
    const auto count = std::uint32_t(std::distance(v.lower_bound(lo), v.upper_bound(hi)));
    // Unsigned, as the count of an empty range minus one wraps to the largest value.
    return count - 1u <= preloadWindow_;
}

// Does one piece of heavy work per pass, either bringing in a view or taking a picture, then
// schedules another pass and returns. The passes end when a walk over the whole window finds
// nothing left to do.
void TSFlipViewController::preloadViewsAndSnapshotsNearIndex(std::int32_t index)
{
    if (isPreventingSnapshotPreloading())
        return;
    TS_LOG_VERBOSE(
        QStringLiteral("preloadViewsAndSnapshotsNearIndex: index %1, preload window size: %2, max count %3")
            .arg(index)
            .arg(2 * preloadWindow_ + 1)
            .arg(numberOfDataSourceViews()));
    const std::int32_t r = std::int32_t(isPhone_ ? diskPreloadWindow_ : preloadWindow_);
    const auto& v = visiblePageIndexes();
    for (std::int32_t k = 0; k <= 2 * r; ++k) {
        // With r = 2 the offsets run 0, 1, 2, -1, -2. When lastFlipDirection_ is 1 they are
        // negated to 0, -1, -2, 1, 2, so the pages on one side are all prepared before the other
        // side is begun.
        std::int32_t o = k <= r ? k : r - k;
        if (lastFlipDirection_ == 1)
            o = -o;
        std::int32_t m = index;
        bool stopped = false;
        // Steps over existing pages, so gaps cost nothing: with pages 0, 1, 5, 6 and a start at 1,
        // offset 2 lands on 6 and offset -1 on 0.
        for (std::int32_t step = 0; step < std::abs(o); ++step) {
            if (o > 0) {
                auto it = v.upper_bound(m);
                m = it == v.end() ? kTSFlipIndexNotFound : *it;
            } else {
                auto it = v.lower_bound(m);
                m = it == v.begin() ? kTSFlipIndexNotFound : *std::prev(it);
            }
            // Running out of pages or meeting a bookend ends this offset only; the outer loop goes
            // on, as the other side may still have pages.
            if (m == kTSFlipIndexNotFound || delegateSaysBookend(m)) {
                stopped = true;
                break;
            }
        }
        if (stopped || !isValidDataSourceIndex(m) || delegateSaysBookend(m))
            continue;
        TS_LOG_VERBOSE(QStringLiteral("\ttrying to preload index %1").arg(m));
        // Must be asked before the view is fetched, since afterwards a view that was already kept
        // could not be told from one just obtained.
        const bool hadView = hasCachedDataSourceViewAtIndex(m);
        auto view = cachedDataSourceViewAtIndex(m);
        if (!view)
            continue;
        view->layoutIfNeeded();
        if (!hadView) {
            deferredPreloadViewsAndSnapshots();
            return;
        }
        if (shouldUpdateSnapshotForIndex(m) && allowsPreloadedSnapshotForView(*view, m)) {
            // An outdated picture is removed before the check below; otherwise it would count as
            // present and never be retaken.
            clearInvalidatedSnapshotForIndex(m);
            if (!hasSnapshotForIndex(m)) {
                TS_LOG_VERBOSE(QStringLiteral("\t\ttaking snapshot at index %1").arg(m));
                tryUpdateSnapshotAndFoldLayerForIndex(m);
                deferredPreloadViewsAndSnapshots();
                return;
            }
        }
    }
}

void TSFlipViewController::preloadViewsAndSnapshots()
{
    // Comes before the early return, so held pictures are released at rest even if preloading is
    // off or the controller is not visible.
    if (!isCurrentlyFlipping())
        heldPictures_.releaseAll();
    if (preloadWindow_ == 0 || !visible_)
        return;
    // A turn is not disturbed: the pass is put off and tries again later.
    if (isCurrentlyFlipping())
        deferredPreloadViewsAndSnapshots();
    else
        preloadViewsAndSnapshotsNearIndex(selectedIndex_);
}

// Each request replaces the pending one and restarts the wait: with a delay of 0.3 seconds,
// requests at 0 and 0.2 lead to a single pass at about 0.5. During a multi-page flip the pending
// pass is cancelled and none is scheduled.
void TSFlipViewController::deferredPreloadViewsAndSnapshotsWithDelay(double delay)
{
    cancelPreloadViewsAndSnapshots();
    if (!multiFlipAnimationInProgress_)
        ts_afterDelay(weakFrom(this), delay, kPreloadViewsAndSnapshots);
}

void TSFlipViewController::cancelPreloadViewsAndSnapshots()
{
    ts_cancelDelayed(this, kPreloadViewsAndSnapshots);
}

void TSFlipViewController::trimSnapshotsAndPreloadedViews()
{
    const std::int32_t hi = maximumViewIndex();
    if (hi < 0)
        return;
    // The kept indexes in ascending order: trimming only frees what is kept, and walking the
    // tables rather than 0…count also reaches the pages past the count when the indexes have gaps.
    std::set<std::int32_t> indexes;
    for (const auto& [k, view] : dataSourceViews_)
        indexes.insert(k);
    for (const auto& [k, container] : snapshots_)
        indexes.insert(k);
    for (const auto& [k, view] : preloadedViews_)
        indexes.insert(k);
    for (std::int32_t k : indexes) {
        if (isIndexWithinPreloadWindow(k))
            continue;
        // Far snapshots go only while more than a full window's worth is kept, lowest index first.
        // With a window of 1, page 0 selected and snapshots 0 to 3, page 2's is dropped, which
        // leaves three, so page 3's stays. Its views are still removed below.
        if (snapshots_.size() > 2 * preloadWindow_ + 1)
            clearSnapshotForIndex(k);
        removePreloadedViewAtIndex(k);
        removeCachedDataSourceViewAtIndex(k);
    }
}

// Preloaded views ---------------------------------------------------------------------------------

void TSFlipViewController::addPreloadedView(const std::shared_ptr<View>& view, std::int32_t index)
{
    if (!view || preloadedViews_.contains(index))
        return;
    preloadedViews_[index] = view;
    View::performWithoutAnimation([&] {
        flipView()->addSubview(view);
        // Placed behind its siblings, so the preloaded page does not cover what is on show.
        flipView()->sendSubviewToBack(view.get());
    });
}

// Hands the view back to the caller, or null if none was kept.
std::shared_ptr<View> TSFlipViewController::removePreloadedViewAtIndex(std::int32_t index)
{
    auto it = preloadedViews_.find(index);
    if (it == preloadedViews_.end())
        return nullptr;
    // Copied before the entry is erased, so the view outlives its place in the table and can still
    // be detached and returned.
    auto view = it->second;
    preloadedViews_.erase(it);
    if (isViewLoaded() && view && view->superview() == this->view().get())
        view->removeFromSuperview();
    return view;
}

void TSFlipViewController::removeAllPreloadedViews()
{
    // The indexes are gathered first because each removal erases from the map and would break a
    // loop running over it.
    std::vector<std::int32_t> indexes;
    for (const auto& [index, view] : preloadedViews_)
        indexes.push_back(index);
    for (std::int32_t index : indexes)
        removePreloadedViewAtIndex(index);
    preloadedViews_.clear();
}
