#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadItemPagingHost.h"
#include "pad/root/TSPadRootGridDelegateHost.h"
#include "pad/root/TSPadRootPanGesturesHost.h"

class TSPadRootViewController;

// The tablet root as its item handling sees it: the section pages' answers, the paging from item to
// item and the root's own gestures, all reaching the same root state. Kept by the root for its whole
// life. Main thread.
class TSPadRootViewControllerItemsHost : public TSPadItemPagingHost,
                                         public TSPadRootGridDelegateHost,
                                         public TSPadRootPanGesturesHost,
                                         public TSPadRootViewControllerStateHost {
public:
    explicit TSPadRootViewControllerItemsHost(TSPadRootViewController& root);

    // Shared by the three.
    std::shared_ptr<platform::View> view() const override;
    void reloadSelectedSection() override;

    // A return through the back history that re-opens an item.
    bool hasItemStateToRestoreAfterFlip() const override;
    bool ignoreAdStateChanges() const override;
    std::shared_ptr<platform::Object> selectedItemAdPlacementControllerToRestore() const override;

    // Paging from item to item.
    std::shared_ptr<TSItemView> nextItemView() override;
    std::shared_ptr<TSItemView> previousItemView() override;
    platform::Rect containerFrame() const override;

    // The section pages' answers.
    bool isModalViewControllerPresented() const override;
    bool isPopoverShown() const override;
    bool isCurrentlyFlipping() const override;
    TSGridView* selectedGridView() const override;
    const TSItemList& items() const override;
    const TSItemList& removedItems() const override;
    std::uint32_t selectedPageIndex() const override;
    std::uint32_t maxPageIndex() const override;
    std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1() const override;
    std::shared_ptr<TSUsageEventV2> sectionViewEventV2() const override;
    void updateStatusBarVisibilityAnimated(bool animated) override;
    void updateSelectedPage() override;
    void dropAllPreloadedViewsAndSnapshots() override;
    void showNextPage() override;
    void showAnimatedFlipHint() override;
    void loadMoreForSectionPreviewPageView(TSGridView& gridView) override;
    void showNewItemsInFeed() override;
    void deferredAttachOnDeckView() override;
    void detachOnDeckView() override;

    // The root's gestures.
    bool isFlipViewPanning() const override;
    void updateFlipViewWithPanRecognizer(platform::PanGestureRecognizer& recognizer) override;
    void flipViewPanEnded() override;
    std::shared_ptr<platform::View> previousViewForFlipping() override;
    std::shared_ptr<platform::View> nextViewForFlipping() override;
    void beginFlipToView(const std::shared_ptr<platform::View>& view, platform::Point panStartLocation,
        std::int32_t direction) override;
    void addPendingFlipFromDirection(std::int32_t direction) override;
    void tryPerformPendingFlipIgnoringTimeInterval(bool ignoreTimeInterval) override;
    bool hasDragSectionButton() const override;
    bool canDragSectionButton(platform::View* touchedView) const override;
    bool canRemoveSectionButton(platform::View* touchedView) const override;
    void handleLongPress(platform::LongPressGestureRecognizer& recognizer) override;

    std::shared_ptr<platform::Object> makeItemAdPlacementController() override;
    void itemAdPlacementControllerDidChange(const std::shared_ptr<platform::Object>& controller) override;
    void updateSelectedSectionAndItemForAdvertising() override;
    void tryInsertNextAd() override;
    void tryUpdateItemAdPlacementControllerPageIndex() override;
    void tryPreloadAdjacentItemAdViews() override;
    bool isAdLoadedForInterfaceOrientation(const TSAdPage& page) const override;
    QString adPortraitImageUniqueIdentifier(const TSAdPage& page) const override;
    std::shared_ptr<platform::View> makeItemAdViewForAdPage(const std::shared_ptr<TSAdPage>& page) override;
    std::shared_ptr<platform::View> makeItemInterstitialView() override;
    void setItemInterstitialViewPage(
        platform::View& view, const std::shared_ptr<TSMeterInterstitialPage>& page) override;
    bool shouldShowInterstitialViewForItem(
        const std::shared_ptr<TSItem>& /*item*/, const std::shared_ptr<TSFeed>& /*feed*/) override;
    void clearAllItemViewPreloadedSnapshots() override;
    std::shared_ptr<platform::Image> itemSnapshotImageForUniqueIdentifier(
        const QString& /*id*/) const override;
    QStringList itemSnapshotImageUniqueIdentifiers() const override;
    std::shared_ptr<platform::Image> syncFullPageSnapshotForView(platform::View& /*view*/) override;
    bool shouldTryFlipToSectionCover() const override;
    void clearAllPreloadedLayoutViewSnapshots() override;
    void clearAllNonAdjacentItemViewPreloadedSnapshots() override;
    void tryFlipToSectionCover() override;
    void dismissNotificationBanner() override;
    void tryShowPendingNotificationAfterShortDelay() override;
    void tryShowFirstDireDazazinesHint() override;
    void tryUpdateSectionAdPlacementControllerPageIndex() override;
    void tryLogPromotedContentClickForItem(const std::shared_ptr<TSItem>& /*item*/) override;
    void didTapNavigateToURL(const platform::URL& /*url*/) override;
    void showContentGuide() override;
    void followSectionOnServerOrAddToTOC(const std::shared_ptr<TSSection>& /*section*/) override;
    void showCompose() override;
    void showFindFriendsViewController() override;
    void presentAccountSetupControllerWithServiceNamed(
        const QString& /*serviceName*/, const QString& /*usageOrigin*/) override;
    void markItemsReadIfNeeded(const TSItemList& /*items*/, bool /*delayVisualUpdate*/) override;
    bool hasComposeView() const override;
    void handleOneFingerSwipeDown(platform::SwipeGestureRecognizer& /*recognizer*/) override;

private:
    TSPadRootViewController& root_;
};
