/*
 * Opens web addresses in a web container presented over the root, and answers that container's
 * buttons and navigation as its delegate. An address is first sorted by scheme, then by demo mode,
 * and what remains becomes a container handed to the host for presentation. Closing works the
 * other way: the container in front is looked up on the navigation stack and then among the modal
 * screens, taken away, and the usage log's page event is ended. No pointer to an open container is
 * kept here, so the lookup is made afresh for each question.
 */
#include "TSNanoRootWeb.h"

#include "TSNanoDetailPostView.h"
#include "TSNanoDetailViewController.h"
#include "TSNanoNavigationController.h"
#include "TSNanoRootWebHost.h"

#include "foundation/TSPreferences.h"
#include "media/TSAudioPlayer.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/ui/NavigationController.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "web/TSWebContainerView.h"

namespace {

// The own account's sign-in and sign-up screens (the account layer sits beside this one), shown
// alone or at the top of their navigation controller.
bool webIsOwnAccountScreen(const std::shared_ptr<platform::ViewController>& modal)
{
    // A null modal, or a navigation controller with nothing on it, leaves no screen here and
    // counts as not signing in.
    std::shared_ptr<platform::ViewController> screen = modal;
    if (const auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(modal))
        screen = navigation->topViewController();
    if (!screen)
        return false;
    // Compared by name, since this file includes no header of those two screens. If either
    // className() changes, the match fails silently and the flip button comes back during sign-in.
    const QString name = screen->className();
    return name == QLatin1String("TSTessaryAccountLoginViewController")
        || name == QLatin1String("TSTessaryAccountSetupViewController");
}

bool webIsWebAddress(const platform::URL& url)
{
    // Lower-cased first, so "HTTPS" counts as the web; "mailto" or an empty scheme does not, and
    // displayWebViewWithURL() passes such an address to the host.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

std::shared_ptr<TSNanoRootWeb> TSNanoRootWeb::create(TSNanoRootWebHost& host)
{
    // Shared ownership is required and not just convenient: sharedFrom(this) is used below to hand
    // this object out as a delegate.
    return std::make_shared<TSNanoRootWeb>(Key(), host);
}

TSNanoRootWeb::TSNanoRootWeb(Key, TSNanoRootWebHost& host)
    : host_(host)
{
}

TSNanoRootWeb::~TSNanoRootWeb() = default;

void TSNanoRootWeb::displayWebViewWithURL(const platform::URL& url)
{
    // Only the web opens in the container: the program's own links and other applications' go
    // where the program sends links.
    if (!webIsWebAddress(url)) {
        host_.openURLFromInside(url);
        return;
    }
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfo();
        return;
    }
    host_.dismissPopoverAnimated(true);
    auto controller = std::make_shared<TSNanoWebContainerViewController>(url);
    const bool setUp = TSPreferences::sharedInstance()->isFirstLaunchSetupFinished();
    // Has to be asked before the container is presented, because afterwards the topmost modal
    // screen could be the container itself.
    const bool signingIn = webIsOwnAccountScreen(host_.topModalViewController());
    controller->setForceHideFlipButton(signingIn || !setUp);
    controller->setShowsToolbars(true);
    controller->setDelegate(
        std::static_pointer_cast<TSNanoWebContainerViewControllerDelegate>(sharedFrom(this)));
    // While the first launch is unfinished, the two legal pages get their own usage context;
    // another address leaves the context as the container set it.
    if (!setUp) {
        if (TSHTTPRequest::isTermsOfUseURL(url))
            controller->setUsageContext(TSUsageV2Values::kClientContextTermsOfUse);
        else if (TSHTTPRequest::isPrivacyPolicyURL(url))
            controller->setUsageContext(TSUsageV2Values::kClientContextPrivacyPolicy);
    }
    host_.presentNestedModalViewController(controller, true);
}

std::shared_ptr<TSNanoWebContainerViewController> TSNanoRootWeb::topWebViewController() const
{
    // The stack wins over the modal screens when both have a container in front. A container
    // covered by another screen of its own stack is not found, so the closing methods leave it
    // alone.
    if (const auto navigation = host_.nanoNavigationController()) {
        if (auto top
            = std::dynamic_pointer_cast<TSNanoWebContainerViewController>(navigation->topViewController()))
            return top;
    }
    return std::dynamic_pointer_cast<TSNanoWebContainerViewController>(host_.topModalViewController());
}

std::shared_ptr<platform::Object> TSNanoRootWeb::displayingFullscreenWebView() const
{
    // A container in front settles the answer even when its webView() is null; the article below
    // it is then not considered.
    if (const auto controller = topWebViewController())
        return std::static_pointer_cast<platform::Object>(controller->webView());
    // An opened article's page that went on to a linked page is a full-screen page too.
    const auto detail = host_.topDetailViewController();
    const auto post
        = detail ? std::dynamic_pointer_cast<TSNanoDetailPostView>(detail->selectedItemView()) : nullptr;
    return post && post->isWebViewNavigatingInline()
        ? std::static_pointer_cast<platform::Object>(post->webView())
        : nullptr;
}

void TSNanoRootWeb::closeTopWebViewController()
{
    if (const auto controller = topWebViewController()) {
        controller->closeWebView();
        host_.finishWebViewUsageEventLogging();
    }
}

void TSNanoRootWeb::closeAppStoreWebViewIfNeeded()
{
    const auto controller = topWebViewController();
    // The redirect is tested on the container in front, so one that lies beneath another screen
    // stays open.
    if (controller && controller->didRedirectToAppStore())
        closeTopWebViewController();
}

void TSNanoRootWeb::webViewControllerDidFinish(TSNanoWebContainerViewController& controller)
{
    // Keeps this object alive to the end of the method, whatever the pop or the dismissal
    // releases.
    auto self = sharedFrom(this);
    const auto navigation = host_.nanoNavigationController();
    // Compared by identity, so a late call from a container that is no longer in front takes no
    // other screen away. The usage event below is ended in that case too.
    if (navigation && navigation->topViewController().get() == &controller)
        navigation->popViewControllerAnimated(true);
    else if (host_.topModalViewController().get() == &controller)
        host_.dismissNestedModalViewControllerAnimated(true);
    // The time on the page ends with it.
    host_.finishWebViewUsageEventLogging();
}

void TSNanoRootWeb::webViewControllerActionButtonTapped(
    TSNanoWebContainerViewController&, platform::Control* control)
{
    host_.actionButtonTapped(control);
}

void TSNanoRootWeb::webViewControllerPickButtonTapped(
    TSNanoWebContainerViewController& controller, platform::Control*)
{
    // A container can have no web view, and then there is no address to flip.
    if (controller.webView())
        host_.webViewPickButtonTapped(controller.webView()->displayedURL());
}

void TSNanoRootWeb::webViewControllerDidNavigateInlineToURL(
    TSNanoWebContainerViewController&, const platform::URL& url, bool)
{
    TS_LOG_INFO(platform::format("Web page went on to %@", url.host()));
    host_.webPageDidNavigateToURLString(url.absoluteString());
}

void TSNanoRootWeb::closeWebView(platform::View* sender)
{
    // A container's own screen answers first; one that reaches the root is the top web page's.
    const auto controller = topWebViewController();
    // The sender must be the very view of the container in front; a press that comes from another
    // page closes nothing.
    if (controller && controller->webView().get() == sender)
        controller->closeWebView();
}

void TSNanoRootWeb::webViewPickButtonTapped(platform::View* sender)
{
    // A sender of another type, or null, makes the cast null and the press is dropped.
    if (const auto* container = dynamic_cast<TSWebContainerView*>(sender))
        host_.webViewPickButtonTapped(container->displayedURL());
}

void TSNanoRootWeb::playAudio(const platform::Value& item, bool pause)
{
    // The feed is read at the moment of the command, so the audio goes with the timeline selected
    // then.
    TSAudioPlayer::sharedPlayer()->performAudioCommand(item, pause, host_.selectedFeed());
}
