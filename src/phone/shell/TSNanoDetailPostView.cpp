/*
 * Shows one post in a web container below a toolbar, with a sign-in prompt or a roadblock when the
 * post's subscription service calls for it. setItem throws the old page away, and the next full
 * layout decides how the post shows, builds the container and places it. The container's callbacks
 * then end the progress view, report pages, snapshots and failures to the delegate and send tapped
 * links up the responder chain. Whether the page is focused decides if it sits under the toolbar
 * or under the prompt; taps and vertical drags switch between the two through setWebViewFocused.
 */
#include "phone/shell/TSNanoDetailPostView.h"

#include "ads/TSMeterRoadblockView.h"
#include "foundation/ImageUtility.h"
#include "foundation/ScrollViewUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "items/TSLeafbookPageCalls.h"
#include "layout/text/TSLabel.h"
#include "model/TSPost.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebView.h"
#include "ui/TSProgressView.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"
#include "web/TSWebContainerView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int64_t kNanoDetailPostCancelledLoad = -999;
constexpr int kNanoDetailSocialBarHidden = 2;

std::shared_ptr<TSSubscriptionServiceController> nanoDetailPartnerFor(const std::shared_ptr<TSItem>& item)
{
    // A null result means that no service has a say about the item, so callers test the pointer
    // and fall back to the plain display.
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
    // Recognizers and container are shared objects that may outlive this view, so their link back
    // to it is cut first.
    if (tapRecognizer_)
        tapRecognizer_->setDelegate(nullptr);
    if (panRecognizer_)
        panRecognizer_->setDelegate(nullptr);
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
    // Counts as changed when an item arrives, leaves or is replaced by an unequal one; null to
    // null and equal to equal do not. The comparison must come before the base class stores the
    // new item.
    const bool changed = old ? !(item && old->isEqual(*item)) : item != nullptr;
    if (changed) {
        // layoutWebView builds a container only when there is none, so without this the old page
        // would stay under the new item. The bar styles go too, as their page numbers belong to
        // the old article.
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
    // A magazine address makes a leafbook unless the service wants an excerpt shown in its place.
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
    // The leafbook takes precedence: a post with both a leafbook to show and RSS text is not
    // treated as RSS.
    return !isLeafbook() && article && article->hasRSSText();
}

bool TSNanoDetailPostView::shouldShowSocialToolbarForPageIndex(std::uint32_t index) const
{
    const auto found = socialBarStyles_.find(index);
    // A page without a known style shows the bar. The styles arrive from the page some time after
    // it is up, and until then the bar stays visible.
    return found == socialBarStyles_.end() || found->second != kNanoDetailSocialBarHidden;
}

float TSNanoDetailPostView::toolbarBottom() const
{
    // Measured from the top of the bounds; 0 as long as the toolbar has not been made.
    return socialToolbar() ? socialToolbar()->frame().maxY() - bounds().origin.y : 0;
}

platform::Rect TSNanoDetailPostView::webViewFrame() const
{
    const platform::Rect b = bounds();
    const bool signInDue = shouldShowSignInView();
    // The content runs under the toolbar: the leafbook lays its own pages out around it, and the
    // scrolling text starts below the translucent bar through its top inset.
    if ((isLeafbook() || shouldUseTranslucentSocialToolbar()) && !signInDue)
        return b;
    if (!isScrollingContent())
        return b;
    const float top = toolbarBottom();
    platform::Rect frame(b.origin.x, b.origin.y + top, b.size.width, b.size.height - top);
    // Unfocused, the page starts under the prompt and runs past the bottom.
    if (!isWebViewFocused())
        frame.origin.y = signInDue && signInView_ ? signInView_->frame().maxY() : top;
    // In bounds of 320 by 480 with a toolbar ending at 40, the focused page is 440 high and starts
    // at 40. Unfocused under a prompt ending at 200 it starts at 200 and is still 440 high, so it
    // reaches 640. As the height stays the same, a change of focus slides the page without
    // resizing it.
    return frame;
}

QString TSNanoDetailPostView::usageV1WebViewInteractionContentType() const
{
    const auto article = post();
    // RSS text is looked at first, ahead of the base class's check for a magazine address.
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
    // The base class paints the whole view in this colour as well, and layoutWebView hands it on
    // to a new container.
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
    // Page 3 gives page_3 for any article, so the key is unique only together with
    // uniqueSectionIdentifier.
    return platform::format(QStringLiteral("page_%d"), index);
}

QString TSNanoDetailPostView::articleMarkupStatement(const QString& markup)
{
    if (markup.isEmpty())
        return QString();
    // The markup becomes part of script source, so it goes in as a string literal. The null string
    // returned above tells the caller that there is nothing to run.
    return QStringLiteral("window.tessaryArticleMarkup = %1;")
        .arg(TSLeafbookPageCalls::stringLiteral(markup));
}

// --- Layout -----------------------------------------------------------------------------------------------

void TSNanoDetailPostView::layoutContentViews()
{
    installFocusRecognizers();
    // The order matters: webViewFrame reads the bottom edge of the prompt, so the prompt is placed
    // before the page. The roadblock comes last and is therefore added above both. The base class
    // has set up the toolbar by now.
    layoutSignInView();
    layoutWebView();
    if (shouldShowLoadingProgress())
        showProgressIfNeeded();
    else
        stopShowingProgress(false);
    layoutRoadblockView();
}

void TSNanoDetailPostView::layoutWebView()
{
    if (!shouldShowWebView()) {
        unloadWebView();
        // Laying out the shadow without a page is what makes it disappear.
        layoutWebShadow();
        return;
    }
    const auto article = post();
    if (!article)
        return;
    // The container is built once and kept through later passes, which only change its inset,
    // frame and alpha. Choices made in this block, such as the address or the link handling, stay
    // fixed until unloadWebView drops it.
    if (!webView_) {
        const platform::URL articleURL = safeURLWithString(article->sourceURLString());
        platform::URL url = articleURL;
        platform::URL baseURL;
        QString html;
        bool magazine = false;
        if (isRSS()) {
            html = article->rssHTMLString();
            // The text is loaded from a string, and the base address is what its relative links
            // and pictures are resolved against.
            baseURL = platform::URL(article->rssBaseURLString());
        } else if (isLeafbook()) {
            // A leafbook address in the preferences switches to the post's debug address;
            // otherwise the post's own magazine page is loaded.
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
    webView_->setAlpha(webViewAlpha());
    layoutWebShadow();
    // A newly added page lies above an existing shadow, so the shadow is lifted again. The base
    // class raises the toolbar over both afterwards.
    if (webShadowView_)
        bringSubviewToFront(webShadowView_.get());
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
        // The width is fixed and the height left at 0 for sizeToFit to work out. Texts and insets
        // are set before that, as the height depends on them.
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
        // The roadblock covers the whole view, but the base class brings the toolbar to the front
        // after this, so the close button stays within reach.
        roadblockView_->setFrame(bounds());
    }
    if (roadblockView_)
        roadblockView_->setHidden(!due);
}

void TSNanoDetailPostView::signInPromptViewDidTapSignInButton(TSSignInPromptView& prompt, TSButton&)
{
    // Keeps the view alive while the owner reacts, which may include replacing it.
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
        // The delegate is cleared first, so a container still held elsewhere cannot report the old
        // page's news as that of the next one.
        webView_->setDelegate(nullptr);
        webView_->removeFromSuperview();
        webView_.reset();
    }
    // The state belongs to the dropped page; the next container starts as not loaded and with no
    // pages counted.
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
    // The size has not changed, so without the reset the layout pass would stop early and the page
    // would not come back when hiding ends.
    resetLastLayoutSize();
    setNeedsLayout();
}

void TSNanoDetailPostView::showProgressIfNeeded()
{
    // Each full layout during a load comes through here; one progress view is enough.
    if (progressView_)
        return;
    progressView_ = TSProgressView::create(TSLocString(QStringLiteral("LOADING")));
    progressView_->startShowingInView(this);
}

void TSNanoDetailPostView::stopShowingProgress(bool immediately)
{
    // The member is emptied before the call, so a nested call finds nothing left to stop and a
    // later load can show a new one.
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(immediately);
}

void TSNanoDetailPostView::markWebViewLoaded()
{
    // Runs when the document is in and again when the load finishes. The progress view goes at the
    // first of the two, and each asks for a fresh snapshot because the page may look different by
    // then.
    setNeedsSnapshot(this);
    webViewHasLoaded_ = true;
    stopShowingProgress(false);
}

// --- Focus ----------------------------------------------------------------------------------------------

namespace {

constexpr float kNanoDetailFocusSidewaysCancel = 30;
constexpr float kNanoDetailFocusDragDistance = 10;
constexpr double kNanoDetailFocusSettleDelay = 5;

bool nanoDetailIsInsideTextView(const platform::View* view)
{
    // Starts with the view itself and climbs through its parents, so a touch on something nested
    // inside a text view is found too.
    for (auto* v = view; v; v = v->superview())
        if (dynamic_cast<const platform::TextView*>(v))
            return true;
    return false;
}

} // namespace

void TSNanoDetailPostView::installFocusRecognizers()
{
    // The tap recognizer doubles as the mark that both are installed. Without this check each full
    // layout would add another pair, and one gesture would be handled several times.
    if (tapRecognizer_)
        return;
    const auto self = std::static_pointer_cast<TSNanoDetailPostView>(sharedFrom(this));
    handle(platform::GestureAction { "handleTap:" },
        [this](platform::GestureRecognizer& recognizer) { handleTap(recognizer); });
    handle(platform::GestureAction { "handlePan:" },
        [this](platform::GestureRecognizer& recognizer) { handlePan(recognizer); });
    tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
    tapRecognizer_->addTarget(self, platform::GestureAction { "handleTap:" });
    tapRecognizer_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(self));
    addGestureRecognizer(tapRecognizer_);
    panRecognizer_ = std::make_shared<platform::PanGestureRecognizer>();
    panRecognizer_->addTarget(self, platform::GestureAction { "handlePan:" });
    panRecognizer_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(self));
    addGestureRecognizer(panRecognizer_);
}

bool TSNanoDetailPostView::shouldReceiveTouch(
    platform::GestureRecognizer& recognizer, const platform::Touch& touch)
{
    const auto touched = touch.view();
    const platform::View* v = touched.get();
    // Controls, text views and views that claim touches for themselves keep them; otherwise
    // tapping a button or placing the cursor could move the page.
    if (v
        && (v->isExclusiveTouch() || dynamic_cast<const platform::Control*>(v)
            || nanoDetailIsInsideTextView(v)))
        return false;
    // Either gesture counts only when it starts on the page, so touches on the prompt or on the
    // toolbar above it leave the focus alone.
    const bool onPage = webView_ && webView_->frame().contains(touch.locationInView(this));
    if (&recognizer == panRecognizer_.get())
        return canFocusWebView() && onPage;
    if (&recognizer == tapRecognizer_.get())
        return shouldFocusWebView() && onPage;
    return false;
}

bool TSNanoDetailPostView::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    platform::GestureRecognizer& mine, platform::GestureRecognizer& other)
{
    // A label's own gestures are not mixed with the ones here.
    if (dynamic_cast<TSLabel*>(other.view()))
        return false;
    // On an unfocused page tap and pan exclude each other, so one touch cannot change the focus
    // twice. In other cases both may run, which lets the page scroll while the pan watches.
    if (&mine == tapRecognizer_.get() && &other == panRecognizer_.get() && !isWebViewFocused())
        return false;
    return true;
}

void TSNanoDetailPostView::handleTap(platform::GestureRecognizer& recognizer)
{
    if (recognizer.state() != platform::GestureRecognizerState::Ended || isWebViewFocused() || !webView_)
        return;
    if (webView_->frame().contains(recognizer.locationInView(this)))
        setWebViewFocused(true, true);
}

void TSNanoDetailPostView::handlePan(platform::GestureRecognizer& recognizer)
{
    // The cast holds because this action is added to panRecognizer_ alone.
    auto& pan = static_cast<platform::PanGestureRecognizer&>(recognizer);
    const platform::Point t = pan.translationInView(this);
    // A sideways drag is the detail's flip: the focus gives it up.
    if (std::fabs(t.x) > kNanoDetailFocusSidewaysCancel) {
        // Switching a recognizer off and on cancels the gesture in progress and leaves it ready
        // for the next one. The test keeps a call that arrives during the cancelling from starting
        // this over.
        if (pan.isEnabled()) {
            pan.setEnabled(false);
            pan.setEnabled(true);
        }
        return;
    }
    const auto state = pan.state();
    if (!webView_
        || (state != platform::GestureRecognizerState::Began
            && state != platform::GestureRecognizerState::Changed))
        return;
    const platform::Point p = pan.locationInView(this);
    // Location minus translation is where the finger came down: at (100, 150) after moving by (0,
    // -60) it began at (100, 210). That point has to lie on the page.
    if (!webView_->frame().contains(platform::Point(p.x - t.x, p.y - t.y)))
        return;
    const float speed = std::fabs(pan.velocityInView(this).y);
    // The slide takes about as long as the finger would need at its present speed. With the page's
    // top at 200, a speed of 400 gives 0.5 seconds, 2000 gives 0.1 and is raised to 0.3, and a
    // finger at rest gives 0.8.
    const double duration = std::clamp(speed > 0 ? webView_->frame().origin.y / speed : 0.8, 0.3, 0.8);
    if (isWebViewFocused()) {
        const auto page = webView_->webView();
        // On a focused page a downward drag normally scrolls back. It gives up the focus only
        // after more than 10 points and when the page cannot scroll up any further.
        if (t.y > kNanoDetailFocusDragDistance
            && !ts_canScrollInDirection(page ? page->scrollView().get() : nullptr, TSScrollDirectionUp))
            setWebViewFocused(false, duration);
    } else if (t.y < -kNanoDetailFocusDragDistance) {
        TS_LOG_VERBOSE(platform::format(
            "Focusing web view, translation=%@", QStringLiteral("{%1, %2}").arg(t.x).arg(t.y)));
        setWebViewFocused(true, duration);
    }
}

void TSNanoDetailPostView::setWebViewFocused(bool focused, double duration)
{
    TS_ASSERT_MAIN_THREAD();
    if (focused == webViewFocused_)
        return;
    // The flag has to change before the layout below, because webViewFrame and the shadow read it
    // to find the new place.
    webViewFocused_ = focused;
    if (!focused && webView_)
        webView_->endEditing(true);
    // Without a duration the move is left to the next layout pass, and a snapshot is asked for at
    // once as there is no slide to wait for.
    if (duration <= 0) {
        resetLastLayoutSize();
        setNeedsLayout();
        setNeedsSnapshot(this);
        return;
    }
    isAnimatingWebViewFocused_ = true;
    const auto weak = std::weak_ptr<TSNanoDetailPostView>(
        std::static_pointer_cast<TSNanoDetailPostView>(sharedFrom(this)));
    platform::View::animate(
        duration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [this] {
            // The layout is forced inside the animation block, so the new frames are set there and
            // animate. With setNeedsLayout alone they would be set in a later pass and the page
            // would jump. The reset is needed because the size stays the same.
            resetLastLayoutSize();
            setNeedsLayout();
            layoutIfNeeded();
        },
        // An interrupted slide has ended too: were it left marked, the page's links would stay held.
        [weak](bool) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The mark outlasts the slide by five seconds: after a slide of half a second it is
            // cleared 5.5 seconds from the start. The timer holds the view weakly, so waiting does
            // not keep it alive.
            self->focusSettleTimer_
                = platform::RunLoop::main().scheduleTimer(kNanoDetailFocusSettleDelay, false, [weak] {
                      if (const auto view = weak.lock()) {
                          view->isAnimatingWebViewFocused_ = false;
                          view->focusSettleTimer_.reset();
                      }
                  });
        });
}

void TSNanoDetailPostView::layoutWebShadow()
{
    const bool visible = webView_ && !isWebViewFocused();
    if (visible && !webShadowView_) {
        // This can run inside the focus animation. Without the wrapper the new views would be seen
        // growing out of an empty frame.
        platform::View::performWithoutAnimation([this] {
            webShadowView_ = platform::View::create();
            webShadowView_->setOpaque(false);
            webShadowView_->setBackgroundColor(platform::Color::clear());
            webShadowView_->setUserInteractionEnabled(false);
            const auto end = ts_imageNamed(QStringLiteral("web-shadow-end.png"));
            // One point at the left and right edge keeps its shape, and the part between them
            // stretches to the width needed.
            const auto stretchableEnd = end ? end->resizable(platform::EdgeInsets { 0, 1, 0, 1 }) : nullptr;
            webShadowLeftEndView_ = platform::ImageView::createWithImage(stretchableEnd);
            webShadowRightEndView_ = platform::ImageView::createWithImage(stretchableEnd);
            webShadowMiddleView_ = platform::ImageView::createWithImage(
                ts_imageNamed(QStringLiteral("web-shadow-middle-dark.png")));
            webShadowView_->addSubview(webShadowLeftEndView_);
            webShadowView_->addSubview(webShadowMiddleView_);
            webShadowView_->addSubview(webShadowRightEndView_);
            addSubview(webShadowView_);
        });
    }
    if (!webShadowView_)
        return;
    // Alpha and position are set outside the block below, so during a focus change the shadow
    // fades and travels with the page. When the page is gone it fades where it last was.
    webShadowView_->setAlpha(visible ? 1 : 0);
    const platform::Rect strip = webView_ ? webView_->frame() : webShadowView_->frame();
    webShadowView_->setFrame(strip);
    const auto middle = webShadowMiddleView_->image();
    const auto end = webShadowLeftEndView_->image();
    const float middleWidth = middle ? middle->size().width : 0;
    const float middleHeight = middle ? middle->size().height : 0;
    const float endHeight = end ? end->size().height : 0;
    const float width = strip.size.width;
    platform::View::performWithoutAnimation([&] {
        // The middle image keeps its own width and the ends share the rest. For a width of 321 and
        // a middle of 100, the left end is 110.5 rounded down to 110, and the right end starts at
        // 210 and takes the remaining 111, so no gap opens.
        const float leftWidth = std::floor((width - middleWidth) * 0.5f);
        webShadowLeftEndView_->setFrame(platform::Rect(0, 0, leftWidth, endHeight));
        webShadowMiddleView_->setFrame(platform::Rect(leftWidth, 0, middleWidth, middleHeight));
        const float rightX = leftWidth + middleWidth;
        webShadowRightEndView_->setFrame(platform::Rect(rightX, 0, width - rightX, endHeight));
        platform::Rect frame = webShadowView_->frame();
        // The shadow has had the page's full height until here; it is cut to the taller of the
        // images, where a missing image counts as 0.
        frame.size.height = std::max(endHeight, middleHeight);
        webShadowView_->setFrame(frame);
    });
}

// --- Inner pages ----------------------------------------------------------------------------------------

void TSNanoDetailPostView::evaluateInPage(const QString& script)
{
    // With no page the script is dropped, so callers need not check first.
    if (webView_ && webView_->webView())
        webView_->webView()->evaluateJavaScript(script);
}

void TSNanoDetailPostView::applyToolbarStyleForPageIndex(std::int32_t index)
{
    // A negative index names no page and leaves the bar as it is.
    if (socialToolbar() && index >= 0)
        socialToolbar()->setHidden(!shouldShowSocialToolbarForPageIndex(std::uint32_t(index)));
}

void TSNanoDetailPostView::willSnapshotAtIndex(std::int32_t index)
{
    // The bar is set first, so the picture shows it the way this page wants it. The index is
    // raised to at least 0 because -1 would turn into a huge unsigned page number.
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
    // The bar is left alone while pages turn; it takes the new page's style in
    // didComeToRestAtIndex.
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
    // The first page is pictured between the same two calls as any other snapshot, so the page can
    // prepare itself and go back. Posts that are not leafbooks, or have no page loaded, give no
    // image.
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
        // A null string means there is nothing to hand over. The data goes in when the load starts
        // rather than when it ends, so the page does not have to wait for the finish to find it.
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
        // The title is read again because the one taken at the start of the load may have changed
        // since.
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
    // The owner may let go of the view when it hears of the failure.
    auto self = sharedFrom(this);
    setNeedsSnapshot(this);
    // A failed load ends the waiting as well, so the page is marked as loaded and the progress
    // view goes at once, whatever the error.
    webViewHasLoaded_ = true;
    stopShowingProgress(true);
    // A cancelled load is not reported; it happens, for instance, when another load takes its
    // place.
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
    // A link with a true flipCart value goes to the shopping cart together with the item. It is
    // tested before the hold below, so it works even while other links open nothing.
    if (query.value(QStringLiteral("flipCart")).toBool()) {
        ts_onResponderChain(this, kTSDisplayShoppingCartWithURL, url, item());
        return;
    }
    // A page still under the sign-in prompt, or sliding to its place, opens nothing.
    if (allowEmbeddedWebViewNavigation())
        ts_onResponderChain(this, kTSDisplayWebViewWithURL, url);
}

void TSNanoDetailPostView::webContainerViewDidTapNavigateInlineToURL(
    TSWebContainerView& container, const platform::URL&)
{
    // The toolbar of this view stays on top, so the container hides its own upper bar and shows
    // its other ones. The inset keeps the linked page clear of a translucent toolbar.
    container.setShouldForceHideTopNavigationBar(true);
    container.setTopContentInset(
        shouldUseTranslucentSocialToolbar() && socialToolbar() ? socialToolbar()->frame().maxY() : 0);
    container.setShowsToolbars(true, true);
    // Following a link leads away from the article, so this is not the root; coming back is
    // reported by the back and forward callback.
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
    // Keeps the view alive while the owner acts on the news.
    auto self = sharedFrom(this);
    webViewHasLoaded_ = true;
    stopShowingProgress(false);
    if (const auto owner = delegate())
        owner->postViewLeafbookArticleDidLoad(*this);
}

void TSNanoDetailPostView::updateLeafbookPageCount(TSWebContainerView&, std::uint32_t count)
{
    // The owner may drop the view when the count changes, and the snapshot request below still
    // needs it.
    auto self = sharedFrom(this);
    // A count such as 3000000000 would turn negative in 32 signed bits, so it is capped at the
    // largest value. It is stored before the owner hears of it.
    numberOfLeafbookPages_ = std::int32_t(std::min<std::uint32_t>(count, 0x7FFFFFFF));
    if (const auto owner = delegate())
        owner->itemViewChangedNumberOfPages(*this, numberOfLeafbookPages_);
    setNeedsSnapshot(this);
}

void TSNanoDetailPostView::updateLeafbookSnapshotAtPageIndex(TSWebContainerView&, std::uint32_t index)
{
    // The same cap keeps a large page number from turning negative.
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
    // The styles are delivered through a callback, and the view may be gone by then.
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
    // The figures are passed on unchanged, and dropped when there is no delegate.
    if (const auto owner = delegate())
        owner->itemViewDidUpdateLeafbookUsageEvent(*this, stats);
}
