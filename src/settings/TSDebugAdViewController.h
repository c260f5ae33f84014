#pragma once

#include "ui/TSCustomNavTableViewController.h"

class TSAd;

// One ad as the ad service sent it: the request, the full answer, its type, the pages before it may
// show and its two pictures, each that has something to show opening in full. Main thread.
class TSDebugAdViewController : public TSCustomNavTableViewController {
public:
    TSDebugAdViewController();
    QString className() const override { return QStringLiteral("TSDebugAdViewController"); }

    const std::shared_ptr<TSAd>& ad() const { return ad_; }
    void setAd(std::shared_ptr<TSAd> ad) { ad_ = std::move(ad); }
    // The row's texts and whether it opens anything.
    struct Row {
        QString title;
        QString detail;
        bool selectable = false;
    };
    Row rowAtIndexPath(const platform::IndexPath& indexPath) const;
    void closeButtonTapped();

    void viewDidLoad() override;
    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::shared_ptr<TSAd> ad_;
};
