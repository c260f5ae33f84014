#pragma once

#include "settings/TSSettingsSearchBar.h"

#include "platform/base/Timer.h"
#include "ui/TSCustomNavTableViewController.h"

class TSIssue;
class TSJSONRequest;

// The tracker's open issues for a query, oldest first, 25 at a time as the list scrolls to its end.
// The search text is taken as JQL, an issue key, a text to find or a project (the scopes); typing
// waits half a second for the next key. Main thread.
class TSIssueListViewController : public TSCustomNavTableViewController, public TSSettingsSearchBarDelegate {
public:
    static constexpr std::uint32_t kUnknownTotal = 0xFFFFFFFFu;
    static constexpr std::uint32_t kPageSize = 25;
    static inline const QString kDefaultJQL = QStringLiteral("project = \"IPA\" OR project = \"IPH\"");

    TSIssueListViewController();
    ~TSIssueListViewController() override;
    QString className() const override { return QStringLiteral("TSIssueListViewController"); }

    const QString& jql() const { return jql_; }
    const std::optional<std::vector<std::shared_ptr<TSIssue>>>& issues() const { return issues_; }
    std::uint32_t totalIssueCount() const { return totalIssueCount_; }
    bool isLoading() const { return request_ != nullptr; }
    const std::shared_ptr<TSSettingsSearchBar>& searchBar() const { return searchBar_; }

    // The query a search text gives in a scope, its text quoted as a JQL string.
    static QString queryForSearchText(const QString& text, std::int32_t scope);
    // The endpoint of the page that starts at `startAt`.
    static QString endpointForQuery(const QString& jql, std::uint32_t startAt);

    void tryFetchMoreIssues();
    void updateSearchQuery();
    void cancelPressed();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void searchBarTextDidChange(TSSettingsSearchBar& bar, const QString& text) override;
    void searchBarSelectedScopeDidChange(TSSettingsSearchBar& bar, std::int32_t scope) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::size_t loadedCount() const { return issues_ ? issues_->size() : 0; }
    void reload();

    QString jql_ = kDefaultJQL;
    std::optional<std::vector<std::shared_ptr<TSIssue>>> issues_;
    std::uint32_t totalIssueCount_ = kUnknownTotal;
    std::shared_ptr<TSJSONRequest> request_;
    std::shared_ptr<TSSettingsSearchBar> searchBar_;
    std::unique_ptr<platform::Timer> searchTimer_;
};
