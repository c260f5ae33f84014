#pragma once

#include "items/TSLeafbookBridge.h"
#include "items/TSLeafbookPageCalls.h"
#include "platform/base/Action.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/ui/WebViewBackend.h"
#include "platform/ui/WebViewDelegate.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSWebContainerViewDelegate;
namespace platform {
class BarButtonItem;
class Control;
class Font;
class Label;
class NavigationBar;
class NavigationItem;
class Toolbar;
class WebView;
} // namespace platform

// The one view that shows web content: a web page, an item's source page, a leafbook magazine or an
// RSS text given as HTML, in a platform web view with the bars of the arrangement (a navigation bar
// with close, back, forward, reload, action and flip; on a phone with its chrome shown, the page
// buttons in a bottom toolbar).
//
// Every request the page makes passes the navigation decision: blocked hosts are refused; the
// program's commands and the leafbook bridge count only when they come from the document the
// container loaded itself, from a host it trusts; the program's own links need a person's tap;
// addresses of other applications (and the store's web host) leave only with the owner's consent and
// after the person confirms; everything else loads inline with the program's request headers. At
// every load of its own document (leafbook or RSS content) the page is given the program's values
// before its own scripts run, and the audio player's news is passed on to it. Every value put into
// script is a JSON literal. Loads are counted so that the owner hears when the page is completely
// loaded, and a page that failed to load at all (while online) raises one alert. With HTML, back
// from the first followed link returns to that HTML. Main thread only.
class TSWebContainerView : public TSView, public platform::WebViewDelegate {
    using Key = platform::ConstructionKey<TSWebContainerView>;

public:
    static std::shared_ptr<TSWebContainerView> create(const platform::Rect& frame, const platform::URL& url,
        const platform::URL& sourceURL, bool showsToolbars, bool isMagazine, const QString& html = QString(),
        const platform::URL& baseURL = platform::URL());
    TSWebContainerView(Key, const platform::Rect& frame, const platform::URL& url,
        const platform::URL& sourceURL, bool showsToolbars, bool isMagazine, const QString& html,
        const platform::URL& baseURL);
    ~TSWebContainerView() override;

    // The one web host whose web links leave the program like another application's.
    static inline const QString kAppStoreHost = QStringLiteral("itunes.apple.com");
    static inline const QString kBypassLeavePromptKey = QStringLiteral("ts-bypassLeavePrompt");
    // Sent on the tablet whatever the page.
    static constexpr float kPadSocialBarHeight = 54;
    // The phone article page's social toolbar.
    static constexpr float kPhoneSocialBarHeight = 40;
    static constexpr double kBarAnimationDuration = 0.3;

    std::shared_ptr<TSWebContainerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSWebContainerViewDelegate>& delegate) { delegate_ = delegate; }

    // --- Content and state ----------------------------------------------------------------------------
    // Null until the first layout or beginPreloadingWebView.
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    void loadWebViewIfNeeded();
    void beginPreloadingWebView() { loadWebViewIfNeeded(); }

    const platform::URL& displayedURL() const { return displayedURL_; }
    const platform::URL& sourceURL() const { return sourceURL_; }
    const platform::URL& baseURL() const { return baseURL_; }
    const QString& htmlString() const { return htmlString_; }
    bool showAsMagazine() const { return showAsMagazine_; }
    bool isLeafbookOrRSSArticle() const { return showAsMagazine_ || !htmlString_.isEmpty(); }
    bool isDisplayingHTMLStringAtRoot() const { return displayingHTMLStringAtRoot_; }
    platform::URL openInSafariURL() const;
    // "TSWebContainerView", then "/" and the delegate's class name.
    QString debugContextString() const;

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(std::shared_ptr<TSItem> item) { item_ = std::move(item); }
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    const QString& usageContext() const { return usageContext_; }
    void setUsageContext(const QString& context) { usageContext_ = context; }

    bool shouldDelegateTapNavigation() const { return shouldDelegateTapNavigation_; }
    void setShouldDelegateTapNavigation(bool on) { shouldDelegateTapNavigation_ = on; }
    bool shouldCloseOnTap() const { return shouldCloseOnTap_; }
    void setShouldCloseOnTap(bool on) { shouldCloseOnTap_ = on; }
    bool didRedirectToAppStore() const { return didRedirectToAppStore_; }
    bool isShowingAppStoreAlertView() const { return isShowingAppStoreAlertView_; }
    bool didCompletelyFailToLoad() const { return didCompletelyFailToLoad_; }
    bool canDisplayFailedToLoadAlert() const { return canDisplayFailedToLoadAlert_; }
    std::int32_t resourceLoadCount() const { return resourceLoadCount_; }
    bool isPageCompletelyFinishedLoading() const { return resourceLoadCount_ == 0; }
    // The page's title, else its address; "Loading…" while a load is in flight.
    QString displayedTitle() const;
    QString webViewTitle() const;

    // Whether the page at the request's address may run the bridge: internal testers' pages always,
    // else those whose whole host the trusted-domain pattern matches.
    bool canExecuteJavaScriptWithRequest(const platform::URL& url) const;

    // --- History --------------------------------------------------------------------------------------
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    // --- The bars -------------------------------------------------------------------------------------
    bool showsToolbars() const { return showsToolbars_; }
    void setShowsToolbars(bool shows, bool animated = false);
    bool shouldForceHideTopNavigationBar() const { return shouldForceHideTopNavigationBar_; }
    void setShouldForceHideTopNavigationBar(bool hide);
    bool showsActionButton() const { return showsActionButton_; }
    void setShowsActionButton(bool shows);
    bool forceHideFlipButton() const { return forceHideFlipButton_; }
    void setForceHideFlipButton(bool hide);
    bool isSocialButtonsHidden() const { return socialButtonsHidden_; }
    void setSocialButtonsHidden(bool hidden, bool animated = false);
    const QString& closeButtonTitle() const { return closeButtonTitle_; }
    void setCloseButtonTitle(const QString& title);
    float topContentInset() const { return topContentInset_; }
    void setTopContentInset(float inset);
    float bottomContentInset() const { return bottomContentInset_; }
    void setBottomContentInset(float inset);

    bool shouldShowFlipButton() const;
    bool shouldEnableActionItem() const;
    bool shouldIgnoreToolbarButtonTaps() const;
    bool shouldShowBottomToolbar() const;
    std::shared_ptr<platform::Font> titleFont() const;
    // Top, left, bottom, right in points; the web view's frame is the bounds inset by them.
    platform::EdgeInsets webViewInsets() const;
    void updateToolbarItems();

    const std::shared_ptr<platform::NavigationBar>& topNavigationBar() const { return topNavigationBar_; }
    const std::shared_ptr<platform::Toolbar>& bottomToolbar() const { return bottomToolbar_; }
    const std::shared_ptr<platform::BarButtonItem>& closeItem() const { return closeItem_; }
    const std::shared_ptr<platform::BarButtonItem>& backItem() const { return backItem_; }
    const std::shared_ptr<platform::BarButtonItem>& forwardItem() const { return forwardItem_; }
    const std::shared_ptr<platform::BarButtonItem>& reloadItem() const { return reloadItem_; }
    const std::shared_ptr<platform::BarButtonItem>& actionItem() const { return actionItem_; }
    const std::shared_ptr<platform::BarButtonItem>& flipItem() const { return flipItem_; }
    const std::shared_ptr<platform::BarButtonItem>& flexibleSpaceItem() const { return flexibleSpaceItem_; }
    const std::shared_ptr<platform::BarButtonItem>& fixed12PixelSpaceItem() const { return fixed12_; }
    const std::shared_ptr<platform::BarButtonItem>& fixed16PixelSpaceItem() const { return fixed16_; }
    const std::shared_ptr<platform::BarButtonItem>& fixed22PixelSpaceItem() const { return fixed22_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

    // The bar buttons' actions (each first asks shouldIgnoreToolbarButtonTaps).
    void closeButtonTapped();
    void actionButtonTapped(platform::Control* sender);
    void pickButtonTapped();
    void toggleLoading();

    // --- The bridge -----------------------------------------------------------------------------------
    // The statements written into the page at the start of each load of its own document, in order.
    QStringList pageValueStatements() const;
    // Asks the page for the social bar style of each of its pages (0 card, 1 buttons, 2 hidden; an
    // unknown answer keeps the previous page's style, page 0 the card); the answer comes when the
    // page has answered for every page, not at all when the container went first.
    using SocialBarStyles = TSLeafbookPageCalls::SocialBarStyles;
    void socialBarStylesForPageIndexesWithPageCount(
        std::uint32_t count, std::function<void(const SocialBarStyles&)> completion);
    void dispatchMagazineSizeChange();
    // The angle the page is told for the interface's orientation.
    static std::int32_t orientationAngle(std::int32_t interfaceOrientation);

    // --- Views ----------------------------------------------------------------------------------------
    void layoutSubviews() override;
    void sizeDidChange() override;
    void didMoveToWindow() override;
    void updateForNewOrientation();
    void showWebViewFailedToLoadAlertIfNecessary();

    // platform::WebViewDelegate.
    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webViewDidFailLoad(platform::WebView& webView, const platform::ErrorPtr& error) override;

private:
    // TSWebContainerViewNavigation.cpp
    bool decideNavigation(const platform::URL& url, platform::WebViewNavigationType type);
    bool leaveApplication(const platform::URL& url, platform::WebViewNavigationType type);
    void showLeavePrompt(const platform::URL& url);
    bool loadInline(const platform::URL& url, platform::WebViewNavigationType type);
    void scheduleCompletionCheck();
    void completionCheck();
    void requestWithProgramHeaders(const platform::URL& url);
    platform::WebViewHeaders documentHeaders() const;
    // TSWebContainerViewBridge.cpp
    bool isBridgeDocument(const platform::URL& documentURL) const;
    bool carryOutCommand(const platform::URL& url);
    void carryOut(const TSLeafbookBridge::Command& command);
    void writePageValues();
    void observeAudioPlayer();
    void audioPlayerDidPost(const QString& function, const std::shared_ptr<platform::Object>& audio);
    // TSWebContainerViewToolbars.cpp
    // While the owner asks the buttons to be deaf, tells it of the tap and answers true.
    bool toolbarTapIsIgnored();
    void layoutTopToolbar();
    void layoutBottomToolbar();
    void makeItemsIfNeeded();
    float titleLabelMaxWidth() const;

    std::weak_ptr<TSWebContainerViewDelegate> delegate_;
    std::shared_ptr<platform::WebView> webView_;
    platform::URL displayedURL_;
    platform::URL sourceURL_;
    platform::URL baseURL_;
    QString htmlString_;
    TSLeafbookBridge bridge_;
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    QString usageContext_;
    QString closeButtonTitle_;
    QString cachedTitle_;
    platform::URL requestForGoForward_;
    std::int32_t orientation_ = 1;
    std::int32_t resourceLoadCount_ = 0;
    float topContentInset_ = 0;
    float bottomContentInset_ = 0;
    bool showAsMagazine_ = false;
    bool didCompletelyFailToLoad_ = false;
    bool canDisplayFailedToLoadAlert_ = true;
    bool isShowingAppStoreAlertView_ = false;
    bool showsToolbars_ = false;
    bool shouldForceHideTopNavigationBar_ = false;
    bool shouldDelegateTapNavigation_ = false;
    bool shouldCloseOnTap_ = false;
    bool didRedirectToAppStore_ = false;
    bool showsActionButton_ = true;
    bool forceHideFlipButton_ = false;
    bool socialButtonsHidden_ = false;
    bool displayingHTMLStringAtRoot_ = false;
    bool completionCheckPending_ = false;
    std::uint64_t completionCheckGeneration_ = 0;

    std::shared_ptr<platform::NavigationBar> topNavigationBar_;
    std::shared_ptr<platform::NavigationItem> navigationItem_;
    std::shared_ptr<platform::Toolbar> bottomToolbar_;
    std::shared_ptr<platform::BarButtonItem> closeItem_;
    std::shared_ptr<platform::BarButtonItem> backItem_;
    std::shared_ptr<platform::BarButtonItem> forwardItem_;
    std::shared_ptr<platform::BarButtonItem> flexibleSpaceItem_;
    std::shared_ptr<platform::BarButtonItem> fixed12_;
    std::shared_ptr<platform::BarButtonItem> fixed16_;
    std::shared_ptr<platform::BarButtonItem> fixed22_;
    std::shared_ptr<platform::BarButtonItem> reloadItem_;
    std::shared_ptr<platform::BarButtonItem> actionItem_;
    std::shared_ptr<platform::BarButtonItem> flipItem_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> titleLabelContainer_;
    std::vector<platform::ObservationToken> tokens_;
    std::shared_ptr<platform::Object> leavePrompt_;
    std::shared_ptr<platform::Object> failedAlert_;
};

// A leafbook page takes its taps to close itself; nobody needs to hear it (a conditional send).
inline constexpr platform::Action<void(platform::View*)> kTSDisableTapToCloseWebView {
    "disableTapToCloseWebView:"
};
