/*
 * Slides one web container over the page area and back out, shows one HTML screen at a time, and
 * answers questions about sharing and usage that depend on what covers the page. The held web view
 * and the closing flag together give the state: none, showing, or sliding out. The view stays held
 * until its slide ends, so it still counts as covering the page meanwhile. The host is told that
 * the page hides when something opens and that it shows as soon as closing begins, while the
 * view-on-web event is finished only after the web view has gone.
 */
#include "pad/root/TSPadFullscreenWeb.h"

#include "app/TSRootLinkFlow.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "net/TSHTTPRequest.h"
#include "pad/items/TSEmbeddedWebContainerView.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadFullscreenWebHost.h"
#include "pad/root/TSPadRootUsageEvents.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "web/TSWebContainerView.h"
#include "web/TSWebViewController.h"

namespace {

constexpr std::int32_t kMailComposeResultSent = 2;
constexpr std::int32_t kMessageComposeResultSent = 1;

void addToLogger(const std::shared_ptr<TSUsageEvent>& event)
{
    // The factories' results may be null; such an event is dropped here, so callers need no check
    // of their own.
    if (event)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
}

// The web view's frame below its superview's bottom edge, off screen.
platform::Rect offscreenFrame(const platform::View& view)
{
    platform::Rect frame = view.frame();
    // Only the vertical origin changes: in a superview whose bounds end at 768, a frame at y 20
    // moves to y 768 with its size kept. Without a superview the frame is returned unchanged.
    if (const auto* superview = view.superview())
        frame.origin.y = superview->bounds().maxY();
    return frame;
}

} // namespace

std::shared_ptr<TSPadFullscreenWeb> TSPadFullscreenWeb::create(TSPadFullscreenWebHost& host)
{
    return std::make_shared<TSPadFullscreenWeb>(Key(), host);
}

TSPadFullscreenWeb::TSPadFullscreenWeb(Key, TSPadFullscreenWebHost& host)
    : host_(host)
{
}

TSPadFullscreenWeb::~TSPadFullscreenWeb()
{
    // The container's superview holds it too, so releasing the member alone would leave it on
    // screen.
    if (fullscreenWebView_)
        fullscreenWebView_->removeFromSuperview();
}

bool TSPadFullscreenWeb::displayWebViewWithURL(const platform::URL& url)
{
    TS_ASSERT_MAIN_THREAD();
    // Addresses come from pages, ads and texts we do not write: only the web opens here, so that
    // none of them can run one of the program's own commands or hand the reader to another program.
    if (!TSRootLinkFlow::isWebURL(url)) {
        TS_LOG_WARNING(platform::format("Refused to open a \"%@\" address in the web view", url.scheme()));
        return false;
    }
    auto self = sharedFrom(this);
    if (closing_) {
        // The one sliding out goes on by itself; the address asked for now gets a new one.
        fullscreenWebView_ = nullptr;
        // Reset so that the new web view can be closed in its turn. The old one's finish step sees
        // that another view is held and leaves this state alone.
        closing_ = false;
    }
    if (!fullscreenWebView_) {
        const auto container = host_.containerView();
        const auto rootView = host_.view();
        // The host gives the page area in the root view's coordinates, but a frame is set in the
        // superview's, hence the conversion when there is a container.
        const platform::Rect target = container
            ? container->convertRectFromView(host_.containerFrame(), rootView.get())
            : host_.containerFrame();
        const bool setUp = host_.isFirstLaunchSetupFinished();
        // The view must be in place off screen before the slide begins; otherwise this setup could
        // be animated along with it.
        platform::View::performWithoutAnimation([&] {
            fullscreenWebView_ = TSWebContainerView::create(target, url, url, true, false);
            fullscreenWebView_->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            fullscreenWebView_->setDelegate(std::static_pointer_cast<TSWebContainerViewDelegate>(self));
            // Its bar's close button and the page's close command come up the chain from it.
            fullscreenWebView_->handle(kTSCloseWebView, [weak = weakFrom(this)](platform::View* sender) {
                // Weak, because this object owns the view that keeps the handler; a strong capture
                // would hold both in a cycle.
                if (const auto strong = weak.lock())
                    strong->closeWebViewIfShownIn(sender);
            });
            fullscreenWebView_->setBackgroundColor(TSColorPalette::pageColor());
            if (container)
                container->addSubview(fullscreenWebView_);
            // Comes after adding to the container, since the off-screen position is taken from the
            // superview's bounds.
            fullscreenWebView_->setFrame(offscreenFrame(*fullscreenWebView_));
            // Sharing a page before the person has an account leads nowhere yet.
            showsActionButton_ = setUp;
            // The flip button is hidden before first-launch setup is finished, and after it while
            // the account's sign-in or sign-up screen is up. It can show only when setup is
            // finished and neither screen is presented.
            forceHideFlipButton_ = !(setUp && !host_.isPresentingTessaryAccountLoginOrSignUp());
            fullscreenWebView_->setShowsActionButton(showsActionButton_);
            fullscreenWebView_->setForceHideFlipButton(forceHideFlipButton_);
            fullscreenWebView_->layoutIfNeeded();
        });
        fullscreenWebView_->beginPreloadingWebView();

        auto ignoring
            = TSBoundedInteractionIgnoring::begin(kSlideDuration + TSBoundedInteractionIgnoring::kSlack);
        // The animation works on its own reference, so it keeps moving this view even if the
        // member is replaced before the slide ends.
        const auto webView = fullscreenWebView_;
        platform::View::animate(
            kSlideDuration, 0, {}, [webView, target] { webView->setFrame(target); },
            [ignoring](bool) { ignoring->end(); });

        // The context is remembered so that closing can log the exit event of the same legal page.
        // Other addresses opened before setup is finished log neither pair.
        if (!setUp) {
            if (TSHTTPRequest::isPrivacyPolicyURL(url)) {
                usageContext_ = TSUsageV2Values::kClientContextPrivacyPolicy;
                willShowFirstLaunchPrivacyPolicyWebView();
            } else if (TSHTTPRequest::isTermsOfUseURL(url)) {
                usageContext_ = TSUsageV2Values::kClientContextTermsOfUse;
                willShowFirstLaunchTermsOfUseWebView();
            }
        }
    }
    // These steps also run when a web view was already showing. In that case the address passed in
    // is not loaded, yet the answer is still true.
    host_.selectedPageViewWillHide();
    host_.dismissAllPopoversAnimated(true);
    host_.activeAdPlacementControllerDidNavigateAway();
    return true;
}

void TSPadFullscreenWeb::displayFullscreenHTML(const QString& html)
{
    TS_ASSERT_MAIN_THREAD();
    if (html.isEmpty())
        return;
    auto self = sharedFrom(this);
    if (const auto shown = std::exchange(htmlController_, nullptr)) {
        TS_LOG_ERROR(QStringLiteral(
            "Trying to tap-to-zoom Leafbook/RSS image while another image is already zoomed."));
        // The member is already empty and the delegate is cleared before dismissal, so the
        // replaced screen can't report its end here and make the host show the page under the new
        // one.
        shown->setDelegate(nullptr);
        if (auto* presenting = shown->presentingViewController())
            presenting->dismissViewController(false);
    }
    auto controller = TSWebViewController::create(platform::URL(), html);
    controller->setDelegate(std::static_pointer_cast<TSWebViewControllerDelegate>(self));
    controller->setShowsToolbars(false);
    controller->setShouldCloseOnTap(true);
    controller->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
    htmlController_ = controller;
    host_.dismissAllPopoversAnimated(true);
    host_.selectedPageViewWillHide();
    host_.presentFullscreenViewController(controller, true);
}

void TSPadFullscreenWeb::webViewControllerDidFinish(TSWebViewController& controller)
{
    TS_ASSERT_MAIN_THREAD();
    // Reports from a screen that was replaced, or that has already finished, do not match the
    // member and are ignored. Without this the page would be told twice that it shows.
    if (&controller != htmlController_.get())
        return;
    auto self = sharedFrom(this);
    const auto closing = std::exchange(htmlController_, nullptr);
    closing->setDelegate(nullptr);
    host_.selectedPageViewWillShow();
    // The screen is held until it has gone.
    if (auto* presenting = closing->presentingViewController())
        presenting->dismissViewController(true, [closing] {});
}

void TSPadFullscreenWeb::webViewControllerDidNavigateInlineToURL(
    TSWebViewController& controller, const platform::URL& url, bool)
{
    if (&controller != htmlController_.get())
        return;
    if (const auto itemView = std::dynamic_pointer_cast<TSEmbeddedWebItemView>(host_.selectedItemView()))
        itemView->updateUsageForWebViewDidNavigateInline(url, true);
}

bool TSPadFullscreenWeb::closeWebViewIfShownIn(const platform::View* container)
{
    // A null sender never matches. A matching view that is already sliding out still answers true,
    // though closeWebView then does nothing.
    if (!fullscreenWebView_ || container != fullscreenWebView_.get())
        return false;
    closeWebView();
    return true;
}

void TSPadFullscreenWeb::closeWebView()
{
    closeWebViewAnimated(true);
}

void TSPadFullscreenWeb::closeWebViewAnimated(bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (!fullscreenWebView_ || closing_)
        return;
    auto self = sharedFrom(this);
    // Set before the host is called, so that a close requested from within the callback returns at
    // once instead of starting a second slide.
    closing_ = true;
    host_.selectedPageViewWillShow();
    if (!host_.isFirstLaunchSetupFinished()) {
        if (usageContext_ == TSUsageV2Values::kClientContextTermsOfUse)
            willDismissFirstLaunchTermsOfUseWebView();
        else if (usageContext_ == TSUsageV2Values::kClientContextPrivacyPolicy)
            willDissmissFirstLaunchPrivacyPolicyWebView();
        usageContext_.clear();
    }
    const auto webView = fullscreenWebView_;
    // Shared by the animated and immediate paths. It holds the view strongly but this object
    // weakly, so the view leaves its superview even if this object is gone by the time the slide
    // ends.
    auto finish = [weak = weakFrom(this), webView] {
        const auto strong = weak.lock();
        // The delegate is cleared only if it is still this object; one set by someone else in the
        // meantime stays.
        if (strong && webView->delegate().get() == static_cast<TSWebContainerViewDelegate*>(strong.get()))
            webView->setDelegate(nullptr);
        webView->removeFromSuperview();
        // If page A is sliding out when page B opens, A's finish step ends here: B stays held, and
        // neither the usage event nor the ad page index is touched on A's behalf.
        if (!strong || strong->fullscreenWebView_ != webView)
            return;
        strong->fullscreenWebView_ = nullptr;
        strong->closing_ = false;
        strong->host_.usageEvents().tryFinishLoggingViewOnWebEvent();
        strong->host_.tryUpdateActiveAdPlacementControllerPageIndex();
    };
    if (!animated) {
        webView->setFrame(offscreenFrame(*webView));
        finish();
        return;
    }
    auto ignoring
        = TSBoundedInteractionIgnoring::begin(kSlideDuration + TSBoundedInteractionIgnoring::kSlack);
    platform::View::animate(
        kSlideDuration, 0, {}, [webView] { webView->setFrame(offscreenFrame(*webView)); },
        [ignoring, finish](bool) {
            ignoring->end();
            finish();
        });
}

bool TSPadFullscreenWeb::goBackFromShownWebViewAnimated(bool animated)
{
    // The full-screen page has priority over the story's inline page. While it is sliding out this
    // still answers true, so the same back request does not also act on the story beneath.
    if (fullscreenWebView_) {
        closeWebViewAnimated(animated);
        return true;
    }
    const auto itemView = std::dynamic_pointer_cast<TSEmbeddedWebItemView>(host_.selectedItemView());
    if (!itemView || !itemView->isWebViewNavigatingInline())
        return false;
    const auto& container = itemView->webView();
    // Inline navigation alone is not enough: the container must have content to return to, or the
    // caller is told that nothing was handled.
    if (!container || !container->canGoBackToContent())
        return false;
    container->goBack();
    return true;
}

std::shared_ptr<platform::View> TSPadFullscreenWeb::displayingFullscreenWebView() const
{
    if (fullscreenWebView_)
        return fullscreenWebView_;
    const auto itemView = std::dynamic_pointer_cast<TSEmbeddedWebItemView>(host_.selectedItemView());
    if (itemView && itemView->isWebViewNavigatingInline())
        return itemView->webView();
    return nullptr;
}

void TSPadFullscreenWeb::willShowFirstLaunchTermsOfUseWebView()
{
    // Opening a legal page counts as leaving the category selector without success; dismissing it
    // logs the legal page's exit and then enters the selector again. The order keeps enter and
    // exit events paired.
    addToLogger(TSUsageFactoryV2::firstLaunchCategorySelectorExitEventWithSuccess(false));
    addToLogger(TSUsageFactoryV2::firstLaunchTermsOfUseEnterEvent());
}

void TSPadFullscreenWeb::willShowFirstLaunchPrivacyPolicyWebView()
{
    addToLogger(TSUsageFactoryV2::firstLaunchCategorySelectorExitEventWithSuccess(false));
    addToLogger(TSUsageFactoryV2::firstLaunchPrivacyPolicyEnterEvent());
}

void TSPadFullscreenWeb::willDismissFirstLaunchTermsOfUseWebView()
{
    addToLogger(TSUsageFactoryV2::firstLaunchTermsOfUseExitEvent());
    addToLogger(TSUsageFactoryV2::firstLaunchCategorySelectorEnterEvent());
}

void TSPadFullscreenWeb::willDissmissFirstLaunchPrivacyPolicyWebView()
{
    addToLogger(TSUsageFactoryV2::firstLaunchPrivacyPolicyExitEvent());
    addToLogger(TSUsageFactoryV2::firstLaunchCategorySelectorEnterEvent());
}

bool TSPadFullscreenWeb::isShowingCover() const
{
    return host_.selectedPageIndex() == 0 && !fullscreenWebView_;
}

QString TSPadFullscreenWeb::inferredContextForUsage() const
{
    if (!fullscreenWebView_ && host_.isSelectedPageViewCover())
        return kUsageContextCover;
    return QString();
}

std::shared_ptr<platform::Image> TSPadFullscreenWeb::shareByEmailImageForCurrentScreen() const
{
    // The order matters: a web page over the cover yields no image, then the cover's own picture
    // wins, then a section cover snapshot, and the open item's image comes last.
    if (fullscreenWebView_)
        return nullptr;
    if (host_.isSelectedPageViewCover())
        return host_.coverCaptureImage();
    if (auto snapshot = host_.sectionCoverPageSnapshot())
        return snapshot;
    if (const auto itemView = std::dynamic_pointer_cast<TSEmbeddedWebItemView>(host_.selectedItemView()))
        return itemView->shareByEmailImage();
    return nullptr;
}

bool TSPadFullscreenWeb::shouldPresentCoverStyleEmailComposer() const
{
    return !fullscreenWebView_ && host_.isSelectedPageViewCover();
}

void TSPadFullscreenWeb::logEmailSent()
{
    auto event = TSUsageFactoryV1::emailEventForItem(host_.selectedItem(), host_.selectedFeed());
    if (!event)
        return;
    // Only a message sent from an uncovered cover is marked with its origin; otherwise the event
    // goes out as the factory made it.
    if (!fullscreenWebView_ && host_.isSelectedPageViewCover())
        event->setInteractionDataValue(platform::Value(kUsageContextCover), QStringLiteral("from"));
    addToLogger(event);
}

void TSPadFullscreenWeb::mailComposeControllerDidFinishWithResult(std::int32_t result)
{
    // Result codes differ between composers: 2 means sent for mail, while for a message it is 1. A
    // mail result of 1 therefore logs nothing.
    if (result == kMailComposeResultSent)
        logEmailSent();
}

void TSPadFullscreenWeb::messageComposeViewControllerDidFinishWithResult(std::int32_t result)
{
    if (result == kMessageComposeResultSent)
        logEmailSent();
}

void TSPadFullscreenWeb::willShowMailComposeViewForItem()
{
    if (host_.isSelectedPageViewCover())
        host_.coverWillShowActionSheetConfirmationAlertOrModalView();
}

void TSPadFullscreenWeb::didHideMailComposeView()
{
    if (host_.isSelectedPageViewCover())
        host_.coverDidHideActionSheetConfirmationAlertOrModalView();
}

void TSPadFullscreenWeb::willShowMessageComposeViewForItem()
{
    willShowMailComposeViewForItem();
}

void TSPadFullscreenWeb::didHideMessageComposeView()
{
    didHideMailComposeView();
}

void TSPadFullscreenWeb::attributedLabelTappedURL(const platform::URL& url)
{
    // The program's own links are passed over in silence; any other address still has to get
    // through the web-only check in displayWebViewWithURL.
    if (!TSRootLinkFlow::hasTessaryScheme(url))
        displayWebViewWithURL(url);
}

bool TSPadFullscreenWeb::allowUIAppURLRedirection(TSWebContainerView& container)
{
    // Compared by identity, so a container that was replaced while sliding out is refused.
    return fullscreenWebView_.get() == &container;
}

bool TSPadFullscreenWeb::webContainerViewShouldDisableShowingActionSheet(TSWebContainerView&)
{
    return !showsActionButton_;
}

void TSPadFullscreenWeb::webContainerViewDidTapNavigateInlineToURL(
    TSWebContainerView& container, const platform::URL&)
{
    webViewDidNavigateInline(container, false);
}

void TSPadFullscreenWeb::webContainerViewDidNavigateBackForwardToURL(
    TSWebContainerView& container, const platform::URL&, bool root)
{
    webViewDidNavigateInline(container, root);
}

void TSPadFullscreenWeb::webViewDidNavigateInline(TSWebContainerView& container, bool)
{
    TS_ASSERT_MAIN_THREAD();
    auto& usage = host_.usageEvents();
    const QString displayed = container.displayedURL().absoluteString();
    const auto& open = usage.viewOnWebUsageEventV2();
    const QString current = open ? open->eventDataValueForKey(TSUsageV2::URL).toString() : QString();
    // With an open event for page A, a report that A is displayed changes nothing; a report of B
    // finishes A's event and begins one for B. The guard keeps repeated reports from splitting one
    // viewing into several events.
    if (current == displayed)
        return;
    if (open)
        usage.tryFinishLoggingViewOnWebEvent();
    usage.tryBeginLoggingViewOnWebEventForItem(nullptr, displayed);
}
