#include "accounts/TSAccountSettingsScreens.h"

#include "accounts/TSAccountInfoViewController.h"
#include "accounts/TSAccountManagementViewController.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "settings/TSSettingsViewController.h"

class TSAccountSettingsScreens::Outcome : public TSTessaryAccountSetupViewControllerDelegate {
public:
    explicit Outcome(std::function<void()> finished)
        : finished_(std::move(finished))
    {
    }
    void tessaryAccountSignUpViewControllerDidFinish(TSTessaryAccountSetupViewController&, bool) override
    {
        if (finished_)
            finished_();
    }

private:
    std::function<void()> finished_;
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
    const std::shared_ptr<TSAccount>& existingAccount, std::function<void()> finished)
{
    auto form = TSTessaryAccountSetupViewController::create();
    form->setFromContextString(QStringLiteral("settings"));
    form->setExistingAccount(existingAccount);
    outcome_ = std::make_shared<Outcome>(std::move(finished));
    form->setDelegate(outcome_);
    return form;
}

std::shared_ptr<platform::ViewController> TSAccountSettingsScreens::accountInfoScreen(
    const std::shared_ptr<TSAccount>& account)
{
    auto info = TSAccountInfoViewController::create();
    info->setAccount(account);
    return info;
}

std::shared_ptr<platform::ViewController> TSAccountSettingsScreens::accountManagementScreen()
{
    return TSAccountManagementViewController::create();
}
