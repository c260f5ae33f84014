#pragma once

#include "images/TSImageLoader.h"
#include "ui/TSCustomNavTableViewController.h"

// The image loader's recent loads, newest first, as they were at the last refresh (each appearance
// and the refresh button): address, size, dimensions, duration and time; a row opens the picture.
// The loader records its history only in internal-testing mode. Main thread.
class TSDebugImageLoadingViewController : public TSCustomNavTableViewController {
public:
    TSDebugImageLoadingViewController();
    QString className() const override { return QStringLiteral("TSDebugImageLoadingViewController"); }

    const std::vector<TSImageLoader::DebugEntry>& debugHistory() const { return history_; }
    static QString titleForEntry(const TSImageLoader::DebugEntry& entry);
    static QString subtitleForEntry(const TSImageLoader::DebugEntry& entry);
    void refresh();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::vector<TSImageLoader::DebugEntry> history_;
};
