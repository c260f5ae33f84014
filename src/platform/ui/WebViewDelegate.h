#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/ui/WebViewBackendClient.h"

namespace platform {

class WebView;

// What a web view asks and tells its delegate; every method does nothing (or allows) by default.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // The navigation policy: every navigation of the page (links, forms, scripts, the web view's
    // own loads) asks here first; this is where the program checks schemes and takes its own
    // commands out of the page. No stops the navigation.
    virtual bool webViewShouldStartLoad(
        WebView& /*webView*/, const URL& /*url*/, WebViewNavigationType /*type*/)
    {
        return true;
    }
    virtual void webViewDidStartLoad(WebView& /*webView*/) { }
    virtual void webViewDidFinishLoad(WebView& /*webView*/) { }
    virtual void webViewDidFailLoad(WebView& /*webView*/, const ErrorPtr& /*error*/) { }
    // The page's player asks to go full screen (enter) or to come back; the owner decides where the
    // web view shows meanwhile.
    virtual void webViewDidRequestFullScreen(WebView& /*webView*/, bool /*enter*/) { }
};

} // namespace platform
