#pragma once

#include "platform/ui/WebViewDelegate.h"

#include <memory>

class TSWebItem;
namespace platform {
class URL;
class WebView;
} // namespace platform

// How a web item's server-made page is shown inside a timeline: it loads with a web base address
// only (never a local file's), and it may not navigate anywhere once shown, so a link or script in
// it reaches neither the program's own commands nor local files. One per web view, kept by the
// view that owns the web view.
class TSNanoWebItemContent : public platform::WebViewDelegate {
public:
    // Loads the item's HTML (with its base address when that is a web address) or its web page.
    void loadItem(platform::WebView& webView, const TSWebItem& item);
    // Web pages only: http and https.
    static bool isWebURL(const platform::URL& url);

    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;
};
