#pragma once

#include "settings/TSSettingsViewController.h"

#include <memory>

class TSAccount;

// One signed-in account of an outside service: a header with its picture and name, the service's
// own settings, and, where the presenter asks, a Sign Out button that asks before it signs the
// account out and leaves. Main thread.
class TSAccountInfoViewController : public TSSettingsViewController {
public:
    static std::shared_ptr<TSAccountInfoViewController> create();
    QString className() const override { return QStringLiteral("TSAccountInfoViewController"); }

    const std::shared_ptr<TSAccount>& account() const { return account_; }
    void setAccount(std::shared_ptr<TSAccount> account);
    bool showsSignOutButton() const { return showsSignOutButton_; }
    void setShowsSignOutButton(bool shows);

    platform::Value unfilteredSections() override;
    void viewDidLoad() override;
    void updateTableHeaderView();
    void signOutPressed();
    void reallySignOutAccount();

private:
    std::shared_ptr<TSAccount> account_;
    bool showsSignOutButton_ = false;
};
