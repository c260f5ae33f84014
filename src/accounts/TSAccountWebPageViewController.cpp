/*
 * Loads one address in a web view that fills the content view and rules on each navigation
 * reported to it. Ordinary addresses go through; the sign-out command never loads, and becomes a
 * confirmation alert when a handler is set and the page now showing has the opened address's
 * scheme and host. The handler runs only once the alert's sign-out button is tapped.
 */
#include "accounts/TSAccountWebPageViewController.h"

#include "foundation/TSStringManager.h"
#include "ui/TSAlertView.h"

#include "platform/base/Logger.h"
#include "platform/ui/WebView.h"

std::shared_ptr<TSAccountWebPageViewController> TSAccountWebPageViewController::create(
    const platform::URL& url, const QString& title)
{
    auto page = std::make_shared<TSAccountWebPageViewController>(Key(), url);
    page->setTitle(title);
    return page;
}

TSAccountWebPageViewController::TSAccountWebPageViewController(Key, const platform::URL& url)
    : url_(url)
{
    setShowCustomNavBar(true);
}

void TSAccountWebPageViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    const auto& content = contentView();
    webView_ = platform::WebView::create();
    webView_->setFrame(content->bounds());
    webView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // Set before the request goes out, so that webViewShouldStartLoad is in place for the first
    // load as well.
    webView_->setDelegate(std::dynamic_pointer_cast<platform::WebViewDelegate>(
        sharedFrom(static_cast<platform::Object*>(this))));
    content->addSubview(webView_);
    webView_->loadRequest(url_);
}

bool TSAccountWebPageViewController::webViewShouldStartLoad(
    platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType)
{
    if (url.absoluteString() != kSignOutCommand)
        return true;
    // Only the page we opened, on its own host, may ask; a page it led to elsewhere may not.
    const platform::URL document = webView.url();
    // What counts is the page now showing, not the address asked for. The path is not compared, so
    // another page of the same host may ask, but a page opened over https may not ask once it
    // shows over http.
    if (!signOutHandler_ || !document.isValid()
        || document.host().compare(url_.host(), Qt::CaseInsensitive) != 0
        || document.scheme().compare(url_.scheme(), Qt::CaseInsensitive) != 0) {
        TS_LOG_WARNING(QStringLiteral("Refused a sign-out asked by a page we did not open"));
        return false;
    }
    confirmSignOut();
    return false;
}

void TSAccountWebPageViewController::confirmSignOut()
{
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("SIGN_OUT_CONFIRMATION_TITLE")),
        TSLocString(QStringLiteral("SIGN_OUT_CONFIRMATION_MESSAGE")),
        TSLocString(QStringLiteral("CANCEL_BUTTON")));
    // The alert may outlive the screen, so the button holds it weakly, and it looks at the handler
    // again because that can be cleared while the alert is up.
    alert->addButtonWithTitle(TSLocString(QStringLiteral("SIGN_OUT")), [weak = weakFrom(this)] {
        auto self = weak.lock();
        if (self && self->signOutHandler_)
            self->signOutHandler_();
    });
    alert->show();
}
