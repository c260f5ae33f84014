#include "phone/shell/TSNanoDetailPostView.h"

#include "ads/TSMeterRoadblockView.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "items/TSLeafbookPageCalls.h"
#include "model/TSPost.h"
#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "ui/TSProgressView.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"
#include "web/TSWebContainerView.h"

namespace {

constexpr std::int64_t kNanoDetailPostCancelledLoad = -999;
constexpr int kNanoDetailSocialBarHidden = 2;

std::shared_ptr<TSSubscriptionServiceController> nanoDetailPartnerFor(const std::shared_ptr<TSItem>& item)
{
    if (!item || item->contentServiceName().isEmpty())
        return nullptr;
    const auto services = TSServiceManager::defaultManager();
    return services ? services->subscriptionServiceControllerWithId(item->contentServiceName()) : nullptr;
}

} // namespace

std::shared_ptr<TSNanoDetailPostView> TSNanoDetailPostView::create(const platform::Rect& frame)
{
    return std::make_shared<TSNanoDetailPostView>(frame);
}

TSNanoDetailPostView::TSNanoDetailPostView(const platform::Rect& frame)
    : TSNanoDetailItemView(frame)
{
}

TSNanoDetailPostView::~TSNanoDetailPostView()
{
    if (webView_)
        webView_->setDelegate(nullptr);
    if (progressView_)
        progressView_->stopShowingImmediately(true);
}

std::shared_ptr<TSPost> TSNanoDetailPostView::post() const
{
    return std::dynamic_pointer_cast<TSPost>(item());
}

void TSNanoDetailPostView::setItem(const std::shared_ptr<TSItem>& item)
{
    const auto old = this->item();
    const bool changed = old ? !(item && old->isEqual(*item)) : item != nullptr;
    if (changed) {
        unloadWebView();
        socialBarStyles_.clear();
        webViewNavigatingInline_ = false;
    }
    TSNanoDetailItemView::setItem(item);
}

// --- How the article shows ------------------------------------------------------------------------------

bool TSNanoDetailPostView::isLeafbook() const
{
    const auto article = post();
    if (!article || article->sourceMagazineURLString().isEmpty())
        return false;
    const auto partner = nanoDetailPartnerFor(article);
    return !(partner && partner->shouldShowExcerptInsteadOfLeafbookForItem(article, feed()));
}

bool TSNanoDetailPostView::shouldShowRoadblockView() const
{
    const auto partner = nanoDetailPartnerFor(item());
    return partner && partner->shouldShowRoadblockViewForItem(item(), feed());
}

bool TSNanoDetailPostView::isShowingRoadblockView() const
{
    return roadblockView_ && !roadblockView_->isHidden();
}

bool TSNanoDetailPostView::shouldShowSignInView() const
{
    const auto partner = nanoDetailPartnerFor(item());
    return isExcerpt() && partner && partner->shouldShowDetailViewSignInView();
}

bool TSNanoDetailPostView::isRSS() const
{
    const auto article = post();
    return !isLeafbook() && article && article->hasRSSText();
}

bool TSNanoDetailPostView::shouldShowSocialToolbarForPageIndex(std::uint32_t index) const
{
    const auto found = socialBarStyles_.find(index);
    return found == socialBarStyles_.end() || found->second != kNanoDetailSocialBarHidden;
}

platform::Rect TSNanoDetailPostView::webViewFrame() const
{
    // The content runs under the toolbar: the leafbook lays its own pages out around it, and the
    // scrolling text starts below the translucent bar through its top inset. Under a sign-in prompt
    // the page starts below the prompt.
    if (signInView_ && !signInView_->isHidden()) {
        const platform::Rect b = bounds();
        const float top = signInView_->frame().maxY();
        return platform::Rect(b.origin.x, top, b.size.width, b.size.height);
    }
    return bounds();
}

QString TSNanoDetailPostView::usageV1WebViewInteractionContentType() const
{
    const auto article = post();
    return article && article->hasRSSText() ? QStringLiteral("rss")
                                            : TSNanoDetailItemView::usageV1WebViewInteractionContentType();
}

QString TSNanoDetailPostView::usageV2WebViewInteractionContentType() const
{
    const auto article = post();
    return article && article->hasRSSText() ? QStringLiteral("rss")
                                            : TSNanoDetailItemView::usageV2WebViewInteractionContentType();
}

platform::Color TSNanoDetailPostView::socialToolbarBackgroundColor() const
{
    if (shouldShowRoadblockView())
        return platform::Color::clear();
    return isRSS() || isLeafbook() ? TSColorPalette::pageColor() : platform::Color::white(1);
}

QString TSNanoDetailPostView::uniqueSectionIdentifier() const
{
    return item() ? item()->remoteID() : QString();
}

QString TSNanoDetailPostView::uniqueIdentifierForIndex(std::int32_t index) const
{
    return platform::format(QStringLiteral("page_%d"), index);
}

QString TSNanoDetailPostView::articleMarkupStatement(const QString& markup)
{
    if (markup.isEmpty())
        return QString();
    return QStringLiteral("window.tessaryArticleMarkup = %1;")
        .arg(TSLeafbookPageCalls::stringLiteral(markup));
}

// --- Layout -----------------------------------------------------------------------------------------------

void TSNanoDetailPostView::layoutContentViews()
{
    layoutSignInView();
    layoutWebView();
    layoutRoadblockView();
    if (shouldShowLoadingProgress())
        showProgressIfNeeded();
    else
        stopShowingProgress(false);
}

void TSNanoDetailPostView::layoutWebView()
{
    if (!shouldShowWebView()) {
        unloadWebView();
        return;
    }
    const auto article = post();
    if (!article)
        return;
    if (!webView_) {
        const platform::URL articleURL = safeURLWithString(article->sourceURLString());
        platform::URL url = articleURL;
        platform::URL baseURL;
        QString html;
        bool magazine = false;
        if (isRSS()) {
            html = article->rssHTMLString();
            baseURL = platform::URL(article->rssBaseURLString());
        } else if (isLeafbook()) {
            url = TSPreferences::sharedInstance()->leafbookURLString().isEmpty()
                ? safeURLWithString(article->sourceMagazineURLString())
                : article->debugMagazineURL();
            magazine = true;
        }
        webView_
            = TSWebContainerView::create(platform::Rect(), url, articleURL, false, magazine, html, baseURL);
        webView_->setDelegate(std::static_pointer_cast<TSWebContainerViewDelegate>(
            std::static_pointer_cast<TSNanoDetailPostView>(sharedFrom(this))));
        webView_->setBackgroundColor(backgroundColor());
        // A leafbook's tapped links come to us instead of loading inside its page.
        webView_->setShouldDelegateTapNavigation(isLeafbook());
        webView_->setItem(item());
        webView_->setFeed(feed());
        webView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        addSubview(webView_);
    }
    if (shouldUseTranslucentSocialToolbar() && socialToolbar())
        webView_->setTopContentInset(socialToolbar()->frame().maxY() - bounds().origin.y);
    webView_->setFrame(webViewFrame());
    webView_->setAlpha(1);
}

void TSNanoDetailPostView::layoutSignInView()
{
    const bool due = shouldShowSignInView();
    if (due) {
        if (!signInView_) {
            signInView_ = std::make_shared<TSSignInPromptView>(platform::Rect());
            signInView_->setBackgroundColor(TSColorPalette::darkTableBackgroundColor());
            signInView_->setDelegate(std::static_pointer_cast<TSSignInPromptViewDelegate>(
                std::static_pointer_cast<TSNanoDetailPostView>(sharedFrom(this))));
            signInView_->setStyle(1);
            signInView_->setTextContext(0);
            addSubview(signInView_);
        }
        signInView_->setSubscriptionServiceIdentifier(item() ? item()->contentServiceName() : QString());
        signInView_->setInsets(platform::EdgeInsets(16, 12, 24, 12));
        const platform::Rect b = bounds();
        const float toolbarBottom = socialToolbar() ? socialToolbar()->frame().maxY() - b.origin.y : 0;
        signInView_->setFrame(platform::Rect(b.origin.x, b.origin.y + toolbarBottom, b.size.width, 0));
        signInView_->sizeToFit();
    }
    if (signInView_)
        signInView_->setHidden(!due);
}

void TSNanoDetailPostView::layoutRoadblockView()
{
    const bool due = shouldShowRoadblockView();
    if (due) {
        if (!roadblockView_) {
            roadblockView_ = std::make_shared<TSMeterRoadblockView>();
            addSubview(roadblockView_);
        }
        roadblockView_->setSubscriptionServiceIdentifier(item() ? item()->contentServiceName() : QString());
        roadblockView_->setFrame(bounds());
    }
    if (roadblockView_)
        roadblockView_->setHidden(!due);
}

void TSNanoDetailPostView::signInPromptViewDidTapSignInButton(TSSignInPromptView& prompt, TSButton&)
{
    auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->itemViewDidPressSignIn(*this, prompt.subscriptionServiceIdentifier());
}

void TSNanoDetailPostView::signInPromptViewDidTapURL(TSSignInPromptView&, const platform::URL& url)
{
    ts_onResponderChain(this, kTSDisplayWebViewWithURL, url);
}

void TSNanoDetailPostView::unloadWebView()
{
    if (webView_) {
        webView_->setDelegate(nullptr);
        webView_->removeFromSuperview();
        webView_.reset();
    }
    webViewHasLoaded_ = false;
    numberOfLeafbookPages_ = 0;
}

void TSNanoDetailPostView::setForceHideAndUncacheWebView(bool hide)
{
    if (hide == forceHideAndUncacheWebView_)
        return;
    forceHideAndUncacheWebView_ = hide;
    if (hide)
        unloadWebView();
    resetLastLayoutSize();
    setNeedsLayout();
}

void TSNanoDetailPostView::showProgressIfNeeded()
{
    if (progressView_)
        return;
    progressView_ = TSProgressView::create(TSLocString(QStringLiteral("LOADING")));
    progressView_->startShowingInView(this);
}

void TSNanoDetailPostView::stopShowingProgress(bool immediately)
{
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(immediately);
}

void TSNanoDetailPostView::markWebViewLoaded()
{
    setNeedsSnapshot(this);
    webViewHasLoaded_ = true;
    stopShowingProgress(false);
}

// --- Inner pages ----------------------------------------------------------------------------------------

void TSNanoDetailPostView::evaluateInPage(const QString& script)
{
    if (webView_ && webView_->webView())
        webView_->webView()->evaluateJavaScript(script);
}

void TSNanoDetailPostView::applyToolbarStyleForPageIndex(std::int32_t index)
{
    if (socialToolbar() && index >= 0)
        socialToolbar()->setHidden(!shouldShowSocialToolbarForPageIndex(std::uint32_t(index)));
}

void TSNanoDetailPostView::willSnapshotAtIndex(std::int32_t index)
{
    applyToolbarStyleForPageIndex(index);
    evaluateInPage(TSLeafbookPageCalls::willSnapshotAtPageIndex(std::uint32_t(std::max(0, index))));
}

void TSNanoDetailPostView::didSnapshotAtIndex(std::int32_t index)
{
    applyToolbarStyleForPageIndex(index);
    evaluateInPage(TSLeafbookPageCalls::didFinishSnapshotAtPageIndex(std::uint32_t(std::max(0, index))));
}

void TSNanoDetailPostView::didFlipToIndex(std::int32_t index)
{
    evaluateInPage(TSLeafbookPageCalls::didFlipToPageAtIndex(std::uint32_t(std::max(0, index))));
}

void TSNanoDetailPostView::didComeToRestAtIndex(std::int32_t index)
{
    applyToolbarStyleForPageIndex(index);
}

std::shared_ptr<platform::Image> TSNanoDetailPostView::shareByEmailImage()
{
    if (!isLeafbook() || !webView_ || !webView_->webView())
        return nullptr;
    willSnapshotAtIndex(0);
    auto image
        = copySnapshotImageWithScale(webView_->webView().get(), platform::Screen::mainScreen().scale());
    didSnapshotAtIndex(0);
    return image;
}

// --- The container's news -------------------------------------------------------------------------------

void TSNanoDetailPostView::webContainerViewDidStartLoad(TSWebContainerView& container)
{
    if (const auto article = post()) {
        const QString markup = articleMarkupStatement(article->articleMarkupString());
        if (!markup.isNull())
            evaluateInPage(markup);
        if (article->magnetData().isValid()) {
            const QString magnet = TSLeafbookPageCalls::magnetData(article->magnetData());
            if (!magnet.isNull())
                evaluateInPage(magnet);
        }
    }
    if (socialToolbar()) {
        socialToolbar()->setTitle(container.webViewTitle());
        socialToolbar()->setNeedsLayout();
    }
}

void TSNanoDetailPostView::webContainerViewDidCompletelyFinishLoading(TSWebContainerView& container, bool)
{
    if (socialToolbar()) {
        socialToolbar()->setTitle(container.webViewTitle());
        socialToolbar()->setNeedsLayout();
    }
}

void TSNanoDetailPostView::webContainerViewDidLoadDocument(TSWebContainerView&)
{
    markWebViewLoaded();
}

void TSNanoDetailPostView::webContainerViewDidFinishLoad(TSWebContainerView&)
{
    markWebViewLoaded();
}

void TSNanoDetailPostView::webContainerViewDidFailLoad(
    TSWebContainerView& container, const platform::ErrorPtr& error)
{
    auto self = sharedFrom(this);
    setNeedsSnapshot(this);
    webViewHasLoaded_ = true;
    stopShowingProgress(true);
    if (!error || error->code() == kNanoDetailPostCancelledLoad)
        return;
    // Only the page's own address counts: a picture or a frame of it that fails is no failure.
    const QString failing = error->userInfo().value(platform::NSURLErrorFailingURLStringErrorKey).toString();
    if (failing != container.displayedURL().absoluteString())
        return;
    if (const auto owner = delegate())
        owner->postViewDidFailLoadWithError(*this, error);
}

void TSNanoDetailPostView::webContainerViewDidTapNavigateToURL(TSWebContainerView&, const platform::URL& url)
{
    const auto query = queryDictionary(url).build();
    if (query.value(QStringLiteral("flipCart")).toBool()) {
        ts_onResponderChain(this, kTSDisplayShoppingCartWithURL, url, item());
        return;
    }
    ts_onResponderChain(this, kTSDisplayWebViewWithURL, url);
}

void TSNanoDetailPostView::webContainerViewDidTapNavigateInlineToURL(
    TSWebContainerView& container, const platform::URL&)
{
    container.setShouldForceHideTopNavigationBar(true);
    container.setTopContentInset(
        shouldUseTranslucentSocialToolbar() && socialToolbar() ? socialToolbar()->frame().maxY() : 0);
    container.setShowsToolbars(true, true);
    webViewDidNavigateInline(false);
}

void TSNanoDetailPostView::webContainerViewDidNavigateBackForwardToURL(
    TSWebContainerView&, const platform::URL&, bool root)
{
    webViewDidNavigateInline(root);
}

void TSNanoDetailPostView::webViewDidNavigateInline(bool root)
{
    webViewNavigatingInline_ = !root;
    if (webView_)
        webView_->setSocialButtonsHidden(!webViewNavigatingInline_, false);
    if (const auto bar = socialToolbar()) {
        // On the article the bar carries its social buttons; on a linked page, that page's title.
        bar->setShowSocialButtonView(!webViewNavigatingInline_);
        bar->setShowTitleLabel(webViewNavigatingInline_);
        bar->setNeedsLayout();
    }
    if (const auto owner = delegate())
        owner->postViewWebViewDidNavigateInlineToURL(
            *this, webView_ ? webView_->displayedURL() : platform::URL(), root);
}

void TSNanoDetailPostView::leafbookPageReady(TSWebContainerView&)
{
    auto self = sharedFrom(this);
    webViewHasLoaded_ = true;
    stopShowingProgress(false);
    if (const auto owner = delegate())
        owner->postViewLeafbookArticleDidLoad(*this);
}

void TSNanoDetailPostView::updateLeafbookPageCount(TSWebContainerView&, std::uint32_t count)
{
    auto self = sharedFrom(this);
    numberOfLeafbookPages_ = std::int32_t(std::min<std::uint32_t>(count, 0x7FFFFFFF));
    if (const auto owner = delegate())
        owner->itemViewChangedNumberOfPages(*this, numberOfLeafbookPages_);
    setNeedsSnapshot(this);
}

void TSNanoDetailPostView::updateLeafbookSnapshotAtPageIndex(TSWebContainerView&, std::uint32_t index)
{
    if (const auto owner = delegate())
        owner->itemViewNeedsSnapshotAtIndex(*this, std::int32_t(std::min<std::uint32_t>(index, 0x7FFFFFFF)));
}

void TSNanoDetailPostView::webContainerViewDidTapDisplayHTML(TSWebContainerView&, const QString& html)
{
    ts_onResponderChain(this, kTSDisplayFullscreenHTML, html);
}

void TSNanoDetailPostView::webContainerViewDidTapPlayVideoWithURL(
    TSWebContainerView&, const platform::URL& url)
{
    ts_onResponderChain(this, kTSNanoDetailDisplayFullScreenVideoWithURL, url);
}

void TSNanoDetailPostView::leafbookSocialBarStylesNeedsUpdate(TSWebContainerView& container)
{
    auto weak = weakFrom(this);
    container.socialBarStylesForPageIndexesWithPageCount(
        std::uint32_t(std::max(0, numberOfLeafbookPages_)), [weak](const auto& styles) {
            if (const auto self = weak.lock())
                self->socialBarStyles_ = styles;
        });
}

void TSNanoDetailPostView::leafbookUpdateUsageStatsWithDictionary(
    TSWebContainerView&, const platform::Value& stats)
{
    if (const auto owner = delegate())
        owner->itemViewDidUpdateLeafbookUsageEvent(*this, stats);
}
