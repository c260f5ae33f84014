/*
 * Wraps one web container as a phone screen and passes what happens in it to a weakly held
 * delegate. Button taps arrive as actions registered in the constructor and navigation arrives
 * through the container's delegate calls; if the delegate has gone, they do nothing. The container
 * is made once, by preloading or by loadView, whichever comes first. It takes the toolbar, tap and
 * flip settings at that moment, so those setters must be called before it.
 */
#include "phone/shell/TSNanoWebContainerViewController.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "web/TSWebContainerView.h"

namespace {

inline constexpr platform::ControlAction kNanoWebCloseButtonPressed { "closeButtonPressed:" };
constexpr std::int32_t kNanoWebTabBarInterface = 2;

void addNanoWebUsageEvent(const std::shared_ptr<TSUsageEventV2>& event)
{
    // The factory's result may be null, in which case nothing is logged.
    if (event)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
}

} // namespace

TSNanoWebContainerViewController::TSNanoWebContainerViewController(
    const platform::URL& url, const QString& html)
    : url_(url)
    , htmlString_(html)
{
    handle(kTSCloseWebView, [this](platform::View*) { closeWebView(); });
    handle(kNanoWebCloseButtonPressed, [this](platform::Control*) { closeButtonPressed(); });
    handle(kTSActionButtonTapped, [this](platform::Control* control) {
        if (const auto owner = delegate())
            owner->webViewControllerActionButtonTapped(*this, control);
    });
    // This action carries a View and not a Control, so the delegate is given null for the control
    // and must accept that.
    handle(kTSWebViewPickButtonTapped, [this](platform::View*) {
        if (const auto owner = delegate())
            owner->webViewControllerPickButtonTapped(*this, nullptr);
    });
}

TSNanoWebContainerViewController::~TSNanoWebContainerViewController() = default;

bool TSNanoWebContainerViewController::didRedirectToAppStore() const
{
    // False as long as the container has not been made.
    return webView_ && webView_->didRedirectToAppStore();
}

// Makes the container on the first call and keeps it for later ones. The controller must already
// be owned by a shared_ptr, because sharedFrom(this) hands it over as the container's delegate.
void TSNanoWebContainerViewController::loadWebContainerViewIfNeeded()
{
    if (!webView_) {
        webView_
            = TSWebContainerView::create(platform::Rect(), url_, url_, showsToolbars_, false, htmlString_);
        if (showsToolbars_)
            webView_->setBackgroundColor(platform::Color::white(1, 1));
        webView_->setShowsActionButton(true);
        webView_->setForceHideFlipButton(forceHideFlipButton_);
        webView_->setShouldCloseOnTap(shouldCloseOnTap_);
        webView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        // Two casts are needed: the shared handle is first narrowed to this class and only then
        // turned into its delegate base, which is a separate base class.
        webView_->setDelegate(std::static_pointer_cast<TSWebContainerViewDelegate>(
            std::static_pointer_cast<TSNanoWebContainerViewController>(sharedFrom(this))));
    }
    // Adding it again only brings it to the front.
    if (isViewLoaded())
        view()->addSubview(webView_);
}

// Can run before the screen's view exists. The container then starts loading without a superview,
// and loadView later puts the same container into the view.
void TSNanoWebContainerViewController::beginPreloadingWebContainerView()
{
    loadWebContainerViewIfNeeded();
    webView_->beginPreloadingWebView();
}

void TSNanoWebContainerViewController::loadView()
{
    TSNanoViewController::loadView();
    loadWebContainerViewIfNeeded();
    // The container was made with an empty rectangle, so it gets its real size here, also when it
    // was preloaded.
    webView_->setFrame(view()->bounds());
    view()->addSubview(webView_);
    auto close = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CLOSE_BUTTON")), platform::BarButtonItemStyle::Bordered);
    // The button comes back to this controller as the close action registered in the constructor,
    // and so ends in closeWebView like the container's own close request.
    close->setTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)));
    close->setAction(kNanoWebCloseButtonPressed);
    navigationItem()->setLeftBarButtonItem(close);
}

void TSNanoWebContainerViewController::closeWebView()
{
    // The delegate may let go of its last reference to this controller while it answers; this
    // handle keeps the object alive until the call returns.
    auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->webViewControllerDidFinish(*this);
}

void TSNanoWebContainerViewController::didBecomeActiveViewController()
{
    TSNanoViewController::didBecomeActiveViewController();
    // Only the two legal pages are logged; any other usage context, the empty default included,
    // logs nothing. The exit events below test the same member, so the context must stay unchanged
    // while the screen is active or enter and exit will not pair up.
    if (usageContext_ == TSUsageV2Values::kClientContextPrivacyPolicy)
        addNanoWebUsageEvent(TSUsageFactoryV2::firstLaunchPrivacyPolicyEnterEvent());
    else if (usageContext_ == TSUsageV2Values::kClientContextTermsOfUse)
        addNanoWebUsageEvent(TSUsageFactoryV2::firstLaunchTermsOfUseEnterEvent());
}

void TSNanoWebContainerViewController::willResignActiveViewController()
{
    TSNanoViewController::willResignActiveViewController();
    if (usageContext_ == TSUsageV2Values::kClientContextPrivacyPolicy)
        addNanoWebUsageEvent(TSUsageFactoryV2::firstLaunchPrivacyPolicyExitEvent());
    else if (usageContext_ == TSUsageV2Values::kClientContextTermsOfUse)
        addNanoWebUsageEvent(TSUsageFactoryV2::firstLaunchTermsOfUseExitEvent());
}

platform::StatusBarStyle TSNanoWebContainerViewController::preferredStatusBarStyle() const
{
    return showsToolbars_ ? platform::StatusBarStyle::Default : platform::StatusBarStyle::LightContent;
}

bool TSNanoWebContainerViewController::prefersStatusBarHidden() const
{
    // Depends on the interface type alone: in the tab bar interface the status bar is hidden
    // whatever style is preferred above.
    return TSPreferences::sharedInstance()->interfaceType() == kNanoWebTabBarInterface;
}

std::uint32_t TSNanoWebContainerViewController::supportedInterfaceOrientations() const
{
    return platform::kInterfaceOrientationMaskAll;
}

void TSNanoWebContainerViewController::willRotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation, double duration)
{
    // The base class is told first. The popover message then starts from the delegate, and is sent
    // only if the delegate is also a Responder.
    TSNanoViewController::willRotateToInterfaceOrientation(orientation, duration);
    // The root's popover closes before the turn.
    if (const auto owner = delegate())
        if (auto* responder = dynamic_cast<platform::Responder*>(owner.get()))
            ts_onResponderChain(responder, kTSDismissPopoverAnimated, true);
}

bool TSNanoWebContainerViewController::isLandscape() const
{
    const auto orientation = platform::Application::shared().statusBarOrientation();
    return orientation == platform::InterfaceOrientation::LandscapeLeft
        || orientation == platform::InterfaceOrientation::LandscapeRight;
}

// A null HTML string means the screen was opened by address; an empty but non-null one still
// counts as HTML. With HTML the container must be back at that document. Without it the address on
// show must equal url_ apart from the query, so /terms?a=1 matches /terms?a=2 but /help does not.
bool TSNanoWebContainerViewController::allowUIAppURLRedirection(TSWebContainerView& container)
{
    // Only the document this screen loaded may hand the person to another application; a page
    // followed from it may not.
    if (!htmlString_.isNull())
        return container.isDisplayingHTMLStringAtRoot();
    const auto* web = container.webView().get();
    return web && web->url().isValid() && ts_isEqualToURLIgnoringQueryString(web->url(), url_);
}

bool TSNanoWebContainerViewController::webContainerViewShouldDisableFlipping(TSWebContainerView&)
{
    return isLandscape();
}

bool TSNanoWebContainerViewController::webContainerViewShouldDisableShowingActionSheet(TSWebContainerView&)
{
    return !TSPreferences::sharedInstance()->isFirstLaunchSetupFinished() || isLandscape();
}

void TSNanoWebContainerViewController::webContainerViewDidTapNavigateInlineToURL(
    TSWebContainerView& container, const platform::URL&)
{
    // A tapped link leads away from the root, hence false. The address reported is the one the
    // container displays, not the one passed in.
    if (const auto owner = delegate())
        owner->webViewControllerDidNavigateInlineToURL(*this, container.displayedURL(), false);
}

void TSNanoWebContainerViewController::webContainerViewDidNavigateBackForwardToURL(
    TSWebContainerView& container, const platform::URL&, bool root)
{
    // Going back can end at the root document, so the container's own answer is passed on here.
    if (const auto owner = delegate())
        owner->webViewControllerDidNavigateInlineToURL(*this, container.displayedURL(), root);
}
