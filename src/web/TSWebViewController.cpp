/*
 * Shows one web container as a screen and passes its events on to the screen's own delegate.
 * loadView builds the container from the stored address, HTML and flags and makes this controller
 * its delegate; the callbacks at the end then forward what it reports, with this controller as the
 * sender. The close command comes up the responder chain and ends with the delegate or, without
 * one, in a dismissal.
 */
#include "web/TSWebViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "web/TSWebContainerView.h"

namespace {
inline constexpr platform::ControlAction kWebViewControllerCloseButtonPressed { "closeButtonPressed:" };
}

// Creates the controller under shared ownership, which sharedFrom(this) relies on in loadView and
// closeWebView.
std::shared_ptr<TSWebViewController> TSWebViewController::create(
    const platform::URL& url, const QString& html)
{
    return std::make_shared<TSWebViewController>(Key(), url, html);
}

TSWebViewController::TSWebViewController(Key, const platform::URL& url, const QString& html)
    : url_(url)
    , htmlString_(html)
{
    // The close button of the container and the page's close command come up the chain.
    handle(kTSCloseWebView, [this](platform::View*) { closeWebView(); });
    handle(kWebViewControllerCloseButtonPressed, [this](platform::Control*) { closeButtonPressed(); });
}

TSWebViewController::~TSWebViewController() = default;

void TSWebViewController::loadView()
{
    // Runs first, as the content view read next belongs to the base class.
    TSCustomNavViewController::loadView();
    const auto content = contentView();
    webView_ = TSWebContainerView::create(content->bounds(), url_, url_, showsToolbars_, false, htmlString_);
    if (showsToolbars_)
        webView_->setBackgroundColor(platform::Color::white(1, 1));
    // Cast down to this class first, then up to the delegate interface it implements.
    webView_->setDelegate(std::static_pointer_cast<TSWebContainerViewDelegate>(
        std::static_pointer_cast<TSWebViewController>(sharedFrom(this))));
    // Takes the flip button away too, since the container shows that one only beside the action
    // button.
    webView_->setShowsActionButton(false);
    webView_->setShouldCloseOnTap(shouldCloseOnTap_);
    webView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    content->addSubview(webView_);
    if (!navigationController()) {
        auto close = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("CLOSE_BUTTON")), platform::BarButtonItemStyle::Bordered);
        close->setTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)));
        close->setAction(kWebViewControllerCloseButtonPressed);
        navigationItem()->setLeftBarButtonItem(close);
        // Shown alone, the screen's own bar holds its close button: a page (a picture's HTML) may
        // offer no way out of its own.
        setShowCustomNavBar(true);
    }
}

void TSWebViewController::setCloseButtonTitle(const QString& title)
{
    // Asking for the view makes loadView run if it hasn't yet, so that webView_ exists below.
    // Setting a title therefore builds the screen.
    view();
    webView_->setCloseButtonTitle(title);
}

QString TSWebViewController::closeButtonTitle()
{
    view();
    return webView_->closeButtonTitle();
}

void TSWebViewController::closeWebView()
{
    TS_ASSERT_MAIN_THREAD();
    // Keeps the controller alive through the call, as the delegate may let go of it while handling
    // the finish.
    auto self = sharedFrom(this);
    // A delegate takes over the closing entirely; the controller dismisses itself only when there
    // is none.
    if (const auto owner = delegate()) {
        owner->webViewControllerDidFinish(*this);
        return;
    }
    dismissViewController(true);
}

void TSWebViewController::didBecomeActiveViewController()
{
    TSCustomNavViewController::didBecomeActiveViewController();
    // Logged on each activation in this one context; willResignActiveViewController logs the
    // matching exit.
    if (usageContext_ == TSUsageV2Values::kClientContextForgotUsernamePassword)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(
            TSUsageFactoryV2::firstLaunchForgotUsernamePasswordEnterEvent());
}

void TSWebViewController::willResignActiveViewController()
{
    TSCustomNavViewController::willResignActiveViewController();
    if (usageContext_ == TSUsageV2Values::kClientContextForgotUsernamePassword)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(
            TSUsageFactoryV2::firstLaunchForgotUsernamePasswordExitEvent());
}

void TSWebViewController::webContainerViewDidRequestAppSignOut(TSWebContainerView&)
{
    if (const auto owner = delegate())
        owner->webViewControllerDidRequestAppSignOut(*this);
}

void TSWebViewController::webContainerViewDidTapNavigateInlineToURL(
    TSWebContainerView& container, const platform::URL&)
{
    // A tapped link never counts as a return to the root, hence false; going back or forward
    // passes on the container's own answer.
    webViewDidNavigateInline(container, false);
}

void TSWebViewController::webContainerViewDidNavigateBackForwardToURL(
    TSWebContainerView& container, const platform::URL&, bool root)
{
    webViewDidNavigateInline(container, root);
}

void TSWebViewController::webViewDidNavigateInline(TSWebContainerView& container, bool root)
{
    // Reports the address the container displays, not the one given to the callbacks, which both
    // leave unused.
    if (const auto owner = delegate())
        owner->webViewControllerDidNavigateInlineToURL(*this, container.displayedURL(), root);
}
