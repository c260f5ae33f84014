#pragma once

#include "ui/TSCustomNavTableViewController.h"

#include <vector>

class TSFeed;

// Every feed the item source holds, most recently fetched first; a row opens the feed inspector.
// Main thread.
class TSDebugFeedListViewController : public TSCustomNavTableViewController {
public:
    QString className() const override { return QStringLiteral("TSDebugFeedListViewController"); }
    const std::vector<std::shared_ptr<TSFeed>>& feeds() const { return feeds_; }

    void viewWillAppear(bool animated) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::vector<std::shared_ptr<TSFeed>> feeds_;
};
