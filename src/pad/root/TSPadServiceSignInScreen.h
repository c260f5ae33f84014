/*
 * Declares the adapter between the root's account setup interface and the account setup
 * controller. Most settings go straight to screen_ and are read back from it, so the controller
 * holds the only copy. The Facebook status text is the exception: it is stored here and handed
 * over when the controller asks for it as its delegate. Results travel the other way, through the
 * delegate methods to root_.
 */
#pragma once

#include "pad/root/TSPadAccountSetupScreen.h"

#include "accounts/TSAccountSetupViewController.h"

#include "platform/base/Object.h"

#include <memory>

class TSPadRootViewController;

// A service's sign-in screen as the tablet root presents it: the account screens' sign-in screen,
// whose outcome goes to the root that presented it. install() makes it the root's sign-in screen.
class TSPadServiceSignInScreen : public platform::Object,
                                 public TSPadAccountSetupScreen,
                                 public TSAccountSetupViewControllerDelegate {
public:
    static std::shared_ptr<TSPadServiceSignInScreen> create(const QString& serviceName);
    // The screen must not be null, since the forwarding methods use it unchecked. This constructor
    // does not set the delegate; create() does.
    explicit TSPadServiceSignInScreen(std::shared_ptr<TSAccountSetupViewController> screen);
    QString className() const override { return QStringLiteral("TSPadServiceSignInScreen"); }

    static void install();
    static void uninstall();

    // The root that presents the screen and hears its outcome.
    void setRoot(std::weak_ptr<TSPadRootViewController> root) { root_ = std::move(root); }
    const std::shared_ptr<TSAccountSetupViewController>& screen() const { return screen_; }

    std::shared_ptr<platform::ViewController> viewController() override;
    QString usageOrigin() const override { return screen_->usageOrigin(); }
    void setUsageOrigin(const QString& origin) override { screen_->setUsageOrigin(origin); }
    void setLightboxOrigin(const QString& lightboxIdentifier) override
    {
        screen_->setLightboxOrigin(lightboxIdentifier);
    }
    std::shared_ptr<TSAccount> reloginAccount() const override { return screen_->reloginAccount(); }
    void setReloginAccount(const std::shared_ptr<TSAccount>& account) override
    {
        screen_->setReloginAccount(account);
    }
    std::uint32_t facebookSettings() const override { return screen_->facebookSettings(); }
    void setFacebookSettings(std::uint32_t settings) override { screen_->setFacebookSettings(settings); }
    void setShowsCancelButton(bool shows) override { screen_->setShowsCancelButton(shows); }
    // Only stores the text. The controller gets it the next time it calls
    // facebookSSOStatusLabelTextForAccountSetupViewController().
    void setFacebookStatusText(const QString& text) override { facebookStatusText_ = text; }
    QString authenticationMode() const override { return screen_->authenticationMode(); }

    void accountSetupViewControllerDidFetchAccount(TSAccountSetupViewController& screen,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration) override;
    void accountSetupViewControllerDidFinish(TSAccountSetupViewController& screen, bool withError) override;
    QString facebookSSOStatusLabelTextForAccountSetupViewController(TSAccountSetupViewController&) override
    {
        return facebookStatusText_;
    }

private:
    std::shared_ptr<TSAccountSetupViewController> screen_;
    // Weak, so the adapter does not keep the root alive. Until setRoot() is called it is empty and
    // outcomes go nowhere.
    std::weak_ptr<TSPadRootViewController> root_;
    QString facebookStatusText_;
};
