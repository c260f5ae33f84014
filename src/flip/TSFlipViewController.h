#pragma once

#include "flip/TSFlipContainerView.h"
#include "flip/TSFlipViewControllerDelegate.h"
#include "flip/TSFlipViewDataSource.h"
#include "flip/TSFoldedLayer.h"
#include "flip/TSHeldPictures.h"
#include "flip/TSSnapshotContainer.h"
#include "platform/base/Notification.h"
#include "platform/base/ObservationToken.h"
#include "platform/layers/AnimationDelegate.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

// Posted when snapshot preloading starts or stops being held off, with {"preventing": BOOL}.
inline const QString kTSPreventSnapshotPreloadChangedNotification
    = QStringLiteral("kTSPreventSnapshotPreloadChangedNotification");

// The page-flip engine. A screen that shows a sequence of pages makes one, becomes its data source
// and delegate, and puts its view on screen. The engine keeps a view per page index, shows the
// selected page's live view at rest, and turns pages by folding snapshots of them: each page is cut
// into two halves hanging on hinged flaps (shared with the neighbouring pages) inside a 3-D layer,
// and the flaps are turned by the finger or by animations, several at once.
//
// Directions: 0 forward (the next page, a higher index), 1 backward. The multi-page flip numbers
// its direction the other way. Main thread only.
//
// The class is split by subject: this file's source has the tables, navigation, reloads, the
// resting state and the view's life; TSFlipViewControllerFolds.cpp the folds, angles, shades and
// animations; TSFlipViewControllerPan.cpp the pan, pending flips, multi-page flips and flipping to
// the top; TSFlipViewControllerSnapshots.cpp the snapshots and preloading.
class TSFlipViewController : public platform::ViewController,
                             public platform::GestureRecognizerDelegate,
                             public platform::ScrollViewDelegate,
                             public platform::AnimationDelegate,
                             public TSFlipContainerViewDelegate {
    using Key = platform::ConstructionKey<TSFlipViewController>;

public:
    static std::shared_ptr<TSFlipViewController> create();
    explicit TSFlipViewController(Key);
    ~TSFlipViewController() override;

    QString className() const override { return QStringLiteral("TSFlipViewController"); }

    // --- Configuration ---
    std::shared_ptr<TSFlipViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TSFlipViewDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<TSFlipViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSFlipViewControllerDelegate> d) { delegate_ = std::move(d); }
    // 0 vertical (pages fold about a horizontal line), 1 horizontal, 2 follow the interface.
    std::int32_t orientation() const { return orientation_; }
    void setOrientation(std::int32_t orientation);
    std::int32_t currentOrientation() const { return currentOrientation_; }
    void setCurrentOrientation(std::int32_t orientation);
    void updateCurrentOrientation();
    bool isOrientedVertically() const { return currentOrientation_ == 0; }
    const std::shared_ptr<platform::View>& reverseBookendView() const { return reverseBookendView_; }
    void setReverseBookendView(std::shared_ptr<platform::View> v) { reverseBookendView_ = std::move(v); }
    const std::shared_ptr<platform::View>& forwardBookendView() const { return forwardBookendView_; }
    void setForwardBookendView(std::shared_ptr<platform::View> v) { forwardBookendView_ = std::move(v); }
    std::uint32_t numberOfViewsAndSnapshotsToPreloadOnEachSideOfSelectedIndex() const
    {
        return preloadWindow_;
    }
    void setNumberOfViewsAndSnapshotsToPreloadOnEachSideOfSelectedIndex(std::uint32_t n)
    {
        preloadWindow_ = n;
    }
    std::uint32_t preloadedDiskCacheSnapshotsWindow() const { return diskPreloadWindow_; }
    void setPreloadedDiskCacheSnapshotsWindow(std::uint32_t n) { diskPreloadWindow_ = n; }
    bool shouldUseRetinaSnapshots() const { return shouldUseRetinaSnapshots_; }
    void setShouldUseRetinaSnapshots(bool on) { shouldUseRetinaSnapshots_ = on; }
    bool shouldUseOnDemandSnapshots() const { return shouldUseOnDemandSnapshots_; }
    void setShouldUseOnDemandSnapshots(bool on) { shouldUseOnDemandSnapshots_ = on; }
    std::uint32_t maximumNumberOfInflightLayers() const { return maximumInflight_; }
    void setMaximumNumberOfInflightLayers(std::uint32_t n) { maximumInflight_ = n; }
    float minimumFlipGestureDistance() const { return minimumFlipGestureDistance_; }
    void setMinimumFlipGestureDistance(float d) { minimumFlipGestureDistance_ = d; }
    double flipDuration() const { return flipDuration_; }
    void setFlipDuration(double seconds) { flipDuration_ = seconds; }
    bool shouldAllowPanFastFlip() const { return shouldAllowPanFastFlip_; }
    void setShouldAllowPanFastFlip(bool on) { shouldAllowPanFastFlip_ = on; }

    // --- State ---
    std::shared_ptr<TSFlipContainerView> flipView();
    const std::shared_ptr<platform::View>& activeView() const { return activeView_; }
    std::int32_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::int32_t index);
    std::int32_t pendingSelectedIndex() const { return pendingSelectedIndex_; }
    std::int32_t lastFlipDirection() const { return lastFlipDirection_; }
    std::int32_t lastFlipLayerIndex() const { return lastFlipLayerIndex_; }
    std::uint32_t inflightLayerCount() const { return inflightLayerCount_; }
    bool needsDeferredReloadData() const { return needsDeferredReloadData_; }
    bool isVisible() const { return visible_; }
    bool isMultiFlipAnimationInProgress() const { return multiFlipAnimationInProgress_; }
    bool isShowingAnimatedFlipHint() const { return showingAnimatedFlipHint_; }
    bool isPanning() const { return panning_; }
    bool isDraggingReverseBookend() const { return draggingReverseBookend_; }
    bool isDraggingForwardBookend() const { return draggingForwardBookend_; }
    std::int32_t pendingFlips() const { return pendingFlips_; }
    const std::vector<std::int32_t>& multiFlipViewIndices() const { return multiFlipViewIndices_; }
    const QString& uniqueSectionIdentifier() const { return uniqueSectionIdentifier_; }
    bool flipsToTop() const { return flipsToTop_; }
    void setFlipsToTop(bool on);
    const std::shared_ptr<platform::PanGestureRecognizer>& panRecognizer() const { return panRecognizer_; }
    const std::shared_ptr<platform::ScrollView>& flipToTopScrollView() const { return flipToTopScrollView_; }
    // Flipping: a flap animation is in flight or a finger drags one.
    bool isCurrentlyFlipping() const { return inflightLayerCount_ != 0 || panning_; }

    // --- Reloading ---
    void reloadDataWithSelectedIndex(std::int32_t index);
    void forceReloadDataImmediately();
    void forceReloadDataImmediatelyWithSelectedIndex(std::int32_t index);
    void tryReloadData();
    void setNeedsReloadData() { setNeedsReloadDataWithSelectedIndex(kTSFlipIndexNotFound); }
    void setNeedsReloadDataWithSelectedIndex(std::int32_t index);
    void noteDataSourceNumberOfViewsChanged() { visiblePageIndexes_.reset(); }

    // --- Navigation ---
    const TSFlipIndexSet& visiblePageIndexes();
    std::int32_t numberOfDataSourceViews();
    std::int32_t maximumViewIndexIncludingBookend(bool include);
    std::int32_t minimumViewIndexIncludingBookend(bool include);
    std::int32_t maximumViewIndex() { return maximumViewIndexIncludingBookend(true); }
    std::int32_t minimumViewIndex() { return minimumViewIndexIncludingBookend(true); }
    bool isValidDataSourceIndex(std::int32_t index);
    bool isValidDataSourceOrBookendIndex(std::int32_t index);
    std::int32_t indexOfNextViewAtIndex(std::int32_t index, bool excludingSkipIndexes = false);
    std::int32_t indexOfPreviousViewAtIndex(std::int32_t index, bool excludingSkipIndexes = false);
    std::int32_t nextViewIndex() { return indexOfNextViewAtIndex(selectedIndex_); }
    std::int32_t previousViewIndex() { return indexOfPreviousViewAtIndex(selectedIndex_); }

    // --- Page views ---
    std::shared_ptr<platform::View> cachedDataSourceViewAtIndex(std::int32_t index);
    bool hasCachedDataSourceViewAtIndex(std::int32_t index) const { return dataSourceViews_.contains(index); }
    std::size_t cachedDataSourceViewCount() const { return dataSourceViews_.size(); }
    void removeCachedDataSourceViewAtIndex(std::int32_t index);
    void removeNonSelectedCachedDataSourceViews();
    std::vector<std::int32_t> indexesOfDataSourceViewOrDescendant(const platform::View* view) const;
    std::int32_t firstIndexOfDataSourceViewOrDescendant(const platform::View* view) const;

    // --- Flipping ---
    void flipToNextView();
    void flipToPreviousView();
    void multiFlipToIndex(std::int32_t index);
    void flipToTop();
    void beginMultiFlipFromView(const std::shared_ptr<platform::View>& from,
        const std::shared_ptr<platform::View>& to, std::int32_t direction);
    void showAnimatedFlipHintWithDirection(std::int32_t direction);
    void cancelAnimatedFlipHint();
    bool isFlippingBlankPages() const;
    std::uint32_t flipToTopTargetIndex();
    void tryFlipToTopFromStatusBarTap();

    // --- Folds ---
    std::shared_ptr<TSFoldedLayer> foldLayerAtIndex(std::int32_t index) const;
    std::shared_ptr<TSFoldedLayer> visibleFoldLayerForIndex(std::int32_t index);
    void removeVisibleFoldLayerAtIndex(std::int32_t index);
    void removeAllFoldLayers();
    void setBlankFoldLayerAtIndex(std::int32_t index);
    std::size_t foldLayerCount() const { return foldLayers_.size(); }
    void setTopAngle(float angle, std::int32_t index, bool animated, double delay = 0);
    void setBottomAngle(float angle, std::int32_t index, bool animated, double delay = 0);
    void flipLayerAtIndex(std::int32_t index, std::int32_t direction, double delay = 0);
    void printLayerTree() const;

    // The shade colours of a half for its fold's two flap angles: [outer edge, fold line].
    static std::vector<platform::Color> shadowColorsArray(float topAngle, float bottomAngle, bool topFlap);

    // --- Snapshots and preloading ---
    std::shared_ptr<TSSnapshotContainer> snapshotContainerAtIndex(std::int32_t index);
    void setSnapshotContainer(const std::shared_ptr<TSSnapshotContainer>& container, std::int32_t index);
    std::shared_ptr<platform::Image> snapshotImageAtIndex(std::int32_t index);
    // The picture kept in memory of the page at index when it is the one `view` would give now: taken
    // from that view, at full scale, not invalidated and with nothing below the view changed since.
    // A turn starts from it instead of drawing the page again.
    std::shared_ptr<platform::Image> currentSnapshotImageForView(std::int32_t index, platform::View& view);
    bool hasSnapshotForIndex(std::int32_t index);
    bool hasMemorySnapshotForIndex(std::int32_t index) const { return snapshots_.contains(index); }
    std::size_t memorySnapshotCount() const { return snapshots_.size(); }
    // Drops the page's picture. When nothing else holds it, its memory is handed back on a worker:
    // giving a page-sized picture back to the system takes a millisecond or two, which a turn that
    // drops the page leaving its window would otherwise spend in one of its frames.
    void clearSnapshotForIndex(std::int32_t index);
    void invalidateSnapshotAtIndex(std::int32_t index) { invalidSnapshotIndices_.insert(index); }
    bool isSnapshotInvalidAtIndex(std::int32_t index) const
    {
        return invalidSnapshotIndices_.contains(index);
    }
    void clearInvalidatedSnapshotForIndex(std::int32_t index);
    void clearAllInvalidatedSnapshots();
    void clearAllSnapshotsIncludingSelectedIndex(bool include);
    void dropAllPreloadedViewsAndSnapshots();
    void removeAllCachedSnapshots();
    bool shouldUseDiskCacheSnapshot();
    bool shouldUpdateSnapshotForIndex(std::int32_t index);
    void tryUpdateSnapshotAndFoldLayerForIndex(std::int32_t index);
    bool isIndexWithinPreloadWindow(std::int32_t index);
    void preloadViewsAndSnapshotsNearIndex(std::int32_t index);
    void preloadViewsAndSnapshots();
    void deferredPreloadViewsAndSnapshots() { deferredPreloadViewsAndSnapshotsWithDelay(0.2); }
    void deferredPreloadViewsAndSnapshotsWithDelay(double delay);
    void cancelPreloadViewsAndSnapshots();
    void trimSnapshotsAndPreloadedViews();
    void addPreloadedView(const std::shared_ptr<platform::View>& view, std::int32_t index);
    bool hasPreloadedViewAtIndex(std::int32_t index) const { return preloadedViews_.contains(index); }
    std::shared_ptr<platform::View> removePreloadedViewAtIndex(std::int32_t index);
    void removeAllPreloadedViews();
    void pauseOperations();
    void resumeOperations();

    static void beginPreventingSnapshotPreloading();
    static void endPreventingSnapshotPreloading();
    static bool isPreventingSnapshotPreloading();
    // Tests: the counter back at 0.
    static void resetSnapshotPreloadingPreventionForTesting();

    // --- Platform callbacks ---
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willRotateToInterfaceOrientation(
        platform::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(platform::InterfaceOrientation from) override;
    void didReceiveMemoryWarning();

    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;
    bool scrollViewShouldScrollToTop(platform::ScrollView& scrollView) override;
    void animationDidStart(const std::shared_ptr<platform::Animation>& animation) override;
    void animationDidStop(const std::shared_ptr<platform::Animation>& animation, bool finished) override;
    bool flipContainerViewAccessibilityScroll(TSFlipContainerView& view, std::int32_t direction) override;

    // The pan recognizer's action, and the parts of it that the finger's numbers decide.
    void handlePan(platform::GestureRecognizer& recognizer);
    void panEndedWithVelocity(platform::Point velocity);
    bool shouldAutocompleteFlip(platform::Point translation, platform::Point velocity, bool gestureEnded);
    static std::int32_t directionFromVelocity(float velocity, float translation);
    float angleFromAxisWithVelocity(platform::Point velocity) const;
    float panAngleFromAxisToRecognizeWithVelocity(platform::Point velocity) const;
    static float lengthOfVector(platform::Point v);
    static float angleBetweenVectors(platform::Point a, platform::Point b);
    void addPendingFlipFromDirection(std::int32_t direction);
    void tryPerformPendingFlip();

private:
    // Tables.
    void setDataSourceView(const std::shared_ptr<platform::View>& view, std::int32_t index);
    void removeInvalidCachedDataSourceViews();
    void updateVisiblePageIndexes();
    void clearUpdatedViewsAndSnapshots();
    QString dataSourceUniqueIdentifier(std::int32_t index);
    bool delegateSaysBookend(std::int32_t index);

    // Resting state.
    void checkRestingState();
    void restoreActiveView();
    void restoreFlippingState();
    void removeActiveViewFromFlipView();
    void beginFlipFromIndex(std::int32_t from, std::int32_t to);

    // Folds.
    void updatePerspectiveTransform();
    void setupFoldLayer(const std::shared_ptr<TSFoldedLayer>& fold,
        const std::shared_ptr<TSFoldedLayer>& previous, const std::shared_ptr<TSFoldedLayer>& next);
    void addTopHalfView(const std::shared_ptr<platform::View>& view, TSFoldedLayer& fold);
    void addBottomHalfView(const std::shared_ptr<platform::View>& view, TSFoldedLayer& fold);
    void hideRestingLayers();
    void fullyFlattenTopAndBottomVisibleLayers();
    void setLayerToAngle(const std::shared_ptr<platform::Layer>& layer, float angle, std::int32_t index,
        bool animated, double delay);
    void flattenBottomFlapForLayerAtIndex(std::int32_t index, double delay);
    void flattenTopFlapForLayerAtIndex(std::int32_t index, double delay);
    void flattenInflightLayerAtIndex(std::int32_t index, double delay);
    void updateShadowsForLayer(const std::shared_ptr<TSFoldedLayer>& fold, float topAngle, float bottomAngle,
        bool animated, double delay = 0);
    std::shared_ptr<platform::Animation> shadowAnimation(
        float t0, float b0, float t1, float b1, bool topFlap) const;
    platform::Size halfSize();

    // Pan.
    void updateDraggingBookendState();
    void applyPanMovement(platform::Point translation, platform::Point velocity);
    void cancelPanGesture();
    void setupMultiFlipDataSourceViews(const std::shared_ptr<platform::View>& from,
        const std::shared_ptr<platform::View>& to, std::int32_t direction);
    void finishMultiFlip(std::int32_t direction);
    void postLayoutChangedIfVoiceOver();

    // Snapshots.
    bool canTryFastSnapshotForView(platform::View& view, std::int32_t index);
    bool allowsPreloadedSnapshotForView(platform::View& view, std::int32_t index);
    void viewNeedsSnapshot(const platform::Notification& notification);
    void preventSnapshotPreloadChanged(const platform::Notification& notification);
    void decideSnapshotSettings();

    std::shared_ptr<TSFlipViewController> self() { return sharedFrom(this); }

    std::weak_ptr<TSFlipViewDataSource> dataSource_;
    std::weak_ptr<TSFlipViewControllerDelegate> delegate_;
    std::int32_t orientation_ = 0;
    std::int32_t currentOrientation_ = 0;
    std::shared_ptr<platform::View> reverseBookendView_;
    std::shared_ptr<platform::View> forwardBookendView_;
    std::shared_ptr<platform::View> activeView_;
    std::int32_t selectedIndex_ = 0;
    std::int32_t pendingSelectedIndex_ = kTSFlipIndexNotFound;
    std::optional<TSFlipIndexSet> visiblePageIndexes_;
    std::uint32_t preloadWindow_ = 2;
    std::uint32_t diskPreloadWindow_ = 5;
    bool multiFlipAnimationInProgress_ = false;
    // Set between pauseOperations and resumeOperations: an engine that goes in between lets the
    // shared queues go itself.
    bool pausedOperations_ = false;
    bool shouldUseRetinaSnapshots_ = false;
    bool shouldUseOnDemandSnapshots_ = false;
    bool flipsToTop_ = false;
    bool previousFlipsToTop_ = false;
    std::uint32_t maximumInflight_ = 10;
    float minimumFlipGestureDistance_ = 0;
    std::int32_t lastFlipDirection_ = 0;
    double flipDuration_ = 0.35;
    std::int32_t lastFlipLayerIndex_ = 0;
    std::uint32_t inflightLayerCount_ = 0;
    bool needsDeferredReloadData_ = false;
    bool visible_ = false;
    QString uniqueSectionIdentifier_;
    bool showingAnimatedFlipHint_ = false;
    bool isPhone_ = false;

    // Pan state.
    std::shared_ptr<platform::PanGestureRecognizer> panRecognizer_;
    double panBeginInterval_ = 0;
    std::int32_t dragStartDirection_ = 0;
    float dragStartTranslation_ = 0;
    float dragStartRadius_ = 0;
    bool hasPanChangedSinceStart_ = false;
    bool panning_ = false;
    bool draggingReverseBookend_ = false;
    bool draggingForwardBookend_ = false;
    std::int32_t pendingFlips_ = 0;
    std::vector<std::int32_t> multiFlipViewIndices_;
    bool panFastFlip_ = false;
    platform::Point panFastFlipLastLocation_;
    bool shouldAllowPanFastFlip_ = false;
    std::shared_ptr<platform::ScrollView> flipToTopScrollView_;

    // Per-index tables.
    std::map<std::int32_t, std::shared_ptr<platform::View>> dataSourceViews_;
    std::map<std::int32_t, QString> uniqueIdentifiersForViewIndices_;
    std::map<std::int32_t, std::shared_ptr<platform::View>> preloadedViews_;
    std::map<std::int32_t, std::shared_ptr<TSSnapshotContainer>> snapshots_;
    // The pictures a turn dropped, let go once the pages rest.
    TSHeldPictures heldPictures_;
    std::map<std::int32_t, std::shared_ptr<TSFoldedLayer>> foldLayers_;
    std::set<std::int32_t> invalidSnapshotIndices_;

    std::vector<platform::ObservationToken> observations_;
};
