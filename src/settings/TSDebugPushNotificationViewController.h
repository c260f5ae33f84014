#pragma once

#include "ui/TSCustomNavTableViewController.h"

#include <functional>

class TSPushNotificationManager;

// The push manager's tokens and the unsubscription still pending (tap a value to copy it), and
// three subscription actions. The application hands over its push manager at start. Main thread.
class TSDebugPushNotificationViewController : public TSCustomNavTableViewController {
public:
    using ManagerProvider = std::function<std::shared_ptr<TSPushNotificationManager>()>;
    static void setPushNotificationManagerProvider(ManagerProvider provider);
    static std::shared_ptr<TSPushNotificationManager> pushNotificationManager();

    QString className() const override { return QStringLiteral("TSDebugPushNotificationViewController"); }

    QString valueAtIndex(std::int32_t row) const;
    static QString titleAtIndex(std::int32_t row);

    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
};
