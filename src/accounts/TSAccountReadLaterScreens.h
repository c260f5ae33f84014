#pragma once

#include "accounts/TSAccountSetupViewController.h"
#include "settings/TSReadLaterScreens.h"

#include <functional>

// The read-later choice's sign-in, the account screens' own, for the settings of both roots. The
// device keeps no reading list of its own. install() makes it the settings' read-later screens.
class TSAccountReadLaterScreens : public TSReadLaterScreens {
public:
    static void install();
    static void uninstall();

    bool isReadingListSupported() const override { return false; }
    std::shared_ptr<platform::ViewController> signInScreenForService(const QString& serviceIdentifier,
        std::function<void(const std::shared_ptr<TSAccount>&)> fetched,
        std::function<void(bool withError)> finished) override;
    // No account screen of the account screens' yet: the settings' own serves.
    std::shared_ptr<platform::ViewController> accountScreenForAccount(
        const std::shared_ptr<TSAccount>&) override
    {
        return nullptr;
    }

private:
    // Hears the sign-in under way and passes its outcome on (one sign-in at a time).
    class Outcome;
    std::shared_ptr<Outcome> outcome_;
};
