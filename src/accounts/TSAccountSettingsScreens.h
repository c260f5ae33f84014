#pragma once

#include "settings/TSAccountScreens.h"

#include <QtCore/QString>

#include <memory>

// The account screens the settings reach: the own-account form for their Edit Profile and Create
// Account rows, the account info for an account's row, and the account list of their Accounts row.
// Installed at start.
class TSAccountSettingsScreens : public TSAccountScreens {
public:
    static void install();
    static void uninstall();

    std::shared_ptr<platform::ViewController> ownAccountScreen(
        const std::shared_ptr<TSAccount>& existingAccount, std::function<void()> finished) override;
    std::shared_ptr<platform::ViewController> accountInfoScreen(
        const std::shared_ptr<TSAccount>& account) override;
    std::shared_ptr<platform::ViewController> accountManagementScreen() override;

private:
    class Outcome;
    std::shared_ptr<Outcome> outcome_;
};
