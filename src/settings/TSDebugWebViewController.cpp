/*
 * Shows one address in a web view and restricts where that view may go. isLoadableURL is the
 * single test for both the first load and the later navigations the web view asks about. The
 * address must be set before the view loads, since setURL only stores it and viewDidLoad reads it
 * once.
 */
#include "settings/TSDebugWebViewController.h"

#include "platform/graphics/Color.h"
#include "platform/ui/WebView.h"

std::shared_ptr<TSDebugWebViewController> TSDebugWebViewController::create(
    const platform::URL& url, const QString& title)
{
    auto controller = std::make_shared<TSDebugWebViewController>();
    controller->setURL(url);
    controller->setTitle(title);
    return controller;
}

TSDebugWebViewController::TSDebugWebViewController()
{
    setShowCustomNavBar(true);
}

TSDebugWebViewController::~TSDebugWebViewController()
{
    // Clears the delegate only if it is still this object, so a delegate set by someone else is
    // kept.
    if (webView_ && webView_->delegate().get() == this)
        webView_->setDelegate(nullptr);
}

bool TSDebugWebViewController::isLoadableURL(const platform::URL& url)
{
    // Lowercased first, so "HTTPS" passes as "https" does; an address without a scheme is refused.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http")
        || scheme == QLatin1String("file");
}

void TSDebugWebViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    const auto& content = contentView();
    webView_ = platform::WebView::create(content->bounds());
    webView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    webView_->setBackgroundColor(platform::Color::white(1));
    webView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(
        std::static_pointer_cast<TSDebugWebViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    content->addSubview(webView_);
    // A refused address leaves the web view in place but blank.
    if (isLoadableURL(url_))
        webView_->loadRequest(url_);
}

bool TSDebugWebViewController::webViewShouldStartLoad(
    platform::WebView&, const platform::URL& url, platform::WebViewNavigationType)
{
    return isLoadableURL(url);
}
