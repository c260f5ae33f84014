#pragma once

#include "foundation/TSRootActions.h"
#include "pad/items/TSEmbeddedWebContainerDelegate.h"
#include "pad/items/TSItemView.h"
#include "platform/base/Action.h"
#include "platform/base/Timer.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class TSEmbeddedWebContainerView;
class TSEmbeddedWebItemView;
class TSItem;
class TSLabel;
namespace platform {
class Button;
class Image;
class ImageView;
} // namespace platform

// Posted with the item view as sender when its leafbook has laid out all its pages, and when the
// next article preloaded in its page can be snapshotted.
inline const QString TSMagazinePaginationDidFinishNotification
    = QStringLiteral("TSMagazinePaginationDidFinishNotification");
inline const QString TSMagazinePreloadSnapshotReadyNotification
    = QStringLiteral("TSMagazinePreloadSnapshotReadyNotification");

// What the owner of an item view with a leafbook hears beyond the item view delegate's questions;
// the grid adopts it when it wants them.
class TSEmbeddedWebItemViewDelegate {
public:
    virtual ~TSEmbeddedWebItemViewDelegate() = default;
    virtual void itemViewDidUpdateLeafbookPageCount(TSEmbeddedWebItemView&, std::uint32_t) { }
    virtual void itemViewDidUpdateLeafbookPageIndex(TSEmbeddedWebItemView&, std::uint32_t) { }
};

// The item view that can show its item's web page, RSS text or leafbook magazine in the selected
// detail: creating, loading and unloading the embedded container, where it sits unfocused and
// focused, its shadow strip, the cannot-load message, focusing with animation, the viewed-on-web
// usage events, and the leafbook's pages, flips, snapshots and cover image layout. Every decision
// is a question a subclass may answer differently. Main thread only.
class TSEmbeddedWebItemView : public TSItemView, public TSEmbeddedWebContainerDelegate {
public:
    static constexpr float kUnfocusedWebViewTopPadding = 32;
    static constexpr double kFocusAnimationDuration = 0.4;
    static constexpr double kFocusSettleDelay = 0.5;
    static constexpr double kLeafbookFadeDuration = 0.3;
    // The index that means no page.
    static constexpr std::uint32_t kNoPageIndex = 0xFFFFFFFFu;
    // The most pages a leafbook article may report. The count comes from the page and sizes what we
    // ask of it (one question per page) and the item's page strip, so a larger one is cut to this.
    static constexpr std::uint32_t kMaximumLeafbookPageCount = 500;

    explicit TSEmbeddedWebItemView(const platform::Rect& frame = platform::Rect());
    ~TSEmbeddedWebItemView() override;

    // --- Questions -------------------------------------------------------------------------------

    virtual bool allowsCardSwipeWithDirection(int direction) const;
    platform::Rect webViewFocusPanGestureRect() const override;
    bool shouldFocusWebViewForTap() const override { return !isWebViewFocused(); }
    bool canWebViewScrollInDirection(int direction) const;
    bool shouldShowEmbeddedWebView() const override { return false; }
    bool hasMagazineURL() const override;
    bool canStayOnDeck() const override { return false; }
    bool allowAttachingOnDeckViewWhileSelected() const { return !isLoadingWebView_; }
    bool isShowingMagazine() const override { return isSelected() && hasMagazineURL(); }
    virtual bool shouldDimEmbeddedWebView() const { return !isWebViewFocused() && !isShowingMagazine(); }
    virtual bool shouldAddEmbeddedWebViewTopPadding() const { return true; }
    bool shouldShowTitle() const override { return true; }
    virtual float unfocusedWebViewOriginY() const;
    virtual bool shouldWebViewAlwaysUseFullBounds() const { return false; }
    virtual bool shouldShowWebShadow() const { return !isShowingMagazine(); }
    virtual bool shouldShowWebShadowArrow() const { return !isWebViewFocused(); }
    virtual bool canBottomInsetWebView() const { return false; }
    bool shouldBottomInsetWebView() const;
    virtual QString webShadowMiddleImageName() const { return QStringLiteral("web-shadow-middle.png"); }
    virtual bool canFocusWebView() const { return true; }
    virtual bool shouldAlwaysFocusWebView() const { return false; }
    virtual bool allowEmbeddedWebViewNavigation() const
    {
        return isWebViewFocused() && !isAnimatingWebViewFocused_;
    }
    QString usageV1WebViewInteractionContentType() const override;
    QString usageV2WebViewInteractionContentType() const override;
    // The loading indicator of the detail: never once the load failed (the error shows instead).
    bool shouldShowWebProgressView() const override;
    // The title block's bottom, where an unfocused web page starts; zero without one.
    virtual float titleViewBottom() const { return 0; }

    bool isWebViewFocused() const override { return webViewFocused_ || shouldAlwaysFocusWebView(); }
    bool isAnimatingWebViewFocused() const override { return isAnimatingWebViewFocused_; }
    float webViewAlpha() const;
    platform::Rect webViewFrame() const;
    bool isLoadingWebView() const { return isLoadingWebView_; }
    bool webViewFailedToLoad() const override { return webViewFailedToLoad_; }
    bool isWebViewNavigatingInline() const override { return webViewNavigatingInline_; }

    // --- The container ---------------------------------------------------------------------------

    // Creates and loads the container on first use.
    const std::shared_ptr<TSEmbeddedWebContainerView>& webView();
    const std::shared_ptr<TSEmbeddedWebContainerView>& existingWebView() const { return webView_; }
    platform::View* embeddedWebView() const override;
    void loadWebView();
    virtual void willUnloadWebView() { }
    void unloadWebView() override;
    // After a memory warning, when the web view is not visible: unloaded, and marked so that the
    // next load knows the page was suspended.
    void didReceiveMemoryWarning();
    bool unloadedWebViewAfterMemoryWarning() const { return unloadedWebViewAfterMemoryWarning_; }
    void setUnloadedWebViewAfterMemoryWarning(bool v) { unloadedWebViewAfterMemoryWarning_ = v; }
    void layoutWebView() override;
    void showFullscreenWebView() override;
    // The leafbook's cover as a picture for a mail; null unless a leafbook shows.
    std::shared_ptr<platform::Image> shareByEmailImage();
    void retryLoadingWebView();

    void setWebViewFocused(bool focused) { setWebViewFocused(focused, 0.0); }
    void setWebViewFocusedAnimated(bool focused, bool animated)
    {
        setWebViewFocused(focused, animated ? kFocusAnimationDuration : 0.0);
    }
    void setWebViewFocused(bool focused, double duration) override;

    const std::shared_ptr<platform::View>& webShadowView() const { return webShadowView_; }
    const std::shared_ptr<TSLabel>& errorTextLabel() const { return errorTextLabel_; }
    const std::shared_ptr<platform::Button>& retryButton() const { return retryButton_; }

    // Social bar styles: 0 card, 1 buttons, 2 hidden.
    int socialBarStyleForPageIndex(std::uint32_t index) const;

    // --- Usage -----------------------------------------------------------------------------------

    void updateWebViewInteractionEventWithFocused(bool focused);
    void tryBeginViewOnWebLogging(const QString& urlString);
    void finishLoggingWebViewInteractionEvent() override;
    void updateUsageForWebViewDidNavigateInline(const platform::URL& url, bool beginNewEventOnURLChange);
    // Only the host of an address goes into usage events: a page's path and query may name the
    // reader or what they read.
    static QString usageURLString(const QString& urlString);
    // The first-generation "webview" event of the page on show; folded into the item's own event.
    const std::shared_ptr<TSUsageEventV1>& viewOnWebUsageEventV1() const { return viewOnWebEventV1_; }
    const platform::Value& leafbookUsageEventDictionary() const { return leafbookUsageEventDictionary_; }
    bool hasViewOnWebEvent() const { return viewOnWebStart_.has_value(); }

    // --- Leafbook --------------------------------------------------------------------------------

    bool didFinishLoadingFirstLeafbookPage() const override
    {
        return hasMagazineURL() && didFinishLoadingFirstLeafbookPage_;
    }
    bool didFinishLoadingLeafbookArticle() const
    {
        return hasMagazineURL() && didFinishLoadingLeafbookArticle_;
    }
    bool leafbookCoverPageImageIsLoaded() const override { return leafbookCoverPageImageIsLoaded_; }
    bool isAnimatingLeafbookWebView() const { return isAnimatingLeafbookWebView_; }
    // No page turn over a publisher's roadblock or under a picture or page shown full screen.
    virtual bool canFlip() const;
    // The pictures of the view (every image view in it) move while it is the one opened, and rest
    // while another is.
    void startAnimatingImageViews() override;
    void stopAnimatingImageViews() override;
    bool canFinishFlip() const { return didFinishLoadingLeafbookArticle(); }
    virtual bool canPreloadSnapshots() const { return !isShowingMagazine() && canFlip(); }
    std::uint32_t currentLeafbookPageIndex() const
    {
        return hasMagazineURL() ? currentLeafbookPageIndex_ : kNoPageIndex;
    }
    std::uint32_t currentLeafbookPageCount() const { return currentLeafbookPageCount_; }
    void setCurrentLeafbookPageIndex(std::uint32_t index);
    void setCurrentLeafbookPageCount(std::uint32_t count);
    std::uint32_t previousLeafbookPageIndex() const;
    std::uint32_t nextLeafbookPageIndex() const;
    std::uint32_t leafbookPageIndexToSelect() const { return leafbookPageIndexToSelect_; }
    void setLeafbookPageIndexToSelect(std::uint32_t index) { leafbookPageIndexToSelect_ = index; }
    virtual std::shared_ptr<platform::View> leafbookInlineImageView() const { return nullptr; }
    platform::Value leafbookCoverPageImageData() const;
    bool isFlipping() const { return isFlipping_; }

    void willBeginFlipping();
    void willFinishFlippingToLeafbookIndex(std::uint32_t index);
    void didFinishFlipping(bool flipped, std::uint32_t index);
    std::shared_ptr<platform::Image> syncSnapshotImageForMagazinePageIndex(std::uint32_t index);
    void preloadNextLeafbookSnapshotImageWithItem(const std::shared_ptr<TSItem>& nextItem);
    void snapshotImageForMagazinePreload(std::function<void(std::shared_ptr<platform::Image>)> completion);
    void tryShowPlaceholderViewWithImage(const std::shared_ptr<platform::Image>& image);
    void tryRemovePlaceholderView() override;
    void removePlaceholderView() override;
    const std::shared_ptr<platform::ImageView>& placeholderView() const { return placeholderView_; }
    void showLeafbookWebView(bool animated);

    // --- The container's delegate ----------------------------------------------------------------

    void webContainerViewDidLoadDocument(TSEmbeddedWebContainerView&) override;
    void webContainerViewDidFinishLoad(TSEmbeddedWebContainerView&) override;
    void webContainerViewDidFailLoad(TSEmbeddedWebContainerView&, const platform::ErrorPtr&) override;
    void webContainerViewDidCompletelyFinishLoading(TSEmbeddedWebContainerView&, bool success) override;
    void webContainerViewDidTapNavigateToURL(TSEmbeddedWebContainerView&, const platform::URL& url) override;
    void webContainerViewDidTapNavigateInlineToURL(
        TSEmbeddedWebContainerView&, const platform::URL& url) override;
    void webContainerViewDidNavigateBackForwardToURL(
        TSEmbeddedWebContainerView&, const platform::URL& url, bool root) override;
    bool allowUIAppURLRedirection(TSEmbeddedWebContainerView&) override { return isWebViewFocused(); }
    void webContainerViewRequestsClose(TSEmbeddedWebContainerView&) override;
    void updateLeafbookPageCount(std::uint32_t count) override { setCurrentLeafbookPageCount(count); }
    void updateLeafbookCurrentPageIndex(std::uint32_t index) override { setCurrentLeafbookPageIndex(index); }
    void updateLeafbookSnapshotAtPageIndex(std::uint32_t index) override;
    void updateLeafbookCoverPageImageData(const platform::Value& data) override;
    void leafbookCoverPageImageDidLoad() override;
    void leafbookPageReady() override;
    void leafbookPaginationDidFinish() override;
    void leafbookPreloadSnapshotReady() override;
    void webContainerViewDidTapDisplayHTML(TSEmbeddedWebContainerView&, const QString& html) override;
    // The page opened our add-section link: the progress of the add may show over the detail.
    void webContainerViewTriggeredAddSection(TSEmbeddedWebContainerView&) override;
    void leafbookUpdateUsageStatsWithDictionary(const platform::Value& stats) override;
    void webViewDidNavigateInline(TSEmbeddedWebContainerView& container, bool root);

    void setSelected(bool selected) override;

protected:
    void didFinishAnimatingWebViewFocused();
    void leafbookWebViewAnimationDidStop();

private:
    void layoutWebShadow(const platform::Rect& webFrame);
    void layoutErrorViews(const platform::Rect& webFrame);
    void removeErrorViews();
    bool shouldCreateAndShowPlaceholderViewWithImage(const std::shared_ptr<platform::Image>& image) const;
    void setSocialBarStylesForPageIndexes(std::map<std::uint32_t, int> styles);

    std::shared_ptr<TSEmbeddedWebContainerView> webView_;
    std::shared_ptr<platform::View> webShadowView_;
    std::shared_ptr<platform::ImageView> webShadowLeftEndView_;
    std::shared_ptr<platform::ImageView> webShadowMiddleView_;
    std::shared_ptr<platform::ImageView> webShadowRightEndView_;
    std::shared_ptr<TSLabel> errorTextLabel_;
    std::shared_ptr<platform::Button> retryButton_;
    bool isLoadingWebView_ = false;
    bool needsWebLoadingProgress_ = false;
    bool webViewFailedToLoad_ = false;
    bool webViewFocused_ = false;
    bool isAnimatingWebViewFocused_ = false;
    bool webViewNavigatingInline_ = false;
    bool unloadedWebViewAfterMemoryWarning_ = false;
    std::unique_ptr<platform::Timer> focusSettleTimer_;
    std::map<std::uint32_t, int> socialBarStylesForPageIndexes_;

    // Usage.
    std::optional<double> viewOnWebStart_;
    QString viewOnWebURLString_;
    QString webViewContentType_;
    std::shared_ptr<TSUsageEventV1> viewOnWebEventV1_;
    platform::Value leafbookUsageEventDictionary_;

    // Leafbook.
    bool didFinishLoadingFirstLeafbookPage_ = false;
    bool didFinishLoadingLeafbookArticle_ = false;
    bool leafbookCoverPageImageIsLoaded_ = false;
    bool isAnimatingLeafbookWebView_ = false;
    bool isFlipping_ = false;
    std::uint32_t currentLeafbookPageIndex_ = 0;
    std::uint32_t currentLeafbookPageCount_ = 0;
    std::uint32_t leafbookPageIndexToSelect_ = 0;
    std::shared_ptr<platform::ImageView> placeholderView_;
};
