/*
 * Gathers the interfaces of the root's panels into one object, so a panel knows its own interface
 * and not the phone root. An override can serve several of the interfaces at once when they
 * declare the same signature, which is why the groups below do not follow the list of bases. The
 * root is the one thing the methods share here. Pairs that depend on order are the pending social
 * action, which is set before it is performed or cleared, and the stack roots, which are dropped
 * before they are rebuilt.
 */
#pragma once

#include "phone/shell/TSNanoRootViewControllerStateHost.h"

#include "phone/shell/TSNanoRootAccountsHost.h"
#include "phone/shell/TSNanoRootItemActionsHost.h"
#include "phone/shell/TSNanoRootMagazinesHost.h"
#include "phone/shell/TSNanoRootSocialHost.h"
#include "phone/shell/TSNanoRootUsageHost.h"
#include "phone/shell/TSNanoRootUserChangesHost.h"
#include "phone/shell/TSNanoRootWebHost.h"

// Declared and not included, because a reference does not need the full type. This keeps users of
// the header from depending on the phone root's own header.
class TSNanoRootViewController;

// The phone root as its panels see it: an item's actions and the popover, the social screens, web
// pages, the flip into magazines, the account screens, and the answers to the person's changes of
// sections and accounts, and the usage log. Kept by the root for its whole life. Main thread.
class TSNanoRootViewControllerPanelsHost : public TSNanoRootItemActionsHost,
                                           public TSNanoRootSocialHost,
                                           public TSNanoRootWebHost,
                                           public TSNanoRootMagazinesHost,
                                           public TSNanoRootAccountsHost,
                                           public TSNanoRootUserChangesHost,
                                           public TSNanoRootUsageHost,
                                           public TSNanoRootViewControllerStateHost {
public:
    using AlertCompletion = TSNanoRootItemActionsHost::AlertCompletion;
    // Explicit, so passing a root where a host is expected fails to compile.
    explicit TSNanoRootViewControllerPanelsHost(TSNanoRootViewController& root);

    // --- The common root's answers --------------------------------------------------------------------
    TSRootFlows& flows() override;
    std::shared_ptr<TSSocialController> socialController() const override;
    std::vector<std::shared_ptr<TSServiceDescription>> composeServicesForItem(
        const std::shared_ptr<TSItem>& item) const override;
    std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType) const override;
    // AlertCompletion is taken by name from the item actions interface. Without the alias above,
    // the name would be ambiguous here if another base declared one too.
    void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion) override;
    void showUserFeedbackText(const QString& text) override;
    void removeItemFromFeed(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed,
        const QString& feedbackText) override;
    void showSectionForItem(const std::shared_ptr<TSItem>& item) override;
    // Has no effect when the root has no magazine controller, and gives no sign of it.
    void promoteItemToCoverOfMagazineWithIdentifier(
        const std::shared_ptr<TSItem>& item, const QString& magazineIdentifier) override;
    void showDebugViewControllerForItem(const std::shared_ptr<TSItem>& item) override;
    void showComposeForItemWithAccount(const std::shared_ptr<TSItem>& item, std::int32_t type,
        const std::shared_ptr<TSAccount>& account) override;
    void showComposeForItemWithService(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSServiceDescription>& service) override;
    // The replay can run long after this call, so what it captures must still be valid then.
    // Holding owners weakly avoids keeping closed screens alive.
    void trySetPendingSocialAction(std::function<void()> replay) override;
    void tryPerformPendingSocialAction() override;
    void clearPendingSocialAction() override;
    void displayWebViewWithURL(const platform::URL& url) override;
    std::shared_ptr<platform::Object> displayingFullscreenWebView() const override;
    void openURLFromInside(const platform::URL& url) override;
    void actionButtonTapped(platform::Control* sender) override;
    void webViewPickButtonTapped(const platform::URL& displayedURL) override;
    // The result is a value with its own callbacks, and it may outlive both this object and the
    // root.
    TSSocialScreens::Host socialScreensHost() override;
    // Returns a reference whose life is tied to the root's sections. Copy the value to keep it.
    const platform::Value& usageFromContextDictionary() const override;
    // Returned by value, unlike the dictionary above, since it may have to be made up when no
    // section event is running.
    platform::Value currentSectionViewingFrom() const override;
    // The retry is for running the caller's action again, so it should repeat the whole action and
    // not just its last step.
    bool tryShortenURLOfSectionItemFirst(
        const std::shared_ptr<TSItem>& item, std::function<void()> retry) override;
    void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) override;

    // --- Popovers and presented screens -----------------------------------------------------------------
    std::shared_ptr<TSPopoverController> popoverController() const override;
    // The same popover that popoverController() returns and dismissPopoverImmediately() acts on.
    // Set it before relying on either.
    void setPopoverController(const std::shared_ptr<TSPopoverController>& popover) override;
    void dismissPopoverAnimated(bool animated) override;
    // Does nothing when there is no popover, so it can be called without asking first.
    void dismissPopoverImmediately() override;
    void showActionSheet(const std::shared_ptr<TSActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView) override;
    std::shared_ptr<platform::ViewController> topModalViewController() const override;
    void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override;
    void dismissNestedModalViewControllerAnimated(bool animated) override;
    // Always animated. Use presentNestedModalViewController() where the caller has to choose.
    void presentViewController(const std::shared_ptr<platform::ViewController>& screen) override;
    void dismissPresentedViewControllers(bool animated, std::function<void()> completion) override;
    // The overlays host answers this in the same way, so keep the two alike.
    bool hasPresentedViewController() const override;

    // --- Accounts
    // -------------------------------------------------------------------------------------------
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName) override;
    void tessaryAccountSignUpViewControllerNeedsFacebookLogin(
        std::function<void()> signedIn, const QString& fromContext, const QString& lightboxContext) override;
    // Replaces the message and duration of an earlier toast, since the root holds one of each.
    void showSignInSuccessToast(const QString& message, double duration) override;
    void setUserDidCreateAccountInThisSession(bool created) override;
    void recordAddServiceEvent(
        const QString& serviceIdentifier, std::shared_ptr<TSUsageEventV1> event) override;
    void didCreateTessaryAccountDuringFirstLaunch() override;
    void finishFirstLaunchTessaryAccountStepForNewUser(bool newUser) override;
    // Closes the content guide too, so it is not the call for showing a section behind an open
    // guide.
    void showSectionOfSignedInService(const std::shared_ptr<TSSection>& section) override;
    void reloadSectionsForAccount(const std::shared_ptr<TSAccount>& account) override;
    void uncacheAndReloadCoverStories() override;
    void dropSubsectionNavigation() override;
    void setSwappingAccounts(bool swapping) override;
    // The one answer here that does not depend on the root.
    bool isInStoreDemoMode() const override;
    void showInStoreInfo() override;
    void showOwnAccountInContentGuide() override;
    // A plain question that leaves the action in place. Performing and clearing have their own
    // methods.
    bool hasPendingSocialAction() const override;
    void finishWebViewUsageEventLogging() override;
    void webPageDidNavigateToURLString(const QString& urlString) override;
    void removeServiceRequestDidFail(const platform::ErrorPtr& error) override;

    // --- The person's changes
    // -------------------------------------------------------------------------------
    bool isContentGuideVisible() const override;
    // False also when the environment supplies no check, so it does not prove that a check was
    // made.
    bool isResolvingClientServerConflicts() const override;
    void userAddedMagazine(const std::shared_ptr<TSSection>& section) override;
    void userRemovedMagazine(const std::shared_ptr<TSSection>& section) override;
    void tryShowSectionAddedToastNotificationForAddedSection(
        const std::shared_ptr<TSSection>& section) override;
    // Stays available until the stack forgets or replaces it.
    // forgetLastPoppedTimelineViewController() is the way to let it go from here.
    std::shared_ptr<TSNanoTimelineViewController> lastPoppedTimelineViewController() const override;
    void forgetLastPoppedTimelineViewController() override;
    void resetQuickSearch() override;
    void hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion) override;
    void hideContentGuideAnimated(bool animated) override;
    void setMostRecentNotificationIdentifier(const QString& identifier) override;
    void setShouldUpdateCachedMagazines(bool update) override;
    void tryUpdateMagazineFeeds() override;
    void setFirstLaunchSetupFinished(bool finished) override;
    void addInitialFirstLaunchSectionsWithoutPicker() override;
    std::shared_ptr<TSNanoFirstLaunchViewController> makeFirstLaunchViewController() override;
    // Leaves the stack without its old table of contents and tab bar, so follow it with the
    // rebuild below when the phone root is to stay in use.
    void dropStackRoots() override;
    void rebuildStackRootForInterfaceType(bool animated) override;

private:
    // Not owned, and valid for as long as this object is, because the root is what keeps it. The
    // callbacks from socialScreensHost() must not use this reference, as they can run after the
    // root is gone.
    TSNanoRootViewController& root_;
};
