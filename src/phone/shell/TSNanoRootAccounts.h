#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSAccount;
class TSNanoOwnAccountScreens;
class TSNanoRootAccountsHost;
class TSUser;
namespace platform {
class ViewController;
}

// The phone root's account screens: the own-account sign-in and sign-up forms and a service's
// sign-in screen, presented full screen over the root, and what they end with: the account taken in
// (the person's other one replaced when signing in again as someone else), the action that waited
// for it, the toast, the first launch they end. Made with create(); the root owns it. Main thread.
class TSNanoRootAccounts : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootAccounts>;
    using ScreenPtr = std::shared_ptr<platform::ViewController>;

    static std::shared_ptr<TSNanoRootAccounts> create(TSNanoRootAccountsHost& host);
    TSNanoRootAccounts(Key, TSNanoRootAccountsHost& host);
    ~TSNanoRootAccounts() override;
    QString className() const override { return QStringLiteral("TSNanoRootAccounts"); }

    // The own-account sign-in and sign-up forms and a service's sign-in screen; made on first use.
    TSNanoOwnAccountScreens& ownAccountScreens();

    void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier);
    void presentTessaryAccountLoginViewWithContextString(const QString& context);
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
        const QString& fromContext, const QString& lightboxIdentifier);

    // A service's sign-in screen for the content guide to push; it goes off the stack when it ends.
    // Null in the in-store demo and for the own service, whose sign-in is its own.
    ScreenPtr serviceSignInViewControllerToPush(
        const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText);

    // --- What the screens end with ----------------------------------------------------------------------
    void accountSetupViewControllerDidFetchAccount(const ScreenPtr& screen,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration);
    void accountSetupViewControllerDidFinish(const ScreenPtr& screen, bool withError);
    void tessaryAccountLoginViewControllerDidCancel(const ScreenPtr& login);
    void tessaryAccountLoginViewControllerDidLogin(const ScreenPtr& login,
        const std::shared_ptr<TSUser>& user, const QString& successToastMessage, double successToastDuration);
    void tessaryAccountSignUpViewControllerDidFinish(const ScreenPtr& signUp, bool didCreateNewUser);

private:
    // What the sign-in is counted as coming from when its caller said nothing.
    QString usageOriginForSignIn(const std::shared_ptr<TSAccount>& reloginAccount) const;
    // Takes the guide's pushed sign-in screen off the stack when it is the one that ended.
    void popPushedSignIn(const ScreenPtr& screen, bool animated);

    TSNanoRootAccountsHost& host_;
    std::shared_ptr<TSNanoOwnAccountScreens> ownAccountScreens_;
    std::weak_ptr<platform::ViewController> pushedSignIn_;
};
