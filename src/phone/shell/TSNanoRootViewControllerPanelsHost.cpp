/*
 * Answers what the root's panels ask for: item actions, social screens, web pages, magazines,
 * accounts and usage logging. Calls go through root_ to the root itself, to one of its parts, or
 * to its flows, and results come back unchanged. A few methods do more: they build the callbacks
 * for the social screens, set up a toast before showing it, drop both stack roots together, or
 * skip a call when its receiver is absent. The in-store demo mode is read from the shared
 * preferences and not from the root.
 */
#include "TSNanoRootViewControllerPanelsHost.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootContentGuide.h"
#include "TSNanoRootDrawers.h"
#include "TSNanoRootFeedLoading.h"
#include "TSNanoRootFirstLaunch.h"
#include "TSNanoRootItemActions.h"
#include "TSNanoRootQuickSearch.h"
#include "TSNanoRootSections.h"
#include "TSNanoRootStack.h"
#include "TSNanoRootStackRoots.h"
#include "TSNanoRootSubsections.h"
#include "TSNanoRootTOC.h"
#include "TSNanoRootTabBar.h"
#include "TSNanoRootUsage.h"
#include "TSNanoRootUserChanges.h"
#include "TSNanoRootViewController.h"

#include "app/TSPendingSocialAction.h"
#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootSharingFlow.h"
#include "app/TSRootSignInFlow.h"
#include "foundation/TSPreferences.h"
#include "magazines/TSMagazineControlling.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "social/TSSocialScreensForRoot.h"
#include "ui/TSNanoViewController.h"
#include "ui/TSPopoverController.h"
#include "usage/TSUsageEventV1.h"

// Binds the root twice, once for the state host base and once for the calls below, so both must
// mean the same root.
TSNanoRootViewControllerPanelsHost::TSNanoRootViewControllerPanelsHost(TSNanoRootViewController& root)
    : TSNanoRootViewControllerStateHost(root)
    , root_(root)
{
}

// --- The common root's answers --------------------------------------------------------------------------

TSRootFlows& TSNanoRootViewControllerPanelsHost::flows()
{
    return root_.flows();
}

std::shared_ptr<TSSocialController> TSNanoRootViewControllerPanelsHost::socialController() const
{
    return root_.socialController();
}

std::vector<std::shared_ptr<TSServiceDescription>> TSNanoRootViewControllerPanelsHost::composeServicesForItem(
    const std::shared_ptr<TSItem>& item) const
{
    return root_.composeServicesForItem(item);
}

std::vector<std::shared_ptr<TSAccount>> TSNanoRootViewControllerPanelsHost::composeAccountsForItem(
    const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType) const
{
    return root_.composeAccountsForItem(item, socialRequestType);
}

void TSNanoRootViewControllerPanelsHost::showAlert(const QString& title, const QString& message,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles, AlertCompletion completion)
{
    // The completion is moved into the root's call and is empty here afterwards, so nothing may be
    // added below that still uses it.
    root_.showAlert(title, message, cancelButtonTitle, otherButtonTitles, std::move(completion));
}

void TSNanoRootViewControllerPanelsHost::showUserFeedbackText(const QString& text)
{
    root_.showUserFeedbackText(text);
}

void TSNanoRootViewControllerPanelsHost::removeItemFromFeed(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed, const QString& feedbackText)
{
    root_.removeItemFromFeed(item, feed, feedbackText);
}

void TSNanoRootViewControllerPanelsHost::showSectionForItem(const std::shared_ptr<TSItem>& item)
{
    // Goes to the sections part, although the neighbouring item calls go to the root itself.
    root_.sections()->showSectionForItem(item);
}

void TSNanoRootViewControllerPanelsHost::showDebugViewControllerForItem(const std::shared_ptr<TSItem>& item)
{
    root_.showDebugViewControllerForItem(item);
}

void TSNanoRootViewControllerPanelsHost::showComposeForItemWithAccount(
    const std::shared_ptr<TSItem>& item, std::int32_t type, const std::shared_ptr<TSAccount>& account)
{
    root_.showComposeForItemWithAccount(item, type, account);
}

void TSNanoRootViewControllerPanelsHost::showComposeForItemWithService(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSServiceDescription>& service)
{
    root_.showComposeForItemWithService(item, service);
}

void TSNanoRootViewControllerPanelsHost::trySetPendingSocialAction(std::function<void()> replay)
{
    // Storing goes through the root's own method, while asking, performing and clearing go
    // directly to the pending action object of the sign-in flow. Keep this in mind when changing
    // how the action is stored, since those three do not pass through the root's method.
    root_.trySetPendingSocialAction(std::move(replay));
}

bool TSNanoRootViewControllerPanelsHost::hasPendingSocialAction() const
{
    // Reads the same object that tryPerformPendingSocialAction() and clearPendingSocialAction()
    // act on, so the answer can change after either of them.
    return root_.flows().signIn().pendingSocialAction().hasPendingSocialAction();
}

void TSNanoRootViewControllerPanelsHost::tryPerformPendingSocialAction()
{
    root_.flows().signIn().pendingSocialAction().tryPerformPendingSocialAction();
}

void TSNanoRootViewControllerPanelsHost::clearPendingSocialAction()
{
    root_.flows().signIn().pendingSocialAction().clearPendingSocialAction();
}

void TSNanoRootViewControllerPanelsHost::displayWebViewWithURL(const platform::URL& url)
{
    root_.displayWebViewWithURL(url);
}

std::shared_ptr<platform::Object> TSNanoRootViewControllerPanelsHost::displayingFullscreenWebView() const
{
    return root_.displayingFullscreenWebView();
}

void TSNanoRootViewControllerPanelsHost::openURLFromInside(const platform::URL& url)
{
    root_.openURLFromInside(url);
}

void TSNanoRootViewControllerPanelsHost::actionButtonTapped(platform::Control* sender)
{
    root_.itemActions()->actionButtonTapped(sender);
}

void TSNanoRootViewControllerPanelsHost::finishWebViewUsageEventLogging()
{
    root_.usage()->finishWebViewUsageEventLogging();
}

void TSNanoRootViewControllerPanelsHost::webPageDidNavigateToURLString(const QString& urlString)
{
    root_.usage()->webPageDidNavigateToURLString(urlString);
}

void TSNanoRootViewControllerPanelsHost::webViewPickButtonTapped(const platform::URL& displayedURL)
{
    // The pick is handled by the magazine flow with the address the caller says is displayed; the
    // web view is not asked for it here.
    root_.flows().magazines().webViewPickButtonTapped(displayedURL);
}

// Builds a fresh set of callbacks on each call. A general set for any root comes first, then the
// three that need the phone's navigation and sections are replaced. The callbacks can be kept and
// called later, so they hold the root weakly and do nothing once it is gone.
TSSocialScreens::Host TSNanoRootViewControllerPanelsHost::socialScreensHost()
{
    // Gets a shared pointer from the plain reference and keeps just a weak one. The downcast needs
    // no check, because the object passed in is root_ itself. The temporary shared pointers end
    // with this statement, so the host does not prolong the root's life.
    const auto weak
        = std::weak_ptr<TSNanoRootViewController>(std::static_pointer_cast<TSNanoRootViewController>(
            platform::Object::sharedFrom(static_cast<platform::Object*>(&root_))));
    // Must come before the assignments below, as it returns a whole host and would overwrite them.
    // Callbacks not assigned below stay as this function made them.
    TSSocialScreens::Host host = socialScreensHostForRoot(weak, TSMailComposerTypeSystem);
    // Pushes when the root is alive, has a navigation controller, and the screen is a
    // TSNanoViewController. A controller of another class casts to null and is not pushed.
    host.push = [weak](const TSSocialScreens::ControllerPtr& controller) {
        // The locked pointer keeps the root alive until the push is done, even if the push
        // releases its other owners.
        const auto root = weak.lock();
        const auto navigation = root ? root->nanoNavigationController() : nullptr;
        const auto screen = std::dynamic_pointer_cast<TSNanoViewController>(controller);
        // Both pointers are tested together, so a missing one leaves the stack as it was. The push
        // is animated.
        if (navigation && screen)
            navigation->pushViewController(screen, true);
    };
    // The navigation controller is looked up when the callback runs and not when the host is
    // built, so it is the one in use at that time.
    host.pop = [weak] {
        const auto root = weak.lock();
        if (const auto navigation = root ? root->nanoNavigationController() : nullptr)
            navigation->popViewControllerAnimated(true);
    };
    host.showSection = [weak](const std::shared_ptr<TSSection>& section) {
        // Sections are reached through the locked root for the same reason: a part taken now could
        // be out of date by the time the callback runs.
        if (const auto root = weak.lock())
            root->sections()->showFeedForSection(section, true);
    };
    return host;
}

const platform::Value& TSNanoRootViewControllerPanelsHost::usageFromContextDictionary() const
{
    // Hands on a reference, not a copy. The overlays host can set the dictionary in the same
    // sections part, so a caller that needs the value to stay as it is should copy it.
    return root_.sections()->usageFromContextDictionary();
}

// Reads the "from" entry of the usage event for the section being viewed.
platform::Value TSNanoRootViewControllerPanelsHost::currentSectionViewingFrom() const
{
    const auto event = root_.usage()->currentSectionViewingUsageEvent();
    // Without a current event the result is a default-made value, so the caller need not tell a
    // missing event apart first.
    return event ? event->interactionDataValueForKey(QStringLiteral("from")) : platform::Value();
}

bool TSNanoRootViewControllerPanelsHost::tryShortenURLOfSectionItemFirst(
    const std::shared_ptr<TSItem>& item, std::function<void()> retry)
{
    // The retry is moved on to the root and is not called here. The caller has to look at the
    // result, which is the root's own.
    return root_.tryShortenURLOfSectionItemFirst(item, std::move(retry));
}

void TSNanoRootViewControllerPanelsHost::addUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    root_.addUsageEvent(event);
}

// --- Popovers and presented screens ----------------------------------------------------------------------

std::shared_ptr<TSPopoverController> TSNanoRootViewControllerPanelsHost::popoverController() const
{
    return root_.popoverController();
}

void TSNanoRootViewControllerPanelsHost::setPopoverController(
    const std::shared_ptr<TSPopoverController>& popover)
{
    root_.setPopoverController(popover);
}

void TSNanoRootViewControllerPanelsHost::dismissPopoverAnimated(bool animated)
{
    root_.dismissPopoverAnimated(animated);
}

void TSNanoRootViewControllerPanelsHost::dismissPopoverImmediately()
{
    // Goes to the popover itself and without animation, where dismissPopoverAnimated() goes
    // through the root. With no popover there is nothing to do. The local pointer keeps the
    // popover alive during the call, even if dismissing it makes the root let go of it.
    if (auto popover = root_.popoverController())
        popover->tryDismissPopover(false);
}

void TSNanoRootViewControllerPanelsHost::showActionSheet(const std::shared_ptr<TSActionSheet>& sheet,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView)
{
    root_.showActionSheet(sheet, rect, inView);
}

std::shared_ptr<platform::ViewController> TSNanoRootViewControllerPanelsHost::topModalViewController() const
{
    return root_.topModalViewController();
}

void TSNanoRootViewControllerPanelsHost::presentNestedModalViewController(
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    root_.presentNestedModalViewController(controller, animated);
}

void TSNanoRootViewControllerPanelsHost::dismissNestedModalViewControllerAnimated(bool animated)
{
    root_.dismissNestedModalViewControllerAnimated(animated);
}

void TSNanoRootViewControllerPanelsHost::presentViewController(
    const std::shared_ptr<platform::ViewController>& screen)
{
    // The interface leaves the caller no choice about animation, so it is fixed to true here.
    root_.presentViewController(screen, true);
}

void TSNanoRootViewControllerPanelsHost::dismissPresentedViewControllers(
    bool animated, std::function<void()> completion)
{
    root_.dismissPresentedViewControllers(animated, std::move(completion));
}

bool TSNanoRootViewControllerPanelsHost::hasPresentedViewController() const
{
    return root_.presentedViewController() != nullptr;
}

// --- Accounts
// -----------------------------------------------------------------------------------------------

void TSNanoRootViewControllerPanelsHost::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName)
{
    root_.presentAccountSetupControllerWithServiceNamed(serviceName);
}

void TSNanoRootViewControllerPanelsHost::tessaryAccountSignUpViewControllerNeedsFacebookLogin(
    std::function<void()> signedIn, const QString& fromContext, const QString& lightboxContext)
{
    root_.tessaryAccountSignUpViewControllerNeedsFacebookLogin(
        std::move(signedIn), fromContext, lightboxContext);
}

void TSNanoRootViewControllerPanelsHost::showSignInSuccessToast(const QString& message, double duration)
{
    // The message and the duration are set first because the show call takes no arguments. Showing
    // before setting would work with whatever the previous toast left. For a message M and a
    // duration of 3.0, the root holds M and 3.0 by the time it is asked to show.
    root_.setTessaryAccountSignInSuccessToastMessage(message);
    root_.setTessaryAccountSignInSuccessToastDuration(duration);
    root_.tryShowTessaryAccountSignInSuccessToastMessage();
}

void TSNanoRootViewControllerPanelsHost::setUserDidCreateAccountInThisSession(bool created)
{
    root_.setUserDidCreateAccountInThisSession(created);
}

void TSNanoRootViewControllerPanelsHost::recordAddServiceEvent(
    const QString& serviceIdentifier, std::shared_ptr<TSUsageEventV1> event)
{
    // The event is taken by value and moved on, so the feed loading part gets this reference to it
    // and not a further one.
    root_.feedLoading()->recordAddServiceEvent(serviceIdentifier, std::move(event));
}

void TSNanoRootViewControllerPanelsHost::didCreateTessaryAccountDuringFirstLaunch()
{
    root_.firstLaunch()->didCreateTessaryAccountDuringFirstLaunch();
}

void TSNanoRootViewControllerPanelsHost::showSectionOfSignedInService(
    const std::shared_ptr<TSSection>& section)
{
    // Hides the content guide as well as showing the section, so the caller does not have to close
    // the guide itself.
    root_.sections()->hideContentGuideAndShowSection(section);
}

void TSNanoRootViewControllerPanelsHost::reloadSectionsForAccount(const std::shared_ptr<TSAccount>& account)
{
    root_.userChanges()->reloadSectionsForAccount(account);
}

void TSNanoRootViewControllerPanelsHost::uncacheAndReloadCoverStories()
{
    root_.feedLoading()->uncacheAndReloadCoverStories();
}

void TSNanoRootViewControllerPanelsHost::promoteItemToCoverOfMagazineWithIdentifier(
    const std::shared_ptr<TSItem>& item, const QString& magazineIdentifier)
{
    // The magazine controller can be absent, and then the request is dropped without a word to the
    // caller. userAddedMagazine() and userRemovedMagazine() treat it the same way.
    if (const auto controller = root_.magazineController())
        controller->promoteItemToCoverOfMagazineWithIdentifier(item, magazineIdentifier);
}

void TSNanoRootViewControllerPanelsHost::dropSubsectionNavigation()
{
    root_.subsections()->dropSubsectionNavigation();
}

void TSNanoRootViewControllerPanelsHost::setSwappingAccounts(bool swapping)
{
    root_.userChanges()->setSwappingAccounts(swapping);
}

bool TSNanoRootViewControllerPanelsHost::isInStoreDemoMode() const
{
    // Read on each call and not stored, so a change of the preference shows in the next answer.
    return TSPreferences::sharedInstance()->isInStoreDemoMode();
}

void TSNanoRootViewControllerPanelsHost::showInStoreInfo()
{
    root_.showInStoreInfoViewController();
}

void TSNanoRootViewControllerPanelsHost::showOwnAccountInContentGuide()
{
    // Uses the general way into the content guide, with a list whose one entry is "profile". That
    // entry must match what the guide knows its profile screen by.
    root_.showContentGuide(QStringList { QStringLiteral("profile") }, QString());
}

void TSNanoRootViewControllerPanelsHost::finishFirstLaunchTessaryAccountStepForNewUser(bool newUser)
{
    root_.firstLaunch()->finishFirstLaunchTessaryAccountStepForNewUser(newUser);
}

void TSNanoRootViewControllerPanelsHost::removeServiceRequestDidFail(const platform::ErrorPtr& error)
{
    root_.flows().signIn().removeServiceRequestDidFail(error);
}

// --- The person's changes
// -------------------------------------------------------------------------------------

bool TSNanoRootViewControllerPanelsHost::isContentGuideVisible() const
{
    return root_.isContentGuideVisible();
}

bool TSNanoRootViewControllerPanelsHost::isResolvingClientServerConflicts() const
{
    // The check is a callable supplied by the environment, and it may be unset. The reference
    // avoids copying it.
    const auto& check = root_.environment().isResolvingClientServerConflicts;
    // An unset check counts as no conflict and is not called. A set one decides by its own result,
    // so the answer is true only when it is there and returns true.
    return check && check();
}

void TSNanoRootViewControllerPanelsHost::userAddedMagazine(const std::shared_ptr<TSSection>& section)
{
    if (const auto controller = root_.magazineController())
        controller->userAddedMagazine(section);
}

void TSNanoRootViewControllerPanelsHost::userRemovedMagazine(const std::shared_ptr<TSSection>& section)
{
    if (const auto controller = root_.magazineController())
        controller->userRemovedMagazine(section);
}

void TSNanoRootViewControllerPanelsHost::tryShowSectionAddedToastNotificationForAddedSection(
    const std::shared_ptr<TSSection>& section)
{
    root_.tryShowSectionAddedToastNotificationForAddedSection(section);
}

std::shared_ptr<TSNanoTimelineViewController>
TSNanoRootViewControllerPanelsHost::lastPoppedTimelineViewController() const
{
    return root_.stack()->lastPoppedTimelineViewController();
}

void TSNanoRootViewControllerPanelsHost::forgetLastPoppedTimelineViewController()
{
    // Clears what lastPoppedTimelineViewController() reads from the same stack part. Take the
    // controller first if it is still needed.
    root_.stack()->forgetLastPoppedTimelineViewController();
}

void TSNanoRootViewControllerPanelsHost::resetQuickSearch()
{
    // Quick search is told that the user was reset, so this is more than emptying a search field
    // and belongs to a change of user.
    root_.quickSearch()->didResetUser();
}

void TSNanoRootViewControllerPanelsHost::hideTOCDrawerAnimated(
    bool animated, std::function<void(bool)> completion)
{
    root_.drawers()->hideTOCDrawerAnimated(animated, std::move(completion));
}

void TSNanoRootViewControllerPanelsHost::hideContentGuideAnimated(bool animated)
{
    root_.contentGuide()->hideContentGuideAnimated(animated);
}

void TSNanoRootViewControllerPanelsHost::setMostRecentNotificationIdentifier(const QString& identifier)
{
    root_.setMostRecentNotificationIdentifier(identifier);
}

void TSNanoRootViewControllerPanelsHost::setShouldUpdateCachedMagazines(bool update)
{
    root_.setShouldUpdateCachedMagazines(update);
}

void TSNanoRootViewControllerPanelsHost::tryUpdateMagazineFeeds()
{
    root_.tryUpdateMagazineFeeds();
}

void TSNanoRootViewControllerPanelsHost::setFirstLaunchSetupFinished(bool finished)
{
    root_.setFirstLaunchSetupFinished(finished);
}

void TSNanoRootViewControllerPanelsHost::addInitialFirstLaunchSectionsWithoutPicker()
{
    root_.addInitialFirstLaunchSectionsWithoutPicker();
}

std::shared_ptr<TSNanoFirstLaunchViewController>
TSNanoRootViewControllerPanelsHost::makeFirstLaunchViewController()
{
    return root_.firstLaunch()->makeFirstLaunchViewController();
}

void TSNanoRootViewControllerPanelsHost::dropStackRoots()
{
    // Both possible roots are dropped, whichever of them is in use, so neither keeps content from
    // before. Nothing is built here; a caller that wants a new root calls
    // rebuildStackRootForInterfaceType() afterwards.
    root_.toc()->dropContents();
    // The tab bar part itself stays; it is asked to let go of the bar it holds.
    root_.tabBar()->dropTabBar();
}

void TSNanoRootViewControllerPanelsHost::rebuildStackRootForInterfaceType(bool animated)
{
    // The caller does not pass an interface type, so the choice of root lies with the stack roots
    // part.
    root_.stackRoots()->rebuildStackRootForInterfaceType(animated);
}
