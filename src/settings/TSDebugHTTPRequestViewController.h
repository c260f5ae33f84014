#pragma once

#include "platform/base/Value.h"
#include "ui/TSCustomNavTableViewController.h"

namespace platform {
class SegmentedControl;
}

// The recent requests of the two network logs, the service's API first and every other host second,
// newest or largest first (the title's "Time" / "Size"), each with its size, timing, start, job,
// status and error; a row opens its summary as JSON. The entries are a snapshot taken on each
// appearance. Main thread.
class TSDebugHTTPRequestViewController : public TSCustomNavTableViewController {
public:
    TSDebugHTTPRequestViewController();
    QString className() const override { return QStringLiteral("TSDebugHTTPRequestViewController"); }

    const std::shared_ptr<platform::SegmentedControl>& segmentedControl() const { return segments_; }
    const std::vector<platform::Value>& backendRequestDictionaries() const { return backend_; }
    const std::vector<platform::Value>& otherRequestDictionaries() const { return other_; }
    QString sortKey() const;
    void refreshRequests();
    void segmentedControlDidChange();
    platform::Value requestDictionaryAtIndexPath(const platform::IndexPath& indexPath) const;

    static platform::Value debugDictionaryFromRequest(const platform::Value& request);
    static QString titleForRequest(const platform::Value& request);
    static bool isFailedRequest(const platform::Value& request);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForFooterInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    void sortRequests();
    void reload();

    std::shared_ptr<platform::SegmentedControl> segments_;
    std::vector<platform::Value> backend_;
    std::vector<platform::Value> other_;
};
