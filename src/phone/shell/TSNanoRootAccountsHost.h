#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TSAccount;
class TSUsageEvent;
class TSUsageEventV1;
namespace platform {
class ViewController;
}

// What the phone root's account screens (TSNanoRootAccounts) need of the root: presenting and
// removing the screens, the Facebook sign-in an own-account form may ask for, the action that waited
// for a sign-in, the alert and toast that end one, the service's add event that waits for its
// section's first load, and the first launch that a sign-in from it ends. The root implements it
// once and owns the account screens, which keep the host by reference. Main thread.
class TSNanoRootAccountsHost : public virtual TSNanoRootState {
public:
    using AlertCompletion = std::function<void(const QString& title, bool cancelled)>;
    virtual ~TSNanoRootAccountsHost() = default;

    // --- The screens --------------------------------------------------------------------------------------
    virtual void presentViewController(const std::shared_ptr<platform::ViewController>& screen) = 0;
    virtual void dismissPresentedViewControllers(bool animated, std::function<void()> completion) = 0;
    // `signedIn` (the own-account form's continuation) runs once the Facebook account is there.
    virtual void tessaryAccountSignUpViewControllerNeedsFacebookLogin(
        std::function<void()> signedIn, const QString& fromContext, const QString& lightboxContext)
        = 0;
    virtual void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion)
        = 0;

    // --- What a sign-in ends with --------------------------------------------------------------------------
    virtual void tryPerformPendingSocialAction() = 0;
    virtual bool hasPendingSocialAction() const = 0;
    virtual void clearPendingSocialAction() = 0;
    virtual void showSignInSuccessToast(const QString& message, double duration) = 0;
    virtual void setUserDidCreateAccountInThisSession(bool created) = 0;
    virtual void recordAddServiceEvent(
        const QString& serviceIdentifier, std::shared_ptr<TSUsageEventV1> event)
        = 0;
    virtual void didCreateTessaryAccountDuringFirstLaunch() = 0;
    virtual void finishFirstLaunchTessaryAccountStepForNewUser(bool newUser) = 0;
    // After a sign-in to a service, its section, from wherever the person is.
    virtual void showSectionOfSignedInService(const std::shared_ptr<TSSection>& section) = 0;
    virtual void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;
    // The feeds that a new account changes are fetched again: its service's sections, the cover stories.
    virtual void reloadSectionsForAccount(const std::shared_ptr<TSAccount>& account) = 0;
    virtual void uncacheAndReloadCoverStories() = 0;
    // Between dropping the account signed in again as someone else and adding the new one; the
    // sign-out's answers read it.
    virtual void setSwappingAccounts(bool swapping) = 0;

    // --- Where a sign-in is asked from ------------------------------------------------------------------
    // A shop's demonstration device signs in to nothing: it shows what the reader is instead.
    virtual bool isInStoreDemoMode() const = 0;
    virtual void showInStoreInfo() = 0;
    // The service's own account lives in the guide's profile entry.
    virtual void showOwnAccountInContentGuide() = 0;
    virtual bool isContentGuideVisible() const = 0;
};
