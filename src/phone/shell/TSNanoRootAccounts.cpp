/*
 * Shows the sign-in and sign-up forms through one lazily made TSNanoOwnAccountScreens and turns
 * the way each form ends into calls on the root. Requests come in through the present methods and
 * serviceSignInViewControllerToPush, which stop at the in-store demo before a form is made;
 * endings come back through the callbacks wired in ownAccountScreens(). A service's sign-in may be
 * presented over the root or pushed on the stack, so both of its endings pop the pushed screen, if
 * it is the one, and also dismiss what is presented. The social action that waits for an account
 * is held by the host: a fetched account lets it run, a failed or finished sign-in clears it.
 */
#include "TSNanoRootAccounts.h"

#include "TSNanoOwnAccountScreens.h"
#include "TSNanoRootAccountsHost.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "model/TSItem.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/guide/TSNanoPickerScreenViewController.h"
#include "phone/shell/TSNanoDetailItemView.h"
#include "phone/shell/TSNanoDetailViewController.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoTOCViewController.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

std::shared_ptr<TSNanoRootAccounts> TSNanoRootAccounts::create(TSNanoRootAccountsHost& host)
{
    return std::make_shared<TSNanoRootAccounts>(Key(), host);
}

TSNanoRootAccounts::TSNanoRootAccounts(Key, TSNanoRootAccountsHost& host)
    : host_(host)
{
}

TSNanoRootAccounts::~TSNanoRootAccounts() = default;

TSNanoOwnAccountScreens& TSNanoRootAccounts::ownAccountScreens()
{
    if (!ownAccountScreens_) {
        // This object owns the screens and the screens keep these callbacks, so capturing a shared
        // pointer here would make a cycle that frees neither. Each callback locks the weak pointer
        // first and does nothing once this object is gone.
        const auto weak = weakFrom(this);
        TSNanoOwnAccountScreens::Host host;
        host.present = [weak](const ScreenPtr& screen) {
            if (const auto self = weak.lock())
                self->host_.presentViewController(screen);
        };
        host.loginCancelled = [weak](const ScreenPtr& form) {
            if (const auto self = weak.lock())
                self->tessaryAccountLoginViewControllerDidCancel(form);
        };
        host.loggedIn = [weak](const ScreenPtr& form, const std::shared_ptr<TSUser>& user,
                            const QString& toast, double duration) {
            if (const auto self = weak.lock())
                self->tessaryAccountLoginViewControllerDidLogin(form, user, toast, duration);
        };
        host.signUpFinished = [weak](const ScreenPtr& form, bool created) {
            if (const auto self = weak.lock())
                self->tessaryAccountSignUpViewControllerDidFinish(form, created);
        };
        host.needsFacebook
            = [weak](std::function<void()> signedIn, const QString& context, const QString& lightbox) {
                  if (const auto self = weak.lock())
                      self->host_.tessaryAccountSignUpViewControllerNeedsFacebookLogin(
                          std::move(signedIn), context, lightbox);
              };
        host.serviceSignedIn = [weak](const ScreenPtr& screen, const std::shared_ptr<TSAccount>& account,
                                   bool created, const QString& toast, double duration) {
            if (const auto self = weak.lock())
                self->accountSetupViewControllerDidFetchAccount(screen, account, created, toast, duration);
        };
        host.serviceSignInFinished = [weak](const ScreenPtr& screen, bool withError) {
            if (const auto self = weak.lock())
                self->accountSetupViewControllerDidFinish(screen, withError);
        };
        // Works out its answer at each call, since the stack changes between sign-ins. It is false
        // when this object or the stack is gone, and when the top screen is something other than
        // the contents.
        host.contentsOnTop = [weak] {
            const auto self = weak.lock();
            const auto navigation = self ? self->host_.nanoNavigationController() : nullptr;
            return navigation && std::dynamic_pointer_cast<TSNanoTOCViewController>(navigation->top());
        };
        ownAccountScreens_ = std::make_shared<TSNanoOwnAccountScreens>(std::move(host));
    }
    return *ownAccountScreens_;
}

void TSNanoRootAccounts::presentTessaryAccountSetupViewWithContextString(
    const QString& context, const QString& lightboxIdentifier)
{
    // Tested before ownAccountScreens() is called, so a demonstration device gets the info screen
    // and this path never makes the forms.
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfo();
        return;
    }
    ownAccountScreens().presentSignUp(context, lightboxIdentifier);
}

void TSNanoRootAccounts::presentTessaryAccountLoginViewWithContextString(const QString& context)
{
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfo();
        return;
    }
    ownAccountScreens().presentLogin(context);
}

QString TSNanoRootAccounts::usageOriginForSignIn(const std::shared_ptr<TSAccount>& reloginAccount) const
{
    // Why the sign-in was asked for comes before where the person stands. Signing in again wins
    // over a waiting action: with both, the origin is usageSocialLoginOriginRelogin; with only the
    // action, it is usageSocialLoginOriginOnDemand, even if the guide is open.
    if (reloginAccount || host_.hasPendingSocialAction())
        return reloginAccount ? QStringLiteral("usageSocialLoginOriginRelogin")
                              : QStringLiteral("usageSocialLoginOriginOnDemand");
    if (host_.isContentGuideVisible())
        return QStringLiteral("contentGuide");
    const auto navigation = host_.nanoNavigationController();
    if (navigation && std::dynamic_pointer_cast<TSNanoTOCViewController>(navigation->top()))
        return QStringLiteral("usageSocialLoginOriginTOC");
    // A sign-in from anywhere else still goes ahead: the null string returned here is passed on as
    // its origin, and the log entry is the only sign of it.
    TS_LOG_ERROR(QStringLiteral("Account setup from unknown origin, please fix up usage."));
    return QString();
}

void TSNanoRootAccounts::presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
    const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
    const QString& fromContext, const QString& lightboxIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfo();
        return;
    }
    // The own account is handled in the guide, so the context, the lightbox and the relogin
    // account given by the caller are not used on this path.
    if (serviceName == QLatin1String("tessary")) {
        host_.showOwnAccountInContentGuide();
        return;
    }
    // A context named by the caller is taken as it is; the origin is worked out from the root's
    // state only when that context is empty.
    const QString origin = fromContext.isEmpty() ? usageOriginForSignIn(reloginAccount) : fromContext;
    if (!ownAccountScreens().presentServiceSignIn(
            serviceName, reloginAccount, facebookSettings, origin, lightboxIdentifier)) {
        // No form opened, so no ending will come back to settle the social action. Left waiting,
        // it could be run by a later sign-in that has nothing to do with it.
        TS_LOG_WARNING(platform::format(QStringLiteral("No sign-in screen for the service %@"), serviceName));
        host_.clearPendingSocialAction();
    }
}

TSNanoRootAccounts::ScreenPtr TSNanoRootAccounts::serviceSignInViewControllerToPush(
    const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText)
{
    TS_ASSERT_MAIN_THREAD();
    // Unlike the presenting methods, this one shows nothing in the demo and does not turn to the
    // guide for the own service. The caller has to cope with the null.
    if (host_.isInStoreDemoMode() || serviceName == QLatin1String("tessary"))
        return nullptr;
    // A pushed sign-in is not for an account signed in again, so null is passed and the origin
    // worked out here can't be the relogin one.
    ScreenPtr screen = ownAccountScreens().serviceSignInToPush(
        serviceName, usageOrigin.isEmpty() ? usageOriginForSignIn(nullptr) : usageOrigin, facebookStatusText);
    // Held weakly, so a screen the person has already left can go away without being told to. Only
    // the latest one is remembered; a null screen simply leaves nothing to pop.
    pushedSignIn_ = screen;
    return screen;
}

void TSNanoRootAccounts::popPushedSignIn(const ScreenPtr& screen, bool animated)
{
    // A sign-in that was presented rather than pushed ends here too. It doesn't match
    // pushedSignIn_, so the stack is left alone for it.
    const auto pushed = pushedSignIn_.lock();
    if (!pushed || pushed != screen)
        return;
    // Forgotten before the pop, and even when there turns out to be nothing to pop, so a second
    // ending of the same screen can't take another screen off the stack.
    pushedSignIn_.reset();
    const auto navigation = host_.nanoNavigationController();
    const auto top = navigation ? navigation->top() : nullptr;
    // The sign-in may stand on the stack inside a picker screen, in which case the top is that
    // wrapper and not the sign-in itself. Both forms are accepted.
    const auto wrapper = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(top);
    // Only the top is popped. With the guide below and the wrapper holding this sign-in on top,
    // one pop brings the guide back; with some other screen on top, nothing moves.
    if (top && (top == screen || (wrapper && wrapper->screen() == screen)))
        navigation->popViewControllerAnimated(animated);
}

// A null account means the sign-in failed: the screen still goes, the alert is shown and the rest
// is skipped. With an account, the user is updated first, because the reloads and the search for
// the service's section further down depend on the account being there.
void TSNanoRootAccounts::accountSetupViewControllerDidFetchAccount(const ScreenPtr& screen,
    const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
    const QString& successToastMessage, double successToastDuration)
{
    TS_ASSERT_MAIN_THREAD();
    // At once: the signed-in service's section may be pushed next.
    popPushedSignIn(screen, false);
    // A screen of another type leaves signIn null. The account is then taken as a new one, not as
    // a relogin, and the usage event goes on without its origin and mode.
    const auto signIn = std::dynamic_pointer_cast<TSAccountSetupViewController>(screen);
    const auto reloginAccount = signIn ? signIn->reloginAccount() : nullptr;
    // What waited for the account runs once the screen is gone.
    host_.dismissPresentedViewControllers(true, [weak = weakFrom(this), hasAccount = account != nullptr] {
        // The dismissal may finish after this object is gone, and then the action is neither run
        // nor cleared from here.
        const auto self = weak.lock();
        if (!self)
            return;
        if (hasAccount)
            self->host_.tryPerformPendingSocialAction();
        else
            self->host_.clearPendingSocialAction();
    });
    if (!account) {
        host_.showAlert(TSLocalizedStringForKey(QStringLiteral("GENERIC_LOGIN_ERR_TITLE")),
            TSLocalizedStringForKey(QStringLiteral("GENERIC_LOGIN_ERR_MSG")),
            TSLocalizedStringForKey(QStringLiteral("OK_BUTTON")), {}, [](const QString&, bool) {});
        return;
    }
    // Without a current user the account is not stored and no feed is reloaded, but the usage
    // event, the first launch and the toast below still get their turn.
    const auto user = TSUser::currentUser();
    if (user) {
        // Signing in again as someone else replaces the account asked about: what the stack showed
        // of the old one goes.
        if (reloginAccount && !reloginAccount->isEqual(*account)) {
            // Raised before the old account is removed and lowered after the new one is added, so
            // whoever asks in between can tell a swap from a sign-out. Example: asked about A and
            // signed in as B, the stack goes to its root, A is removed and B is added. Signed in
            // as A again, only tryAddAccount runs.
            host_.setSwappingAccounts(true);
            if (const auto navigation = host_.nanoNavigationController())
                navigation->popToRootViewControllerAnimated(true);
            user->removeAccount(reloginAccount);
        }
        user->tryAddAccount(account);
        // Reached with or without a swap. It has to come before the reloads, so that they start
        // with the swap over.
        host_.setSwappingAccounts(false);
        host_.reloadSectionsForAccount(account);
        host_.uncacheAndReloadCoverStories();
    }
    // The service's add event is logged once its section's first load says how it went.
    if (!account->serviceName().isEmpty()) {
        auto event = TSUsageFactoryV1::configureEventForServiceNamed(
            account->serviceName(), QStringLiteral("add"), QStringLiteral("login"));
        if (event && signIn) {
            event->setInteractionDataValue(platform::Value(signIn->usageOrigin()), QStringLiteral("from"));
            event->setInteractionDataValue(
                platform::Value(signIn->authenticationMode()), QStringLiteral("authMode"));
        }
        host_.recordAddServiceEvent(account->serviceName(), std::move(event));
    }
    const auto firstLaunch = host_.firstLaunchViewController();
    const auto navigation = host_.nanoNavigationController();
    // Read only now, because the pop of the sign-in and the swap's return to the root can both
    // change which screen is on top.
    const bool firstLaunchOnTop = firstLaunch && navigation && navigation->top() == firstLaunch;
    // The first launch's tile of the service shows it signed in.
    if (firstLaunchOnTop)
        firstLaunch->didLoginToServiceName(account->serviceName());
    // Only the two Facebook settings end the first launch's account step. After any other
    // service's sign-in the first launch stays, with its tile updated if it is on top.
    if (firstLaunch && signIn
        && (signIn->facebookSettings() == TSAccountSetupViewController::kFacebookLogin
            || signIn->facebookSettings() == TSAccountSetupViewController::kFacebookConnect))
        host_.finishFirstLaunchTessaryAccountStepForNewUser(createdNewTessaryAccount);
    // A new partner account's section opens, unless a social action waits for the account.
    const auto preferences = TSPreferences::sharedInstance();
    const auto service = account->serviceDescriptor();
    // Signing in again, an own account, an unfinished first-launch setup or a first launch still
    // on top each leave the person where they are.
    if (user && !account->isTessaryAccount() && !reloginAccount && !host_.hasPendingSocialAction()
        && preferences && preferences->isFirstLaunchSetupFinished() && !firstLaunchOnTop) {
        // The reader met the partner's roadblock and signed in from it.
        const auto detail = host_.topDetailViewController();
        // The detail screen, its selected item view or the item may be missing. Without a visible
        // roadblock no event is added; a roadblock with no item is logged with an empty service
        // name.
        const auto shown = detail ? detail->selectedItemView() : nullptr;
        if (shown && shown->isShowingRoadblockView()) {
            auto event = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("roadblockPage"));
            const auto item = shown->item();
            event->setInteractionDataValue(
                platform::Value(item ? item->contentServiceName() : QString()), QStringLiteral("service"));
            event->setInteractionDataValue(
                platform::Value(QStringLiteral("signIn")), QStringLiteral("exitPath"));
            host_.addUsageEvent(event);
        }
        // An account without a service descriptor, or a service with no section among the user's
        // contents, opens nothing.
        if (service)
            if (const auto section = user->tocSectionForIdentifier(service->identifier()))
                host_.showSectionOfSignedInService(section);
    }
    if (!successToastMessage.isEmpty())
        host_.showSignInSuccessToast(successToastMessage, successToastDuration);
}

// An ending without an account. The error flag is not read, so a failure and a plain finish are
// treated alike. The pop can be animated here because no section is pushed after it, and the
// waiting action is cleared at once because nothing is left for it to wait for.
void TSNanoRootAccounts::accountSetupViewControllerDidFinish(const ScreenPtr& screen, bool)
{
    popPushedSignIn(screen, true);
    host_.dismissPresentedViewControllers(true, {});
    host_.clearPendingSocialAction();
}

void TSNanoRootAccounts::tessaryAccountLoginViewControllerDidCancel(const ScreenPtr&)
{
    host_.dismissPresentedViewControllers(true, {});
}

void TSNanoRootAccounts::tessaryAccountLoginViewControllerDidLogin(const ScreenPtr&,
    const std::shared_ptr<TSUser>&, const QString& successToastMessage, double successToastDuration)
{
    // False because a login uses an account that already exists, so the first launch must not take
    // the person for a new user.
    if (host_.firstLaunchViewController())
        host_.finishFirstLaunchTessaryAccountStepForNewUser(false);
    host_.dismissPresentedViewControllers(true, {});
    if (!successToastMessage.isEmpty())
        host_.showSignInSuccessToast(successToastMessage, successToastDuration);
}

void TSNanoRootAccounts::tessaryAccountSignUpViewControllerDidFinish(const ScreenPtr&, bool didCreateNewUser)
{
    host_.dismissPresentedViewControllers(true, {});
    // A form closed without a new user is only dismissed. A new user is noted for the session
    // whether or not a first launch exists, and the first launch is told through a call of its
    // own, not through the step that a login finishes.
    if (didCreateNewUser) {
        host_.setUserDidCreateAccountInThisSession(true);
        if (host_.firstLaunchViewController())
            host_.didCreateTessaryAccountDuringFirstLaunch();
    }
}
