#pragma once

#include "accounts/TSAccountSetupViewController.h"
#include "ui/TSCustomNavTableViewController.h"

#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSAccount;
class TSAccountManagementViewController;
class TSService;

// Whoever shows the account list: it records a newly signed-in account and shows the welcome.
class TSAccountManagementViewControllerDelegate {
public:
    virtual ~TSAccountManagementViewControllerDelegate() = default;
    virtual void accountManagementViewControllerDidFetchAccount(TSAccountManagementViewController& screen,
        TSAccountSetupViewController& signIn, const std::shared_ptr<TSAccount>& account,
        bool createdNewTessaryAccount, const QString& successToastMessage, double successToastDuration)
        = 0;
};

// The person's accounts on outside services, in two sections: the services signed in to (a row
// opens the account with its Sign Out) and those still to add (a row opens the service's sign-in).
// The lists follow the person's sign-ins and sign-outs and a new service list. Without a delegate
// the screen keeps a new account itself and says so. Main thread.
class TSAccountManagementViewController : public TSCustomNavTableViewController,
                                          public TSAccountSetupViewControllerDelegate {
public:
    static std::shared_ptr<TSAccountManagementViewController> create();
    using Key = platform::ConstructionKey<TSAccountManagementViewController>;
    explicit TSAccountManagementViewController(Key);
    QString className() const override { return QStringLiteral("TSAccountManagementViewController"); }

    enum SectionType : std::int32_t { SignedIn = 0, ToAdd = 1 };

    std::shared_ptr<TSAccountManagementViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAccountManagementViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::vector<std::shared_ptr<TSService>>& loggedInServices() const { return loggedInServices_; }
    const std::vector<std::shared_ptr<TSService>>& loggedOutServices() const { return loggedOutServices_; }
    const std::vector<std::int32_t>& visibleSections() const { return visibleSections_; }

    void updateServices();
    void updateVisibleSections();
    std::int32_t sectionTypeForSectionIndex(std::int32_t section) const;
    std::shared_ptr<TSService> serviceForIndexPath(const platform::IndexPath& indexPath) const;

    void viewDidLoad() override;
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override
    {
        return std::int32_t(visibleSections_.size());
    }
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView&, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void accountSetupViewControllerDidFetchAccount(TSAccountSetupViewController& screen,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration) override;
    void accountSetupViewControllerDidFinish(TSAccountSetupViewController& screen, bool withError) override;

private:
    void listsChanged();

    std::weak_ptr<TSAccountManagementViewControllerDelegate> delegate_;
    std::vector<std::shared_ptr<TSService>> loggedInServices_;
    std::vector<std::shared_ptr<TSService>> loggedOutServices_;
    std::vector<std::int32_t> visibleSections_;
    std::vector<platform::ObservationToken> observations_;
};
