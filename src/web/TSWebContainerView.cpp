/*
 * Creates the container, lays out its bars and web view, and steps between given HTML and the
 * pages followed from it. create builds the object, registers its observers and posts a first
 * layout; that layout makes the web view through loadWebViewIfNeeded, which also starts the first
 * load, unless preloading did so earlier. Since the given HTML is reloaded from htmlString_ when
 * the web view has no step back, displayingHTMLStringAtRoot_ and requestForGoForward_ record
 * whether it is showing and where forward leads.
 */
#include "web/TSWebContainerView.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "items/TSAudioPlayerNotifications.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebView.h"
#include "ui/TSDeviceIdiom.h"
#include "web/TSWebAccountCookies.h"
#include "web/TSWebContainerViewDelegate.h"

#include <typeinfo>

namespace {

// The document the bridge answers: the page we load ourselves. HTML without a base address becomes
// the blank document.
platform::URL bridgeDocument(const platform::URL& url, const QString& html, const platform::URL& baseURL)
{
    // Null means that no HTML was given. An empty string that is not null still counts as HTML
    // here and gets the base address or the blank document.
    if (html.isNull())
        return url;
    return baseURL.isValid() ? baseURL : platform::URL(QStringLiteral("about:blank"));
}

} // namespace

std::shared_ptr<TSWebContainerView> TSWebContainerView::create(const platform::Rect& frame,
    const platform::URL& url, const platform::URL& sourceURL, bool showsToolbars, bool isMagazine,
    const QString& html, const platform::URL& baseURL)
{
    auto container = std::make_shared<TSWebContainerView>(
        Key(), frame, url, sourceURL, showsToolbars, isMagazine, html, baseURL);
    container->observeAudioPlayer();
    auto& center = platform::NotificationCenter::defaultCenter();
    // A weak pointer needs an existing shared owner, so registration happens here and not in the
    // constructor. It also keeps the observer from holding the container alive.
    container->tokens_.push_back(center.addObserver(platform::kDeviceOrientationDidChangeNotification, {},
        [weak = container->weakFrom(container.get())](const platform::Notification&) {
            if (auto self = std::static_pointer_cast<TSWebContainerView>(weak.lock()))
                self->updateForNewOrientation();
        }));
    // The first layout comes on the next turn, once the owner has set the container up.
    platform::RunLoop::main().post([weak = std::weak_ptr<TSWebContainerView>(container)] {
        if (auto self = weak.lock())
            self->layoutIfNeeded();
    });
    return container;
}

TSWebContainerView::TSWebContainerView(Key, const platform::Rect& frame, const platform::URL& url,
    const platform::URL& sourceURL, bool showsToolbars, bool isMagazine, const QString& html,
    const platform::URL& baseURL)
    : TSView(frame)
    , displayedURL_(url)
    , sourceURL_(sourceURL)
    , baseURL_(baseURL)
    , htmlString_(html)
    , bridge_(isMagazine || !html.isNull(), bridgeDocument(url, html, baseURL))
    , showAsMagazine_(isMagazine)
{
    TS_ASSERT_MAIN_THREAD();
    showsToolbars_ = showsToolbars;
    orientation_ = std::int32_t(platform::Application::shared().statusBarOrientation());
    closeButtonTitle_ = TSLocString(QStringLiteral("CLOSE_BUTTON"));
    setNeedsLayout();
}

TSWebContainerView::~TSWebContainerView()
{
    // Dropping the tokens first ends the observations before the web view is taken down.
    tokens_.clear();
    if (webView_) {
        webView_->stopLoading();
        if (webView_->delegate().get() == this)
            webView_->setDelegate(nullptr);
    }
}

void TSWebContainerView::loadWebViewIfNeeded()
{
    TS_ASSERT_MAIN_THREAD();
    // Each main-thread layout calls this and preloading may call it sooner; the first call does
    // the work and later ones stop here, so the page isn't loaded again.
    if (webView_)
        return;
    webView_ = platform::WebView::create();
    webView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    webView_->setMediaPlaybackRequiresUserAction(false);
    // The delegate and the headers are set before any load below, so that they are in place for
    // the first request too.
    webView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(sharedFrom(this)));
    webView_->setDocumentRequestHeaders(documentHeaders());
    // HTML wins over the address, even when it is empty but not null. The flag set here tells
    // goBack that the root is already showing.
    if (!htmlString_.isNull()) {
        webView_->loadHTMLString(htmlString_, baseURL_);
        displayingHTMLStringAtRoot_ = true;
    } else if (displayedURL_.isValid()) {
        // The cookies must be in the store before the request goes out, or the first page would
        // load without the accounts' sessions.
        TSWebAccountCookies::installAccountCookies();
        requestWithProgramHeaders(displayedURL_);
    }
    if (showAsMagazine_)
        webView_->scrollView()->setScrollEnabled(false);
    addSubview(webView_);
    setNeedsLayout();
}

// A magazine's own address is used only when it has a fragment: an address ending in "#p2" is
// returned as it is, while the same one without "#p2" gives sourceURL_.
platform::URL TSWebContainerView::openInSafariURL() const
{
    if (!showAsMagazine_)
        return displayedURL_;
    if (displayedURL_.isValid() && !displayedURL_.fragment().isEmpty())
        return displayedURL_;
    return sourceURL_;
}

QString TSWebContainerView::debugContextString() const
{
    QString context = QStringLiteral("TSWebContainerView");
    // The delegate need not be a platform::Object. Without an owner, or with one that is no such
    // object, the result is the bare "TSWebContainerView".
    if (const auto owner = delegate()) {
        if (const auto* object = dynamic_cast<const platform::Object*>(owner.get()))
            context += QStringLiteral("/") + object->className();
    }
    return context;
}

QString TSWebContainerView::displayedTitle() const
{
    const QString title = webView_ ? webView_->title() : QString();
    if (!title.isEmpty())
        return title;
    // Before the web view exists, or while its address is invalid, the title falls back to
    // displayedURL_.
    if (webView_ && webView_->url().isValid())
        return webView_->url().absoluteString();
    return displayedURL_.absoluteString();
}

QString TSWebContainerView::webViewTitle() const
{
    return isPageCompletelyFinishedLoading() ? displayedTitle() : TSLocString(QStringLiteral("LOADING"));
}

// --- History -----------------------------------------------------------------------------------------------

bool TSWebContainerView::canGoBack() const
{
    // HTML that has been left counts as one more step back once the web view's own history is used
    // up.
    return (webView_ && webView_->canGoBack()) || (!htmlString_.isEmpty() && !displayingHTMLStringAtRoot_);
}

bool TSWebContainerView::canGoForward() const
{
    return (webView_ && webView_->canGoForward())
        || (!htmlString_.isEmpty() && displayingHTMLStringAtRoot_ && requestForGoForward_.isValid());
}

void TSWebContainerView::goBack()
{
    TS_ASSERT_MAIN_THREAD();
    // This owner keeps the container alive until the method ends, even if a delegate call drops
    // the last outside reference.
    auto self = sharedFrom(this);
    if (toolbarTapIsIgnored())
        return;
    const auto owner = delegate();
    // The web view's own history goes first. Say the HTML led to page A and A to page B: one tap
    // returns from B to A, and the next, if canGoBack is then false, saves A for goForward and
    // reloads the HTML.
    if (webView_ && webView_->canGoBack()) {
        webView_->goBack();
    } else if (!htmlString_.isEmpty() && !displayingHTMLStringAtRoot_ && webView_) {
        // The address has to be read before loadHTMLString replaces the page it belongs to.
        requestForGoForward_ = webView_->url();
        webView_->loadHTMLString(htmlString_, baseURL_);
        displayingHTMLStringAtRoot_ = true;
        // The owner hears of the HTML under sourceURL_, with true for back. A plain step in the
        // web view's history sends no such message from here.
        if (owner)
            owner->webContainerViewDidNavigateBackForwardToURL(*this, sourceURL_, true);
    }
    updateToolbarItems();
}

void TSWebContainerView::goForward()
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    if (toolbarTapIsIgnored())
        return;
    const auto owner = delegate();
    // A saved address rules out the web view's own forward step, so leaving the HTML root again
    // goes through the branch below.
    if (webView_ && webView_->canGoForward() && !requestForGoForward_.isValid()) {
        webView_->goForward();
    } else if (!htmlString_.isEmpty() && displayingHTMLStringAtRoot_ && requestForGoForward_.isValid()
        && webView_) {
        // Taking the address also empties the member, so it serves one forward step until goBack
        // saves another.
        const platform::URL forward = std::exchange(requestForGoForward_, platform::URL());
        displayingHTMLStringAtRoot_ = false;
        requestWithProgramHeaders(forward);
        if (owner)
            owner->webContainerViewDidNavigateBackForwardToURL(*this, forward, false);
    }
    updateToolbarItems();
}

// --- Views -------------------------------------------------------------------------------------------------

void TSWebContainerView::setTopContentInset(float inset)
{
    if (inset == topContentInset_)
        return;
    topContentInset_ = inset;
    setNeedsLayout();
}

void TSWebContainerView::setBottomContentInset(float inset)
{
    if (inset == bottomContentInset_)
        return;
    bottomContentInset_ = inset;
    setNeedsLayout();
}

void TSWebContainerView::layoutSubviews()
{
    // Views may be touched only on the main thread, so a call from elsewhere becomes a layout
    // request there. The weak pointer lets the container go away before it runs.
    if (!platform::RunLoop::isMainThread()) {
        TS_LOG_WARNING("Calling -layoutSubviews on TSWebContainerView from a background thread!");
        platform::RunLoop::main().post([weak = weakFrom(this)] {
            if (auto self = weak.lock())
                std::static_pointer_cast<platform::View>(self)->setNeedsLayout();
        });
        return;
    }
    TSView::layoutSubviews();
    layoutTopToolbar();
    layoutBottomToolbar();
    updateToolbarItems();
    // After this call webView_ is never null, which the unchecked uses below rely on.
    loadWebViewIfNeeded();
    // The bars never cover the page: the web view sits between them (a live page cannot scroll
    // under a bar as the platform's own did).
    platform::Rect frame = bounds();
    // A magazine fills the whole bounds. Another page in 320 by 480 with insets of 44 at the top
    // and 40 at the bottom starts at y 44 and is 396 high.
    if (!showAsMagazine_) {
        const platform::EdgeInsets insets = webViewInsets();
        // The lower limit of zero matters when the insets exceed the bounds: a height of 60 less
        // 84 gives 0, not -24.
        frame = platform::Rect(frame.origin.x + insets.left, frame.origin.y + insets.top,
            std::max(0.0f, frame.size.width - insets.left - insets.right),
            std::max(0.0f, frame.size.height - insets.top - insets.bottom));
    }
    webView_->setFrame(frame);
    webView_->setBackgroundColor(backgroundColor());
    // Order decides what lies on top: the web view is raised first, then whichever bars exist, the
    // bottom toolbar last.
    bringSubviewToFront(webView_.get());
    for (platform::View* bar : { static_cast<platform::View*>(topNavigationBar_.get()),
             static_cast<platform::View*>(bottomToolbar_.get()) }) {
        if (bar)
            bringSubviewToFront(bar);
    }
}

void TSWebContainerView::sizeDidChange()
{
    TSView::sizeDidChange();
    dispatchMagazineSizeChange();
}

void TSWebContainerView::updateForNewOrientation()
{
    // The notification is about the device, which can turn without the interface following, as
    // when it is laid flat. Such a turn compares equal and causes no layout.
    const auto orientation = std::int32_t(platform::Application::shared().statusBarOrientation());
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    setNeedsLayout();
}

void TSWebContainerView::didMoveToWindow()
{
    TSView::didMoveToWindow();
    // A preloaded page can fail before the container is in a window, so the alert is considered
    // again here.
    showWebViewFailedToLoadAlertIfNecessary();
}

bool TSWebContainerView::canExecuteJavaScriptWithRequest(const platform::URL& url) const
{
    // Internal testing skips the host checks entirely, so even an address without a host passes.
    if (TSPreferences::sharedInstance()->isInternalTesting())
        return true;
    const QString host = url.host();
    // An address such as about:blank has no host and is refused before the pattern is read,
    // however broad the pattern is.
    if (host.isEmpty())
        return false;
    // The whole host must match: "cdn.example.com.evil.net" is not "cdn.example.com".
    const platform::RegularExpression pattern(TSPreferences::sharedInstance()->trustedWebViewDomainPattern(),
        platform::RegularExpression::CaseInsensitive);
    // A pattern that does not compile matches no host, so the answer is then false.
    return pattern.isValid() && pattern.matchesEntirely(host);
}
