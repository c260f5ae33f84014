/*
 * Supplies the settings with the account form and turns the form's delegate call into a plain
 * callback. A small adapter object carries the callback, and installing registers one shared
 * instance of the screens.
 */
#include "accounts/TSOwnAccountSettingsScreens.h"

#include "accounts/TSTessaryAccountSetupViewController.h"

class TSOwnAccountSettingsScreens::Outcome : public TSTessaryAccountSetupViewControllerDelegate {
public:
    explicit Outcome(std::function<void()> finished)
        : finished_(std::move(finished))
    {
    }
    void tessaryAccountSignUpViewControllerDidFinish(TSTessaryAccountSetupViewController&, bool) override
    {
        // Calling an empty function would throw, so a caller may pass none. Whether a new user was
        // created is not passed on.
        if (finished_)
            finished_();
    }

private:
    std::function<void()> finished_;
};

void TSOwnAccountSettingsScreens::install()
{
    TSOwnAccountScreens::setShared(std::make_shared<TSOwnAccountSettingsScreens>());
}

void TSOwnAccountSettingsScreens::uninstall()
{
    TSOwnAccountScreens::setShared(nullptr);
}

std::shared_ptr<platform::ViewController> TSOwnAccountSettingsScreens::ownAccountScreen(
    const std::shared_ptr<TSAccount>& existingAccount, std::function<void()> finished)
{
    auto form = TSTessaryAccountSetupViewController::create();
    form->setFromContextString(QStringLiteral("settings"));
    form->setExistingAccount(existingAccount);
    // Kept as a member so the adapter outlives this call. The next form replaces it, so one form
    // at a time is served.
    outcome_ = std::make_shared<Outcome>(std::move(finished));
    form->setDelegate(outcome_);
    return form;
}
