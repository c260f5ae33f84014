#pragma once

#include "flip/TSFlipView.h"
#include "flip/TSFlipViewControllerDelegate.h"
#include "flip/TSFlipViewDataSource.h"
#include "pad/root/TSPadRootFlippingHost.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/Notification.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// How the tablet root turns its pages. Two ways: the flip engine (TSFlipViewController) turns the
// sequence while no item is open, with this object as its data source and delegate; every other
// turn (a jump over several pages, a turn of an open item's pages, the bounce hint, a pan of the
// root's own) is a one-off TSFlipView made here. Both share the begin and finish steps.
//
// A root turn pauses image loading and the shared disk and CPU queues until it ends; a turn asked
// for while one runs is queued (at most one each way, a turn the other way cancels one) and started
// when the running one ends, unless it waited more than 0.2 s. Here also: the page and item
// snapshots a turn may use, the on-deck item view kept ready under an open item, escape, and the
// slideshow.
//
// Directions: 1 forward (higher page indexes), 0 back; the engine's lastFlipDirection is the other
// way round. The class is split by subject: this file's source has the root turns; the
// ...Snapshots.cpp the snapshots; ...Engine.cpp the engine's data source and delegate, the
// commands, escape and the slideshow; ...OnDeck.cpp the on-deck view. Main thread only.
//
// The root owns one, made with create(*this) once its host answers are ready, makes it its flip
// engine's data source and delegate, answers the page commands ("showNextPage:", "showPreviousPage:",
// "tryAttachingOnDeckViewForItemView:") by calling the methods of the same names, and passes on its
// memory warnings and the arrival of new items during a turn (setNeedsUpdateItemsAfterFlip). The
// notifications by which pages and article views ask for new pictures are observed here.
class TSPadRootFlipping : public platform::Object,
                          public TSFlipViewDelegate,
                          public TSFlipViewDataSource,
                          public TSFlipViewControllerDelegate {
    using Key = platform::ConstructionKey<TSPadRootFlipping>;

public:
    using Index = TSPadPageSequence::Index;
    using View = platform::View;
    using ViewPtr = std::shared_ptr<platform::View>;
    using ImagePtr = std::shared_ptr<platform::Image>;

    static constexpr double kPendingFlipLifetime = 0.2;
    static constexpr double kResumeDelayWhileFlipsQueued = 1.0;
    static constexpr double kSlideshowInterval = 5.0;
    static constexpr double kDeferredOnDeckAttachDelay = 0.5;
    static constexpr double kNoOnDeckAfterMemoryWarning = 10.0;
    static constexpr int kEscapeToTopNavigationViewMaxLoopCount = 5;

    // The host must outlive the object (the root owns it). Starts observing the notifications by
    // which pages and item views say their pictures changed.
    static std::shared_ptr<TSPadRootFlipping> create(TSPadRootFlippingHost& host);
    TSPadRootFlipping(Key, TSPadRootFlippingHost& host);
    ~TSPadRootFlipping() override;

    QString className() const override { return QStringLiteral("TSPadRootFlipping"); }

    // --- State ---------------------------------------------------------------------------------------
    // The root turn in progress, or null.
    const std::shared_ptr<TSFlipView>& flipView() const { return flipView_; }
    // The blank page a turn towards no page lands on (and falls back from); made on first need.
    const ViewPtr& bookendView();
    std::int32_t pendingFlips() const { return pendingFlips_; }
    double pendingFlipAddInterval() const { return pendingFlipAddInterval_; }
    bool isShowingAnimatedFlipHint() const { return showingAnimatedFlipHint_; }
    bool didReceiveMemoryWarningDuringFlip() const { return didReceiveMemoryWarningDuringFlip_; }
    // Set when new items arrive during a turn: they are applied when it ends.
    bool needsUpdateItemsAfterFlip() const { return needsUpdateItemsAfterFlip_; }
    void setNeedsUpdateItemsAfterFlip(bool on) { needsUpdateItemsAfterFlip_ = on; }
    double lastMemoryWarningTimeInterval() const { return lastMemoryWarningTimeInterval_; }
    bool shouldReloadWhenFlipComesToRest() const { return shouldReloadWhenFlipComesToRest_; }
    void setShouldReloadWhenFlipComesToRest(bool on) { shouldReloadWhenFlipComesToRest_ = on; }
    // Whether image loading and the shared disk and CPU queues are held by a root turn.
    bool isPausingOperations() const { return pausingOperations_; }

    // The root's memory warning: every item snapshot dropped and the on-deck view detached. Answers
    // whether a root turn runs, in which case the page cache is trimmed when it ends; otherwise the
    // root trims it now.
    bool didReceiveMemoryWarning();

    // --- Background work ----------------------------------------------------------------------------
    void pauseOperations();
    void resumeOperations();
    void delayedResumeOperations(double delay);

    // --- Root turns ----------------------------------------------------------------------------------
    void beginFlipToView(const ViewPtr& view, std::uint32_t multiFlipCount, std::int32_t direction,
        float speedMultiplier = 1.0f);
    // A turn that follows the finger: one page, not completed by itself.
    void beginFlipToView(const ViewPtr& view, platform::Point panStartLocation, std::int32_t direction);
    // Queues the turn when one runs; else starts it (an open item's pages, or from the selected page).
    void beginFlipToView(const ViewPtr& view, platform::Point panStartLocation, std::uint32_t multiFlipCount,
        std::int32_t direction, bool autoComplete, float speedMultiplier);
    // Starts the turn unless it is refused; null images are taken from the snapshots kept, else the
    // flip view renders the pages itself.
    void beginFlipFromView(const ViewPtr& fromView, ViewPtr toView, platform::Point panStartLocation,
        std::uint32_t multiFlipCount, std::int32_t direction, bool autoComplete, float speedMultiplier,
        ImagePtr topImage = nullptr, ImagePtr bottomImage = nullptr);
    void addPendingFlipFromDirection(std::int32_t direction);
    void tryPerformPendingFlipIgnoringTimeInterval(bool ignoreTime);
    ViewPtr previousViewForFlipping();
    ViewPtr nextViewForFlipping();

    // The steps every turn shares, the engine's among them.
    void commonWillBeginFlipFromView(const ViewPtr& fromView, const ViewPtr& toView);
    void commonDidFinishFlippingToView(View* landed, View* other, bool didActuallyFlip,
        std::optional<Index> fromIndex, std::optional<Index> toIndex);
    // The part of the finish that belongs to an open item's pages (item page indexes).
    void didFinishFlippingToItemView(View* landed, View* other, bool didActuallyFlip,
        std::optional<Index> fromIndex, std::optional<Index> toIndex);

    // TSFlipViewDelegate (the root turn's view).
    void willFinishFlippingToView(
        TSFlipView& flipView, View* view, View* otherView, bool willActuallyFlip) override;
    void didFinishFlippingToView(
        TSFlipView& flipView, View* view, View* otherView, bool didActuallyFlip) override;
    std::optional<bool> canFinishFlipWithView(TSFlipView& flipView, View* view) override;

    // --- Page commands -------------------------------------------------------------------------------
    void showPreviousPage() { showPreviousPageWithSpeedMultiplier(1.0f); }
    void showNextPage() { showNextPageWithSpeedMultiplier(1.0f); }
    void showPreviousPageWithSpeedMultiplier(float speedMultiplier);
    void showNextPageWithSpeedMultiplier(float speedMultiplier);
    // The answer for the actions "showPreviousPage:" and "showNextPage:"; none for any other action.
    std::optional<bool> canPerformAction(const QString& actionName) const;
    void showPageAtIndex(Index index, bool animated);
    void bounceFlipWithSpeedMultiplier(float speedMultiplier);
    void showAnimatedFlipHint() { bounceFlipWithSpeedMultiplier(1.5f); }
    void flipToPreviousPage() { showPreviousPage(); }
    void flipToNextPage() { showNextPage(); }

    // --- The on-deck view ------------------------------------------------------------------------------
    void attachOnDeckView();
    void detachOnDeckView();
    void deferredAttachOnDeckView();
    void cancelDeferredAttachOnDeckView();
    void clearExistingOnDeckView();
    std::shared_ptr<TSItemView> currentOnDeckView();
    std::shared_ptr<TSGridView> gridViewForCurrentOnDeckView();
    void tryAttachingOnDeckViewForItemView(const TSItemView& itemView);
    void gridViewDidRemoveOnDeckView();

    // --- Snapshots ---------------------------------------------------------------------------------------
    // Item-page pictures by item snapshot identifier (see TSPadRootFlippingHost).
    const QHash<QString, ImagePtr>& itemSnapshotImagesForUniqueIdentifiers() const { return itemSnapshots_; }
    void setItemSnapshotImage(const QString& identifier, ImagePtr image);
    ImagePtr snapshotForPageIndex(Index index, View* view);
    bool allowsPreloadedSnapshotForView(View* view);
    // An item page drawn now at the full page area's size (its frame is put back afterwards).
    ImagePtr syncFullPageSnapshotForView(View& view);
    // At the screen's scale only when "AllowRetinaPadSnapshots" is set.
    static float snapshotScale();
    void clearAllPreloadedSnapshots();
    void clearAllPreloadedItemViewSnapshots();
    void clearSnapshotForItemView(const TSItemView& itemView);
    void clearNonAdjacentPreloadedSnapshots();
    void clearAllNonAdjacentItemViewPreloadedSnapshots();
    void clearSnapshotForPageIndex(Index index);
    void clearAllPreloadedLayoutViewSnapshots();
    void updateSnapshotForSelectedPage();
    void updateSnapshotForPageIndex(Index index);
    void tryUpdatingSnapshotForAncestorOfView(View* view);
    void tryUpdatingItemViewSnapshotForAncestorOfView(View* view);
    void pageViewDidChange(const platform::Notification& notification);
    void viewNeedsSnapshot(const platform::Notification& notification);
    void magazinePaginationDidFinish(const platform::Notification& notification);
    void magazinePreloadSnapshotReady(const platform::Notification& notification);

    // --- The engine's data source and delegate -------------------------------------------------------
    ViewPtr viewForIndex(std::int32_t index) override;
    TSFlipIndexSet visibleIndexesForFlipViewController(TSFlipViewController& controller) override;
    bool shouldBeginFlippingWithRecognizer(TSFlipViewController&, platform::GestureRecognizer*) override;
    void willBeginFlippingFromView(TSFlipViewController&, View* fromView, std::int32_t fromIndex,
        View* toView, std::int32_t toIndex) override;
    void didFlipFromIndex(
        TSFlipViewController&, std::int32_t fromIndex, std::int32_t toIndex, bool finishedAnimation) override;
    void didComeToRestAtIndex(TSFlipViewController&, std::int32_t index, bool finishedAnimation) override;
    bool isBookendIndex(TSFlipViewController&, std::int32_t index) override;
    bool flipViewControllerShowEdgePage(TSFlipViewController&, bool last) override;
    bool shouldBeginSnapshotForView(TSFlipViewController&, View&) override;
    bool shouldPreloadSnapshotForView(TSFlipViewController&, View& view, std::int32_t index) override;
    void didBeginPanWithDirection(TSFlipViewController&, std::int32_t) override { }

    // --- Slideshow -------------------------------------------------------------------------------------
    void playSlideshow();
    void pauseSlideshow();
    bool isSlideshowPlaying() const { return slideshowTimer_ && slideshowTimer_->isValid(); }
    void slideshowTimerFired();

    // --- Escape ------------------------------------------------------------------------------------------
    bool accessibilityPerformEscape() { return escapeCurrentView(); }
    bool escapeCurrentView();
    bool escapeCurrentViewIncludingBackButtonStack(bool includeBackButtonStack, bool animated);
    void escapeToTopNavigationView();
    void escapeCurrentFeed() { host_.didTapBackButton(); }
    bool shouldSetInitiallySelectedFeed() const { return false; }
    void trySettingInitiallySelectedFeed() { }

    // --- Debug pictures ---------------------------------------------------------------------------------
    ImagePtr debugCachedImageAtIndex(std::optional<Index> index);
    ImagePtr debugCurrentCachedImage();
    ImagePtr debugPreviousCachedImage();
    ImagePtr debugNextCachedImage();
    ImagePtr debugCurrentLiveImage();
    ImagePtr debugPreviousLiveImage();
    ImagePtr debugNextLiveImage();

private:
    ViewPtr sharedView(View* view) const;
    bool isItemOpen() const;
    bool openItemCanFlip() const;
    std::shared_ptr<TSItemView> openItemView() const;
    void startObserving();

    TSPadRootFlippingHost& host_;
    std::shared_ptr<TSFlipView> flipView_;
    ViewPtr bookendView_;
    std::int32_t pendingFlips_ = 0;
    double pendingFlipAddInterval_ = 0;
    bool showingAnimatedFlipHint_ = false;
    bool didReceiveMemoryWarningDuringFlip_ = false;
    bool needsUpdateItemsAfterFlip_ = false;
    // Far in the past: no warning yet.
    double lastMemoryWarningTimeInterval_ = -1e9;
    bool shouldReloadWhenFlipComesToRest_ = false;
    bool pausingOperations_ = false;
    std::unique_ptr<platform::Timer> resumeTimer_;
    std::unique_ptr<platform::Timer> onDeckTimer_;
    std::unique_ptr<platform::Timer> slideshowTimer_;
    QHash<QString, ImagePtr> itemSnapshots_;
    std::vector<platform::ObservationToken> observations_;
};
