#pragma once

#include "phone/shell/TSNanoWebContainerViewController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <memory>

class TSNanoRootWebHost;
namespace platform {
class View;
}

// Web pages on the phone: a web address opens in the phone's web container over everything, with
// its bars (no flip button while signing in or before the first launch is over), any other link goes
// where the program sends links; the container's close and flip buttons, the page an opened article
// went on to, and the program's audio link. It is the delegate of every container the root presents.
// Made with create(); the root owns it. Main thread.
class TSNanoRootWeb : public platform::Object, public TSNanoWebContainerViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootWeb>;

    static std::shared_ptr<TSNanoRootWeb> create(TSNanoRootWebHost& host);
    TSNanoRootWeb(Key, TSNanoRootWebHost& host);
    ~TSNanoRootWeb() override;
    QString className() const override { return QStringLiteral("TSNanoRootWeb"); }

    void displayWebViewWithURL(const platform::URL& url);
    // The web container on display: the top of the stack when it is one, else the topmost modal
    // screen when it is one, else null.
    std::shared_ptr<TSNanoWebContainerViewController> topWebViewController() const;
    // Its page, or the top detail's article page while it went on to a linked page, or null.
    std::shared_ptr<platform::Object> displayingFullscreenWebView() const;
    void closeTopWebViewController();
    // The application went to the background: a page that sent the person to the store closes.
    void closeAppStoreWebViewIfNeeded();
    // A page's own close and flip buttons that reached the root.
    void closeWebView(platform::View* sender);
    void webViewPickButtonTapped(platform::View* sender);
    // The program's "audio" link, for the selected timeline's feed.
    void playAudio(const platform::Value& item, bool pause);

    void webViewControllerDidFinish(TSNanoWebContainerViewController& controller) override;
    void webViewControllerActionButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control) override;
    void webViewControllerPickButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control) override;
    void webViewControllerDidNavigateInlineToURL(
        TSNanoWebContainerViewController& controller, const platform::URL& url, bool isRootURL) override;

private:
    TSNanoRootWebHost& host_;
};
