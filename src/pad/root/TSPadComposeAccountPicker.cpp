/*
 * Puts the compose account picker into the shared set of root screens or takes it out again. Both
 * directions copy the current set, change this one entry and publish the copy, so the other
 * entries carry over and the set that was shared before is not altered under anyone still holding
 * it.
 */
#include "pad/root/TSPadComposeAccountPicker.h"

#include "pad/root/TSPadRootScreens.h"

#include "accounts/TSAccountPickerViewController.h"

void TSPadComposeAccountPicker::install()
{
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    screens->composeAccountPicker
        = [](std::function<void()> cancelled,
              std::function<void(const QString&)> serviceToAdd) -> std::shared_ptr<platform::ViewController> {
        auto picker = TSAccountPickerViewController::create();
        picker->setAllowsAccountSetup(true);
        picker->setDisplayCancelButton(true);
        picker->setRequireCompose(true);
        picker->setShowLoggedInAccounts(false);
        picker->setCancelled(std::move(cancelled));
        picker->setServiceToAddPicked(std::move(serviceToAdd));
        return picker;
    };
    TSPadRootScreens::setShared(std::move(screens));
}

void TSPadComposeAccountPicker::uninstall()
{
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    screens->composeAccountPicker = nullptr;
    TSPadRootScreens::setShared(std::move(screens));
}
