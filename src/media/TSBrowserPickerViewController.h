#pragma once

#include "platform/base/Value.h"
#include "ui/TSCustomNavTableViewController.h"

#include <vector>

// The settings screen on which the person chooses the browser: one row per available browser, a
// check mark on the current one; a tap makes the row's browser current and moves the mark. The list
// is taken once, when the screen is made. Main thread.
class TSBrowserPickerViewController : public TSCustomNavTableViewController {
public:
    TSBrowserPickerViewController();
    QString className() const override { return QStringLiteral("TSBrowserPickerViewController"); }

    const std::vector<platform::Value>& browsers() const { return browsers_; }

    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::vector<platform::Value> browsers_;
};
