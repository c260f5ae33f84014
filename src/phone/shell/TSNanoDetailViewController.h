#pragma once

#include "phone/shell/TSNanoDetailItemView.h"
#include "phone/shell/TSNanoWebContainerViewController.h"

#include "ads/TSAdPlacementControllerDelegate.h"
#include "flip/TSFlipViewControllerDelegate.h"
#include "flip/TSFlipViewDataSource.h"
#include "media/TSWebVideoView.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"
#include "ui/TSNanoViewController.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TSAd;
class TSAdPlacementController;
class TSFeed;
class TSFlipViewController;
class TSItem;
class TSNanoDetailViewController;
class TSPage;
class TSPaperButton;
class TSRootViewController;
class TSUsageEventV1;
class TSUsageEventV2;
class TSWebVideoPlayerViewController;
namespace platform {
class Control;
}

// What the detail tells the screen that opened it (the phone root) and asks of it. Every call is
// optional.
class TSNanoDetailViewControllerDelegate {
public:
    virtual ~TSNanoDetailViewControllerDelegate() = default;
    virtual void closeButtonTappedInDetailViewController(TSNanoDetailViewController&) { }
    virtual void signInButtonTappedInDetailViewController(TSNanoDetailViewController&, const QString&) { }
    // A turn of the inner pages came to rest after its animation.
    virtual void detailViewControllerDidFlip(TSNanoDetailViewController&) { }
    virtual std::optional<bool> detailViewControllerShouldFlipToTop(TSNanoDetailViewController&)
    {
        return std::nullopt;
    }
    // The view event of the section the item was opened from; its "from" becomes the item's.
    virtual std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForDetailViewController(
        TSNanoDetailViewController&)
    {
        return nullptr;
    }
    virtual void detailWebViewControllerActionButtonTapped(
        TSNanoWebContainerViewController&, platform::Control*)
    {
    }
    virtual void detailWebViewControllerPickButtonTapped(
        TSNanoWebContainerViewController&, platform::Control*)
    {
    }
};

// The phone's full-screen item detail, pushed on the phone's stack when a person opens an article.
// An article with a leafbook (a source magazine address) shows as its inner pages, turned with the
// vertical flip, full-page ads between them; any other article shows as one scrolling view that
// nothing turns. The detail never pages from one item to the next. After a failed load it offers a
// reload button; the web pages and videos the article opens show over it. It measures the time
// spent on the item and on the web pages opened from it (TSNanoDetailViewControllerUsage.cpp).
// Main thread only.
class TSNanoDetailViewController : public TSNanoViewController,
                                   public TSNanoDetailItemViewDelegate,
                                   public TSFlipViewDataSource,
                                   public TSFlipViewControllerDelegate,
                                   public TSAdPlacementControllerDelegate,
                                   public TSNanoWebContainerViewControllerDelegate,
                                   public TSWebVideoPlayerViewControllerDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using PageList = std::vector<std::shared_ptr<TSPage>>;

    static std::shared_ptr<TSNanoDetailViewController> create();
    TSNanoDetailViewController();
    ~TSNanoDetailViewController() override;
    QString className() const override { return QStringLiteral("TSNanoDetailViewController"); }

    // --- What it shows --------------------------------------------------------------------------------
    const ItemPtr& selectedItem() const { return selectedItem_; }
    void setSelectedItem(const ItemPtr& item);
    const FeedPtr& feed() const { return feed_; }
    void setFeed(const FeedPtr& feed) { feed_ = feed; }
    std::shared_ptr<TSNanoDetailViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSNanoDetailViewControllerDelegate>& delegate)
    {
        delegate_ = delegate;
    }
    const std::vector<ItemPtr>& leafbookItems() const { return leafbookItems_; }
    void setLeafbookItems(const std::vector<ItemPtr>& items);
    // The standalone view, else the flip engine's page on screen when it is an item view.
    std::shared_ptr<TSNanoDetailItemView> selectedItemView() const;
    const std::shared_ptr<TSNanoDetailItemView>& existingStandaloneItemView() const
    {
        return standaloneItemView_;
    }
    ItemPtr currentItem() const;
    const PageList& pages() const { return pages_; }
    std::int32_t numberOfPages() const { return std::max<std::int32_t>(1, std::int32_t(pages_.size())); }
    std::shared_ptr<TSPage> pageAtIndex(std::int32_t index) const;
    ItemPtr itemAtPageIndex(std::int32_t index) const;
    std::int32_t selectedItemPageIndexForIndex(std::int32_t index) const;
    // The first flip index showing the item and how many follow it (ad pages among them count).
    std::pair<std::int32_t, std::int32_t> pageRangeForItem(const ItemPtr& item) const;
    bool shouldShowFlipViewController() const;
    // Made on first use in leafbook mode; null otherwise.
    std::shared_ptr<TSFlipViewController> flipViewController();
    const std::shared_ptr<TSFlipViewController>& existingFlipViewController() const
    {
        return flipViewController_;
    }
    std::shared_ptr<TSNanoDetailItemView> standaloneItemView();
    std::shared_ptr<platform::Image> shareByEmailImage();
    bool needsRecomputePages() const { return needsRecomputePages_; }
    void tryRecomputePages();

    // --- Ads --------------------------------------------------------------------------------------------
    std::vector<std::shared_ptr<TSAd>> allAds() const;
    bool shouldInsertNextAd() const;
    void tryInsertNextAd();
    const std::shared_ptr<TSAdPlacementController>& adPlacementController() const
    {
        return adPlacementController_;
    }

    // --- Reload after a failure ---------------------------------------------------------------------------
    const std::shared_ptr<TSPaperButton>& reloadButton() const { return reloadButton_; }
    void addReloadButtonAnimated(bool animated);
    void reloadPressed() { handleReload(); }
    void handleReload();

    // --- Web pages and videos ---------------------------------------------------------------------------
    const std::shared_ptr<TSNanoWebContainerViewController>& fullscreenWebViewController() const
    {
        return fullscreenWebViewController_;
    }
    void displayWebViewWithURL(const platform::URL& url) { displayWebViewWithURL(url, QString()); }
    void displayWebViewWithHTML(const QString& html) { displayWebViewWithURL(platform::URL(), html); }
    void displayWebViewWithURL(const platform::URL& url, const QString& html);
    void preloadFullscreenWebViewWithURL(const platform::URL& url, const QString& html);
    void closeWebView();
    void displayFullscreenVideoPlayerWithURL(const platform::URL& url);
    const std::shared_ptr<TSWebVideoPlayerViewController>& videoPlayerViewController() const
    {
        return videoPlayerViewController_;
    }

    // --- Usage (TSNanoDetailViewControllerUsage.cpp) -------------------------------------------------
    const std::shared_ptr<TSUsageEventV2>& selectedViewEventV2() const { return selectedViewEventV2_; }
    const std::shared_ptr<TSUsageEventV1>& selectedViewEventV1() const { return selectedViewEventV1_; }
    const std::shared_ptr<TSUsageEventV2>& viewOnWebUsageEventV2() const { return viewOnWebUsageEventV2_; }
    const std::shared_ptr<TSUsageEventV1>& viewOnWebUsageEventV1() const { return viewOnWebUsageEventV1_; }
    const std::map<QString, platform::Value>& secondaryUsageViewEvents() const
    {
        return secondaryUsageViewEvents_;
    }
    bool isLeafbookFirstPageLoaded() const { return leafbookFirstPageLoaded_; }
    void tryBeginUsageEventLogging();
    void tryFinishItemViewedUsageEvent();
    void tryBeginWebEventUsageLoggingForItem(const ItemPtr& item, const QString& sourceURLString);
    void tryFinishViewOnWebUsageEvent();
    void tryAddViewEventToSelectedViewEvent(
        const std::shared_ptr<TSUsageEventV1>& event, const QString& viewType);
    void webViewDidNavigateInlineToURL(
        const platform::URL& url, bool shouldBeginNewViewOnWebEventOnURLChange);
    void tryFinishUsageEventLogging();
    void pauseUsageEvents();
    void tryUnpauseUsageEvents();
    void logLeafbookPerformanceWithDuration(double duration);

    // --- Life cycle ---------------------------------------------------------------------------------------
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool canRecognizeAppNavigationGestures() const override;

    // --- The item views' news -----------------------------------------------------------------------------
    void itemViewDidPressClose(TSNanoDetailItemView&) override;
    void itemViewDidPressSignIn(TSNanoDetailItemView&, const QString& serviceName) override;
    void itemViewNeedsSnapshotAtIndex(TSNanoDetailItemView&, std::int32_t index) override;
    void itemViewChangedNumberOfPages(TSNanoDetailItemView&, std::int32_t count) override;
    void itemViewDidUpdateLeafbookUsageEvent(TSNanoDetailItemView&, const platform::Value& stats) override;
    void postViewLeafbookArticleDidLoad(TSNanoDetailPostView&) override;
    void postViewDidFailLoadWithError(TSNanoDetailPostView&, const platform::ErrorPtr& error) override;
    void postViewWebViewDidNavigateInlineToURL(
        TSNanoDetailPostView&, const platform::URL& url, bool isRootURL) override;

    // --- The flip engine's questions and news -------------------------------------------------------------
    std::shared_ptr<platform::View> viewForIndex(std::int32_t index) override;
    TSFlipIndexSet visibleIndexesForFlipViewController(TSFlipViewController&) override;
    QString uniqueIdentifierForIndex(std::int32_t index) override;
    QString uniqueSectionIdentifier() override;
    bool shouldBeginFlippingSimultaneouslyWithRecognizer(
        TSFlipViewController&, platform::GestureRecognizer& pan, platform::GestureRecognizer& other) override;
    void didFlipFromIndex(
        TSFlipViewController&, std::int32_t fromIndex, std::int32_t toIndex, bool finished) override;
    void didComeToRestAtIndex(TSFlipViewController&, std::int32_t index, bool finished) override;
    bool flipViewControllerShouldFlipToTop(TSFlipViewController&) override;
    std::optional<std::uint32_t> flipViewControllerFlipToTopTargetIndex(TSFlipViewController&) override;
    bool shouldPreloadSnapshotForView(TSFlipViewController&, platform::View&, std::int32_t index) override;
    void didReloadDataWithSelectedIndex(TSFlipViewController&, std::int32_t index) override;
    void willSnapshotView(TSFlipViewController&, platform::View& view, std::int32_t index) override;
    void didSnapshotView(TSFlipViewController&, platform::View& view, std::int32_t index) override;

    // --- The ad placement's questions ---------------------------------------------------------------------
    std::shared_ptr<TSAd> adOrNilAtPageIndex(TSAdPlacementController&, std::int32_t index) override;
    bool canUpdateMaxViewedContentPagedIndexToIndex(TSAdPlacementController&, std::int32_t index) override;
    void didUpdateMaxViewedContentPagedIndexToIndex(TSAdPlacementController&, std::int32_t index) override;
    void didUpdateLastViewedPageIndexToIndex(TSAdPlacementController&, std::int32_t index) override;
    bool canLogContentImpressionForPageAtIndex(TSAdPlacementController&, std::int32_t index) override;

    // --- The web page's and the video's news --------------------------------------------------------------
    void webViewControllerDidFinish(TSNanoWebContainerViewController& controller) override;
    void webViewControllerActionButtonTapped(TSNanoWebContainerViewController&, platform::Control*) override;
    void webViewControllerPickButtonTapped(TSNanoWebContainerViewController&, platform::Control*) override;
    void webViewControllerDidNavigateInlineToURL(
        TSNanoWebContainerViewController&, const platform::URL& url, bool isRootURL) override;
    void videoPlayerDidTapClose(TSWebVideoPlayerViewController&) override;

private:
    // The ad manager hears which item is shown (on selection and each time the detail appears).
    void tellAdManagerOfSelectedItem();
    bool isInNavigationStack(const platform::ViewController* controller) const;
    // The root that presents modal screens over everything: the first one up the chain.
    TSRootViewController* modalRoot();
    std::shared_ptr<TSNanoDetailItemView> itemViewAtPageIndex(std::int32_t index);
    std::shared_ptr<platform::View> adViewForAdPage(const std::shared_ptr<TSPage>& page, std::int32_t index);
    std::shared_ptr<TSNanoDetailItemView> makeItemView(const ItemPtr& item);
    std::shared_ptr<TSNanoDetailItemView> cachedItemView(const ItemPtr& item) const;
    bool shouldRecomputePages() const;
    bool isContentPageAtIndex(std::int32_t index) const;
    bool isTopOfNavigationStack() const;
    void tryRemovePageForAd(const std::shared_ptr<TSAd>& ad);
    void observeAds();
    void adDidBecomeReady(const platform::Value& userInfo);
    bool shouldMarkAsRead() const;

    ItemPtr selectedItem_;
    FeedPtr feed_;
    std::vector<ItemPtr> leafbookItems_;
    std::weak_ptr<TSNanoDetailViewControllerDelegate> delegate_;
    std::shared_ptr<TSNanoDetailItemView> standaloneItemView_;
    std::shared_ptr<TSNanoWebContainerViewController> fullscreenWebViewController_;
    std::shared_ptr<TSWebVideoPlayerViewController> videoPlayerViewController_;
    std::shared_ptr<TSPaperButton> reloadButton_;
    // Keyed by the item's identity: equal items are still separate pages.
    std::map<const TSItem*, std::pair<ItemPtr, std::shared_ptr<TSNanoDetailItemView>>> itemViewsForItems_;
    bool needsRecomputePages_ = false;
    std::shared_ptr<TSFlipViewController> flipViewController_;
    PageList pages_;
    double viewAppearanceStartTime_ = 0;
    bool leafbookFirstPageLoaded_ = false;
    std::shared_ptr<TSAdPlacementController> adPlacementController_;
    std::vector<platform::ObservationToken> adObservations_;

    std::shared_ptr<TSUsageEventV2> selectedViewEventV2_;
    std::shared_ptr<TSUsageEventV1> selectedViewEventV1_;
    std::shared_ptr<TSUsageEventV2> viewOnWebUsageEventV2_;
    std::shared_ptr<TSUsageEventV1> viewOnWebUsageEventV1_;
    std::map<QString, platform::Value> secondaryUsageViewEvents_;
    platform::Value leafbookUsageEventDictionary_;
};
