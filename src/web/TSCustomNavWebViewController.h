#pragma once

#include "platform/base/URL.h"
#include "platform/ui/WebViewDelegate.h"
#include "ui/TSCustomNavViewController.h"

#include <memory>

namespace platform {
class WebView;
}

// A screen with the program's own navigation bar that shows one address in a plain web view (the
// terms of use, the privacy policy, settings pages and the debug viewer's links). The owner sets the
// address (and a title) before the view loads; the page loads once, when the view does. The screen is
// its web view's delegate and lets the page go where it goes. Main thread.
class TSCustomNavWebViewController : public TSCustomNavViewController, public platform::WebViewDelegate {
public:
    TSCustomNavWebViewController() = default;
    ~TSCustomNavWebViewController() override;
    QString className() const override { return QStringLiteral("TSCustomNavWebViewController"); }
    const platform::URL& url() const { return url_; }
    void setUrl(const platform::URL& url) { url_ = url; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    void viewDidLoad() override;

private:
    platform::URL url_;
    std::shared_ptr<platform::WebView> webView_;
};
