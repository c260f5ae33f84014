#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Responder.h"
#include "platform/base/URL.h"
#include "platform/ui/WebViewDelegate.h"
#include "user/TSWebAuthenticationBrowser.h"

#include <functional>
#include <memory>

class TSRootViewController;
namespace platform {
class ViewController;
class WebView;
} // namespace platform

// The browser step of a sign-in inside the reader: the service's authorization page in a web view
// sheet over whatever shows, with a button to give up. The page ends by sending the reader to one of
// the application's own return addresses (its own scheme, or Facebook's scheme for this
// application); the sheet then closes and hands that address to the application's open-URL handling,
// as the system hands over a return from an outside browser, so the sign-on controller that waits
// for it gets it. Any other address that is not of the web is refused and never loaded. The root
// installs it as the shared browser while it lives. Main thread.
class TSSignInWebSheet : public platform::Responder,
                         public TSWebAuthenticationBrowser,
                         public platform::WebViewDelegate {
    using Key = platform::ConstructionKey<TSSignInWebSheet>;

public:
    // Where a return address goes: the application's open-URL handling.
    using ReturnHandler = std::function<void(const platform::URL& url)>;

    TSSignInWebSheet(Key, std::weak_ptr<TSRootViewController> root, ReturnHandler handleReturn);
    ~TSSignInWebSheet() override;
    static std::shared_ptr<TSSignInWebSheet> create(
        std::weak_ptr<TSRootViewController> root, ReturnHandler handleReturn);
    QString className() const override { return QStringLiteral("TSSignInWebSheet"); }

    // Shows the page in the sheet (a page already showing gives way to it). Only web addresses open,
    // and only while the root lives.
    bool openAuthorizationURL(const platform::URL& url) override;
    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;
    // Closes the sheet without an answer (its cancel button).
    void close();

    bool isShowing() const { return sheet_ != nullptr; }
    const std::shared_ptr<platform::ViewController>& sheet() const { return sheet_; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

    // Whether the address is one the application answers a sign-in on.
    static bool isReturnAddress(const platform::URL& url);

private:
    void dismissSheet();

    std::weak_ptr<TSRootViewController> root_;
    ReturnHandler handleReturn_;
    std::shared_ptr<platform::ViewController> sheet_;
    std::shared_ptr<platform::WebView> webView_;
};
