#pragma once

#include "ui/TSCustomNavTableViewController.h"

#include <vector>

class TSWatchdogHang;

// The hangs the watchdog kept, newest first, as they were when the screen first appeared with the
// watchdog running; a row opens the hang's sampled call stacks as text (symbolized off the main
// thread). Main thread.
class TSDebugWatchdogViewController : public TSCustomNavTableViewController {
public:
    QString className() const override { return QStringLiteral("TSDebugWatchdogViewController"); }

    const std::optional<std::vector<std::shared_ptr<TSWatchdogHang>>>& hangs() const { return hangs_; }
    static QString titleForHang(const TSWatchdogHang& hang);
    static QString subtitleForHang(const TSWatchdogHang& hang);
    // The text of a hang's samples, one empty line between them. Any thread.
    static QString backtracesText(const TSWatchdogHang& hang);

    void viewWillAppear(bool animated) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForFooterInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::optional<std::vector<std::shared_ptr<TSWatchdogHang>>> hangs_;
};
