#pragma once

#include "settings/TSSettingsCellDelegate.h"

#include "platform/base/Value.h"
#include "ui/TSCustomNavTableViewController.h"

#include <QtCore/QStringList>

// Every key of the shipped string table, one section each, with a field that overrides the key's
// text for this run (the shipped text as its placeholder); Return moves to the next key. Main thread.
class TSDebugLocStringViewController : public TSCustomNavTableViewController, public TSSettingsCellDelegate {
public:
    QString className() const override { return QStringLiteral("TSDebugLocStringViewController"); }

    const platform::Value& stringsForKeys() const { return strings_; }
    const QStringList& sortedKeys() const { return sortedKeys_; }

    void viewWillAppear(bool animated) override;
    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    QStringList sectionIndexTitlesForTableView(platform::TableView& tableView) override;
    std::int32_t sectionForSectionIndexTitle(
        platform::TableView& tableView, const QString& title, std::int32_t index) override;
    void textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn) override;

private:
    platform::Value strings_;
    QStringList sortedKeys_;
};
