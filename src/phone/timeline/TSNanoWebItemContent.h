#pragma once

#include "platform/base/URL.h"
#include "platform/ui/WebViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>

class TSWebItem;
class TSWebItemWebView;

// How a web item's server-made page is shown inside a timeline: it loads with a web base address
// only (never a local file's), and once asked for, that one load is the only navigation of the main
// frame that goes ahead. A script in the page cannot move it anywhere (the engine reports scripted
// moves, and links followed by script, as "Other"); a link the person taps is handed to the owner
// (the item view opens it as it opens any outside link) and the page stays. One per web view, kept
// by the view that owns the web view.
class TSNanoWebItemContent : public platform::WebViewDelegate {
public:
    using LinkHandler = std::function<void(const platform::URL&)>;

    // Loads the item's HTML (with its base address when that is a web address) or its web page.
    void loadItem(TSWebItemWebView& webView, const TSWebItem& item);
    // Where a link the person taps goes; without one the tap does nothing.
    void setPersonLinkHandler(LinkHandler handler) { personLinkHandler_ = std::move(handler); }

    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;

private:
    // The address of the load loadItem asked for, until the engine starts it.
    std::optional<platform::URL> expectedLoad_;
    LinkHandler personLinkHandler_;
};
