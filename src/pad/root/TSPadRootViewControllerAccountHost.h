/*
 * Lets account setup drive the tablet root through the TSPadAccountSetupHost interface, so the
 * setup code need not know the root's own type. Questions about the screen, the content guide and
 * the table of contents are const; presenting, dismissing and account changes are not. Beside the
 * reference to the root it keeps one piece of state, the sign-in screen last presented, which is
 * how a controller that reports back is matched to its screen again.
 */
#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadAccountSetupHost.h"

// A forward declaration is enough because this header handles the root by reference alone; code
// that calls into the root has to include its full header.
class TSPadRootViewController;

// The tablet root as its account setup sees it: the installed sign-in screens, modal presentation,
// the pending social action, the content guide and the table of contents. Kept by the root for its
// whole life. Main thread.
class TSPadRootViewControllerAccountHost : public TSPadAccountSetupHost,
                                           public TSPadRootViewControllerStateHost {
public:
    explicit TSPadRootViewControllerAccountHost(TSPadRootViewController& root);

    std::shared_ptr<TSPadAccountSetupScreen> accountSetupViewControllerForServiceName(
        const QString& serviceName) override;
    // Takes two separate callbacks because the picker can end in two ways: cancelled carries
    // nothing, serviceToAdd carries the name of the service.
    std::shared_ptr<platform::ViewController> makeComposeAccountPicker(std::function<void()> cancelled,
        std::function<void(const QString& serviceName)> serviceToAdd) override;
    void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override;
    void presentModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override;
    std::shared_ptr<platform::ViewController> modalViewController() const override;
    void dismissModalViewControllerAnimated(bool animated, std::function<void()> completion) override;
    void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion) override;
    void showInStoreInfoViewController() override;
    void handleTessaryAccountButtonTapped() override;

    bool hasPendingSocialAction() const override;
    void tryPerformPendingSocialAction() override;
    void clearPendingSocialAction() override;
    bool isSelectedPageAtOrAfterFirstTOCPage() const override;
    bool isFullscreenContentGuideVisible() const override;
    bool contentGuideNavigationControllerExists() const override;
    bool contentGuideShowsAccountSetupOnTop() const override;
    void popContentGuideNavigationAnimated(bool animated) override;
    void hideContentGuideAnimated(bool animated) override;

    void selectFirstLaunchButtonForServiceNamed(const QString& serviceName) override;
    bool isTOCEditing() const override;
    void setTOCEditing(bool editing) override;
    void showLastSelectedTOCViewAnimated(bool animated) override;
    void removeAccount(const std::shared_ptr<TSAccount>& account) override;
    void tryAddAccount(const std::shared_ptr<TSAccount>& account) override;
    void uncacheFeedsForServiceSections(const QString& serviceIdentifier) override;
    void tryReloadingTOCSections() override;
    bool isShowingRoadblockView() const override;
    bool isShowingInterstitialView() const override;
    void logGenericEvent(
        const QString& identifier, const QString& serviceIdentifier, const QString& exitPath) override;
    bool showFeedForTOCSectionOfService(const QString& serviceIdentifier) override;
    void recordAddServiceEvent(const QString& serviceIdentifier, const QString& usageOrigin,
        const QString& authenticationMode) override;
    void handleTessaryAccountSetupSuccess() override;
    void handleTessaryAccountLoginSuccess() override;
    // Text and duration are handed over separately from the showing, so set both before calling
    // tryShowTessaryAccountSignInSuccessToastMessage(). The root's own login answer follows the
    // same order: message, duration in seconds, then the attempt to show.
    void setTessaryAccountSignInSuccessToastMessage(const QString& text) override;
    void setTessaryAccountSignInSuccessToastDuration(double seconds) override;
    void tryShowTessaryAccountSignInSuccessToastMessage() override;

    // The sign-in screen last presented, found by its controller when it reports back; null for any
    // other controller.
    std::shared_ptr<TSPadAccountSetupScreen> screenForController(
        const std::shared_ptr<platform::ViewController>& controller) const;
    void forgetScreen();

private:
    // A plain reference: the root must outlive this host, and the host cannot be pointed at
    // another root later.
    TSPadRootViewController& root_;
    // Shared ownership, so a screen stays alive while it is held here even if nothing else keeps
    // it. Null when there is no screen to match a controller against.
    std::shared_ptr<TSPadAccountSetupScreen> presentedScreen_;
};
