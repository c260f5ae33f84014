#include "TSNanoWebItemContent.h"

#include "web/TSWebItemWebView.h"

void TSNanoWebItemContent::loadItem(TSWebItemWebView& webView, const TSWebItem& item)
{
    expectedLoad_ = webView.preloadContentWithItem(item);
}

bool TSNanoWebItemContent::webViewShouldStartLoad(
    platform::WebView&, const platform::URL& url, platform::WebViewNavigationType type)
{
    // A tap of the person's on a link opens elsewhere; the page stays.
    if (type == platform::WebViewNavigationType::LinkClicked) {
        if (personLinkHandler_ && url.isValid())
            personLinkHandler_(url);
        return false;
    }
    // The item's own load goes ahead once; every other move of the page (a script's, a form's, a
    // reload or a step back) does not, whatever its address.
    if (expectedLoad_ && type == platform::WebViewNavigationType::Other
        && url.absoluteString() == expectedLoad_->absoluteString()) {
        expectedLoad_.reset();
        return true;
    }
    return false;
}
