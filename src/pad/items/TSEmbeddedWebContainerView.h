#pragma once

#include "foundation/TSRootActions.h"
#include "items/TSLeafbookBridge.h"
#include "platform/base/Action.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/URL.h"
#include "platform/ui/WebViewDelegate.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class TSEmbeddedWebContainerDelegate;
class TSFeed;
class TSItem;
namespace platform {
class BarButtonItem;
class Toolbar;
class WebView;
} // namespace platform

// The web page of a selected item view: a platform web view filling the container, loading an
// item's source page, its RSS text as HTML, or its leafbook magazine. Every request the page makes
// passes the leafbook bridge (commands of the document we loaded reach the delegate, the others are
// refused), then the container's own rules: tapped links go to the delegate while it asks for
// them, and addresses of other applications leave only when the delegate allows it and the scheme
// is one we hand over at all. While its toolbar shows (the owner shows it once a link was followed
// inside the page), a bar along the top leads back a page and closes the page (the owner hears it
// as the page's own close command). Main thread only.
class TSEmbeddedWebContainerView : public TSView, public platform::WebViewDelegate {
public:
    struct Content {
        platform::URL url; // the page to load (ignored when html is set)
        platform::URL sourceURL; // the item's own address
        bool isMagazine = false;
        QString html; // null: load url
        platform::URL baseURL; // the document address of html
    };

    static std::shared_ptr<TSEmbeddedWebContainerView> create(const platform::Rect& frame, Content content);
    TSEmbeddedWebContainerView(
        platform::ConstructionKey<TSEmbeddedWebContainerView>, const platform::Rect& frame, Content content);
    ~TSEmbeddedWebContainerView() override;

    std::shared_ptr<TSEmbeddedWebContainerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSEmbeddedWebContainerDelegate>& delegate)
    {
        delegate_ = delegate;
    }
    bool isDelegate(const TSEmbeddedWebContainerDelegate* candidate) const;

    const Content& content() const { return content_; }
    bool isMagazine() const { return content_.isMagazine; }
    const TSLeafbookBridge& bridge() const { return bridge_; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

    // Starts the load of the content; again after a failure, a retry.
    void load();
    // The address shown: the web view's document once one committed, else the content's address.
    platform::URL displayedURL() const;
    void evaluateJavaScript(const QString& script);

    bool showsToolbars() const { return showsToolbars_; }
    // The bar shown with the toolbars (null until they first show), and what its buttons do.
    const std::shared_ptr<platform::Toolbar>& toolbar() const { return toolbar_; }
    // Back in the page's history, or to the content itself from the first page a link led to.
    void goBack();
    bool canGoBackToContent() const;
    void closeButtonTapped();
    void setShowsToolbars(bool shows, bool animated = false);
    bool shouldDelegateTapNavigation() const { return shouldDelegateTapNavigation_; }
    void setShouldDelegateTapNavigation(bool v) { shouldDelegateTapNavigation_ = v; }
    bool shouldCloseOnTap() const { return shouldCloseOnTap_; }
    void setShouldCloseOnTap(bool v) { shouldCloseOnTap_ = v; }
    float bottomContentInset() const { return bottomContentInset_; }
    void setBottomContentInset(float inset);
    void setItem(const std::shared_ptr<TSItem>& item) { item_ = item; }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }

    // Whether the page can scroll that way: 0 up, 1 down, 2 left, 3 right.
    bool canScrollInDirection(int direction) const;
    float contentHeight() const;

    // Asks the page for the social bar style of each of its pages (0 card, 1 buttons, 2 hidden; an
    // unknown answer keeps the previous page's style, page 0 the card); the answer comes when the
    // page has answered for every page, not at all when the container went first.
    using SocialBarStyles = std::map<std::uint32_t, int>;
    void socialBarStylesForPageIndexesWithPageCount(
        std::uint32_t count, std::function<void(const SocialBarStyles&)> completion);

    // Schemes of other applications that a page may hand over (with the owner's consent).
    static bool isHandOverScheme(const QString& scheme);

    void layoutSubviews() override;

    // platform::WebViewDelegate.
    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webViewDidFailLoad(platform::WebView& webView, const platform::ErrorPtr& error) override;

private:
    void carryOut(const TSLeafbookBridge::Command& command);
    void makeToolbarIfNeeded();
    void updateToolbarItems();

    Content content_;
    TSLeafbookBridge bridge_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::Toolbar> toolbar_;
    std::shared_ptr<platform::BarButtonItem> backItem_;
    std::weak_ptr<TSEmbeddedWebContainerDelegate> delegate_;
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    bool showsToolbars_ = true;
    bool shouldDelegateTapNavigation_ = false;
    bool shouldCloseOnTap_ = false;
    float bottomContentInset_ = 0;
    bool loadingOwnContent_ = false;
    // How many pages links led the page on from the content (the bar's back returns to it).
    int pagesAwayFromContent_ = 0;
    platform::URL lastFollowedURL_;
};
