/*
 * Serves the account flow by passing its requests on to the pad's root view controller and the
 * root's parts: its table of contents, content guide, sign-in flow and item pages. Nearly all
 * state stays with the root, and queries read it afresh on each call. The exception is the account
 * setup screen made last, which is remembered when it is created, looked up later by its view
 * controller, and dropped on request. Usage events are also filled in here before they are handed
 * to the root or the shared logger.
 */
#include "TSPadRootViewControllerAccountHost.h"

#include "TSPadItemPaging.h"

#include "TSPadAccountSetupScreen.h"
#include "TSPadRootScreens.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootViewController.h"
#include "TSPadSearchAndGuide.h"
#include "TSPadServiceSignInScreen.h"
#include "pad/items/TSItemView.h"

#include "app/TSPendingSocialAction.h"
#include "app/TSRootFlows.h"
#include "app/TSRootSignInFlow.h"
#include "foundation/TSPreferences.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "model/TSSection.h"
#include "platform/base/Value.h"
#include "platform/ui/NavigationController.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

// The root is passed to the base class and also kept here under its own type. It is not owned, so
// the host must not be used once the root is gone.
TSPadRootViewControllerAccountHost::TSPadRootViewControllerAccountHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

// Builds the setup screen for a service and remembers it, replacing the one from any earlier call.
// After a second call, screenForController no longer matches the first screen's controller.
std::shared_ptr<TSPadAccountSetupScreen>
TSPadRootViewControllerAccountHost::accountSetupViewControllerForServiceName(const QString& serviceName)
{
    const auto screens = TSPadRootScreens::shared();
    // A missing factory is logged but does not end the call; the caller then gets null and must
    // handle it.
    if (!screens->accountSetupScreen)
        TSPadRootScreens::logMissing("accountSetupScreen");
    // With no factory this stores null, so a stale screen is not left behind. The cast below then
    // yields null as well, and the root is not set.
    presentedScreen_ = screens->accountSetupScreen ? screens->accountSetupScreen(serviceName) : nullptr;
    // The account screens' sign-in screen reports to the root that shows it.
    if (auto* signIn = dynamic_cast<TSPadServiceSignInScreen*>(presentedScreen_.get()))
        signIn->setRoot(std::static_pointer_cast<TSPadRootViewController>(
            std::static_pointer_cast<platform::Object>(platform::Object::sharedFrom(&root_))));
    return presentedScreen_;
}

// Maps a view controller back to its setup screen by pointer identity. Only the remembered screen
// can match; a controller belonging to an earlier screen gives null.
std::shared_ptr<TSPadAccountSetupScreen> TSPadRootViewControllerAccountHost::screenForController(
    const std::shared_ptr<platform::ViewController>& controller) const
{
    if (!presentedScreen_ || !controller || presentedScreen_->viewController() != controller)
        return nullptr;
    return presentedScreen_;
}

// Returns null when no picker factory is registered, and unlike the setup screen factory, this
// absence is not logged. In that case neither callback is ever called.
std::shared_ptr<platform::ViewController> TSPadRootViewControllerAccountHost::makeComposeAccountPicker(
    std::function<void()> cancelled, std::function<void(const QString& serviceName)> serviceToAdd)
{
    const auto screens = TSPadRootScreens::shared();
    return screens->composeAccountPicker
        ? screens->composeAccountPicker(std::move(cancelled), std::move(serviceToAdd))
        : nullptr;
}

void TSPadRootViewControllerAccountHost::presentNestedModalViewController(
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    root_.presentNestedModalViewController(controller, animated);
}

void TSPadRootViewControllerAccountHost::presentModalViewController(
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    root_.presentViewController(controller, animated);
}

std::shared_ptr<platform::ViewController> TSPadRootViewControllerAccountHost::modalViewController() const
{
    return root_.presentedViewController();
}

void TSPadRootViewControllerAccountHost::dismissModalViewControllerAnimated(
    bool animated, std::function<void()> completion)
{
    root_.dismissPresentedViewControllers(animated, std::move(completion));
}

void TSPadRootViewControllerAccountHost::showAlert(const QString& title, const QString& message,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles, AlertCompletion completion)
{
    root_.showAlert(title, message, cancelButtonTitle, otherButtonTitles, std::move(completion));
}

void TSPadRootViewControllerAccountHost::handleTessaryAccountButtonTapped()
{
    root_.tocFlow()->handleTessaryAccountButtonTapped();
}

// This and the next two methods reach the same pending action through the root's sign-in flow. The
// host keeps no copy, so a clear is seen by the next query.
bool TSPadRootViewControllerAccountHost::hasPendingSocialAction() const
{
    return root_.flows().signIn().pendingSocialAction().hasPendingSocialAction();
}

void TSPadRootViewControllerAccountHost::tryPerformPendingSocialAction()
{
    root_.flows().signIn().pendingSocialAction().tryPerformPendingSocialAction();
}

void TSPadRootViewControllerAccountHost::clearPendingSocialAction()
{
    root_.flows().signIn().pendingSocialAction().clearPendingSocialAction();
}

bool TSPadRootViewControllerAccountHost::isSelectedPageAtOrAfterFirstTOCPage() const
{
    const auto index = root_.selectedPageIndex();
    // The index is optional and has to be tested before it is read. No selected page counts as
    // false, while an index equal to firstTOCPageIndex counts as true.
    return index && *index >= TSPadPageSequence::firstTOCPageIndex;
}

bool TSPadRootViewControllerAccountHost::isFullscreenContentGuideVisible() const
{
    return root_.searchAndGuide()->isContentGuideVisible();
}

// Tells only whether the navigation controller exists, which is a separate question from whether
// the guide is visible.
bool TSPadRootViewControllerAccountHost::contentGuideNavigationControllerExists() const
{
    return root_.searchAndGuide()->addMoreNavigationController() != nullptr;
}

void TSPadRootViewControllerAccountHost::popContentGuideNavigationAnimated(bool animated)
{
    // Does nothing when the guide has no navigation controller, so callers need not check first.
    if (const auto& navigation = root_.searchAndGuide()->addMoreNavigationController())
        navigation->popViewControllerAnimated(animated);
}

void TSPadRootViewControllerAccountHost::hideContentGuideAnimated(bool animated)
{
    root_.searchAndGuide()->hideContentGuideAnimated(animated);
}

bool TSPadRootViewControllerAccountHost::isTOCEditing() const
{
    return root_.tocFlow()->isTOCEditing();
}

void TSPadRootViewControllerAccountHost::setTOCEditing(bool editing)
{
    root_.tocFlow()->setTOCEditing(editing);
}

void TSPadRootViewControllerAccountHost::showLastSelectedTOCViewAnimated(bool animated)
{
    root_.showLastSelectedTOCViewAnimated(animated);
}

void TSPadRootViewControllerAccountHost::removeAccount(const std::shared_ptr<TSAccount>& account)
{
    // Without a current user or an account the request is dropped silently; the caller gets no
    // sign of it.
    if (auto user = TSUser::currentUser(); user && account)
        user->signOutAccount(account);
}

void TSPadRootViewControllerAccountHost::tryAddAccount(const std::shared_ptr<TSAccount>& account)
{
    if (auto user = TSUser::currentUser(); user && account)
        user->tryAddAccount(account);
}

// The service identifier is ignored: the whole table of contents is reloaded, whichever service is
// named.
void TSPadRootViewControllerAccountHost::uncacheFeedsForServiceSections(const QString& /*serviceIdentifier*/)
{
    // The root keeps no feeds of its own beyond the selected one; a fresh table of contents is enough.
    root_.tryReloadingTOCSections();
}

void TSPadRootViewControllerAccountHost::tryReloadingTOCSections()
{
    root_.tryReloadingTOCSections();
}

// Selects the first section whose service name equals the identifier. With sections A, B, B and
// identifier B, the second entry is chosen and the third is never looked at. False means that
// nothing matched and the selection was left alone.
bool TSPadRootViewControllerAccountHost::showFeedForTOCSectionOfService(const QString& serviceIdentifier)
{
    for (const auto& section : root_.tocSections()) {
        // Entries in the list may be null, so each is tested before its name is read.
        if (section && section->serviceName() == serviceIdentifier) {
            root_.selectAndFlipToSection(section, false, platform::Value());
            return true;
        }
    }
    return false;
}

void TSPadRootViewControllerAccountHost::recordAddServiceEvent(
    const QString& serviceIdentifier, const QString& usageOrigin, const QString& authenticationMode)
{
    auto event = TSUsageFactoryV1::configureEventForServiceNamed(
        serviceIdentifier, QStringLiteral("add"), QStringLiteral("login"));
    // An empty identifier discards the event even if the factory made one, so nothing is recorded
    // without a service.
    if (!event || serviceIdentifier.isEmpty())
        return;
    event->setInteractionDataValue(platform::Value(usageOrigin), QStringLiteral("from"));
    event->setInteractionDataValue(platform::Value(authenticationMode), QStringLiteral("authMode"));
    // The event is moved away here, so both values above must be set before this call.
    root_.recordAddServiceEvent(serviceIdentifier, std::move(event));
}

void TSPadRootViewControllerAccountHost::showInStoreInfoViewController()
{
    root_.showInStoreInfoViewController();
}

bool TSPadRootViewControllerAccountHost::contentGuideShowsAccountSetupOnTop() const
{
    const auto& navigation = root_.searchAndGuide()->addMoreNavigationController();
    // Only the top of the stack counts: a sign-in screen with another screen pushed over it gives
    // false, as does a missing navigation controller.
    return navigation && isServiceSignInScreen(navigation->topViewController());
}

void TSPadRootViewControllerAccountHost::selectFirstLaunchButtonForServiceNamed(const QString& serviceName)
{
    // Only while the first-launch page is the one on screen.
    if (!root_.hasFirstLaunchPickerView())
        return;
    const auto& picker = root_.firstLaunchPickerView();
    // Having a picker is not enough. Its pointer must equal the selected page's, otherwise its
    // buttons stay untouched.
    if (root_.selectedPageView().get() == picker.get())
        picker->selectButtonForServiceNamed(serviceName);
}

bool TSPadRootViewControllerAccountHost::isShowingRoadblockView() const
{
    const auto itemView = root_.selectedItemView();
    return itemView && itemView->isShowingRoadblockView();
}

bool TSPadRootViewControllerAccountHost::isShowingInterstitialView() const
{
    // The root may have no item paging, which is answered as no interstitial.
    return root_.itemPaging() && root_.itemPaging()->isShowingInterstitialView();
}

void TSPadRootViewControllerAccountHost::logGenericEvent(
    const QString& identifier, const QString& serviceIdentifier, const QString& exitPath)
{
    const auto logger = TSUsageLogger::sharedLoggerIfCreated();
    auto event = TSUsageFactoryV1::genericEventWithIdentifier(identifier);
    // Without a logger the event is dropped rather than kept for later. An empty service
    // identifier does not stop it here, unlike in recordAddServiceEvent.
    if (!logger || !event)
        return;
    event->setInteractionDataValue(platform::Value(serviceIdentifier), QStringLiteral("service"));
    event->setInteractionDataValue(platform::Value(exitPath), QStringLiteral("exitPath"));
    logger->tryAddUsageEvent(event);
}

// Success after setup and success after login end in the same root method; the flag alone tells
// them apart, true here for a newly created user and false in the method below.
void TSPadRootViewControllerAccountHost::handleTessaryAccountSetupSuccess()
{
    root_.handleTessaryAccountLoginSuccessCreatedNewUser(true);
}

void TSPadRootViewControllerAccountHost::handleTessaryAccountLoginSuccess()
{
    root_.handleTessaryAccountLoginSuccessCreatedNewUser(false);
}

void TSPadRootViewControllerAccountHost::setTessaryAccountSignInSuccessToastMessage(const QString& text)
{
    root_.setTessaryAccountSignInSuccessToastMessage(text);
}

void TSPadRootViewControllerAccountHost::setTessaryAccountSignInSuccessToastDuration(double seconds)
{
    root_.setTessaryAccountSignInSuccessToastDuration(seconds);
}

// Takes no text or duration, so those must be given to the root through the two setters above
// before this is called.
void TSPadRootViewControllerAccountHost::tryShowTessaryAccountSignInSuccessToastMessage()
{
    root_.tryShowTessaryAccountSignInSuccessToastMessage();
}

// Gives up this host's reference only; the screen lives on while something else holds it. Until
// another setup screen is created, screenForController returns null for every controller.
void TSPadRootViewControllerAccountHost::forgetScreen()
{
    presentedScreen_.reset();
}
