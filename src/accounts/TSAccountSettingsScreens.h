#pragma once

#include "settings/TSAccountScreens.h"

#include <QtCore/QString>

#include <memory>

// The account screens the settings reach: the own-account form for their Edit Profile and Create
// Account rows, the sign-in form for their Sign In row, the account info for an account's row, and
// the account list of their Accounts row. Installed at start.
class TSAccountSettingsScreens : public TSAccountScreens {
public:
    static void install();
    static void uninstall();

    std::shared_ptr<platform::ViewController> ownAccountScreen(
        const std::shared_ptr<TSAccount>& existingAccount,
        std::weak_ptr<TSOwnAccountScreensOutcome> outcome) override;
    std::shared_ptr<platform::ViewController> ownAccountSignInScreen(
        std::weak_ptr<TSOwnAccountScreensOutcome> outcome) override;
    std::shared_ptr<platform::ViewController> accountInfoScreen(
        const std::shared_ptr<TSAccount>& account) override;
    std::shared_ptr<platform::ViewController> accountManagementScreen() override;

private:
    class Relay;
    // The forms hold their delegates weakly: the relay of the latest form of each kind lives here.
    std::shared_ptr<Relay> signUpRelay_;
    std::shared_ptr<Relay> signInRelay_;
};
