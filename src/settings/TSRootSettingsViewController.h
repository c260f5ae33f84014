#pragma once

#include "platform/base/ObservationToken.h"
#include "settings/TSAccountScreens.h"
#include "settings/TSSettingsViewController.h"

#include <vector>

class TSAccount;

// The class name under which the content guide's editions list is registered with the settings
// (TSSettingsViewController::registerControllerClass), made with the context "settings".
inline const QString kTSContentGuideEditionPickerClass
    = QStringLiteral("TSContentGuideEditionPickerViewController");

// The person's settings screen, from the shipped list "settings-root": to what the list says it adds
// one row per signed-in service account (with the service's icon), the rules that show or hide rows
// and sections by their keys and identifiers, the screens particular rows open, the own account's
// sign-in, sign-up and profile, signing out of it, and the live unread count of the support row. The
// common root presents it and is its delegate; what the own-account forms report goes on to the
// delegate when it answers TSOwnAccountScreensOutcome, after the settings' stack came back here.
class TSRootSettingsViewController : public TSSettingsViewController, public TSOwnAccountScreensOutcome {
public:
    static inline const QString kAccountCellIdentifier = QStringLiteral("account_remote_image");

    static std::shared_ptr<TSRootSettingsViewController> create();
    QString className() const override { return QStringLiteral("TSRootSettingsViewController"); }

    platform::Value unfilteredSections() override;
    bool shouldShowSection(const platform::Value& section) override;
    bool shouldShowItem(const platform::Value& item) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void updateCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ViewController> viewControllerForSettingsItem(
        const platform::Value& item) override;

    void doneButtonPressed();
    void signOut();
    void handleHelpshiftCountNotification(const platform::Value& userInfo);

    // The own-account forms' outcome.
    void ownAccountSignUpDidFinish(const ScreenPtr& form, bool didCreateNewUser) override;
    bool ownAccountSignUpNeedsFacebookLogin(const ScreenPtr& form, std::function<void()> signedIn) override;
    void ownAccountLoginDidCancel(const ScreenPtr& form) override;
    void ownAccountLoginDidTapFacebookSignIn(const ScreenPtr& form, std::function<void()> signedIn) override;
    void ownAccountLoginDidLogIn(const ScreenPtr& form, const std::shared_ptr<TSUser>& user,
        const QString& successToastMessage, double successToastDuration) override;

    // An account row: the account it stands for, or null.
    static std::shared_ptr<TSAccount> accountOfItem(const platform::Value& item);

protected:
    TSRootSettingsViewController();

private:
    void attach();
    // The settings' stack back to this screen.
    void popBackHere();
    std::shared_ptr<TSOwnAccountScreensOutcome> outcomeDelegate() const;

    std::vector<platform::ObservationToken> observations_;
    // The profile form: it has no one to tell when it is done, it only comes off the stack.
    std::weak_ptr<platform::ViewController> profileForm_;
};
