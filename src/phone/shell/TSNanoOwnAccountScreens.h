#pragma once

#include "accounts/TSAccountSetupViewController.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "accounts/TSTessaryAccountSetupViewController.h"

#include "platform/base/Object.h"

#include <functional>
#include <memory>

namespace platform {
class ViewController;
}

// The phone's account screens: the own-account sign-in and sign-up (or profile) forms and a
// service's sign-in screen, each presented full screen in a navigation controller over the root. It
// hears the screens and hands what they report to its host, the root's account screens
// (TSNanoRootAccounts), which remove them and own it. Main thread.
class TSNanoOwnAccountScreens : public platform::Object,
                                public TSTessaryAccountLoginViewControllerDelegate,
                                public TSTessaryAccountSetupViewControllerDelegate,
                                public TSAccountSetupViewControllerDelegate {
public:
    struct Host {
        std::function<void(const std::shared_ptr<platform::ViewController>&)> present;
        std::function<void(const std::shared_ptr<platform::ViewController>& form)> loginCancelled;
        std::function<void(const std::shared_ptr<platform::ViewController>& form,
            const std::shared_ptr<TSUser>& user, const QString& toast, double duration)>
            loggedIn;
        std::function<void(const std::shared_ptr<platform::ViewController>& form, bool created)>
            signUpFinished;
        // A Facebook sign-in for the form; `signedIn` goes on with the form's sign-up.
        std::function<void(std::function<void()> signedIn, const QString& context, const QString& lightbox)>
            needsFacebook;
        std::function<void(const std::shared_ptr<platform::ViewController>& screen,
            const std::shared_ptr<TSAccount>& account, bool created, const QString& toast, double duration)>
            serviceSignedIn;
        std::function<void(const std::shared_ptr<platform::ViewController>& screen, bool withError)>
            serviceSignInFinished;
        // Whether the contents are the screen on top of the stack.
        std::function<bool()> contentsOnTop;
    };
    explicit TSNanoOwnAccountScreens(Host host);
    QString className() const override { return QStringLiteral("TSNanoOwnAccountScreens"); }

    void presentLogin(const QString& context);
    void presentSignUp(const QString& context, const QString& lightboxIdentifier,
        const std::shared_ptr<TSAccount>& existingAccount = nullptr);
    // False when the service cannot be signed in to here.
    bool presentServiceSignIn(const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount,
        std::uint32_t facebookSettings, const QString& context, const QString& lightboxIdentifier);
    // A service's sign-in screen for the content guide to push on the stack; it ends as a presented
    // one does. Null when the service cannot be signed in to here.
    std::shared_ptr<TSAccountSetupViewController> serviceSignInToPush(
        const QString& serviceName, const QString& context, const QString& facebookStatusText);
    const std::shared_ptr<TSTessaryAccountLoginViewController>& loginForm() const { return loginForm_; }
    const std::shared_ptr<TSAccountSetupViewController>& serviceSignIn() const { return serviceSignIn_; }
    const std::shared_ptr<TSTessaryAccountSetupViewController>& setupForm() const { return setupForm_; }

    void tessaryAccountLoginViewControllerDidCancel(TSTessaryAccountLoginViewController& form) override;
    void tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
        TSTessaryAccountLoginViewController& form) override;
    void tessaryAccountLoginViewControllerDidLoginAsUser(TSTessaryAccountLoginViewController& form,
        const std::shared_ptr<TSUser>& user, const QString& successToastMessage,
        double successToastDuration) override;
    void tessaryAccountSignUpViewControllerDidFinish(
        TSTessaryAccountSetupViewController& form, bool didCreateNewUser) override;
    bool tessaryAccountSignUpViewControllerNeedsFacebookLogin(
        TSTessaryAccountSetupViewController& form) override;
    void accountSetupViewControllerDidFetchAccount(TSAccountSetupViewController& screen,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration) override;
    void accountSetupViewControllerDidFinish(TSAccountSetupViewController& screen, bool withError) override;
    // The words the guide gave its pushed sign-in; a presented one keeps its own.
    QString facebookSSOStatusLabelTextForAccountSetupViewController(
        TSAccountSetupViewController& screen) override;

private:
    Host host_;
    std::shared_ptr<TSTessaryAccountLoginViewController> loginForm_;
    std::shared_ptr<TSTessaryAccountSetupViewController> setupForm_;
    std::shared_ptr<TSAccountSetupViewController> serviceSignIn_;
    QString serviceSignInFacebookText_;
    // The last sign-in handed out to be pushed, whose Facebook text is serviceSignInFacebookText_.
    std::weak_ptr<TSAccountSetupViewController> pushedServiceSignIn_;
};
