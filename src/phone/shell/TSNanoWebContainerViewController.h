#pragma once

#include "platform/base/URL.h"
#include "ui/TSNanoViewController.h"
#include "web/TSWebContainerViewDelegate.h"

#include <QtCore/QString>

#include <memory>

class TSNanoWebContainerViewController;
class TSWebContainerView;
namespace platform {
class Control;
}

// What the phone's web page tells whoever opened it (the phone root); every message must be answered.
class TSNanoWebContainerViewControllerDelegate {
public:
    virtual ~TSNanoWebContainerViewControllerDelegate() = default;
    // The page is to be closed.
    virtual void webViewControllerDidFinish(TSNanoWebContainerViewController& controller) = 0;
    virtual void webViewControllerActionButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control)
        = 0;
    // The flip-into-magazine button.
    virtual void webViewControllerPickButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control)
        = 0;
    // The page moved to another address inside the container; root: back at its own HTML.
    virtual void webViewControllerDidNavigateInlineToURL(
        TSNanoWebContainerViewController& controller, const platform::URL& url, bool isRootURL)
        = 0;
};

// The phone's screen of one web page: a thin controller around the web container. It turns the
// container's news into its delegate's four messages, keeps flipping and sharing off in landscape
// (sharing also before the first launch is done), logs the first-launch legal pages' visits, and lets
// a page hand an address to another application only while it shows the document this screen
// loaded (the container asks the person first). Main thread.
class TSNanoWebContainerViewController : public TSNanoViewController, public TSWebContainerViewDelegate {
public:
    TSNanoWebContainerViewController(const platform::URL& url, const QString& html = QString());
    ~TSNanoWebContainerViewController() override;
    QString className() const override { return QStringLiteral("TSNanoWebContainerViewController"); }

    std::shared_ptr<TSNanoWebContainerViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSNanoWebContainerViewControllerDelegate>& delegate)
    {
        delegate_ = delegate;
    }
    const platform::URL& url() const { return url_; }
    const QString& htmlString() const { return htmlString_; }
    bool showsToolbars() const { return showsToolbars_; }
    void setShowsToolbars(bool shows) { showsToolbars_ = shows; }
    bool shouldCloseOnTap() const { return shouldCloseOnTap_; }
    void setShouldCloseOnTap(bool close) { shouldCloseOnTap_ = close; }
    bool forceHideFlipButton() const { return forceHideFlipButton_; }
    void setForceHideFlipButton(bool hide) { forceHideFlipButton_ = hide; }
    const QString& usageContext() const { return usageContext_; }
    void setUsageContext(const QString& context) { usageContext_ = context; }
    bool didRedirectToAppStore() const;
    // Made once, on demand.
    const std::shared_ptr<TSWebContainerView>& webView() const { return webView_; }

    void loadWebContainerViewIfNeeded();
    void beginPreloadingWebContainerView();
    void closeWebView();
    void closeButtonPressed() { closeWebView(); }

    void loadView() override;
    void didBecomeActiveViewController() override;
    void willResignActiveViewController() override;
    platform::StatusBarStyle preferredStatusBarStyle() const override;
    bool prefersStatusBarHidden() const override;
    std::uint32_t supportedInterfaceOrientations() const override;
    void willRotateToInterfaceOrientation(
        platform::InterfaceOrientation orientation, double duration) override;

    // The container's delegate.
    bool allowUIAppURLRedirection(TSWebContainerView& container) override;
    bool webContainerViewShouldDisableFlipping(TSWebContainerView& container) override;
    bool webContainerViewShouldDisableShowingActionSheet(TSWebContainerView& container) override;
    void webContainerViewDidTapNavigateInlineToURL(
        TSWebContainerView& container, const platform::URL& url) override;
    void webContainerViewDidNavigateBackForwardToURL(
        TSWebContainerView& container, const platform::URL& url, bool root) override;

private:
    bool isLandscape() const;

    platform::URL url_;
    QString htmlString_;
    std::weak_ptr<TSNanoWebContainerViewControllerDelegate> delegate_;
    std::shared_ptr<TSWebContainerView> webView_;
    QString usageContext_;
    bool showsToolbars_ = false;
    bool shouldCloseOnTap_ = false;
    bool forceHideFlipButton_ = false;
};
