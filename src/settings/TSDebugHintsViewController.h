#pragma once

#include "settings/TSSettingsCellDelegate.h"

#include "ui/TSCustomNavTableViewController.h"

#include <QtCore/QStringList>

class TSHint;

// What the hints decide on: the usage counters (a tap clears a count or a date), the special
// conditions, and each hint's fields with a switch that shows it whenever it is asked for; the first
// row mails a summary of every hint. Main thread.
class TSDebugHintsViewController : public TSCustomNavTableViewController, public TSSettingsCellDelegate {
public:
    TSDebugHintsViewController();
    QString className() const override { return QStringLiteral("TSDebugHintsViewController"); }

    const QStringList& specialKeys() const { return specialKeys_; }
    const QStringList& hintKeys() const { return hintKeys_; }
    QStringList usageKeys() const;
    std::shared_ptr<TSHint> hintForSection(std::int32_t section) const;
    // A counter row's title and detail.
    QString counterTitle(const QStringList& keys, std::int32_t row) const;
    QString counterDetail(const QStringList& keys, std::int32_t row) const;
    static QString hintSummaryText();
    void emailHintSummary();

    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void switchCellDidToggle(TSSwitchCell& cell) override;

private:
    QStringList specialKeys_;
    QStringList hintKeys_;
};
