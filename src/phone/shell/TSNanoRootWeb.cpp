// TSNanoRootViewController: web pages in the phone's web container, the container's close and flip
// buttons, and the program's audio link.
#include "TSNanoRootViewController.h"

#include "TSNanoDetailPostView.h"
#include "TSNanoNavigationController.h"
#include "TSNanoWebContainerViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "media/TSAudioPlayer.h"
#include "media/TSWebContainerView.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/ui/NavigationController.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"

namespace {

// The own account's sign-in and sign-up screens (the account layer sits beside this one), shown
// alone or at the top of their navigation controller.
bool isOwnAccountScreen(const std::shared_ptr<platform::ViewController>& modal)
{
    std::shared_ptr<platform::ViewController> screen = modal;
    if (const auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(modal))
        screen = navigation->topViewController();
    if (!screen)
        return false;
    const QString name = screen->className();
    return name == QLatin1String("TSTessaryAccountLoginViewController")
        || name == QLatin1String("TSTessaryAccountSetupViewController");
}

bool isPhoneWebAddress(const platform::URL& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

void TSNanoRootViewController::displayWebViewWithURL(const platform::URL& url)
{
    // Only the web opens in the container: the program's own links and other applications' go
    // where the program sends links.
    if (!isPhoneWebAddress(url)) {
        openURLFromInside(url);
        return;
    }
    dismissPopoverAnimated(true);
    auto controller = std::make_shared<TSNanoWebContainerViewController>(url);
    const bool setUp = TSPreferences::sharedInstance()->isFirstLaunchSetupFinished();
    const bool signingIn = isOwnAccountScreen(topModalViewController());
    controller->setForceHideFlipButton(signingIn || !setUp);
    controller->setShowsToolbars(true);
    controller->setDelegate(std::static_pointer_cast<TSNanoWebContainerViewControllerDelegate>(
        std::static_pointer_cast<TSNanoRootViewController>(sharedFrom(this))));
    if (!setUp) {
        if (TSHTTPRequest::isTermsOfUseURL(url))
            controller->setUsageContext(TSUsageV2Values::kClientContextTermsOfUse);
        else if (TSHTTPRequest::isPrivacyPolicyURL(url))
            controller->setUsageContext(TSUsageV2Values::kClientContextPrivacyPolicy);
    }
    presentNestedModalViewController(controller, true);
}

void TSNanoRootViewController::answerDisplayShoppingCartWithURL(platform::URL url, std::shared_ptr<TSItem>)
{
    displayWebViewWithURL(url);
}

std::shared_ptr<TSNanoWebContainerViewController> TSNanoRootViewController::topWebViewController() const
{
    if (navigation_) {
        if (auto top
            = std::dynamic_pointer_cast<TSNanoWebContainerViewController>(navigation_->topViewController()))
            return top;
    }
    return std::dynamic_pointer_cast<TSNanoWebContainerViewController>(topModalViewController());
}

std::shared_ptr<platform::Object> TSNanoRootViewController::displayingFullscreenWebView() const
{
    if (const auto controller = topWebViewController())
        return std::static_pointer_cast<platform::Object>(controller->webView());
    // An opened article's page that went on to a linked page is a full-screen page too.
    const auto detail = topDetailViewController();
    const auto post
        = detail ? std::dynamic_pointer_cast<TSNanoDetailPostView>(detail->selectedItemView()) : nullptr;
    return post && post->isWebViewNavigatingInline()
        ? std::static_pointer_cast<platform::Object>(post->webView())
        : nullptr;
}

void TSNanoRootViewController::closeTopWebViewController()
{
    if (const auto controller = topWebViewController())
        controller->closeWebView();
}

void TSNanoRootViewController::closeAppStoreWebViewIfNeeded()
{
    const auto controller = topWebViewController();
    if (controller && controller->didRedirectToAppStore())
        closeTopWebViewController();
}

void TSNanoRootViewController::webViewControllerDidFinish(TSNanoWebContainerViewController& controller)
{
    auto self = sharedFrom(this);
    if (navigation_ && navigation_->topViewController().get() == &controller) {
        navigation_->popViewControllerAnimated(true);
        return;
    }
    if (topModalViewController().get() == &controller)
        dismissNestedModalViewControllerAnimated(true);
}

void TSNanoRootViewController::webViewControllerActionButtonTapped(
    TSNanoWebContainerViewController&, platform::Control* control)
{
    answerActionButtonTapped(control);
}

void TSNanoRootViewController::webViewControllerPickButtonTapped(
    TSNanoWebContainerViewController& controller, platform::Control*)
{
    if (controller.webView())
        flows().magazines().webViewPickButtonTapped(controller.webView()->displayedURL());
}

void TSNanoRootViewController::webViewControllerDidNavigateInlineToURL(
    TSNanoWebContainerViewController&, const platform::URL& url, bool)
{
    TS_LOG_INFO(platform::format("Web page went on to %@", url.host()));
}

void TSNanoRootViewController::answerCloseWebView(platform::View* sender)
{
    // A container's own screen answers first; one that reaches the root is the top web page's.
    const auto controller = topWebViewController();
    if (controller && controller->webView().get() == sender)
        controller->closeWebView();
}

void TSNanoRootViewController::answerWebViewPickButtonTapped(platform::View* sender)
{
    if (const auto* container = dynamic_cast<TSWebContainerView*>(sender))
        flows().magazines().webViewPickButtonTapped(container->displayedURL());
}

void TSNanoRootViewController::playAudio(const platform::Value& item, bool pause)
{
    TSAudioPlayer::sharedPlayer()->performAudioCommand(item, pause, selectedFeed());
}
