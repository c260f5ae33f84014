/*
 * Drives the web page shown inside an item view, from creating its container to dropping it.
 * Layout is where things happen: layoutWebView makes or unloads the container, then places its
 * shadow, error message and retry button. The container reports loads, failures, links and close
 * requests through delegate calls, which update flags such as webViewFailedToLoad_ and
 * webViewNavigatingInline_ and ask for a new layout or snapshot. Focus decides whether the page
 * lies below the title or fills the view, and gaining or losing it opens or closes the usage
 * interval for time spent on the web.
 */
#include "pad/items/TSEmbeddedWebItemView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/TSUsageLogging.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "foundation/ViewUtility.h"
#include "images/TSAnimatedImageView.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "pad/items/TSEmbeddedWebContainerView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSSubscriptionServiceController.h"

#include <algorithm>
#include <cmath>

namespace {

// The constructor registers its handler under this key and layoutErrorViews gives the same key to
// the button, so both must use this constant.
constexpr platform::ControlAction kRetryButtonTapped { "retryLoadingWebView:" };

double mediaNow()
{
    return platform::Clock::current()->mediaTime();
}

std::shared_ptr<platform::Image> shadowImage(const QString& name)
{
    return ts_imageNamed(name);
}

} // namespace

TSEmbeddedWebItemView::TSEmbeddedWebItemView(const platform::Rect& frame)
    : TSItemView(frame)
{
    handle(kRetryButtonTapped, [this](platform::Control*) { retryLoadingWebView(); });
}

TSEmbeddedWebItemView::~TSEmbeddedWebItemView()
{
    // The container is shared and may outlive this view. It is detached only if it still reports
    // here, so a delegate set by someone else stays.
    if (webView_ && webView_->isDelegate(this))
        webView_->setDelegate(nullptr);
}

// --- Questions ---------------------------------------------------------------------------------

bool TSEmbeddedWebItemView::allowsCardSwipeWithDirection(int) const
{
    // The direction is ignored: a magazine blocks the card swipe every way, any other content
    // allows it every way.
    return !isShowingMagazine();
}

platform::Rect TSEmbeddedWebItemView::webViewFocusPanGestureRect() const
{
    // A container can exist without being in this view, since a magazine is added late; its frame
    // would then mean nothing here, so the empty rectangle is returned.
    if (webView_ && webView_->isDescendantOfView(this))
        return webView_->frame();
    return platform::Rect();
}

bool TSEmbeddedWebItemView::canWebViewScrollInDirection(int direction) const
{
    // Reads the member rather than calling webView(), so asking this question never starts a load;
    // without a container the answer is false.
    return webView_ && webView_->canScrollInDirection(direction);
}

bool TSEmbeddedWebItemView::hasMagazineURL() const
{
    if (!item() || item()->sourceMagazineURLString().isEmpty())
        return false;
    // Past the partner's allowance only the excerpt shows: the leafbook is not loaded at all.
    const auto partner = subscriptionServiceController();
    // Without a subscription controller nothing restricts the item, so the magazine address
    // counts.
    return !(partner && partner->shouldShowExcerptInsteadOfLeafbookForItem(item(), feed()));
}

float TSEmbeddedWebItemView::unfocusedWebViewOriginY() const
{
    // The clamp keeps the page from starting above the view when the title's bottom edge is
    // negative; without a title the page starts at 0.
    return shouldShowTitle() ? std::max(0.0f, titleViewBottom()) : 0.0f;
}

bool TSEmbeddedWebItemView::shouldBottomInsetWebView() const
{
    // Style 2 hides the social bar, so there is nothing to leave room for. Pages reached through a
    // link get no inset either, which is why webViewDidNavigateInline sets its flag before asking
    // here.
    return canBottomInsetWebView() && socialBarStyle() != 2 && !webViewNavigatingInline_;
}

QString TSEmbeddedWebItemView::usageV1WebViewInteractionContentType() const
{
    // The two usage versions spell the ordinary page differently, embeddedWebview here and
    // embedded_webview below, so the strings are not interchangeable.
    return isShowingMagazine() ? QStringLiteral("magazine") : QStringLiteral("embeddedWebview");
}

QString TSEmbeddedWebItemView::usageV2WebViewInteractionContentType() const
{
    return isShowingMagazine() ? QStringLiteral("magazine") : QStringLiteral("embedded_webview");
}

bool TSEmbeddedWebItemView::shouldShowWebProgressView() const
{
    if (!isSelected() || !webView_ || webViewFailedToLoad_)
        return false;
    // A magazine is done when its first page is ready; other pages follow
    // needsWebLoadingProgress_, which loadWebView sets and the finish and failure callbacks clear.
    if (isShowingMagazine())
        return !didFinishLoadingFirstLeafbookPage();
    return needsWebLoadingProgress_;
}

float TSEmbeddedWebItemView::webViewAlpha() const
{
    // A magazine stays invisible until its first page is ready or its fade-in is running, so a
    // half-drawn page is not seen.
    if (isShowingMagazine())
        return didFinishLoadingFirstLeafbookPage() || isAnimatingLeafbookWebView_ ? 1.0f : 0.0f;
    if (!shouldShowEmbeddedWebView())
        return 0;
    return shouldDimEmbeddedWebView() ? 0.5f : 1.0f;
}

platform::Rect TSEmbeddedWebItemView::webViewFrame() const
{
    // For example, with bounds 1000 high and a title ending at 300, the unfocused page starts at
    // 300, plus the padding if wanted, and is still 1000 high, so its lower part runs past the
    // view. Focused, it starts at the top of the bounds.
    platform::Rect frame = bounds();
    if (!shouldWebViewAlwaysUseFullBounds() && !isWebViewFocused()) {
        // Only the origin moves: the page keeps the full height and slides up when focused.
        frame.origin.y = std::max(frame.origin.y, unfocusedWebViewOriginY());
        if (shouldAddEmbeddedWebViewTopPadding())
            frame.origin.y += kUnfocusedWebViewTopPadding;
    }
    return frame;
}

int TSEmbeddedWebItemView::socialBarStyleForPageIndex(std::uint32_t index) const
{
    // Pages without an answer, and values outside 0 to 2, fall back to 0, the card. A stored 3
    // therefore reads as 0, while a stored 2 is returned as it is.
    const auto found = socialBarStylesForPageIndexes_.find(index);
    if (found == socialBarStylesForPageIndexes_.end() || found->second > 2 || found->second < 0)
        return 0;
    return found->second;
}

// --- The container ------------------------------------------------------------------------------

const std::shared_ptr<TSEmbeddedWebContainerView>& TSEmbeddedWebItemView::webView()
{
    // The getter creates the container and starts its load on first use. It still returns null
    // when there is no item, so callers must check.
    if (!webView_)
        loadWebView();
    return webView_;
}

void TSEmbeddedWebItemView::loadWebView()
{
    TS_ASSERT_MAIN_THREAD();
    // At most one container exists at a time; a new load has to go through unloadWebView first.
    if (webView_ || !item())
        return;
    const auto& it = item();
    const auto preferences = TSPreferences::sharedInstance();
    // Pages that replace the real ones are for the people who test the program, never the readers.
    const bool internalTesting = preferences->isInternalTesting();
    TSEmbeddedWebContainerView::Content content;
    content.sourceURL = safeURLWithString(it->sourceURLString());
    const platform::URL magazineURL = safeURLWithString(it->sourceMagazineURLString());
    // The address must be allowed by hasMagazineURL and also parse; otherwise the item's source
    // page is used.
    if (hasMagazineURL() && magazineURL.isValid()) {
        content.url = magazineURL;
        content.isMagazine = true;
        if (internalTesting && !preferences->leafbookURLString().isEmpty())
            content.url = it->debugMagazineURL();
    } else {
        content.url = content.sourceURL;
        // A post with its own RSS text shows that text instead of fetching the source page,
        // because html takes precedence over url in the container. The base address lets relative
        // links in the text resolve.
        if (const auto* post = dynamic_cast<const TSPost*>(it.get()); post && post->hasRSSText()) {
            content.html = post->rssHTMLString();
            content.baseURL = safeURLWithString(post->rssBaseURLString());
        }
    }
    const QString cartURL
        = platform::UserDefaults::standard()->stringForKey(QStringLiteral("DebugShoppingCartURL"));
    // This test page replaces whatever was chosen above, since html wins over url. Its link
    // carries flipCart=1, the mark that webContainerViewDidTapNavigateToURL looks for.
    if (internalTesting && !cartURL.isEmpty()) {
        const QString target = cartURL + QStringLiteral("?flipCart=1");
        // Escaping turns characters such as & and quotes into entities, so the address cannot end
        // the href attribute early.
        QString escaped = target.toHtmlEscaped();
        content.html = QStringLiteral("<br><br><br><br><h1><a href=\"%1\">View Cart</a></h1>").arg(escaped);
    }

    auto container
        = TSEmbeddedWebContainerView::create(platform::Screen::mainScreen().applicationFrame(), content);
    // The container keeps its delegate weakly, so this view can own the container without the two
    // keeping each other alive.
    container->setDelegate(std::dynamic_pointer_cast<TSEmbeddedWebContainerDelegate>(sharedFrom(this)));
    container->setBackgroundColor(TSColorPalette::pageColor());
    container->setShowsToolbars(false);
    container->setShouldDelegateTapNavigation(hasMagazineURL());
    container->setShouldCloseOnTap(false);
    container->setItem(it);
    container->setFeed(feed());
    // Stored before load() is called, so anything the load triggers that asks for webView() finds
    // this container instead of creating a second one.
    webView_ = container;
    if (!content.isMagazine)
        needsWebLoadingProgress_ = true;
    isLoadingWebView_ = true;
    TS_LOG_VERBOSE(QStringLiteral("TSItemView loadWebView loading web view."));
    container->load();
}

void TSEmbeddedWebItemView::unloadWebView()
{
    if (!webView_)
        return;
    // Called while webView_ is still set, so the hook can still reach the page that is about to
    // go.
    willUnloadWebView();
    // The local pointer keeps the container alive through the steps below, while webView_ is
    // already null for any code they call.
    auto container = std::move(webView_);
    webView_.reset();
    if (container->isDelegate(this))
        container->setDelegate(nullptr);
    container->removeFromSuperview();
    // The loading and magazine state belonged to the dropped page and must start afresh for the
    // next one. The failure flag is not among them: retryLoadingWebView and setSelected clear it.
    isLoadingWebView_ = false;
    leafbookCoverPageImageIsLoaded_ = false;
    didFinishLoadingFirstLeafbookPage_ = false;
    didFinishLoadingLeafbookArticle_ = false;
    setCurrentLeafbookPageIndex(0);
    setCurrentLeafbookPageCount(0);
}

void TSEmbeddedWebItemView::didReceiveMemoryWarning()
{
    // A page that is in a window is kept even when memory is short; one that is off screen can be
    // loaded again later.
    if (!webView_ || webView_->window())
        return;
    unloadedWebViewAfterMemoryWarning_ = true;
    unloadWebView();
}

void TSEmbeddedWebItemView::retryLoadingWebView()
{
    TS_LOG_INFO(QStringLiteral("Retrying the embedded page after a failed load"));
    // The flag goes first, because the next layout would otherwise put the error message back.
    // That layout then finds no container and webView() starts a fresh load.
    webViewFailedToLoad_ = false;
    removeErrorViews();
    unloadWebView();
    setNeedsLayout();
}

void TSEmbeddedWebItemView::showFullscreenWebView()
{
    if (!item() || item()->sourceURLString().isEmpty())
        return;
    ts_onResponderChain(this, kTSDisplayWebViewWithURL, safeURLWithString(item()->sourceURLString()));
}

platform::View* TSEmbeddedWebItemView::embeddedWebView() const
{
    // Gives the current container or null and, unlike webView(), never creates one.
    return webView_.get();
}

void TSEmbeddedWebItemView::layoutWebView()
{
    // Hiding the page gives up its container altogether, so showing it again means a new load.
    if (!shouldShowEmbeddedWebView()) {
        removeErrorViews();
        unloadWebView();
        if (webShadowView_)
            webShadowView_->removeFromSuperview();
    } else {
        // This call may create the container and begin loading, so layout is what starts the page.
        auto container = webView();
        if (!container)
            return;
        container->setFrame(webViewFrame());
        container->setAlpha(webViewAlpha());
        container->setBottomContentInset(shouldBottomInsetWebView() ? kSocialCardHeight : 0);
        layoutWebShadow(container->frame());
        layoutErrorViews(container->frame());
        // The magazine is added by its fade-in once its first page is ready, not here.
        // Added once: adding again would bring the page over the decorations laid out above it.
        if (container->superview() != this
            && (!hasMagazineURL() || didFinishLoadingFirstLeafbookPage_ || webViewFailedToLoad_))
            addSubview(container);
        if (webShadowView_ && webShadowView_->superview() != this)
            addSubview(webShadowView_);
        // Adding the container above may have covered the message and the button, so they are
        // raised afterwards, the button last.
        if (errorTextLabel_)
            bringSubviewToFront(errorTextLabel_.get());
        if (retryButton_)
            bringSubviewToFront(retryButton_.get());
        // Overrides the frame set earlier, since a magazine fills the view. Repeating the focus
        // call in every layout does not loop: once the state matches, setWebViewFocused returns
        // before it asks for another layout.
        if (isShowingMagazine()) {
            container->setFrame(bounds());
            setWebViewFocused(true);
        }
    }
    if (!isSelected())
        if (const auto inlineImage = leafbookInlineImageView())
            inlineImage->setHidden(false);
}

void TSEmbeddedWebItemView::layoutWebShadow(const platform::Rect& webFrame)
{
    if (!webShadowView_) {
        // Layout can run inside the focus animation; without this guard the new pieces would be
        // animated into place from an empty frame.
        platform::View::performWithoutAnimation([this] {
            webShadowView_ = platform::View::create();
            webShadowView_->setOpaque(false);
            webShadowView_->setUserInteractionEnabled(false);
            const auto end = shadowImage(QStringLiteral("web-shadow-end.png"));
            // One unit at the left and right edges is kept and the part between stretches, so a
            // single image serves for an end of any width.
            const auto stretchableEnd = end ? end->resizable(platform::EdgeInsets { 0, 1, 0, 1 }) : nullptr;
            webShadowLeftEndView_ = platform::ImageView::createWithImage(stretchableEnd);
            webShadowRightEndView_ = platform::ImageView::createWithImage(stretchableEnd);
            webShadowMiddleView_
                = platform::ImageView::createWithImage(shadowImage(webShadowMiddleImageName()));
            webShadowView_->addSubview(webShadowLeftEndView_);
            webShadowView_->addSubview(webShadowMiddleView_);
            webShadowView_->addSubview(webShadowRightEndView_);
        });
    }
    webShadowView_->setFrame(webFrame);
    // Without the arrow the middle piece borrows the end image, so the shadow reads as one plain
    // strip.
    const auto middleImage = shouldShowWebShadowArrow() ? shadowImage(webShadowMiddleImageName())
                                                        : webShadowLeftEndView_->image();
    webShadowMiddleView_->setImage(middleImage);
    const float middleHeight = middleImage ? middleImage->size().height : 0;
    const float middleWidth = middleImage ? middleImage->size().width : 0;
    const float endHeight
        = webShadowLeftEndView_->image() ? webShadowLeftEndView_->image()->size().height : 0;
    const float width = webFrame.size.width;
    platform::View::performWithoutAnimation([&] {
        // Rounding down keeps the seam on a whole unit and the right end takes the remainder. With
        // width 301 and an arrow 20 wide, the left end is 140, the arrow spans 140 to 160 and the
        // right end gets 141. If the image is missing its width is 0 and the two ends meet.
        const float leftWidth = std::floor((width - middleWidth) * 0.5f);
        webShadowLeftEndView_->setFrame(platform::Rect(0, 0, leftWidth, endHeight));
        webShadowMiddleView_->setFrame(platform::Rect(leftWidth, 0, middleWidth, middleHeight));
        const float rightX = leftWidth + middleWidth;
        webShadowRightEndView_->setFrame(platform::Rect(rightX, 0, width - rightX, endHeight));
        webShadowView_->setFrame(
            platform::Rect(webFrame.origin.x, webFrame.origin.y, width, std::max(endHeight, middleHeight)));
    });
    // Set outside the block above, so the shadow can fade along with a surrounding animation.
    webShadowView_->setAlpha(shouldShowWebShadow() ? 1 : 0);
}

void TSEmbeddedWebItemView::layoutErrorViews(const platform::Rect& webFrame)
{
    // A magazine is always focused, so its failure would otherwise show nothing at all: it gets the
    // message over the whole view, with a way to try again.
    const bool magazine = hasMagazineURL();
    // An ordinary page shows its message only while unfocused; focusing it removes the message,
    // and a later unfocused layout builds it again if the failure still stands.
    if (!webViewFailedToLoad_ || (isWebViewFocused() && !magazine)) {
        removeErrorViews();
        return;
    }
    if (!errorTextLabel_) {
        errorTextLabel_ = std::make_shared<TSLabel>();
        errorTextLabel_->setText(TSStringManager::defaultManager()->locStringForKey(
            QStringLiteral("WEB_VIEW_CANNOT_LOAD_MESSAGE")));
        errorTextLabel_->setFont(defaultFontOfSize(24, 1));
        errorTextLabel_->setTextColor(TSColorPalette::veryLightTextColor());
        errorTextLabel_->setBackgroundColor(platform::Color::clear());
        errorTextLabel_->setTextAlignment(TSTextAlignment::Center);
        errorTextLabel_->setMaxNumberOfLines(0);
        errorTextLabel_->setText(TSStringManager::defaultManager()->locStringForKey(
            QStringLiteral("WEB_VIEW_CANNOT_LOAD_MESSAGE")));
        addSubview(errorTextLabel_);
    }
    const float maxWidth = std::max(0.0f, bounds().size.width - 2 * kSelectedContentInset);
    // The large height leaves the width as the only limit, so the text wraps to as many lines as
    // it needs.
    const auto size = errorTextLabel_->sizeThatFits(platform::Size(maxWidth, 10000));
    const float x = TSRoundToScreenGrid(webFrame.origin.x + (webFrame.size.width - size.width) / 2);
    // An ordinary page's frame reaches below the view, so its message is centred in the visible
    // part. With bounds 1000 high, a page starting at 400 and a text 60 high, y is 400 + (1000 -
    // 400 - 60) / 2 = 670; centring in the full frame would give 870.
    float y;
    if (magazine)
        y = TSRoundToScreenGrid(webFrame.origin.y + (webFrame.size.height - size.height) / 2);
    else
        y = TSRoundToScreenGrid(
            webFrame.origin.y + (bounds().size.height - webFrame.origin.y - size.height) / 2);
    errorTextLabel_->setFrame(platform::Rect(x, y, size.width, size.height));

    if (magazine) {
        if (!retryButton_) {
            retryButton_ = platform::Button::create();
            retryButton_->setTitle(
                TSStringManager::defaultManager()->locStringForKey(QStringLiteral("RETRY_BUTTON")),
                platform::ControlStateNormal);
            retryButton_->setTitleColor(TSColorPalette::secondaryTextColor(), platform::ControlStateNormal);
            retryButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kRetryButtonTapped,
                platform::ControlEventTouchUpInside);
            addSubview(retryButton_);
        }
        // The 60 is half the button's width of 120: in a view 768 wide it starts at 324. It sits
        // 16 below the message, so the label must have its frame first.
        retryButton_->setFrame(platform::Rect(TSRoundToScreenGrid(bounds().size.width / 2 - 60),
            errorTextLabel_->frame().origin.y + size.height + 16, 120, 44));
    } else if (retryButton_) {
        // hasMagazineURL can change between layouts, as it depends on the subscription controller;
        // the message then stays but the button goes.
        retryButton_->removeFromSuperview();
        retryButton_.reset();
    }
}

void TSEmbeddedWebItemView::removeErrorViews()
{
    // Both views are dropped rather than hidden, and layoutErrorViews creates them anew on the
    // next failure. Calling this with nothing shown does nothing.
    if (errorTextLabel_) {
        errorTextLabel_->removeFromSuperview();
        errorTextLabel_.reset();
    }
    if (retryButton_) {
        retryButton_->removeFromSuperview();
        retryButton_.reset();
    }
}

void TSEmbeddedWebItemView::setWebViewFocused(bool focused, double duration)
{
    TS_ASSERT_MAIN_THREAD();
    // A request is not always granted: a view that must stay focused ignores false, and one that
    // cannot focus ignores true.
    const bool wanted = shouldAlwaysFocusWebView() ? true : (focused && canFocusWebView());
    if (wanted == webViewFocused_)
        return;
    webViewFocused_ = wanted;
    // Ends text entry in the page, so the keyboard does not stay up for a page that has lost
    // focus.
    if (!wanted && webView_)
        webView_->endEditing(true);
    if (duration > 0) {
        isAnimatingWebViewFocused_ = true;
        // The completion and the timer may run after the view is gone, so they hold it weakly and
        // check before use.
        std::weak_ptr<TSEmbeddedWebItemView> weak
            = std::static_pointer_cast<TSEmbeddedWebItemView>(sharedFrom(this));
        platform::View::animate(
            duration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
            [this] {
                // The layout has to happen inside this block, since only frame changes made here
                // are animated; setNeedsLayout alone would put them off until later.
                forceUpdateOnNextLayout();
                setNeedsLayout();
                layoutIfNeeded();
            },
            [weak](bool finished) {
                const auto self = weak.lock();
                if (!self || !finished)
                    return;
                // The animating flag is cleared and the snapshot requested only after a short
                // settling delay, not at the moment the animation ends.
                self->focusSettleTimer_
                    = platform::RunLoop::main().scheduleTimer(kFocusSettleDelay, false, [weak] {
                          if (const auto view = weak.lock())
                              view->didFinishAnimatingWebViewFocused();
                      });
            });
    } else {
        setNeedsLayout();
        setNeedsSnapshot(this);
    }
    // Reached only when the focus really changed, so repeated calls do not open or close usage
    // intervals.
    updateWebViewInteractionEventWithFocused(wanted);
}

void TSEmbeddedWebItemView::didFinishAnimatingWebViewFocused()
{
    isAnimatingWebViewFocused_ = false;
    setNeedsSnapshot(this);
}

void TSEmbeddedWebItemView::setSelected(bool selected)
{
    // Read before the base class changes it; the cleanup below is meant for the step from selected
    // to not selected and no other.
    const bool wasSelected = isSelected();
    TSItemView::setSelected(selected);
    if (wasSelected == selected || selected)
        return;
    // Besides moving the page back, losing focus closes an open usage interval.
    setWebViewFocused(false);
    webViewFailedToLoad_ = false;
    setCanDisplayAddSectionProgressView(false);
    webViewNavigatingInline_ = false;
    removePlaceholderView();
}

// --- Usage ---------------------------------------------------------------------------------------

QString TSEmbeddedWebItemView::usageURLString(const QString& urlString)
{
    // Only the host goes into usage data, not the path or query; an invalid address gives an empty
    // string.
    const platform::URL url = safeURLWithString(urlString);
    return url.isValid() ? url.host() : QString();
}

void TSEmbeddedWebItemView::updateWebViewInteractionEventWithFocused(bool focused)
{
    // A view that is always focused opens no interval here, since its focus says nothing about the
    // reader turning to the web.
    if (!focused || shouldAlwaysFocusWebView())
        finishLoggingWebViewInteractionEvent();
    else if (item())
        tryBeginViewOnWebLogging(item()->sourceURLString());
}

void TSEmbeddedWebItemView::tryBeginViewOnWebLogging(const QString& urlString)
{
    // viewOnWebStart_ doubles as the mark of an open interval: a second start is ignored until
    // finishLoggingWebViewInteractionEvent resets it.
    if (urlString.isEmpty() || disableUsageLogging() || viewOnWebStart_)
        return;
    viewOnWebStart_ = mediaNow();
    viewOnWebURLString_ = urlString;
    // Captured at the start, because the kind of content shown may be different by the time the
    // interval ends.
    webViewContentType_ = usageV1WebViewInteractionContentType();
    if (!viewOnWebEventV1_ && item()) {
        // Stays empty when there is no delegate or no section event to say where the reader came
        // from.
        platform::Value from;
        if (const auto owner = delegate())
            if (const auto sectionEvent = owner->sectionViewEventV1ForItemView(*this))
                from = sectionEvent->interactionDataValueForKey(QStringLiteral("from"));
        viewOnWebEventV1_
            = TSUsageFactoryV1::itemViewEventForItem(item(), QStringLiteral("webview"), feed(), from);
        viewOnWebEventV1_->setInteractionDataValue(true, QStringLiteral("deprecated"));
    }
    if (const auto logger = TSUsageLogging::sharedLogger()) {
        TSUsageEventDescription enter;
        enter.debugIdentifier = QStringLiteral("itemEnter");
        enter.interactionType = QStringLiteral("enter");
        enter.interactionData.set(QStringLiteral("display_style"), QStringLiteral("link_webview"));
        enter.interactionData.set(QStringLiteral("url"), usageURLString(urlString));
        logger->tryAddUsageEvent(enter);
    }
}

void TSEmbeddedWebItemView::finishLoggingWebViewInteractionEvent()
{
    if (!viewOnWebStart_)
        return;
    // Entering at 100 and leaving at 112.5 gives 12.5, which is reported as the view's duration
    // and passed as -12.5 to the item's own event.
    const double duration = mediaNow() - *viewOnWebStart_;
    if (const auto logger = TSUsageLogging::sharedLogger()) {
        TSUsageEventDescription viewed;
        viewed.debugIdentifier = QStringLiteral("itemViewed");
        viewed.interactionType = QStringLiteral("viewed");
        viewed.interactionData.set(QStringLiteral("display_style"), QStringLiteral("link_webview"));
        viewed.interactionData.set(QStringLiteral("url"), usageURLString(viewOnWebURLString_));
        viewed.duration = duration;
        logger->tryAddUsageEvent(viewed);
    }
    // Time on the web is not time on the item: it comes off the item's own event, and goes into it
    // as a secondary view by the kind of page.
    updateItemViewEventDurationOffset(-float(duration));
    // The member is emptied before the event is finished, so the next interval creates its own
    // event.
    if (const auto webview = std::exchange(viewOnWebEventV1_, nullptr)) {
        webview->finish();
        addViewEventToSelectedViewEvent(*webview, webViewContentType_);
    }
    // Reset last, since the steps above still read the start, the address and the content type.
    viewOnWebStart_.reset();
    viewOnWebURLString_.clear();
    webViewContentType_.clear();
}

void TSEmbeddedWebItemView::updateUsageForWebViewDidNavigateInline(
    const platform::URL& url, bool beginNewEventOnURLChange)
{
    const QString urlString = url.isValid() ? url.absoluteString() : QString();
    // The full address is compared although only the host is reported, so two pages of one host
    // count as separate visits.
    if (viewOnWebURLString_ == urlString)
        return;
    // Following a link from A to B closes A and opens B. Going back to the item's own page passes
    // false, so B is closed and nothing new is opened here.
    if (viewOnWebStart_)
        updateWebViewInteractionEventWithFocused(false);
    if (beginNewEventOnURLChange)
        tryBeginViewOnWebLogging(urlString);
}

// --- The container's delegate ------------------------------------------------------------------

void TSEmbeddedWebItemView::webContainerViewDidLoadDocument(TSEmbeddedWebContainerView&)
{
    setNeedsSnapshot(this);
}

void TSEmbeddedWebItemView::webContainerViewDidFinishLoad(TSEmbeddedWebContainerView& container)
{
    // A magazine's progress depends on its first page being ready, not on the document load, so
    // this event changes nothing for it.
    if (container.isMagazine())
        return;
    needsWebLoadingProgress_ = false;
    setNeedsLayout();
    setNeedsSnapshot(this);
}

void TSEmbeddedWebItemView::webContainerViewDidFailLoad(
    TSEmbeddedWebContainerView& container, const platform::ErrorPtr& error)
{
    // Stops the progress only; webViewFailedToLoad_, which brings up the message, is set in
    // webContainerViewDidCompletelyFinishLoading.
    needsWebLoadingProgress_ = false;
    isLoadingWebView_ = false;
    TS_LOG_VERBOSE(platform::format("TSItemView webContainerView:didFailLoadWithError: %@",
        error ? error->localizedDescription() : QStringLiteral("(none)")));
    if (!container.isMagazine())
        setNeedsSnapshot(this);
    ts_onResponderChain(this, kTSTryAttachingOnDeckViewForItemView, this);
}

void TSEmbeddedWebItemView::webContainerViewDidCompletelyFinishLoading(
    TSEmbeddedWebContainerView&, bool success)
{
    // Holds the latest outcome, so a successful load also clears an earlier failure. The error
    // views follow in the layout requested next.
    webViewFailedToLoad_ = !success;
    setNeedsLayout();
    if (!hasMagazineURL())
        setNeedsSnapshot(this);
    isLoadingWebView_ = false;
    TS_LOG_VERBOSE(platform::format(
        "TSItemView webContainerView:didCompletelyFinishLoadingSuccessfully:%d", int(success)));
    // A failure is left out because webContainerViewDidFailLoad sends this same action itself.
    if (success)
        ts_onResponderChain(this, kTSTryAttachingOnDeckViewForItemView, this);
    // There is an event only if an interval is open; the value is the time from that event's
    // start, not from the start of the load.
    if (viewOnWebEventV1_)
        viewOnWebEventV1_->setInteractionDataValue(
            viewOnWebEventV1_->elapsedTimeIntervalSinceStart(), QStringLiteral("load"));
}

void TSEmbeddedWebItemView::webContainerViewDidTapNavigateToURL(
    TSEmbeddedWebContainerView&, const platform::URL& url)
{
    // Links a page taps act only while the page is in front of the reader.
    const bool cart = queryDictionary(url).value(QStringLiteral("flipCart")).toString() == QLatin1String("1");
    // A link marked flipCart=1 ends here either way: it opens the cart if the page is focused and
    // the scheme is http or https, otherwise it is logged and dropped. With flipCart=0 it is
    // treated as an ordinary link.
    if (cart) {
        const QString scheme = url.scheme().toLower();
        if (isWebViewFocused() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")))
            ts_onResponderChain(this, kTSDisplayShoppingCartWithURL, url, item());
        else
            TS_LOG_INFO(QStringLiteral("Ignored a cart link from a page that is not in front"));
        return;
    }
    if (allowEmbeddedWebViewNavigation())
        ts_onResponderChain(this, kTSDisplayWebViewWithURL, url);
}

void TSEmbeddedWebItemView::webContainerViewDidTapNavigateInlineToURL(
    TSEmbeddedWebContainerView& container, const platform::URL&)
{
    // A tapped link leads away from the item's own page, so root is false.
    webViewDidNavigateInline(container, false);
}

void TSEmbeddedWebItemView::webContainerViewDidNavigateBackForwardToURL(
    TSEmbeddedWebContainerView& container, const platform::URL&, bool root)
{
    webViewDidNavigateInline(container, root);
}

void TSEmbeddedWebItemView::webViewDidNavigateInline(TSEmbeddedWebContainerView& container, bool root)
{
    // Must come before the inset is computed, because shouldBottomInsetWebView reads this flag.
    // Following a link gives inset 0 and shows the toolbar; returning to the root hides the
    // toolbar and restores the inset if the bar's style allows it.
    webViewNavigatingInline_ = !root;
    // The close button gives way to the bar's back and Done as the bar comes (and returns with the
    // item's own page): the decorations are laid out again now, not at the next page load.
    setNeedsLayout();
    container.setBottomContentInset(shouldBottomInsetWebView() ? kSocialCardHeight : 0);
    container.setShowsToolbars(!root, true);
    updateUsageForWebViewDidNavigateInline(container.displayedURL(), !root);
}

void TSEmbeddedWebItemView::webContainerViewRequestsClose(TSEmbeddedWebContainerView& container)
{
    // A container that is no longer inside this view has no say in closing the item.
    if (!container.isDescendantOfView(this))
        return;
    if (const auto owner = delegate())
        owner->itemViewDidPressClose(*this);
    // Puts the bar back to the card style, even when there is no delegate to tell.
    setSocialBarStyle(0);
}

bool TSEmbeddedWebItemView::canFlip() const
{
    if (fullscreenView())
        return false;
    const auto meter = subscriptionServiceController();
    // Flipping is refused while the subscription controller wants its roadblock shown for this
    // item; without a controller it is allowed.
    return !(meter && meter->shouldShowRoadblockViewForItem(item(), feed()));
}

void TSEmbeddedWebItemView::startAnimatingImageViews()
{
    // Covers image views at any depth below this one; those without an inner image view are
    // skipped.
    for (TSImageView* view : ts_descendantsOfClass<TSImageView>(this))
        if (const auto& inner = view->imageView())
            inner->startAnimating();
}

void TSEmbeddedWebItemView::stopAnimatingImageViews()
{
    // Walks the same views as startAnimatingImageViews, so the two calls undo each other for views
    // present both times.
    for (TSImageView* view : ts_descendantsOfClass<TSImageView>(this))
        if (const auto& inner = view->imageView())
            inner->stopAnimating();
}
