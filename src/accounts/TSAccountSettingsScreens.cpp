/*
 * Gives the settings their account screens and carries back what the sign-up and login forms
 * report. Each of these forms gets a Relay as its delegate, held here in one slot for sign-up and
 * one for sign-in. The Relay turns the form's reference into a shared pointer and calls the
 * settings' outcome if that still exists.
 */
#include "accounts/TSAccountSettingsScreens.h"

#include "accounts/TSAccountInfoViewController.h"
#include "accounts/TSAccountManagementViewController.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "settings/TSSettingsViewController.h"

// Passes what a form reports on to the settings' outcome, while it lives.
class TSAccountSettingsScreens::Relay : public TSTessaryAccountSetupViewControllerDelegate,
                                        public TSTessaryAccountLoginViewControllerDelegate {
public:
    explicit Relay(std::weak_ptr<TSOwnAccountScreensOutcome> outcome)
        : outcome_(std::move(outcome))
    {
    }
    void tessaryAccountSignUpViewControllerDidFinish(
        TSTessaryAccountSetupViewController& form, bool didCreateNewUser) override
    {
        if (const auto outcome = outcome_.lock())
            outcome->ownAccountSignUpDidFinish(screen(form), didCreateNewUser);
    }
    bool tessaryAccountSignUpViewControllerNeedsFacebookLogin(
        TSTessaryAccountSetupViewController& form) override
    {
        const auto outcome = outcome_.lock();
        std::weak_ptr<TSTessaryAccountSetupViewController> weak
            = std::static_pointer_cast<TSTessaryAccountSetupViewController>(screen(form));
        // Answers false when the outcome is gone, and otherwise whatever the outcome answers. The
        // callback holds the form weakly: keeping it does not keep the form alive, and calling it
        // after the form has gone does nothing.
        return outcome && outcome->ownAccountSignUpNeedsFacebookLogin(screen(form), [weak] {
            if (const auto signUp = weak.lock())
                signUp->userDidSignInToFacebook();
        });
    }
    void tessaryAccountLoginViewControllerDidCancel(TSTessaryAccountLoginViewController& form) override
    {
        if (const auto outcome = outcome_.lock())
            outcome->ownAccountLoginDidCancel(screen(form));
    }
    void tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
        TSTessaryAccountLoginViewController& form) override
    {
        std::weak_ptr<TSTessaryAccountLoginViewController> weak
            = std::static_pointer_cast<TSTessaryAccountLoginViewController>(screen(form));
        // Works as for sign-up, but the form gets no answer: without an outcome the tap has no
        // effect.
        if (const auto outcome = outcome_.lock())
            outcome->ownAccountLoginDidTapFacebookSignIn(screen(form), [weak] {
                if (const auto login = weak.lock())
                    login->userDidSignInUsingFacebookConnect();
            });
    }
    void tessaryAccountLoginViewControllerDidLoginAsUser(TSTessaryAccountLoginViewController& form,
        const std::shared_ptr<TSUser>& user, const QString& successToastMessage,
        double successToastDuration) override
    {
        if (const auto outcome = outcome_.lock())
            outcome->ownAccountLoginDidLogIn(screen(form), user, successToastMessage, successToastDuration);
    }

private:
    // Forms report themselves by reference while the outcome takes shared pointers, so the owning
    // pointer is recovered from the object. The form must therefore already be owned by a shared
    // pointer, as those from create() are.
    static std::shared_ptr<platform::ViewController> screen(platform::ViewController& form)
    {
        return std::static_pointer_cast<platform::ViewController>(
            platform::Object::sharedFrom(static_cast<platform::Object*>(&form)));
    }

    // Weak, so that a relay waiting in its slot does not keep the settings' side alive.
    std::weak_ptr<TSOwnAccountScreensOutcome> outcome_;
};

void TSAccountSettingsScreens::install()
{
    TSAccountScreens::setShared(std::make_shared<TSAccountSettingsScreens>());
}

void TSAccountSettingsScreens::uninstall()
{
    TSAccountScreens::setShared(nullptr);
}

std::shared_ptr<platform::ViewController> TSAccountSettingsScreens::ownAccountScreen(
    const std::shared_ptr<TSAccount>& existingAccount, std::weak_ptr<TSOwnAccountScreensOutcome> outcome)
{
    auto form = TSTessaryAccountSetupViewController::create();
    form->setFromContextString(QStringLiteral("settings"));
    form->setExistingAccount(existingAccount);
    // The slot holds one relay, so opening another sign-up form replaces the relay of the one
    // before.
    signUpRelay_ = std::make_shared<Relay>(std::move(outcome));
    form->setDelegate(signUpRelay_);
    return form;
}

std::shared_ptr<platform::ViewController> TSAccountSettingsScreens::ownAccountSignInScreen(
    std::weak_ptr<TSOwnAccountScreensOutcome> outcome)
{
    auto form = TSTessaryAccountLoginViewController::create();
    form->setFromContextString(QStringLiteral("settings"));
    // Kept apart from signUpRelay_, so that opening the login form leaves the relay of an open
    // sign-up form in place.
    signInRelay_ = std::make_shared<Relay>(std::move(outcome));
    form->setDelegate(signInRelay_);
    return form;
}

std::shared_ptr<platform::ViewController> TSAccountSettingsScreens::accountInfoScreen(
    const std::shared_ptr<TSAccount>& account)
{
    auto info = TSAccountInfoViewController::create();
    info->setAccount(account);
    // The Sign Out button stays hidden here, as its flag starts out false; the account list turns
    // it on for the screens it pushes.
    return info;
}

std::shared_ptr<platform::ViewController> TSAccountSettingsScreens::accountManagementScreen()
{
    // No delegate is set here, so unless the caller sets one the list adds a new account to the
    // user itself and shows the toast.
    return TSAccountManagementViewController::create();
}
