#pragma once

#include <functional>
#include <memory>

namespace platform {
class ViewController;
}
class TSAccount;

// The person's own-account form as the settings push it for their account rows: the profile of
// the account given, or the sign-up when there is none; `finished` hears that the form is done
// (the settings then take it off their stack). The account screens install it at start; without
// it the rows are not shown.
class TSOwnAccountScreens {
public:
    virtual ~TSOwnAccountScreens();
    virtual std::shared_ptr<platform::ViewController> ownAccountScreen(
        const std::shared_ptr<TSAccount>& existingAccount, std::function<void()> finished)
        = 0;

    static std::shared_ptr<TSOwnAccountScreens> shared();
    static void setShared(std::shared_ptr<TSOwnAccountScreens> screens);
};
