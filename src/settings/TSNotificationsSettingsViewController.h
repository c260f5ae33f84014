#pragma once

#include "platform/base/ObservationToken.h"
#include "settings/TSSettingsViewController.h"

#include <vector>

inline const QString kTSUserDidChangeNotificationSettingsNotification
    = QStringLiteral("TSUserDidChangeNotificationSettingsNotification");

// One switch per kind of push notification the service offers (the keys of the setting
// "PushNotificationSettings", each also the user default of its switch, on by default). A change is
// announced once, when the person leaves the screen or the application goes to the background or
// ends, so the user-state sync can send it.
class TSNotificationsSettingsViewController : public TSSettingsViewController {
public:
    static std::shared_ptr<TSNotificationsSettingsViewController> create();
    QString className() const override { return QStringLiteral("TSNotificationsSettingsViewController"); }

    platform::Value unfilteredSections() override;
    QString titleForFooterInSection(platform::TableView& tableView, std::int32_t section) override;
    void updateCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Whether the system lets this application show push notifications (installed at start; on by
    // default).
    static void setNotificationsDisabledCheck(std::function<bool()> check);
    static bool areNotificationsDisabled();
    platform::Value allSettingItemValues();
    void tryNotifyingAboutSettingChange();

protected:
    TSNotificationsSettingsViewController();

private:
    platform::Value allSettingItemValuesInitial_;
    std::vector<platform::ObservationToken> observations_;
};
