#pragma once

#include "settings/TSMultiValueViewController.h"

// The picker of a settings "multiValue" row: it reads the current value from user defaults, stores
// the choice there, announces it, and offers to quit when the row needs a relaunch.
class TSSettingsMultiValueViewController : public TSMultiValueViewController,
                                           public TSMultiValueViewControllerDelegate {
public:
    static std::shared_ptr<TSSettingsMultiValueViewController> create(const platform::Value& dictionary);
    QString className() const override { return QStringLiteral("TSSettingsMultiValueViewController"); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void multiValueViewControllerDidSelectValue(
        TSMultiValueViewController& picker, const platform::Value& value, std::uint32_t index) override;
    void showRelaunchAlertIfNeeded();
};
