#pragma once

#include "phone/shell/TSNanoDetailItemView.h"

#include "ads/TSSignInPromptView.h"
#include "platform/base/Action.h"
#include "platform/ui/GestureRecognizer.h"
#include "web/TSWebContainerViewDelegate.h"

#include <cstdint>
#include <map>
#include <memory>

class TSMeterRoadblockView;
class TSPost;
class TSProgressView;
class TSWebContainerView;
namespace platform {
class ImageView;
class PanGestureRecognizer;
class TapGestureRecognizer;
class Timer;
} // namespace platform

// What the post view asks of the detail that shows it, up the responder chain: a linked page, some
// HTML full screen (the common displayFullscreenHTML:), a video full screen.
inline constexpr platform::Action<void(platform::URL)> kTSNanoDetailDisplayFullScreenVideoWithURL {
    "displayFullScreenVideoWithURL:"
};

// The phone detail's view of an article, in a web container under the detail's toolbar, shown one
// of three ways: its leafbook (the article's magazine page, laid out in inner pages that the detail
// turns; the page is told by script which inner page to show for each picture and after each turn),
// its feed text rendered into the article template (scrolling), or its web page itself (scrolling).
// A loading toast shows until the page is ready. For a partner's article, past its allowance the
// partner's roadblock covers the view instead of the page, and the partner's sign-in prompt may sit
// under the toolbar above an excerpt. While that prompt shows, the page below it is unfocused: half
// seen under a shadow strip, its links and app redirections held; a tap on it or an upward drag
// focuses it (it slides up over the prompt), and a downward drag from its top unfocuses it again.
// The view reports page counts, pictures gone stale, the first page ready, a failure of the page's own
// address, and inline navigation to the detail.
//
// Whatever the article's markup holds, the page gets it as a JSON string literal: a quote or a line
// separator in the server's text cannot end the literal and run as script. Main thread.
class TSNanoDetailPostView : public TSNanoDetailItemView,
                             public TSWebContainerViewDelegate,
                             public TSSignInPromptViewDelegate,
                             public platform::GestureRecognizerDelegate {
public:
    static std::shared_ptr<TSNanoDetailPostView> create(const platform::Rect& frame);
    explicit TSNanoDetailPostView(const platform::Rect& frame = platform::Rect());
    ~TSNanoDetailPostView() override;
    QString className() const override { return QStringLiteral("TSNanoDetailPostView"); }

    std::shared_ptr<TSPost> post() const;
    // Another article drops the page of the one before; the next layout loads the new one's.
    void setItem(const std::shared_ptr<TSItem>& item) override;

    bool webViewHasLoaded() const { return webViewHasLoaded_; }
    std::int32_t numberOfLeafbookPages() const { return numberOfLeafbookPages_; }
    bool forceHideAndUncacheWebView() const { return forceHideAndUncacheWebView_; }
    void setForceHideAndUncacheWebView(bool hide);
    const std::shared_ptr<TSWebContainerView>& webView() const { return webView_; }
    bool isWebViewNavigatingInline() const { return webViewNavigatingInline_; }
    // Inner page → 0 card, 1 buttons, 2 hidden.
    const std::map<std::uint32_t, int>& socialBarStylesForPageIndexes() const { return socialBarStyles_; }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }

    // --- How the article shows --------------------------------------------------------------------------
    bool isLeafbook() const;
    bool isRSS() const;
    bool isExcerpt() const { return !isLeafbook() && !isRSS(); }
    bool isScrollingContent() const { return !isLeafbook(); }
    bool shouldShowWebView() const { return !forceHideAndUncacheWebView_ && !shouldShowRoadblockView(); }
    // The partner's meter is full for this article: its roadblock covers the view.
    bool shouldShowRoadblockView() const;
    bool isShowingRoadblockView() const override;
    // An excerpt of a partner that wants its sign-in prompt above its articles.
    bool shouldShowSignInView() const;
    const std::shared_ptr<TSMeterRoadblockView>& roadblockView() const { return roadblockView_; }
    const std::shared_ptr<TSSignInPromptView>& signInView() const { return signInView_; }
    bool shouldShowLoadingProgress() const { return shouldShowWebView() && !webViewHasLoaded_ && !isRSS(); }
    bool shouldShowSocialToolbarForPageIndex(std::uint32_t index) const;
    platform::Rect webViewFrame() const;

    // --- Focus: only a page under the sign-in prompt can be unfocused ------------------------------------
    bool canFocusWebView() const { return shouldShowSignInView(); }
    bool isWebViewFocused() const { return canFocusWebView() ? webViewFocused_ : true; }
    bool shouldFocusWebView() const { return !isWebViewFocused(); }
    bool isAnimatingWebViewFocused() const { return isAnimatingWebViewFocused_; }
    float webViewAlpha() const { return isWebViewFocused() ? 1.0f : 0.5f; }
    bool allowEmbeddedWebViewNavigation() const { return isWebViewFocused() && !isAnimatingWebViewFocused_; }
    void setWebViewFocused(bool focused, bool animated) { setWebViewFocused(focused, animated ? 0.4 : 0.0); }
    void setWebViewFocused(bool focused, double duration);
    const std::shared_ptr<platform::View>& webShadowView() const { return webShadowView_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& tapRecognizer() const { return tapRecognizer_; }
    const std::shared_ptr<platform::PanGestureRecognizer>& panRecognizer() const { return panRecognizer_; }
    void handleTap(platform::GestureRecognizer& recognizer);
    void handlePan(platform::GestureRecognizer& recognizer);
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& mine, platform::GestureRecognizer& other) override;

    // --- The detail item view's answers -----------------------------------------------------------------
    bool canFlip() const override { return isLeafbook(); }
    std::shared_ptr<platform::Image> shareByEmailImage() override;
    void willSnapshotAtIndex(std::int32_t index) override;
    void didSnapshotAtIndex(std::int32_t index) override;
    void didFlipToIndex(std::int32_t index) override;
    void didComeToRestAtIndex(std::int32_t index) override;
    QString uniqueSectionIdentifier() const override;
    QString uniqueIdentifierForIndex(std::int32_t index) const override;
    QString usageV1WebViewInteractionContentType() const override;
    QString usageV2WebViewInteractionContentType() const override;
    platform::Color socialToolbarBackgroundColor() const override;
    // The bar's buttons stay dark over the roadblock too: its veil is light, and white buttons on it,
    // the close button among them, could not be seen.
    bool socialToolbarUseDarkButtonColor() const override { return true; }
    bool shouldShowToolbarSocialButtons() const override { return !shouldShowRoadblockView(); }
    bool shouldShowToolbarDividerLine() const override { return !isLeafbook() && !shouldShowSignInView(); }
    bool shouldUseTranslucentSocialToolbar() const override { return isScrollingContent(); }

    // --- The container's news ---------------------------------------------------------------------------
    void webContainerViewDidStartLoad(TSWebContainerView& container) override;
    void webContainerViewDidFinishLoad(TSWebContainerView& container) override;
    void webContainerViewDidFailLoad(TSWebContainerView& container, const platform::ErrorPtr& error) override;
    void webContainerViewDidCompletelyFinishLoading(TSWebContainerView& container, bool success) override;
    bool webContainerViewShouldDisplayLoadingErrorMessages(TSWebContainerView&) override { return false; }
    bool allowUIAppURLRedirection(TSWebContainerView&) override { return isWebViewFocused(); }
    void webContainerViewDidTapNavigateToURL(
        TSWebContainerView& container, const platform::URL& url) override;
    void webContainerViewDidTapNavigateInlineToURL(
        TSWebContainerView& container, const platform::URL& url) override;
    void webContainerViewDidNavigateBackForwardToURL(
        TSWebContainerView& container, const platform::URL& url, bool root) override;
    void webContainerViewDidLoadDocument(TSWebContainerView& container) override;
    void updateLeafbookPageCount(TSWebContainerView& container, std::uint32_t count) override;
    void updateLeafbookSnapshotAtPageIndex(TSWebContainerView& container, std::uint32_t index) override;
    void leafbookPageReady(TSWebContainerView& container) override;
    void webContainerViewDidTapDisplayHTML(TSWebContainerView& container, const QString& html) override;
    void webContainerViewDidTapPlayVideoWithURL(
        TSWebContainerView& container, const platform::URL& url) override;
    void leafbookSocialBarStylesNeedsUpdate(TSWebContainerView& container) override;
    void leafbookUpdateUsageStatsWithDictionary(
        TSWebContainerView& container, const platform::Value& stats) override;

    // --- The sign-in prompt ----------------------------------------------------------------------------
    void signInPromptViewDidTapSignInButton(TSSignInPromptView& prompt, TSButton& button) override;
    void signInPromptViewDidTapURL(TSSignInPromptView& prompt, const platform::URL& url) override;

    // The statement that gives the page the article's markup; null without markup.
    static QString articleMarkupStatement(const QString& markup);

protected:
    void layoutContentViews() override;

private:
    void layoutWebView();
    void layoutSignInView();
    void layoutRoadblockView();
    void layoutWebShadow();
    void installFocusRecognizers();
    float toolbarBottom() const;
    void unloadWebView();
    void showProgressIfNeeded();
    void stopShowingProgress(bool immediately);
    void markWebViewLoaded();
    void applyToolbarStyleForPageIndex(std::int32_t index);
    void evaluateInPage(const QString& script);
    void webViewDidNavigateInline(bool root);

    bool webViewHasLoaded_ = false;
    std::int32_t numberOfLeafbookPages_ = 0;
    bool forceHideAndUncacheWebView_ = false;
    bool webViewNavigatingInline_ = false;
    std::shared_ptr<TSWebContainerView> webView_;
    std::map<std::uint32_t, int> socialBarStyles_;
    std::shared_ptr<TSProgressView> progressView_;
    std::shared_ptr<TSSignInPromptView> signInView_;
    std::shared_ptr<TSMeterRoadblockView> roadblockView_;
    bool webViewFocused_ = false;
    bool isAnimatingWebViewFocused_ = false;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<platform::PanGestureRecognizer> panRecognizer_;
    std::shared_ptr<platform::View> webShadowView_;
    std::shared_ptr<platform::ImageView> webShadowLeftEndView_;
    std::shared_ptr<platform::ImageView> webShadowMiddleView_;
    std::shared_ptr<platform::ImageView> webShadowRightEndView_;
    std::unique_ptr<platform::Timer> focusSettleTimer_;
};
