#pragma once

#include "platform/base/ObservationToken.h"
#include "ui/TSCustomNavTableViewController.h"

#include <QtCore/QStringList>

#include <vector>

class TSAccount;
class TSService;

// Where items saved for later go: the device's reading list (when it has one) or a read-later
// service, the one of the person's last read-later account counting as chosen. A service row signs
// in to it, or opens its account when signed in; the reading list row signs every read-later
// account out. Main thread.
class TSReadLaterSelectServiceViewController : public TSCustomNavTableViewController {
public:
    static inline const QString kReadingListIdentifier = QStringLiteral("readingList");

    static std::shared_ptr<TSReadLaterSelectServiceViewController> create();
    QString className() const override { return QStringLiteral("TSReadLaterSelectServiceViewController"); }

    const std::vector<std::shared_ptr<TSService>>& services() const { return services_; }
    const QStringList& serviceIdentifiers() const { return serviceIdentifiers_; }
    QString readLaterServiceIdentifierForIndexPath(const platform::IndexPath& indexPath) const;
    // The service of the last read-later account, or null for the reading list.
    static std::shared_ptr<TSService> currentReadLaterService();

    // The sign-in finished with an account, or ended without one.
    void accountSetupDidFetchAccount(const std::shared_ptr<TSAccount>& account);
    void accountSetupDidFinish(bool withError);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    TSReadLaterSelectServiceViewController();

private:
    std::shared_ptr<TSService> serviceWithIdentifier(const QString& identifier) const;
    std::shared_ptr<platform::ViewController> accountScreen(const std::shared_ptr<TSAccount>& account);

    std::vector<std::shared_ptr<TSService>> services_;
    QStringList serviceIdentifiers_;
    platform::ObservationToken modified_;
};
