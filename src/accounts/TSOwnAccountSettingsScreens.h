#pragma once

#include "settings/TSOwnAccountScreens.h"

#include <memory>

class TSTessaryAccountSetupViewController;

// The own-account form for the settings' Edit Profile and Create Account rows: the settings push
// it on their own stack and take it off when it is done. Installed at start.
class TSOwnAccountSettingsScreens : public TSOwnAccountScreens {
public:
    static void install();
    static void uninstall();

    std::shared_ptr<platform::ViewController> ownAccountScreen(
        const std::shared_ptr<TSAccount>& existingAccount, std::function<void()> finished) override;

private:
    class Outcome;
    std::shared_ptr<Outcome> outcome_;
};
