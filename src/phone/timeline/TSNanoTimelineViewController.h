#pragma once

#include "ads/TSAdPlacementControllerDelegate.h"
#include "flip/TSFlipViewControllerDelegate.h"
#include "flip/TSFlipViewDataSource.h"
#include "layout/TSNanoPageBuilder.h"
#include "phone/timeline/TSNanoTimelineConstants.h"
#include "phone/timeline/TSNanoTimelineGridViewDelegate.h"
#include "phone/timeline/TSNanoTimelineSocialActivity.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/Notification.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "ui/TSNanoViewController.h"
#include "ui/TSProgressView.h"
#include "ui/TSStatusBarOverlay.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class Control;
class GestureRecognizerBase;
class ImageView;
} // namespace platform
class TSAd;
class TSAdPlacementController;
class TSBoundedInteractionIgnoring;
class TSFeed;
class TSFlipViewController;
class TSFranchise;
class TSItemSource;
class TSNanoPullToRefreshView;
class TSNanoTimelineGridView;
class TSNanoTimelineHeaderView;
class TSNanoTimelineViewControllerDelegate;
class TSUsageEventV1;
class TSUsageEventV2;
class TSUsageSectionViewEventV1;

// One section's feed on the phone: its items become single-column pages (the phone page builder
// makes them), which a vertical flip engine turns. The timeline keeps the pages in step with the
// feed (reloads, newer items held back behind a banner, more items near the end, the progress page
// after the last), keeps the section's usage events, and passes taps on to the phone root.
//
// The class is split by subject: this file's source has the feed and the life cycle;
// TSNanoTimelineViewControllerFlipping.cpp the flip engine's data source and delegate;
// TSNanoTimelineViewControllerUpdates.cpp the page updates and refresh;
// TSNanoTimelineViewControllerActions.cpp the pages' requests and the usage events.
class TSNanoTimelineViewController : public TSNanoViewController,
                                     public TSFlipViewDataSource,
                                     public TSFlipViewControllerDelegate,
                                     public TSNanoTimelineGridViewDelegate,
                                     public TSProgressViewDelegate,
                                     public TSStatusBarOverlayDelegate,
                                     public TSAdPlacementControllerDelegate {
    using Key = platform::ConstructionKey<TSNanoTimelineViewController>;

public:
    static std::shared_ptr<TSNanoTimelineViewController> create(std::shared_ptr<TSItemSource> itemSource);
    TSNanoTimelineViewController(Key, std::shared_ptr<TSItemSource> itemSource);
    ~TSNanoTimelineViewController() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineViewController"); }

    // --- Configuration (set by the phone root) ---
    std::shared_ptr<TSNanoTimelineViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSNanoTimelineViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSItemSource>& itemSource() const { return itemSource_; }
    const std::shared_ptr<TSFeed>& selectedFeed() const { return selectedFeed_; }
    void setSelectedFeed(const std::shared_ptr<TSFeed>& feed);
    bool headerViewTitleButtonEnabled() const { return headerViewTitleButtonEnabled_; }
    void setHeaderViewTitleButtonEnabled(bool enabled);
    const QString& searchQueryString() const { return searchQueryString_; }
    void setSearchQueryString(const QString& query) { searchQueryString_ = query; }
    const platform::Value& usageFromContextDict() const { return usageFromContextDict_; }
    void setUsageFromContextDict(const platform::Value& context) { usageFromContextDict_ = context; }
    std::uint32_t presentationMode() const { return presentationMode_; }
    void setPresentationMode(std::uint32_t mode) { presentationMode_ = mode; }

    // --- State ---
    const std::shared_ptr<TSFlipViewController>& flipViewController() const { return flipViewController_; }
    void setFlipViewController(std::shared_ptr<TSFlipViewController> controller);
    const TSPageList& pages() const { return pages_; }
    const TSItemList& sourceItems() const { return sourceItems_; }
    std::int32_t pageIndexToSelect() const { return pageIndexToSelect_; }
    // The page to open on when the pages are next put in (a section reopened at launch).
    void setPageIndexToSelect(std::int32_t index) { pageIndexToSelect_ = index; }
    TSNanoTimelineProgressPageStyle progressPageStyle() const { return progressPageStyle_; }
    void setProgressPageStyle(TSNanoTimelineProgressPageStyle style);
    TSNanoTimelineHeaderButtonHidingStyle headerButtonHidingStyle() const { return headerButtonHidingStyle_; }
    bool isShowingDrawer() const { return showingDrawer_; }
    void setHeaderButtonHidingStyle(TSNanoTimelineHeaderButtonHidingStyle style);
    const TSItemList& removedItems() const { return removedItems_; }
    bool automaticReloadAfterBackgroundInProgress() const
    {
        return automaticReloadAfterBackgroundInProgress_;
    }
    const std::shared_ptr<TSProgressView>& reloadProgressView() const { return reloadProgressView_; }
    const std::shared_ptr<TSStatusBarOverlay>& statusBarOverlay() const { return statusBarOverlay_; }
    const std::shared_ptr<TSNanoPullToRefreshView>& pullToRefreshView() const { return pullToRefreshView_; }
    bool isVisible() const { return isVisible_; }
    bool itemsNeedDeferredUpdate() const { return itemsNeedDeferredUpdate_; }
    std::shared_ptr<TSNanoTimelineGridView> selectedGridView() const;
    TSNanoTimelineHeaderView* headerView() const;
    std::shared_ptr<TSItem> selectedItem() const;
    bool isEmptyFeed() const;
    TSPageList existingPagesForFranchise(const std::shared_ptr<TSFranchise>& franchise) const;
    std::uint32_t interstitialPageViewIsPresentedForMode(TSNanoTimelinePageView& pageView) override;
    void timelineRemoveItem(const platform::Notification& notification);
    // An item became the magazine's cover: the first page is drawn again and the timeline turns to it.
    void timelinePromoteItemToCover(const std::shared_ptr<TSItem>& item);
    // The person's own profile changed: a timeline of their own profile section loads it again.
    void tessaryAccountProfileDidUpdate();

    // The likes, comments and shares of the feed's items, batch after batch, and its section cover's
    // commentary (again after an invalidation, when the magazine on its cover changed).
    void fetchActivityForFeedIfNeeded(const std::shared_ptr<TSFeed>& feed);
    void invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const std::shared_ptr<TSFeed>& feed);
    const std::shared_ptr<TSNanoTimelineSocialActivity>& socialActivity() const { return socialActivity_; }

    // --- Life cycle ---
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Lets go of the cached detail unless it is on the navigation stack (the flip engine trims its
    // own pages when it hears the application's warning).
    void didReceiveMemoryWarning();
    bool canShowInHistoryStack() const override { return true; }
    void willShowInHistoryStack() override;
    void didShowInHistoryStack() override;

    // --- Flip data source and delegate (TSNanoTimelineViewControllerFlipping.cpp) ---
    std::int32_t numberOfViews() const;
    std::shared_ptr<platform::View> viewForIndex(std::int32_t index) override;
    TSFlipIndexSet visibleIndexesForFlipViewController(TSFlipViewController& controller) override;
    QString uniqueIdentifierForIndex(std::int32_t index) override;
    QString uniqueSectionIdentifier() override;
    std::shared_ptr<TSPage> pageForViewIndex(std::int32_t index) const;
    std::int32_t viewIndexForPage(const std::shared_ptr<TSPage>& page) const;
    std::int32_t pageIndexForFlattenedItem(const std::shared_ptr<TSItem>& item) const;
    std::shared_ptr<TSNanoTimelineGridView> viewForPage(
        const std::shared_ptr<TSPage>& page, std::int32_t index);
    bool isFullscreenDataSourceView(platform::View* view) const;
    bool isActiveViewFullscreen() const;
    void tryPreloadImages();
    void prefetchImagesForPage(const std::shared_ptr<TSPage>& page);
    void prioritizeImagesOnPageView(const std::shared_ptr<TSNanoTimelineGridView>& view);
    void tryMarkPageReadAtPageIndexIfNeeded(std::int32_t index);
    // A page turned to: its pagebox's view and promoted values, and each of its items, go to the ads.
    void logPromotedImpressionsForPageAtViewIndex(std::int32_t index);
    void tryMarkLastPageReadAfterDelayIfNeeded();
    bool tryShowFlipHint();
    void showAnimatedFlipHint();
    bool isIgnoringInteractionForFlipHint() const;

    bool flipViewControllerShouldFlipToTop(TSFlipViewController& controller) override;
    bool shouldBeginFlippingWithRecognizer(
        TSFlipViewController& controller, platform::GestureRecognizer* recognizer) override;
    void willBeginFlippingFromView(TSFlipViewController& controller, platform::View* fromView,
        std::int32_t fromIndex, platform::View* toView, std::int32_t toIndex) override;
    void didFlipFromIndex(TSFlipViewController& controller, std::int32_t fromIndex, std::int32_t toIndex,
        bool finishedAnimation) override;
    void didComeToRestAtIndex(
        TSFlipViewController& controller, std::int32_t index, bool finishedAnimation) override;
    void didDragReverseBookendViewToAngle(TSFlipViewController& controller, float angle) override;
    void flipViewControllerDidEndDragging(TSFlipViewController& controller) override;
    bool shouldBeginSnapshotForView(TSFlipViewController& controller, platform::View& view) override;
    void didReloadDataWithSelectedIndex(TSFlipViewController& controller, std::int32_t index) override;

    // --- Page updates and refresh (TSNanoTimelineViewControllerUpdates.cpp) ---
    void tryUpdateItemsFromSource();
    // An item left full screen: the updates held back meanwhile run.
    void handleDidExitFullscreen();
    void updateItemsFromSource();
    void setPages(
        const TSPageList& pages, const TSItemList& sourceItems, bool didRepaginateAfterFlipToTop = false);
    void showNewItemsInFeed();
    void tryReloadCurrentFeedUserInitiated(bool userInitiated);
    void tryAutomaticReloadAfterReturningToApp();
    bool hasLatestItems() const;
    bool canLoadMoreWithCurrentItems() const;
    void tryLoadMoreFromEnd();
    bool isRefreshingFeed() const;
    TSPageList existingPagesToIndex(
        std::uint32_t index, bool excludeAdPages, bool preserveAdjacentFranchisePages) const;
    static TSItemList itemsWithoutAdsOrPageboxesForPages(const TSPageList& pages);
    void updateProgressPageWithPages(const TSPageList& pages);
    void repaginateAfterFlipToTop();
    void enableNeedsFlipToTopWithNewPages(TSPageList pages, const TSItemList& newSourceItems);
    void showModalProgressWithText(const QString& text);
    void progressViewDidPressCancel(TSProgressView& view) override;
    void feedDidFinishOrFailLoading();
    void showNewContentStatusBarOverlay();
    // Whether closing the detail this timeline opened of its feed's one preselected item also
    // leaves the timeline; asking clears it.
    bool takeHideTimelineWhenPoppingPreselectedItemDetail()
    {
        return std::exchange(hideTimelineWhenPoppingPreselectedItemDetail_, false);
    }
    // The detail last made for a post opened from this timeline: the phone root pushes it again when
    // the same post is opened before the next turn of a page.
    const std::shared_ptr<TSNanoViewController>& cachedDetailViewController() const
    {
        return cachedDetailViewController_;
    }
    void setCachedDetailViewController(std::shared_ptr<TSNanoViewController> controller)
    {
        cachedDetailViewController_ = std::move(controller);
    }
    void debugShowNewContentStatusBarOverlay() { showNewContentStatusBarOverlay(); }
    void statusBarOverlayTapped(TSStatusBarOverlay& overlay) override;

    // --- Pages' requests, actions and usage (TSNanoTimelineViewControllerActions.cpp) ---
    bool gridViewShouldShowCloseButton(TSNanoTimelineGridView& gridView) override;
    void gridViewDidTapSection(TSNanoTimelineGridView& gridView, const std::shared_ptr<TSSection>& section,
        TSNanoTimelineItemView* fromView) override;
    void gridViewDidTapItemView(TSNanoTimelineGridView& gridView, TSNanoTimelineItemView& itemView) override;
    std::shared_ptr<TSUsageSectionViewEventV1> gridViewSectionViewEventV1(
        TSNanoTimelineGridView& gridView) override;
    void gridViewDidTapProgressViewShowAllItems(TSNanoTimelineGridView& gridView) override;
    void gridViewDidTapProgressViewReloadButton(TSNanoTimelineGridView& gridView) override;
    void gridViewDidTapProgressViewShowNewItemsButton(TSNanoTimelineGridView& gridView) override;
    bool gridViewIsItemRemovedFromFeed(
        TSNanoTimelineGridView& gridView, const std::shared_ptr<TSItem>& item) override;
    void gridViewDidTapShowPageWithItem(
        TSNanoTimelineGridView& gridView, const std::shared_ptr<TSItem>& item) override;
    void gridViewDidTapFindFriends(TSNanoTimelineGridView& gridView) override;
    void gridViewDidTapProfileSection(TSNanoTimelineGridView& gridView,
        const std::shared_ptr<TSSectionLink>& link, TSNanoTimelineItemView* fromView) override;
    void gridViewDidTapPageboxMoreButton(
        TSNanoTimelineGridView& gridView, TSNanoTimelineItemView* fromView) override;
    void gridViewDidTapTopicSection(
        TSNanoTimelineGridView& gridView, const std::shared_ptr<TSSectionLink>& link) override;
    std::shared_ptr<TSSectionLink> gridViewTopicSectionLinkForItem(
        TSNanoTimelineGridView& gridView, const std::shared_ptr<TSItem>& item) override;
    void gridViewDidTapShowFlipHint();
    void gridViewDidTapShowNextPage();
    void shoppingCartButtonTapped();
    // The sub-sections of the feed, in a drawer under the header (the title button, a pagebox's more).
    void fssButtonTapped();
    void addSectionButtonTapped();
    // A link tapped in a text of the timeline.
    void openLinkURL(const platform::URL& url);
    // The cart's address, when it is one a web view may open (http or https), else an empty URL.
    platform::URL shoppingCartURL() const;

    void tryBeginLoggingSectionViewEvent();
    void tryFinishLoggingViewEvents();
    void tryBeginLoggingFranchiseViewEvent();
    void tryUpdateFranchiseViewEvent();
    void tryFinishLoggingFranchiseViewEvent();
    const std::shared_ptr<TSUsageEventV1>& franchiseViewEvent() const { return franchiseViewEvent_; }
    void tryLogItemDisplayedUsageEvents();
    // One more tap on the section when the item is one of the stories its pages were built from.
    void tryBumpSectionViewEventV2TapCountForItem(const std::shared_ptr<TSItem>& item);
    void pauseUsageEvents();
    void tryUnpauseUsageEvents();
    const std::shared_ptr<TSUsageSectionViewEventV1>& sectionViewEventV1() const
    {
        return sectionViewEventV1_;
    }
    const std::shared_ptr<TSUsageEventV2>& sectionViewEventV2() const { return sectionViewEventV2_; }

    // --- The drawer (TSNanoTimelineViewControllerDrawer.cpp) ---
    // Opens a panel under the line at the point: the page below the line (a picture of it, the lid)
    // slides down by the height to uncover the view. Opening while a drawer is open closes it.
    void openDrawerAndDisplayView(const std::shared_ptr<platform::View>& view, platform::Point dividingPoint,
        float height, std::int32_t style, TSNanoTimelineHeaderButtonHidingStyle hidingStyle,
        const QString& context);
    void openDrawerAndDisplayViewController(const std::shared_ptr<platform::ViewController>& controller,
        platform::Point dividingPoint, float height, std::int32_t style,
        TSNanoTimelineHeaderButtonHidingStyle hidingStyle, const QString& context);
    // Below the page header, leaving that much of the lid at the bottom (28 unless said).
    void openDrawerAndDisplayViewController(const std::shared_ptr<platform::ViewController>& controller,
        float bottomLidHeight, const QString& context);
    void openDrawerAndDisplayViewController(
        const std::shared_ptr<platform::ViewController>& controller, const QString& context);
    // No drawer open, no flip running, nothing full screen.
    bool canOpenDrawer() const;
    void closeDrawer() { closeDrawerAnimated(true); }
    void closeDrawerAnimated(bool animated, std::function<void()> completion = {});
    void resnapshotLidAndCloseDrawerAnimated(bool animated);
    // The audio controls in a drawer under the header, opened at the tapped button; a second tap
    // closes them. Only with the media layer's controls.
    void showAudioControls(platform::Control* sender);
    bool isShowingAudioControlsDrawer() const { return drawerContext_ == kAudioControlsDrawerContext; }
    inline static const QString kAudioControlsDrawerContext = QStringLiteral("audioControls");
    // The back swipe and the other app-wide gestures wait while a page turns or is zoomed, and while
    // the audio controls are open (their scrubber is dragged sideways).
    bool canRecognizeAppNavigationGestures() const override;
    // The cached picture of the page shown, or null (then one is asked for).
    std::shared_ptr<platform::Image> drawerLidSnapshot();
    const QString& drawerContext() const { return drawerContext_; }
    const std::shared_ptr<platform::View>& drawerView() const { return drawerView_; }
    const std::shared_ptr<platform::ViewController>& drawerViewController() const
    {
        return drawerViewController_;
    }
    platform::View* drawerLidView() const { return drawerLidView_.get(); }
    platform::ImageView* drawerLidImageView() const { return drawerLidImageView_.get(); }
    platform::Control* drawerLidOverlayView() const { return drawerLidOverlayView_.get(); }
    platform::View* drawerTopDividerView() const { return drawerTopDividerView_.get(); }
    platform::ImageView* drawerBottomDividerView() const { return drawerBottomDividerView_.get(); }
    platform::View* drawerGlowView() const { return drawerGlowView_.get(); }

    // --- Long press (TSNanoTimelineViewControllerLongPress.cpp) ---
    // A long press at a point of the timeline's view: the actions of the item there, of the section
    // on its cover, or of the author named in its footer.
    void handleLongPressAt(platform::Point point);
    // The 45-point square around the touch that the sheet points at.
    static platform::Rect longPressAnchorRect(platform::Point point);

    // --- Ads among the pages (TSNanoTimelineViewControllerAds.cpp) ---
    // The ad a page shows (an ad page's), none for content and the progress page.
    static std::shared_ptr<TSAd> adFromPage(const std::shared_ptr<TSPage>& page);
    // The ads of the pages installed, in page order.
    std::vector<std::shared_ptr<TSAd>> timelineAds() const;
    std::shared_ptr<TSAd> nextAd() const;
    // Where the next ad may go (kTSFlipIndexNotFound when none is due), and the furthest it may go:
    // at least one content page follows an ad, two when the progress page shows.
    std::int32_t nextAdInsertionIndex() const;
    std::int32_t maxAdInsertionIndex() const;
    bool shouldInsertNextAd() const;
    void tryInsertNextAd();
    std::shared_ptr<TSPage> existingPageForAd(const std::shared_ptr<TSAd>& ad) const;
    void tryRemovePageForAd(const std::shared_ptr<TSAd>& ad);
    bool isContentPageAtIndex(std::int32_t index) const;
    // Tells the ad manager the section (and franchise) read and how many of its pages are left.
    void updateSelectedSectionAndItemForAdvertising();
    std::shared_ptr<TSFranchise> franchiseForAdvertising() const;
    std::int32_t unviewedFranchiseContentPagesRemaining() const;
    const std::shared_ptr<TSAdPlacementController>& adPlacementController() const
    {
        return adPlacementController_;
    }

    // TSAdPlacementControllerDelegate.
    std::shared_ptr<TSAd> adOrNilAtPageIndex(TSAdPlacementController&, std::int32_t index) override;
    bool canUpdateMaxViewedContentPagedIndexToIndex(TSAdPlacementController&, std::int32_t index) override;
    void didUpdateMaxViewedContentPagedIndexToIndex(TSAdPlacementController&, std::int32_t index) override;
    void didUpdateLastViewedPageIndexToIndex(TSAdPlacementController&, std::int32_t index) override;
    bool canLogContentImpressionForPageAtIndex(TSAdPlacementController&, std::int32_t index) override;

private:
    void buildDrawerViews(
        platform::Point dividingPoint, float height, const std::shared_ptr<platform::Image>& lid);
    void removeDrawerViews();
    void setDrawerLidImage(const std::shared_ptr<platform::Image>& image);
    void observeAds();
    void makeAdPlacementController();
    void adDidBecomeReady(const platform::Notification& notification);
    // The placement controller's bookkeeping when a page is on screen at rest.
    void didViewPageForAds(std::int32_t index);
    void applyDeviceFeedSnapshotsWindow();
    void observeFeed();
    void registerActions();
    void registerDrawerActions();
    void installLongPressRecognizer();
    void logGenericUsageEvent(const QString& identifier);
    void logEventLocally(const QString& identifier);
    void countFlipAtRest(std::int32_t index);
    void scheduleAutomaticReloadTimeout();

    std::weak_ptr<TSNanoTimelineViewControllerDelegate> delegate_;
    std::shared_ptr<TSItemSource> itemSource_;
    std::shared_ptr<TSNanoTimelineSocialActivity> socialActivity_ = TSNanoTimelineSocialActivity::create();
    std::shared_ptr<TSFlipViewController> flipViewController_;
    std::shared_ptr<TSFeed> selectedFeed_;
    TSPageList pages_;
    bool pagesInstalled_ = false;
    TSItemList sourceItems_;
    std::int32_t pageIndexToSelect_ = kTSFlipIndexNotFound;
    TSNanoTimelineProgressPageStyle progressPageStyle_ = TSNanoTimelineProgressPageStyle::None;
    TSNanoTimelineHeaderButtonHidingStyle headerButtonHidingStyle_
        = TSNanoTimelineHeaderButtonHidingStyle::None;
    TSNanoTimelineHeaderButtonHidingStyle existingHeaderButtonHidingStyle_
        = TSNanoTimelineHeaderButtonHidingStyle::None;
    bool headerViewTitleButtonEnabled_ = false;
    QString searchQueryString_;
    platform::Value usageFromContextDict_;
    std::uint32_t presentationMode_ = 0;
    TSItemList removedItems_;
    bool removingItem_ = false;
    // The topic shown under each item, by remote identifier: no two items show the same one.
    std::map<QString, std::shared_ptr<TSSectionLink>> topicSectionLinksByItemID_;
    std::shared_ptr<TSProgressView> reloadProgressView_;
    std::shared_ptr<TSStatusBarOverlay> statusBarOverlay_;
    std::shared_ptr<TSNanoPullToRefreshView> pullToRefreshView_;
    bool automaticReloadAfterBackgroundInProgress_ = false;
    // Each automatic reload's timeout answers only for that reload.
    std::uint64_t automaticReloadGeneration_ = 0;
    std::shared_ptr<TSItem> itemToShowDetailsForAfterReload_;
    bool hideTimelineWhenPoppingPreselectedItemDetail_ = false;
    std::shared_ptr<TSNanoViewController> cachedDetailViewController_;

    bool isVisible_ = false;
    bool itemsNeedDeferredUpdate_ = false;
    bool didUserInitiateReload_ = false;
    bool didUserInitiateLoadMore_ = false;
    bool needsFlipToTop_ = false;
    bool needsFlipForward_ = false;
    bool shouldRepaginateAfterFlipToTop_ = false;
    std::shared_ptr<TSBoundedInteractionIgnoring> flipHintIgnoring_;

    std::shared_ptr<platform::GestureRecognizerBase> longPressRecognizer_;

    bool showingDrawer_ = false;
    QString drawerContext_;
    std::shared_ptr<platform::View> drawerView_;
    std::shared_ptr<platform::ViewController> drawerViewController_;
    std::shared_ptr<platform::View> drawerLidView_;
    std::shared_ptr<platform::ImageView> drawerLidImageView_;
    std::shared_ptr<platform::Control> drawerLidOverlayView_;
    std::shared_ptr<platform::View> drawerTopDividerView_;
    std::shared_ptr<platform::ImageView> drawerNipple_;
    std::shared_ptr<platform::View> drawerGlowView_;
    std::shared_ptr<platform::ImageView> drawerBottomDividerView_;
    std::shared_ptr<TSBoundedInteractionIgnoring> drawerIgnoring_;
    platform::ObservationToken drawerSnapshotObservation_;

    std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1_;
    std::shared_ptr<TSUsageEventV2> sectionViewEventV2_;
    std::shared_ptr<TSUsageEventV1> franchiseViewEvent_;
    std::vector<std::shared_ptr<TSItem>> displayedItems_;

    std::vector<platform::ObservationToken> feedObservations_;
    std::vector<platform::ObservationToken> observations_;
    std::shared_ptr<TSAdPlacementController> adPlacementController_;
};
