#include "web/TSCustomNavWebViewController.h"

#include "foundation/TSPreferences.h"
#include "platform/ui/WebView.h"

void TSCustomNavWebViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    setShowCustomNavBar(true);
    const auto content = contentView();
    webView_ = platform::WebView::create(content->bounds());
    webView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    if (url_.isValid()) {
        webView_->loadRequest(url_);
        TSPreferences::sharedInstance()->webViewDidLoadURL(url_, this);
    }
    content->addSubview(webView_);
}
