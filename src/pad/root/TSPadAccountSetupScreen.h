#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {
class ViewController;
}
class TSAccount;

// A service's sign-in screen as the tablet root presents it: the controller to show and the values
// the root hands it and reads back. The account screens implement it; tests use a fake.
class TSPadAccountSetupScreen {
public:
    virtual ~TSPadAccountSetupScreen() = default;

    virtual std::shared_ptr<platform::ViewController> viewController() = 0;
    virtual QString usageOrigin() const = 0;
    virtual void setUsageOrigin(const QString& origin) = 0;
    virtual void setLightboxOrigin(const QString& lightboxIdentifier) = 0;
    virtual std::shared_ptr<TSAccount> reloginAccount() const = 0;
    virtual void setReloginAccount(const std::shared_ptr<TSAccount>& account) = 0;
    virtual std::uint32_t facebookSettings() const = 0;
    virtual void setFacebookSettings(std::uint32_t settings) = 0;
    virtual void setShowsCancelButton(bool shows) = 0;
    // What the screen says when the person comes back from Facebook without an answer; null for its
    // own words.
    virtual void setFacebookStatusText(const QString& text) = 0;
    // How the person signed in ("sso", "web", …), for the usage log.
    virtual QString authenticationMode() const = 0;
};
