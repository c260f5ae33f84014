#pragma once

#include "platform/base/ObservationToken.h"
#include "ui/TSTableViewController.h"

#include <memory>
#include <vector>

class TSAccount;
class TSAccountChooserViewController;

class TSAccountChooserViewControllerDelegate {
public:
    virtual ~TSAccountChooserViewControllerDelegate() = default;
    virtual void accountChooserViewControllerDidChangeCurrentAccounts(TSAccountChooserViewController& chooser)
        = 0;
    virtual void accountChooserViewControllerDidFinish(TSAccountChooserViewController& chooser) = 0;
};

// The list from which the person picks the account a message goes out on: one row per account given
// (avatar with its service's badge, the service's name, the account's name, and the chosen share
// targets of the current account of a service that posts to them). A tap makes the account current;
// for a service with share targets the list then goes on to that account's targets, otherwise it
// finishes. It stores nothing itself. Main thread.
class TSAccountChooserViewController : public TSTableViewController {
public:
    using AccountPtr = std::shared_ptr<TSAccount>;
    inline static const QString kCellIdentifier = QStringLiteral("Cell");
    enum Tag : std::int32_t { AvatarTag = 1, TitleTag = 2, DetailTag = 3, ShareTargetTag = 4 };
    static constexpr float kRowHeight = 60;
    static constexpr float kBarAllowance = 69;

    explicit TSAccountChooserViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Grouped);
    ~TSAccountChooserViewController() override;
    QString className() const override { return QStringLiteral("TSAccountChooserViewController"); }

    void setDelegate(std::weak_ptr<TSAccountChooserViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::vector<AccountPtr>& accounts() const { return accounts_; }
    void setAccounts(const std::vector<AccountPtr>& accounts) { accounts_ = accounts; }
    const std::vector<AccountPtr>& currentAccounts() const { return currentAccounts_; }
    void setCurrentAccounts(const std::vector<AccountPtr>& accounts) { currentAccounts_ = accounts; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    // 320 wide; 60 a row up to eight, and the bar above.
    platform::Size popoverContentSize() const;

    bool canDrillIntoAccount(const AccountPtr& account) const;
    bool isAccountSelected(const AccountPtr& account) const;
    AccountPtr accountAtIndexPath(const platform::IndexPath& indexPath) const;
    platform::IndexPath indexPathForAccount(const AccountPtr& account) const;
    QString titleTextForAccount(const AccountPtr& account) const;
    QString detailTextForAccount(const AccountPtr& account) const;
    QString shareTargetTextForAccount(const AccountPtr& account) const;
    bool shouldShowShareTargetTextForAccount(const AccountPtr& account) const;
    void updateCellForAccount(const AccountPtr& account);
    void updateCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath);
    void doneButtonTapped();
    void finish();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override
    {
        return kRowHeight;
    }
    void willDisplayCell(
        platform::TableView&, platform::TableViewCell& cell, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::weak_ptr<TSAccountChooserViewControllerDelegate> delegate_;
    std::vector<AccountPtr> accounts_;
    std::vector<AccountPtr> currentAccounts_;
    bool allowsMultipleSelection_ = false;
    platform::ObservationToken targetsToken_;
};
