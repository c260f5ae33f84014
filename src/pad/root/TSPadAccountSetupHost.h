#pragma once

#include "pad/root/TSPadRootState.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class ViewController;
}
class TSAccount;
class TSPadAccountSetupScreen;

// What account setup on the tablet needs of the root: the sign-in and account-picker screens, the
// modal presentation, the current person's accounts and table of contents, the pending social
// action and the usage log. The root implements it once; TSPadAccountSetup holds it by reference for
// the root's life. Main thread.
class TSPadAccountSetupHost : public virtual TSPadRootState {
public:
    virtual ~TSPadAccountSetupHost() = default;

    using AlertCompletion = std::function<void(const QString& title, bool cancelled)>;

    // --- Screens --------------------------------------------------------------------------------------
    virtual std::shared_ptr<TSPadAccountSetupScreen> accountSetupViewControllerForServiceName(
        const QString& serviceName)
        = 0;
    // The picker of services to sign in to for composing (setup allowed, a cancel button, only
    // accounts that can compose, signed-in ones hidden); it reports its cancel and the service
    // picked to the account setup.
    virtual std::shared_ptr<platform::ViewController> makeComposeAccountPicker(
        std::function<void()> cancelled, std::function<void(const QString& serviceName)> serviceToAdd)
        = 0;
    virtual void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated)
        = 0;
    virtual void presentModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated)
        = 0;
    // The screen presented over the root, or null.
    virtual std::shared_ptr<platform::ViewController> modalViewController() const = 0;
    virtual void dismissModalViewControllerAnimated(bool animated, std::function<void()> completion) = 0;
    virtual void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion)
        = 0;
    virtual void showInStoreInfoViewController() = 0;
    virtual void handleTessaryAccountButtonTapped() = 0;

    // --- Where the sign-in came from ------------------------------------------------------------------
    virtual bool hasPendingSocialAction() const = 0;
    virtual void tryPerformPendingSocialAction() = 0;
    virtual void clearPendingSocialAction() = 0;
    // Whether the selected page is past the cover and the first-launch page.
    virtual bool isSelectedPageAtOrAfterFirstTOCPage() const = 0;
    virtual bool isFullscreenContentGuideVisible() const = 0;
    virtual bool contentGuideNavigationControllerExists() const = 0;
    virtual bool contentGuideShowsAccountSetupOnTop() const = 0;
    virtual void popContentGuideNavigationAnimated(bool animated) = 0;
    virtual void hideContentGuideAnimated(bool animated) = 0;

    // --- Installing an account ------------------------------------------------------------------------
    // The first-launch page shows the service as chosen.
    virtual void selectFirstLaunchButtonForServiceNamed(const QString& serviceName) = 0;
    virtual bool isTOCEditing() const = 0;
    virtual void setTOCEditing(bool editing) = 0;
    virtual void showLastSelectedTOCViewAnimated(bool animated) = 0;
    virtual void removeAccount(const std::shared_ptr<TSAccount>& account) = 0;
    virtual void tryAddAccount(const std::shared_ptr<TSAccount>& account) = 0;
    // Drops the cached feeds of the person's table-of-contents section of the service and of every
    // known section of it, then reloads the table of contents.
    virtual void uncacheFeedsForServiceSections(const QString& serviceIdentifier) = 0;
    virtual void tryReloadingTOCSections() = 0;
    virtual bool isShowingRoadblockView() const = 0;
    virtual bool isShowingInterstitialView() const = 0;
    virtual void logGenericEvent(
        const QString& identifier, const QString& serviceIdentifier, const QString& exitPath)
        = 0;
    // Opens the person's table-of-contents section of the service; false when there is none.
    virtual bool showFeedForTOCSectionOfService(const QString& serviceIdentifier) = 0;
    // Keeps the add event of a sign-in, logged when the service's feed first loads.
    virtual void recordAddServiceEvent(
        const QString& serviceIdentifier, const QString& usageOrigin, const QString& authenticationMode)
        = 0;
    virtual void handleTessaryAccountSetupSuccess() = 0;
    virtual void handleTessaryAccountLoginSuccess() = 0;
    virtual void setTessaryAccountSignInSuccessToastMessage(const QString& text) = 0;
    virtual void setTessaryAccountSignInSuccessToastDuration(double seconds) = 0;
    virtual void tryShowTessaryAccountSignInSuccessToastMessage() = 0;
};
