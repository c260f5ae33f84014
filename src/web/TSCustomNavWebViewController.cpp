/*
 * Creates the web view when the screen's view loads, becomes its delegate and starts loading the
 * stored address.
 */
#include "web/TSCustomNavWebViewController.h"

#include "foundation/TSPreferences.h"
#include "platform/ui/WebView.h"

TSCustomNavWebViewController::~TSCustomNavWebViewController()
{
    // Only a delegate that is still this screen is cleared, so another one set through webView()
    // stays.
    if (webView_ && webView_->delegate().get() == this)
        webView_->setDelegate(nullptr);
}

void TSCustomNavWebViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    setShowCustomNavBar(true);
    const auto content = contentView();
    webView_ = platform::WebView::create(content->bounds());
    webView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // The pointer goes down to this class before it can go across to WebViewDelegate, a separate
    // base.
    webView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(
        std::static_pointer_cast<TSCustomNavWebViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    // An invalid address leaves the web view empty, and a later setUrl only stores its value.
    if (url_.isValid()) {
        webView_->loadRequest(url_);
        TSPreferences::sharedInstance()->webViewDidLoadURL(url_, this);
    }
    content->addSubview(webView_);
}
