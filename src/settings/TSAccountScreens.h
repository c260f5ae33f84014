#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace platform {
class ViewController;
}
class TSAccount;
class TSUser;

// What the own-account screens the settings open tell whoever opened them: the sign-up or profile
// form is done, the sign-in form was cancelled or signed the person in, or either wants the person to
// go through Facebook first.
class TSOwnAccountScreensOutcome {
public:
    using ScreenPtr = std::shared_ptr<platform::ViewController>;
    virtual ~TSOwnAccountScreensOutcome();
    // After Cancel, a saved profile (created false) or a new account (created true).
    virtual void ownAccountSignUpDidFinish(const ScreenPtr& form, bool didCreateNewUser) = 0;
    // The sign-up goes through a Facebook account while none is signed in: the answerer signs the
    // person in and then runs `signedIn`. Answers whether it will.
    virtual bool ownAccountSignUpNeedsFacebookLogin(const ScreenPtr& form, std::function<void()> signedIn)
        = 0;
    virtual void ownAccountLoginDidCancel(const ScreenPtr& form) = 0;
    // The sign-in goes through Facebook: the answerer signs the person in and then runs `signedIn`.
    virtual void ownAccountLoginDidTapFacebookSignIn(const ScreenPtr& form, std::function<void()> signedIn)
        = 0;
    // The person is signed in as `user` (now the current user); the toast text may be empty.
    virtual void ownAccountLoginDidLogIn(const ScreenPtr& form, const std::shared_ptr<TSUser>& user,
        const QString& successToastMessage, double successToastDuration)
        = 0;
};

// The account screens the settings push on their own stack, which the account screens install at
// start; without them the settings show their own rows only.
class TSAccountScreens {
public:
    virtual ~TSAccountScreens();
    // The person's own-account form: the profile of the account given, or the sign-up when there
    // is none; it tells `outcome` (held weakly) when it is done.
    virtual std::shared_ptr<platform::ViewController> ownAccountScreen(
        const std::shared_ptr<TSAccount>& existingAccount, std::weak_ptr<TSOwnAccountScreensOutcome> outcome)
        = 0;
    // The sign-in form of an existing own account, which tells `outcome` (held weakly) how it ended.
    virtual std::shared_ptr<platform::ViewController> ownAccountSignInScreen(
        std::weak_ptr<TSOwnAccountScreensOutcome> outcome)
        = 0;
    // A signed-in account of an outside service: its picture, name and settings.
    virtual std::shared_ptr<platform::ViewController> accountInfoScreen(
        const std::shared_ptr<TSAccount>& account)
        = 0;
    // The list of the person's outside accounts and of the services to add.
    virtual std::shared_ptr<platform::ViewController> accountManagementScreen() = 0;

    static std::shared_ptr<TSAccountScreens> shared();
    static void setShared(std::shared_ptr<TSAccountScreens> screens);
};
