#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/URL.h"
#include "ui/TSCustomNavViewController.h"
#include "web/TSWebContainerViewDelegate.h"

#include <QtCore/QString>

#include <memory>

class TSWebContainerView;
class TSWebViewController;
namespace platform {
class WebView;
}

// What a web screen tells whoever opened it; every method is optional.
class TSWebViewControllerDelegate {
public:
    virtual ~TSWebViewControllerDelegate() = default;
    // The person or the page closes the screen. Without a delegate the screen dismisses itself.
    virtual void webViewControllerDidFinish(TSWebViewController&) { }
    virtual void webViewControllerDidRequestAppSignOut(TSWebViewController&) { }
    // A tapped link loaded inline (root false), or the page moved back or forward (root: back at
    // the screen's own HTML).
    virtual void webViewControllerDidNavigateInlineToURL(
        TSWebViewController&, const platform::URL&, bool /*isRootURL*/)
    {
    }
};

// A screen of one web address or one piece of HTML in a web container, which closes itself (or lets
// its delegate close it): opened from links, help and account pages, hints and debug screens. It
// never shows the action button. Main thread.
class TSWebViewController : public TSCustomNavViewController, public TSWebContainerViewDelegate {
    using Key = platform::ConstructionKey<TSWebViewController>;

public:
    static std::shared_ptr<TSWebViewController> create(
        const platform::URL& url, const QString& html = QString());
    TSWebViewController(Key, const platform::URL& url, const QString& html);
    ~TSWebViewController() override;
    QString className() const override { return QStringLiteral("TSWebViewController"); }

    std::shared_ptr<TSWebViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSWebViewControllerDelegate>& delegate) { delegate_ = delegate; }
    bool showsToolbars() const { return showsToolbars_; }
    void setShowsToolbars(bool shows) { showsToolbars_ = shows; }
    bool shouldCloseOnTap() const { return shouldCloseOnTap_; }
    void setShouldCloseOnTap(bool close) { shouldCloseOnTap_ = close; }
    const QString& usageContext() const { return usageContext_; }
    void setUsageContext(const QString& context) { usageContext_ = context; }
    const platform::URL& url() const { return url_; }
    const QString& htmlString() const { return htmlString_; }
    // Loads the view first, so that the container exists.
    void setCloseButtonTitle(const QString& title);
    QString closeButtonTitle();
    // Made with the view.
    const std::shared_ptr<TSWebContainerView>& webView() const { return webView_; }

    void closeWebView();
    void closeButtonPressed() { closeWebView(); }

    void loadView() override;
    void didBecomeActiveViewController() override;
    void willResignActiveViewController() override;

    // The container's delegate.
    void webContainerViewDidRequestAppSignOut(TSWebContainerView& container) override;
    void webContainerViewDidTapNavigateInlineToURL(
        TSWebContainerView& container, const platform::URL& url) override;
    void webContainerViewDidNavigateBackForwardToURL(
        TSWebContainerView& container, const platform::URL& url, bool root) override;
    void webViewDidNavigateInline(TSWebContainerView& container, bool root);

private:
    platform::URL url_;
    QString htmlString_;
    std::weak_ptr<TSWebViewControllerDelegate> delegate_;
    std::shared_ptr<TSWebContainerView> webView_;
    QString usageContext_;
    bool showsToolbars_ = false;
    bool shouldCloseOnTap_ = false;
};
