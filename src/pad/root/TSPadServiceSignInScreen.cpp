/*
 * Wraps the account setup controller for one service and passes its outcome to the root view
 * controller. create() builds the controller and makes the adapter its delegate, and the two
 * delegate methods forward to root_ while that root still exists. install() and uninstall() set or
 * clear the sign-in maker in a copy of the shared screens.
 */
#include "pad/root/TSPadServiceSignInScreen.h"

#include "pad/root/TSPadRootScreens.h"
#include "pad/root/TSPadRootViewController.h"

std::shared_ptr<TSPadServiceSignInScreen> TSPadServiceSignInScreen::create(const QString& serviceName)
{
    auto adapter = std::make_shared<TSPadServiceSignInScreen>(
        TSAccountSetupViewController::accountSetupViewControllerForServiceName(serviceName));
    // Needs the finished shared_ptr, so it cannot be done in the constructor.
    adapter->screen_->setDelegate(std::static_pointer_cast<TSAccountSetupViewControllerDelegate>(adapter));
    return adapter;
}

TSPadServiceSignInScreen::TSPadServiceSignInScreen(std::shared_ptr<TSAccountSetupViewController> screen)
    : screen_(std::move(screen))
{
}

void TSPadServiceSignInScreen::install()
{
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    // The explicit return type converts the adapter to the interface pointer.
    screens->accountSetupScreen = [](const QString& serviceName) -> std::shared_ptr<TSPadAccountSetupScreen> {
        return create(serviceName);
    };
    TSPadRootScreens::setShared(std::move(screens));
}

void TSPadServiceSignInScreen::uninstall()
{
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    screens->accountSetupScreen = nullptr;
    TSPadRootScreens::setShared(std::move(screens));
}

std::shared_ptr<platform::ViewController> TSPadServiceSignInScreen::viewController()
{
    return screen_;
}

void TSPadServiceSignInScreen::accountSetupViewControllerDidFetchAccount(TSAccountSetupViewController& screen,
    const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
    const QString& successToastMessage, double successToastDuration)
{
    // Keeps the adapter alive through the call, as the root may let go of it on hearing the
    // outcome.
    auto self = sharedFrom(this);
    if (auto root = root_.lock(); root && &screen == screen_.get())
        root->accountSetupViewControllerDidFetchAccount(
            screen_, account, createdNewTessaryAccount, successToastMessage, successToastDuration);
}

void TSPadServiceSignInScreen::accountSetupViewControllerDidFinish(
    TSAccountSetupViewController& screen, bool withError)
{
    auto self = sharedFrom(this);
    // Reports from any other controller are dropped, and so are reports after the root is gone.
    if (auto root = root_.lock(); root && &screen == screen_.get())
        root->accountSetupViewControllerDidFinish(screen_, withError);
}
