#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSAccount;
namespace platform {
class ViewController;
}

// The screens the read-later choice opens that the account screens build: a service's sign-in and a
// signed-in account's own screen. The account screens install them at start; while nothing is
// installed the sign-in is not offered and an account opens the settings' own account screen.
class TSReadLaterScreens {
public:
    virtual ~TSReadLaterScreens();
    // Whether the device has a reading list of its own to save to.
    virtual bool isReadingListSupported() const = 0;
    // The sign-in of a service; `fetched` hears the new account, `finished` a cancel or a failure
    // (true). Null when the service cannot be signed in to here.
    virtual std::shared_ptr<platform::ViewController> signInScreenForService(const QString& serviceIdentifier,
        std::function<void(const std::shared_ptr<TSAccount>&)> fetched,
        std::function<void(bool withError)> finished)
        = 0;
    // A signed-in account's screen, with its sign-out; null to use the settings' own.
    virtual std::shared_ptr<platform::ViewController> accountScreenForAccount(
        const std::shared_ptr<TSAccount>& account)
        = 0;

    static std::shared_ptr<TSReadLaterScreens> shared();
    static void setShared(std::shared_ptr<TSReadLaterScreens> screens);
};
