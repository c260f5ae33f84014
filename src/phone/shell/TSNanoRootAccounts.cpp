// TSNanoRootViewController: the own-account sign-in and sign-up forms and a service's sign-in
// screen, presented full screen over the root, and the accounts they bring; the contents' own-account
// button and the profile screen's own-account band.
#include "phone/shell/TSNanoRootViewController.h"

#include "phone/shell/TSNanoOwnAccountScreens.h"

#include "accounts/TSProfileOwnAccountHeaders.h"
#include "accounts/TSTessaryAccountButton.h"
#include "toc/TSTOCPageServices.h"

#include "app/TSPendingSocialAction.h"
#include "app/TSRootFlows.h"
#include "app/TSRootSignInFlow.h"
#include "foundation/StringFormatting.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

void TSNanoRootViewController::registerAccountParts()
{
    TSTOCPageServices::setAccountButtonMaker([] { return TSTessaryAccountButton::create(); });
    TSProfileOwnAccountHeaders::install();
}

TSNanoOwnAccountScreens& TSNanoRootViewController::ownAccountScreens()
{
    if (!ownAccountScreens_) {
        const auto weak
            = std::weak_ptr<TSNanoRootViewController>(std::static_pointer_cast<TSNanoRootViewController>(
                sharedFrom(static_cast<platform::Object*>(this))));
        TSNanoOwnAccountScreens::Host host;
        host.present = [weak](const std::shared_ptr<platform::ViewController>& screen) {
            if (const auto root = weak.lock())
                root->presentViewController(screen, true);
        };
        host.loginCancelled = [weak](const std::shared_ptr<platform::ViewController>& form) {
            if (const auto root = weak.lock())
                root->tessaryAccountLoginViewControllerDidCancel(form);
        };
        host.loggedIn = [weak](const std::shared_ptr<platform::ViewController>& form,
                            const std::shared_ptr<TSUser>& user, const QString& toast, double duration) {
            if (const auto root = weak.lock())
                root->tessaryAccountLoginViewControllerDidLogin(form, user, toast, duration);
        };
        host.signUpFinished = [weak](const std::shared_ptr<platform::ViewController>& form, bool created) {
            if (const auto root = weak.lock())
                root->tessaryAccountSignUpViewControllerDidFinish(form, created);
        };
        host.needsFacebook
            = [weak](std::function<void()> signedIn, const QString& context, const QString& lightbox) {
                  if (const auto root = weak.lock())
                      root->tessaryAccountSignUpViewControllerNeedsFacebookLogin(
                          std::move(signedIn), context, lightbox);
              };
        host.serviceSignedIn = [weak](const std::shared_ptr<platform::ViewController>& screen,
                                   const std::shared_ptr<TSAccount>& account, bool created,
                                   const QString& toast, double duration) {
            if (const auto root = weak.lock())
                root->accountSetupViewControllerDidFetchAccount(screen, account, created, toast, duration);
        };
        host.serviceSignInFinished
            = [weak](const std::shared_ptr<platform::ViewController>& screen, bool withError) {
                  if (const auto root = weak.lock())
                      root->accountSetupViewControllerDidFinish(screen, withError);
              };
        ownAccountScreens_ = std::make_shared<TSNanoOwnAccountScreens>(std::move(host));
    }
    return *ownAccountScreens_;
}

void TSNanoRootViewController::presentTessaryAccountSetupViewWithContextString(
    const QString& context, const QString& lightboxIdentifier)
{
    ownAccountScreens().presentSignUp(context, lightboxIdentifier);
}

void TSNanoRootViewController::presentTessaryAccountLoginViewWithContextString(const QString& context)
{
    ownAccountScreens().presentLogin(context);
}

void TSNanoRootViewController::presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
    const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
    const QString& fromContext, const QString& lightboxIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    if (!ownAccountScreens().presentServiceSignIn(
            serviceName, reloginAccount, facebookSettings, fromContext, lightboxIdentifier)) {
        TS_LOG_WARNING(platform::format(QStringLiteral("No sign-in screen for the service %@"), serviceName));
        flows().signIn().pendingSocialAction().clearPendingSocialAction();
    }
}

void TSNanoRootViewController::accountSetupViewControllerDidFetchAccount(
    const std::shared_ptr<platform::ViewController>& screen, const std::shared_ptr<TSAccount>& account,
    bool createdNewTessaryAccount, const QString& successToastMessage, double successToastDuration)
{
    TS_ASSERT_MAIN_THREAD();
    const auto signIn = std::dynamic_pointer_cast<TSAccountSetupViewController>(screen);
    const auto reloginAccount = signIn ? signIn->reloginAccount() : nullptr;
    // What waited for the account runs once the screen is gone.
    dismissPresentedViewControllers(true, [weak = weakFrom(this), hasAccount = account != nullptr] {
        const auto root = std::static_pointer_cast<TSNanoRootViewController>(weak.lock());
        if (!root)
            return;
        if (hasAccount)
            root->flows().signIn().pendingSocialAction().tryPerformPendingSocialAction();
        else
            root->flows().signIn().pendingSocialAction().clearPendingSocialAction();
    });
    if (!account) {
        showAlert(TSLocalizedStringForKey(QStringLiteral("ACCOUNT_ADD_ERR_TITLE")),
            TSLocalizedStringForKey(QStringLiteral("ACCOUNT_ADD_ERR_MSG")),
            TSLocalizedStringForKey(QStringLiteral("OK_BUTTON")), {}, [](const QString&, bool) {});
        return;
    }
    const auto user = TSUser::currentUser();
    if (user) {
        // Signing in again as someone else replaces the account asked about.
        if (reloginAccount && !reloginAccount->isEqual(*account))
            user->removeAccount(reloginAccount);
        user->tryAddAccount(account);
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
        recordAddServiceEvent(account->serviceName(), std::move(event));
    }
    if (firstLaunchViewController() && signIn
        && (signIn->facebookSettings() == TSAccountSetupViewController::kFacebookLogin
            || signIn->facebookSettings() == TSAccountSetupViewController::kFacebookConnect))
        finishFirstLaunchTessaryAccountStepForNewUser(createdNewTessaryAccount);
    if (!successToastMessage.isEmpty()) {
        setTessaryAccountSignInSuccessToastMessage(successToastMessage);
        setTessaryAccountSignInSuccessToastDuration(successToastDuration);
        tryShowTessaryAccountSignInSuccessToastMessage();
    }
}

void TSNanoRootViewController::accountSetupViewControllerDidFinish(
    const std::shared_ptr<platform::ViewController>&, bool)
{
    dismissPresentedViewControllers(true, {});
    flows().signIn().pendingSocialAction().clearPendingSocialAction();
}
