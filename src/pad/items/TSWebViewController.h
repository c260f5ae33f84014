#pragma once

#include "pad/items/TSEmbeddedWebContainerDelegate.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/URL.h"
#include "platform/ui/ViewController.h"

#include <QtCore/QString>

#include <memory>

class TSEmbeddedWebContainerView;
class TSWebViewController;
namespace platform {
class Button;
}

// What a web screen tells whoever presented it.
class TSWebViewControllerDelegate {
public:
    virtual ~TSWebViewControllerDelegate() = default;
    // The reader closed the screen (its button, or the page's close command while it closes on tap);
    // the delegate dismisses it.
    virtual void webViewControllerDidFinish(TSWebViewController&) { }
    // The page went to another address inside the screen; root: back at the first page.
    virtual void webViewControllerDidNavigateInlineToURL(
        TSWebViewController&, const platform::URL&, bool /*root*/)
    {
    }
};

// A screen of one web page or one piece of HTML, filling what presents it, with a close button in
// its top right corner. The page runs in the embedded web container, so its requests pass the same
// checks as an item's page: of the HTML's commands only those of the document we loaded count, and
// no other program's address leaves without the owner's consent (this screen gives none). Main
// thread.
class TSWebViewController : public platform::ViewController, public TSEmbeddedWebContainerDelegate {
    using Key = platform::ConstructionKey<TSWebViewController>;

public:
    // html not null: the HTML is shown (against the blank document), else the URL is loaded.
    static std::shared_ptr<TSWebViewController> create(
        const platform::URL& url, const QString& html = QString());
    TSWebViewController(Key, const platform::URL& url, const QString& html);
    ~TSWebViewController() override;
    QString className() const override { return QStringLiteral("TSWebViewController"); }

    static constexpr float kCloseButtonWidth = 88;
    static constexpr float kCloseButtonHeight = 36;
    static constexpr float kCloseButtonMargin = 12;
    // The rounded close button of a full-screen web page, in the top right corner of a view of
    // that width; whoever adds it gives it its action.
    static std::shared_ptr<platform::Button> makeCloseButton(float width);

    void setDelegate(std::weak_ptr<TSWebViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    bool showsToolbars() const { return showsToolbars_; }
    void setShowsToolbars(bool shows);
    // The page's close command closes the screen.
    bool shouldCloseOnTap() const { return shouldCloseOnTap_; }
    void setShouldCloseOnTap(bool close);

    const platform::URL& url() const { return url_; }
    const QString& html() const { return html_; }
    // Made with the view.
    const std::shared_ptr<TSEmbeddedWebContainerView>& webContainerView() const { return container_; }
    const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }

    // Tells the delegate the reader is done (once until the screen shows again).
    void closeWebView();

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // The web container's delegate.
    void webContainerViewRequestsClose(TSEmbeddedWebContainerView& container) override;
    void webContainerViewDidTapNavigateInlineToURL(
        TSEmbeddedWebContainerView& container, const platform::URL& url) override;
    void webContainerViewDidNavigateBackForwardToURL(
        TSEmbeddedWebContainerView& container, const platform::URL& url, bool root) override;

private:
    platform::URL url_;
    QString html_;
    std::weak_ptr<TSWebViewControllerDelegate> delegate_;
    std::shared_ptr<TSEmbeddedWebContainerView> container_;
    std::shared_ptr<platform::Button> closeButton_;
    bool showsToolbars_ = true;
    bool shouldCloseOnTap_ = false;
    bool finished_ = false;
};
