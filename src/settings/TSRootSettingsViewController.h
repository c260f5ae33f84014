#pragma once

#include "platform/base/ObservationToken.h"
#include "settings/TSSettingsViewController.h"

#include <vector>

class TSAccount;

// The class name under which the content guide's editions list is registered with the settings
// (TSSettingsViewController::registerControllerClass), made with the context "settings".
inline const QString kTSContentGuideEditionPickerClass
    = QStringLiteral("TSContentGuideEditionPickerViewController");

// The person's settings screen, from the shipped list "settings-root": to what the list says it adds
// one row per signed-in service account, the rules that show or hide rows and sections by their keys
// and identifiers, the screens particular rows open, signing out of the own account, and the live
// unread count of the support row. The common root presents it and is its delegate.
class TSRootSettingsViewController : public TSSettingsViewController {
public:
    static std::shared_ptr<TSRootSettingsViewController> create();
    QString className() const override { return QStringLiteral("TSRootSettingsViewController"); }

    platform::Value unfilteredSections() override;
    bool shouldShowSection(const platform::Value& section) override;
    bool shouldShowItem(const platform::Value& item) override;
    void updateCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ViewController> viewControllerForSettingsItem(
        const platform::Value& item) override;

    void doneButtonPressed();
    void signOut();
    void handleHelpshiftCountNotification(const platform::Value& userInfo);

    // An account row: the account it stands for, or null.
    static std::shared_ptr<TSAccount> accountOfItem(const platform::Value& item);

protected:
    TSRootSettingsViewController();

private:
    void attach();

    std::vector<platform::ObservationToken> observations_;
};
