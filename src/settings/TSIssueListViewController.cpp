/*
 * Turns the text and scope of a search bar into a JQL query and shows the matching issues in a
 * table, fetched page by page. A new query goes through updateSearchQuery, which drops the old
 * results and request, then calls tryFetchMoreIssues; showing the last loaded row calls it again
 * for the next page. At most one request is current, held in request_, and the reply handlers
 * ignore a reply from any other. The table's rows follow from the loaded issues, request_ and
 * jql_, so a change to these is followed by reload().
 */
#include "settings/TSIssueListViewController.h"

#include "settings/TSDebugFormatting.h"
#include "settings/TSIssue.h"
#include "settings/TSIssueDetailViewController.h"
#include "settings/TSJIRAService.h"

#include "foundation/StringUtility.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "net/TSJSONRequest.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <QtCore/QDateTime>

namespace {

constexpr platform::ControlAction kIssueListCancel { "cancelPressed:" };

// A JQL string literal: the text between double quotes, its quotes and backslashes escaped.
QString issueListQuoted(const QString& text)
{
    // Backslashes go first: a"b becomes a\"b. In the other order the backslash added before the
    // quote would itself be doubled, and the quote would end the literal early.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

TSIssueListViewController::TSIssueListViewController()
{
    setTitle(QStringLiteral("Issues"));
    handle(kIssueListCancel, [this](platform::Control*) { cancelPressed(); });
}

TSIssueListViewController::~TSIssueListViewController()
{
    // The handlers hold only weak pointers, so the request does not keep this controller alive.
    if (request_)
        request_->cancel();
}

QString TSIssueListViewController::queryForSearchText(const QString& text, std::int32_t scope)
{
    // An empty query means no search: tryFetchMoreIssues sends nothing for it and the table has no
    // placeholder row.
    if (text.isEmpty())
        return QString();
    // The cases follow the order of the scope titles set in viewDidLoad. In scope 1, ABC-12 gives
    // issueKey = "ABC-12".
    switch (scope) {
    case 0:
        // Scope 0 is JQL as typed: the tester writes the query.
        return text;
    case 1:
        return QStringLiteral("issueKey = ") + issueListQuoted(text);
    case 2:
        return QStringLiteral("text ~ ") + issueListQuoted(text);
    case 3:
        return QStringLiteral("project = ") + issueListQuoted(text);
    default:
        return QString();
    }
}

QString TSIssueListViewController::endpointForQuery(const QString& jql, std::uint32_t startAt)
{
    // AND binds tighter than OR, so without the parentheses the default query would apply the
    // resolution filter to its second project only.
    const QString query = platform::format("(%@) AND resolution IS EMPTY ORDER BY created", jql);
    return platform::format("search?jql=%@&fields=%@&startAt=%u&maxResults=%u", urlEncodedString(query),
        urlEncodedString(QStringLiteral("summary,reporter,created")), startAt, kPageSize);
}

void TSIssueListViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    searchBar_ = TSSettingsSearchBar::create();
    // The cast goes down to this class first, because the delegate interface is its second base.
    searchBar_->setDelegate(std::static_pointer_cast<TSSettingsSearchBarDelegate>(
        std::static_pointer_cast<TSIssueListViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    searchBar_->setScopeButtonTitles({ QStringLiteral("JQL"), QStringLiteral("Issue #"),
        QStringLiteral("Full Text"), QStringLiteral("Project") });
    searchBar_->textField()->setText(jql_);
    searchBar_->setFrame(platform::Rect(0, 0, tableView()->bounds().width(), 0));
    searchBar_->sizeToFit();
    tableView()->setTableHeaderView(searchBar_);
}

void TSIssueListViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    const auto stack = currentNavStackViewControllers();
    // Only the first controller of the stack gets a Cancel button; elsewhere the left item is left
    // as it is.
    if (!stack.empty() && stack.front().get() == this) {
        auto cancel = platform::BarButtonItem::withTitle(
            QStringLiteral("Cancel"), platform::BarButtonItemStyle::Bordered);
        cancel->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
        cancel->setAction(kIssueListCancel);
        navigationItem()->setLeftBarButtonItem(cancel);
    }
    // Coming back from an issue keeps the loaded rows; only an empty list asks for its first page
    // here.
    if (loadedCount() == 0)
        tryFetchMoreIssues();
}

void TSIssueListViewController::cancelPressed()
{
    dismissViewController(true);
}

void TSIssueListViewController::reload()
{
    if (tableView())
        tableView()->reloadData();
    reloadCustomHeaderAndFooterViews();
}

void TSIssueListViewController::tryFetchMoreIssues()
{
    // kUnknownTotal is the largest 32-bit value, so the first page passes this test. With a total
    // of 60, full pages start at 0, 25 and 50, and then 60 >= 60 stops the paging.
    if (request_ || jql_.isEmpty() || std::uint64_t(loadedCount()) >= totalIssueCount_)
        return;
    auto request = TSJIRAService::jiraRequestWithEndpoint(
        endpointForQuery(jql_, static_cast<std::uint32_t>(loadedCount())), QStringLiteral("GET"));
    if (!request)
        return;
    // Set before begin(), since the handlers compare the finished request with request_.
    request_ = request;
    std::weak_ptr<TSIssueListViewController> weak = std::static_pointer_cast<TSIssueListViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer& done) {
        auto self = weak.lock();
        if (!self || self->request_ != done)
            return;
        const platform::Value result = done->result();
        // Works on a copy of the loaded issues, so the new page is appended after them. Entries
        // that give no issue are skipped.
        std::vector<std::shared_ptr<TSIssue>> page
            = self->issues_.value_or(std::vector<std::shared_ptr<TSIssue>>());
        for (const platform::Value& entry : result.value(QStringLiteral("issues")).elements())
            if (auto issue = TSIssue::issueFromDictionary(entry))
                page.push_back(issue);
        self->issues_ = std::move(page);
        const platform::Value total = result.value(QStringLiteral("total"));
        // A total that is not a number counts as 0, which ends the paging after this page.
        self->totalIssueCount_ = total.isNumber() ? static_cast<std::uint32_t>(total.toUInt64()) : 0;
        // Cleared before reload(), so the table no longer counts the searching row.
        self->request_.reset();
        self->reload();
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& failed) {
        auto self = weak.lock();
        if (!self || self->request_ != failed)
            return;
        // The loaded pages and the total stay, so the next attempt asks for the same start.
        self->request_.reset();
        self->reload();
        TS_LOG_ERROR(platform::format("JIRA list request failed: %@",
            failed->error() ? failed->error()->localizedDescription() : QString()));
    });
    request->begin();
    reload();
}

void TSIssueListViewController::searchBarTextDidChange(TSSettingsSearchBar&, const QString& text)
{
    // Each change restarts the half second, while clearing the text takes effect at once.
    searchTimer_.reset();
    if (text.isEmpty()) {
        updateSearchQuery();
        return;
    }
    std::weak_ptr<TSIssueListViewController> weak = std::static_pointer_cast<TSIssueListViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    searchTimer_ = platform::RunLoop::main().scheduleTimer(0.5, false, [weak] {
        if (auto self = weak.lock())
            self->updateSearchQuery();
    });
}

void TSIssueListViewController::searchBarSelectedScopeDidChange(TSSettingsSearchBar& bar, std::int32_t)
{
    // Text typed for one scope has another meaning in the next, so the switch starts from an empty
    // field and an empty list.
    bar.textField()->setText(QString());
    bar.textField()->becomeFirstResponder();
    updateSearchQuery();
}

void TSIssueListViewController::updateSearchQuery()
{
    searchTimer_.reset();
    jql_ = searchBar_ ? queryForSearchText(searchBar_->text(), searchBar_->selectedScopeButtonIndex())
                      : QString();
    // Must precede the fetch below, which returns at once while request_ is set.
    if (request_) {
        request_->cancel();
        request_.reset();
    }
    issues_.reset();
    // The old query's total could otherwise block the first page of the new one.
    totalIssueCount_ = kUnknownTotal;
    reload();
    if (!jql_.isEmpty())
        tryFetchMoreIssues();
}

std::int32_t TSIssueListViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    // 25 issues with a request running make 26 rows, the last one being the placeholder. A query
    // with no issues and no request still gets one row, for the no-results text.
    const auto rows = static_cast<std::int32_t>(loadedCount()) + (request_ ? 1 : 0);
    if (rows == 0 && !jql_.isEmpty())
        return 1;
    return rows;
}

QString TSIssueListViewController::titleForHeaderInSection(platform::TableView&, std::int32_t)
{
    if (loadedCount() == 1)
        return QStringLiteral("1 issue found.");
    // Uses the server's total, not the loaded count: 25 loaded of 60 reads "60 issues found."
    if (loadedCount() >= 2)
        return platform::format("%u issues found.", totalIssueCount_);
    return QString();
}

std::shared_ptr<platform::TableViewCell> TSIssueListViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (std::size_t(indexPath.row()) < loadedCount()) {
        auto cell = TSDebugSubtitleCell(tableView, 14, true);
        const auto& issue = issues_->at(std::size_t(indexPath.row()));
        cell->textLabel()->setText(platform::format("%@ - %@", issue->identifier, issue->summary));
        const QString created = issue->createdDate
            ? QDateTime::fromSecsSinceEpoch(qint64(issue->createdDate->timeIntervalSince1970()))
                  .toString(QStringLiteral("ddd M/d/yy h:m AP"))
            : QStringLiteral("");
        cell->detailTextLabel()->setText(platform::format(
            "%@ by %@", created, issue->reporter ? issue->reporter->displayName : QStringLiteral("")));
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("placeholder"));
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("placeholder"));
        cell->textLabel()->setFont(defaultFontOfSize(16, 1));
    }
    // Set on every use, since a reused cell may still show the other text.
    cell->textLabel()->setText(
        TSLocString(request_ ? QStringLiteral("SEARCHING") : QStringLiteral("NO_RESULTS_FOUND")));
    return cell;
}

void TSIssueListViewController::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    TSCustomNavTableViewController::willDisplayCell(tableView, cell, indexPath);
    // The first test keeps the unsigned subtraction from wrapping when nothing is loaded. With 25
    // issues, row 24 asks for the page starting at 25.
    if (loadedCount() > 0 && std::size_t(indexPath.row()) == loadedCount() - 1)
        tryFetchMoreIssues();
}

platform::IndexPath TSIssueListViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // The empty index path refuses the selection of the placeholder row.
    return std::size_t(indexPath.row()) < loadedCount() ? indexPath : platform::IndexPath();
}

void TSIssueListViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    if (std::size_t(indexPath.row()) >= loadedCount())
        return;
    auto detail = std::make_shared<TSIssueDetailViewController>();
    detail->setIssue(issues_->at(std::size_t(indexPath.row())));
    currentNavStackPushViewController(detail, true);
}
