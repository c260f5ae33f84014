#pragma once

#include "guide/TSSectionPickerViewController.h"

#include "platform/base/ObservationToken.h"

#include <functional>
#include <memory>
#include <vector>

class TSSectionGroupList;

// The person's accounts and the services they may add, as the section picker's groups: the signed-in
// accounts that have sections of their own, then the services to sign in to (only those that can
// post, where asked). A service to add goes to `serviceToAddPicked`, which opens its sign-in; Cancel
// to `cancelled`. The lists follow the person's sign-ins and sign-outs. Main thread.
class TSAccountPickerViewController : public TSSectionPickerViewController {
public:
    static std::shared_ptr<TSAccountPickerViewController> create();
    using Key = platform::ConstructionKey<TSAccountPickerViewController>;
    explicit TSAccountPickerViewController(Key);
    QString className() const override { return QStringLiteral("TSAccountPickerViewController"); }

    bool showLoggedInAccounts() const { return showLoggedInAccounts_; }
    void setShowLoggedInAccounts(bool show) { showLoggedInAccounts_ = show; }
    bool allowsAccountSetup() const { return allowsAccountSetup_; }
    void setAllowsAccountSetup(bool allows) { allowsAccountSetup_ = allows; }
    bool requireCompose() const { return requireCompose_; }
    void setRequireCompose(bool require) { requireCompose_ = require; }
    bool displayCancelButton() const { return displayCancelButton_; }
    void setDisplayCancelButton(bool display) { displayCancelButton_ = display; }
    void setCancelled(std::function<void()> cancelled) { cancelled_ = std::move(cancelled); }
    void setServiceToAddPicked(std::function<void(const QString& serviceName)> picked)
    {
        serviceToAddPicked_ = std::move(picked);
    }

    std::shared_ptr<TSSectionGroupList> accountsList() const;
    void updateAccountsList();
    void cancel();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didSelectSection(const std::shared_ptr<TSSection>& section) override;

private:
    bool showLoggedInAccounts_ = true;
    bool allowsAccountSetup_ = false;
    bool requireCompose_ = false;
    bool displayCancelButton_ = false;
    std::function<void()> cancelled_;
    std::function<void(const QString&)> serviceToAddPicked_;
    std::vector<platform::ObservationToken> observations_;
};
