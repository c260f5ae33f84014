#pragma once

#include "ui/TSCustomNavViewController.h"

#include "platform/base/URL.h"
#include "platform/ui/WebViewDelegate.h"

#include <functional>
#include <memory>

namespace platform {
class WebView;
}

// A page of our service about the person's account (help, removing the account), in a web view
// under the program's own bar. The removal page may end by asking the reader to sign out; only the
// page this screen loaded may ask, and the person confirms first, so no page can sign anyone out
// behind their back. Main thread.
class TSAccountWebPageViewController : public TSCustomNavViewController, public platform::WebViewDelegate {
public:
    static std::shared_ptr<TSAccountWebPageViewController> create(
        const platform::URL& url, const QString& title);
    using Key = platform::ConstructionKey<TSAccountWebPageViewController>;
    TSAccountWebPageViewController(Key, const platform::URL& url);
    QString className() const override { return QStringLiteral("TSAccountWebPageViewController"); }

    // The navigation with which the page asks to sign out.
    inline static const QString kSignOutCommand = QStringLiteral("tessary:request-app-sign-out");

    // Runs once the person confirmed a sign-out the page asked for; without one, the page cannot.
    void setSignOutHandler(std::function<void()> handler) { signOutHandler_ = std::move(handler); }
    const platform::URL& url() const { return url_; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

    void viewDidLoad() override;
    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;
    // Asks the person whether to sign out, as the page asked.
    void confirmSignOut();

private:
    platform::URL url_;
    std::shared_ptr<platform::WebView> webView_;
    std::function<void()> signOutHandler_;
};
