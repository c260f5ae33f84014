/*
 * Makes sign-in screens for the read-later settings by turning the account setup screen's delegate
 * calls into two plain callbacks. install() puts an instance in the shared slot of
 * TSReadLaterScreens, and signInScreenForService() then pairs each screen with an Outcome that
 * listens to it.
 */
#include "accounts/TSAccountReadLaterScreens.h"

class TSAccountReadLaterScreens::Outcome : public TSAccountSetupViewControllerDelegate {
public:
    Outcome(
        std::function<void(const std::shared_ptr<TSAccount>&)> fetched, std::function<void(bool)> finished)
        : fetched_(std::move(fetched))
        , finished_(std::move(finished))
    {
    }
    void accountSetupViewControllerDidFetchAccount(TSAccountSetupViewController&,
        const std::shared_ptr<TSAccount>& account, bool, const QString&, double) override
    {
        // Either callback may be empty; its event is then dropped.
        if (fetched_)
            fetched_(account);
    }
    void accountSetupViewControllerDidFinish(TSAccountSetupViewController&, bool withError) override
    {
        if (finished_)
            finished_(withError);
    }

private:
    std::function<void(const std::shared_ptr<TSAccount>&)> fetched_;
    std::function<void(bool)> finished_;
};

void TSAccountReadLaterScreens::install()
{
    TSReadLaterScreens::setShared(std::make_shared<TSAccountReadLaterScreens>());
}

void TSAccountReadLaterScreens::uninstall()
{
    TSReadLaterScreens::setShared(nullptr);
}

std::shared_ptr<platform::ViewController> TSAccountReadLaterScreens::signInScreenForService(
    const QString& serviceIdentifier, std::function<void(const std::shared_ptr<TSAccount>&)> fetched,
    std::function<void(bool withError)> finished)
{
    auto screen = TSAccountSetupViewController::accountSetupViewControllerForServiceName(serviceIdentifier);
    // Returns before outcome_ is replaced, so a request for a service without a screen leaves an
    // earlier sign-in's listener in place.
    if (!screen)
        return nullptr;
    // The member keeps the listener alive after this method returns, until the next sign-in
    // replaces it.
    outcome_ = std::make_shared<Outcome>(std::move(fetched), std::move(finished));
    screen->setDelegate(outcome_);
    return screen;
}
