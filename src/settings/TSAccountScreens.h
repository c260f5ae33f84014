#pragma once

#include <functional>
#include <memory>

namespace platform {
class ViewController;
}
class TSAccount;

// The account screens the settings push on their own stack, which the account screens install at
// start; without them the settings show their own rows only.
class TSAccountScreens {
public:
    virtual ~TSAccountScreens();
    // The person's own-account form: the profile of the account given, or the sign-up when there
    // is none; `finished` hears that the form is done (the settings then take it off their stack).
    virtual std::shared_ptr<platform::ViewController> ownAccountScreen(
        const std::shared_ptr<TSAccount>& existingAccount, std::function<void()> finished)
        = 0;
    // A signed-in account of an outside service: its picture, name and settings.
    virtual std::shared_ptr<platform::ViewController> accountInfoScreen(
        const std::shared_ptr<TSAccount>& account)
        = 0;
    // The list of the person's outside accounts and of the services to add.
    virtual std::shared_ptr<platform::ViewController> accountManagementScreen() = 0;

    static std::shared_ptr<TSAccountScreens> shared();
    static void setShared(std::shared_ptr<TSAccountScreens> screens);
};
