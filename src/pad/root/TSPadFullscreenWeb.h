#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"
#include "web/TSWebContainerViewDelegate.h"
#include "web/TSWebViewController.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSBoundedInteractionIgnoring;
class TSWebContainerView;
class TSPadFullscreenWebHost;
namespace platform {
class Image;
class View;
} // namespace platform

// The tablet root's full-screen web view: a page of the web in the web container with its bar (close,
// back, forward, reload, share and flip), slid up over the current page and down again, the first-launch
// legal pages with their usage events, and the root's answers that depend on whether it covers the screen
// (the cover on screen, the usage context, the e-mail of the screen, composer results). Only web addresses
// open in it; the program's own links and other schemes are refused here, whoever asks (an ad, a page, a
// label). Main thread.
class TSPadFullscreenWeb : public platform::Object,
                           public TSWebContainerViewDelegate,
                           public TSWebViewControllerDelegate {
    using Key = platform::ConstructionKey<TSPadFullscreenWeb>;

public:
    static std::shared_ptr<TSPadFullscreenWeb> create(TSPadFullscreenWebHost& host);
    TSPadFullscreenWeb(Key, TSPadFullscreenWebHost& host);
    ~TSPadFullscreenWeb() override;
    QString className() const override { return QStringLiteral("TSPadFullscreenWeb"); }

    static inline const QString kUsageContextCover = QStringLiteral("cover");
    static constexpr double kSlideDuration = 0.5;

    // --- The web view ------------------------------------------------------------------------------
    // Slides a web view in with the address, or keeps the one showing (its page stays). Answers
    // false, and shows nothing, for an address that is not of the web.
    bool displayWebViewWithURL(const platform::URL& url);
    void closeWebView();
    void closeWebViewAnimated(bool animated);
    // Going back from what the web shows over the pages: the full-screen page closes, and a story's
    // page that followed a link goes back to the story. False when neither shows.
    bool goBackFromShownWebViewAnimated(bool animated);
    const std::shared_ptr<TSWebContainerView>& fullscreenWebView() const { return fullscreenWebView_; }
    // The full-screen web view, else the web view of the open item while it navigates inline.
    std::shared_ptr<platform::View> displayingFullscreenWebView() const;
    // "clientContextTermsOfUse" or "clientContextPrivacyPolicy" while a first-launch legal page shows.
    const QString& usageContext() const { return usageContext_; }
    // What the web view's toolbar offers.
    bool showsActionButton() const { return showsActionButton_; }
    bool forceHideFlipButton() const { return forceHideFlipButton_; }
    // The close button of its bar (or the page's close command) asks the root, which asks here.
    bool closeWebViewIfShownIn(const platform::View* container);

    // --- HTML full screen ---------------------------------------------------------------------------
    // HTML an item's page hands us (a leafbook's picture tapped to zoom), shown over everything,
    // fading in; its close button or the page's close command takes it away. One at a time: a
    // second replaces the first, which is logged as the page's mistake.
    void displayFullscreenHTML(const QString& html);
    const std::shared_ptr<TSWebViewController>& fullscreenHTMLController() const { return htmlController_; }
    void webViewControllerDidFinish(TSWebViewController& controller) override;
    // Inside the HTML, a new address is what the open item's reader views on the web.
    void webViewControllerDidNavigateInlineToURL(
        TSWebViewController& controller, const platform::URL& url, bool isRootURL) override;

    // --- First-launch legal pages ------------------------------------------------------------------
    void willShowFirstLaunchTermsOfUseWebView();
    void willShowFirstLaunchPrivacyPolicyWebView();
    void willDismissFirstLaunchTermsOfUseWebView();
    void willDissmissFirstLaunchPrivacyPolicyWebView();

    // --- What the screen shows ---------------------------------------------------------------------
    bool isShowingCover() const;
    QString inferredContextForUsage() const;
    std::shared_ptr<platform::Image> shareByEmailImageForCurrentScreen() const;
    bool shouldPresentCoverStyleEmailComposer() const;

    // --- Composers ---------------------------------------------------------------------------------
    // Results as the composers report them: mail 2 and message 1 are "sent".
    void mailComposeControllerDidFinishWithResult(std::int32_t result);
    void messageComposeViewControllerDidFinishWithResult(std::int32_t result);
    void willShowMailComposeViewForItem();
    void didHideMailComposeView();
    void willShowMessageComposeViewForItem();
    void didHideMessageComposeView();

    // A link tapped in a text: our own links were the common root's; web links open here.
    void attributedLabelTappedURL(const platform::URL& url);

    // --- The web container's delegate --------------------------------------------------------------
    bool allowUIAppURLRedirection(TSWebContainerView& container) override;
    bool webContainerViewShouldDisableShowingActionSheet(TSWebContainerView& container) override;
    void webContainerViewDidTapNavigateInlineToURL(
        TSWebContainerView& container, const platform::URL& url) override;
    void webContainerViewDidNavigateBackForwardToURL(
        TSWebContainerView& container, const platform::URL& url, bool root) override;
    // A new address in a web view restarts its view-on-web event; the same address keeps it.
    void webViewDidNavigateInline(TSWebContainerView& container, bool root);

private:
    void logEmailSent();

    TSPadFullscreenWebHost& host_;
    std::shared_ptr<TSWebContainerView> fullscreenWebView_;
    std::shared_ptr<TSWebViewController> htmlController_;
    QString usageContext_;
    bool showsActionButton_ = true;
    bool forceHideFlipButton_ = false;
    bool closing_ = false;
};
