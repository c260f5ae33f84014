#pragma once

#include "platform/base/URL.h"
#include "platform/ui/WebViewDelegate.h"
#include "ui/TSCustomNavViewController.h"

namespace platform {
class WebView;
}

// The internal tools' web screen: one address (a web page, or a file of the application's own such
// as a picture) in a web view under the program's navigation bar. Only web and file addresses load.
// Main thread.
class TSDebugWebViewController : public TSCustomNavViewController, public platform::WebViewDelegate {
public:
    static std::shared_ptr<TSDebugWebViewController> create(const platform::URL& url, const QString& title);
    TSDebugWebViewController();
    ~TSDebugWebViewController() override;
    QString className() const override { return QStringLiteral("TSDebugWebViewController"); }

    const platform::URL& url() const { return url_; }
    void setURL(const platform::URL& url) { url_ = url; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

    void viewDidLoad() override;
    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;

    static bool isLoadableURL(const platform::URL& url);

private:
    platform::URL url_;
    std::shared_ptr<platform::WebView> webView_;
};
