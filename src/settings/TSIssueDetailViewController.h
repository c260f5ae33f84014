#pragma once

#include "platform/base/ObservationToken.h"
#include "ui/TSCustomNavTableViewController.h"

class TSActionSheet;
class TSFeed;
class TSIssue;
class TSJSONRequest;

// One issue of the tracker: summary, build and device, its screenshot at the table's width, its
// attachments (a JSON one opens as text once downloaded, in the background), reporter and assignee;
// the action button opens the attached feed in the reader or resolves the issue. Main thread.
class TSIssueDetailViewController : public TSCustomNavTableViewController {
public:
    static inline const QStringList kResolutions = { QStringLiteral("Fixed"), QStringLiteral("Duplicate"),
        QStringLiteral("Won't Fix"), QStringLiteral("Cannot Reproduce") };

    TSIssueDetailViewController();
    ~TSIssueDetailViewController() override;
    QString className() const override { return QStringLiteral("TSIssueDetailViewController"); }

    const std::shared_ptr<TSIssue>& issue() const { return issue_; }
    void setIssue(std::shared_ptr<TSIssue> issue) { issue_ = std::move(issue); }
    bool isLoadingDetail() const { return detailRequest_ != nullptr; }
    const std::shared_ptr<TSActionSheet>& actionSheet() const { return actionSheet_; }

    void updateIssueFromDictionary(const platform::Value& dictionary);
    // The titles the action sheet offers now.
    QStringList actionTitles() const;
    void actionPressed();
    void showFeed();
    void confirmResolveIssue();
    void resolveIssueWithResolution(const QString& resolution);
    // The body of the resolving request.
    static platform::Value resolveBody(const QString& transitionID, const QString& resolution);
    // The feed that an attachment's JSON holds: its "items", or the array itself.
    static std::shared_ptr<TSFeed> feedFromAttachment(const platform::Value& result, const QString& name);
    float screenshotRowHeight(float tableWidth, float rowHeight) const;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override { return 5; }
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    void openAttachment(std::size_t index);

    std::shared_ptr<TSIssue> issue_;
    std::shared_ptr<TSJSONRequest> detailRequest_;
    std::shared_ptr<TSJSONRequest> downloadRequest_;
    std::shared_ptr<TSActionSheet> actionSheet_;
    platform::ObservationToken imageAppearing_;
    bool observingImages_ = false;
};
