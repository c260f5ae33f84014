/*
 * Drives the issue list and detail screens against a loopback server that plays the tracker, and
 * checks the issue parser and query builder without any request. SetUp stores the server's
 * address, the plain-http allowance and a credential, then answers searches from 60 generated
 * issues. The same generator makes the detail answer, with attachments and transitions that the
 * search results lack. Loading is asynchronous, so tests wait with settle before they look at rows
 * or at the requests the server recorded.
 */
#include "SettingsTestSupport.h"

#include "settings/TSIssue.h"
#include "settings/TSIssueDetailViewController.h"
#include "settings/TSIssueListViewController.h"
#include "settings/TSJIRAService.h"

#include "model/TSRemoteImage.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/JSON.h"
#include "platform/device/Keychain.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <QtCore/QTemporaryDir>

using platform::Value;

namespace {

// Builds the JSON by joining text, so self must need no escaping. The spaces around the summary
// are there for the parser to trim.
std::string browsingIssue(int number, const std::string& self, bool withAttachments = false)
{
    std::string issue = R"({"key": "IPA-)" + std::to_string(number) + R"(", "self": ")" + self
        + R"(", "fields": {
        "summary": "  Crash on turning page )"
        + std::to_string(number) + R"(  ",
        "description": "It crashed.\nSection:\n<TSSection x>",
        "created": "2026-12-10T17:49:40.000+0000",
        "reporter": {"displayName": "Pat", "emailAddress": "pat@example.com", "avatarUrls": {"48x48": "https://a.example/p.png"}},
        "assignee": null,
        "customfield_10530": "4.2", "customfield_10531": "Tablet", "customfield_10533": "8.0")";
    // Goes in before fields is closed, with a leading comma because other members precede it.
    if (withAttachments)
        issue
            += R"(, "attachment": [{"filename": "screenimage.jpg", "content": "https://files.example/s.jpg", "mimeType": "image/jpeg"},
            {"filename": "selectedFeed.json", "content": "https://files.example/f.json"}])";
    issue += "}";
    // By now fields is closed, so transitions becomes its sibling. One id is a string and the
    // other a bare number, to have both forms parsed.
    if (withAttachments)
        issue += R"(, "transitions": [{"id": "4", "name": "Start"}, {"id": 5, "name": "Resolve Issue"}])";
    return issue + "}";
}

class TSIssueBrowsingTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // The replacement keychain must be in place before setCredential below, which writes to
        // the shared one.
        keychain = std::make_shared<platform::Keychain>(keys.filePath(QStringLiteral("keychain")));
        platform::Keychain::setSharedForTesting(keychain);
        const auto defaults = platform::UserDefaults::standard();
        defaults->setObject(TSJIRAService::kBaseURLKey, Value(server.baseURL() + QStringLiteral("/")));
        defaults->setBool(TSJIRAService::kAllowLoopbackHTTPKey, true);
        ASSERT_TRUE(TSJIRAService::setCredential(QStringLiteral("dGVzdDp0ZXN0")));
        // 60 open issues, 25 a page.
        server.server().Get(
            "/rest/api/2/search", [this](const httplib::Request& request, httplib::Response& response) {
                // Page arithmetic: startAt 25 yields issues 25 to 49, and startAt 50 yields 50 to
                // 59 because the end is capped at 60.
                const int start = std::stoi(request.get_param_value("startAt"));
                std::string issues;
                // Appended, not joined to a literal: GCC 12 misreads `"," + std::string` at -O3 (its
                // bug 105651).
                for (int i = start; i < std::min(start + 25, 60); ++i) {
                    if (!issues.empty())
                        issues += ',';
                    issues += browsingIssue(
                        i, server.baseURL().toStdString() + "/rest/api/2/issue/" + std::to_string(i));
                }
                // total stays 60 on each page, so the list can tell how much is left after a
                // partial answer.
                response.set_content("{\"total\": 60, \"issues\": [" + issues + "]}", "application/json");
            });
    }
    void TearDown() override
    {
        // Requests still running are cancelled and their events pumped while the test keychain and
        // settings are still there for any callback to use.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        platform::Keychain::setSharedForTesting(nullptr);
        // The standard defaults are shared by the whole process; values left here would reach
        // later tests.
        platform::UserDefaults::standard()->removeObjectForKey(TSJIRAService::kBaseURLKey);
        platform::UserDefaults::standard()->removeObjectForKey(TSJIRAService::kAllowLoopbackHTTPKey);
        SettingsScreenTest::TearDown();
    }
    // Alternates real event pumping with advance(), since a condition may depend on either. With
    // 200 turns of up to 0.05 seconds, pumping gives up after about 10 seconds. The condition runs
    // many times, so it must have no side effects, and it is tried once more after the last
    // advance.
    bool settle(const std::function<bool()>& condition)
    {
        for (int turn = 0; turn < 200; ++turn) {
            if (condition())
                return true;
            testsupport::pumpUntil(condition, 0.05);
            advance(0.05);
        }
        return condition();
    }
    testsupport::LoopbackServer server;
    // Declared before the keychain, so the folder is removed after the fixture has let go of the
    // keychain that uses it.
    QTemporaryDir keys;
    std::shared_ptr<platform::Keychain> keychain;
};

TEST_F(TSIssueBrowsingTest, AnIssueIsReadFromTheTrackersJSON)
{
    auto issue = TSIssue::issueFromDictionary(
        platform::JSON::parse(QByteArray::fromStdString(browsingIssue(7, "https://t.example/i/7", true)),
            platform::JSON::Fragments::Refused));
    ASSERT_NE(issue, nullptr);
    EXPECT_EQ(issue->identifier, QStringLiteral("IPA-7"));
    EXPECT_EQ(issue->summary, QStringLiteral("Crash on turning page 7"));
    // The description continues with a "Section:" line and a bracketed line; neither belongs in
    // the short form.
    EXPECT_EQ(issue->shortDescription, QStringLiteral("It crashed."));
    ASSERT_TRUE(issue->createdDate);
    // 10 December 2026 is day 20797 after 1 January 1970, and 17:49:40 is 64180 seconds: 20797 ×
    // 86400 + 64180 = 1796924980.
    EXPECT_EQ(issue->createdDate->timeIntervalSince1970(), 1796924980.0);
    EXPECT_EQ(issue->reporter->displayName, QStringLiteral("Pat"));
    EXPECT_EQ(issue->assignee, nullptr) << "null is no person";
    // The id comes from the second transition, "Resolve Issue", not the first, and its JSON number
    // 5 has become a string.
    EXPECT_EQ(issue->resolveTransitionID, QStringLiteral("5"));
    EXPECT_NE(issue->screenshotImage(), nullptr);
    // This attachment has no mimeType in the JSON, so finding it must not depend on one.
    EXPECT_NE(issue->feedAttachment(), nullptr);
    EXPECT_EQ(TSIssue::issueFromDictionary(Value(QStringLiteral("no"))), nullptr);

    const Value body
        = TSIssueDetailViewController::resolveBody(QStringLiteral("5"), QStringLiteral("Won't Fix"));
    EXPECT_EQ(
        body.value(QStringLiteral("transition")).value(QStringLiteral("id")).toString(), QStringLiteral("5"));
    EXPECT_EQ(body.value(QStringLiteral("fields"))
                  .value(QStringLiteral("resolution"))
                  .value(QStringLiteral("name"))
                  .toString(),
        QStringLiteral("Won't Fix"));
}

TEST_F(TSIssueBrowsingTest, TheSearchTextIsQuotedAsJQL)
{
    // Scope 0 passes the text through as JQL; 1, 2 and 3 wrap it as a key, text or project match;
    // an unknown scope such as 9 gives an empty query. Inside the quotes, each quote and backslash
    // gets a backslash before it.
    const struct {
        const char* text;
        std::int32_t scope;
        const char* query;
    } rows[] = {
        { "", 0, "" },
        { "project = X", 0, "project = X" },
        { "IPA-1", 1, "issueKey = \"IPA-1\"" },
        { "say \"hi\" \\ bye", 2, "text ~ \"say \\\"hi\\\" \\\\ bye\"" },
        { "IPH", 3, "project = \"IPH\"" },
        { "x", 9, "" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(TSIssueListViewController::queryForSearchText(QString::fromUtf8(row.text), row.scope),
            QString::fromUtf8(row.query))
            << row.text;
    // The brackets keep an OR in the typed query from escaping the resolution clause, as AND binds
    // tighter in JQL. The ampersand must become %26, or it would end the jql parameter.
    const QString endpoint = TSIssueListViewController::endpointForQuery(QStringLiteral("a & b"), 25);
    EXPECT_TRUE(endpoint.startsWith(QStringLiteral("search?jql=%28a%20%26%20b%29%20AND%20resolution")));
    EXPECT_TRUE(endpoint.endsWith(QStringLiteral("&startAt=25&maxResults=25")));
}

TEST_F(TSIssueBrowsingTest, TheListPagesThroughTheTrackerAndOnlyAsksItsHost)
{
    auto list = std::make_shared<TSIssueListViewController>();
    show(list);
    auto& table = *list->tableView();
    // issues() has no value until the first answer arrives, so it is tested before its size is
    // read.
    ASSERT_TRUE(settle([&] { return list->issues() && list->issues()->size() == 25; }));
    EXPECT_EQ(list->titleForHeaderInSection(table, 0), QStringLiteral("60 issues found."));
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Basic dGVzdDp0ZXN0");
    // The last row shown asks for the next page, until every issue is there.
    for (std::size_t expected : { std::size_t(50), std::size_t(60) }) {
        table.scrollToRowAtIndexPath(platform::IndexPath::forRow(std::int32_t(list->issues()->size()) - 1, 0),
            platform::TableViewScrollPosition::Bottom, false);
        window->layoutIfNeeded();
        ASSERT_TRUE(settle([&] { return list->issues()->size() == expected; })) << expected;
    }
    std::vector<std::string> starts;
    // Just searches have been sent so far, so startAt is present and can be dereferenced.
    for (const auto& request : server.requests())
        starts.push_back(request.params.find("startAt")->second);
    EXPECT_EQ(starts, std::vector<std::string>({ "0", "25", "50" }));
    list->tryFetchMoreIssues();
    EXPECT_FALSE(list->isLoading()) << "all loaded: no more requests";

    // A new query starts again; an empty one asks nothing.
    list->searchBar()->textField()->setText(QString());
    list->searchBarTextDidChange(*list->searchBar(), QString());
    // No value, rather than an empty list, marks that nothing has been searched.
    EXPECT_FALSE(list->issues().has_value());
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_EQ(server.requestCount(), 3u);

    // An issue whose address is another host's is never asked with the credential.
    auto elsewhere = TSIssue::issueFromDictionary(platform::JSON::parse(
        QByteArray::fromStdString(browsingIssue(1, "https://evil.example/rest/api/2/issue/1")),
        platform::JSON::Fragments::Refused));
    auto detail = std::make_shared<TSIssueDetailViewController>();
    detail->setIssue(elsewhere);
    // Must exist before show(), which is where the load is attempted and refused.
    testsupport::ExpectAssertions log;
    show(detail);
    EXPECT_FALSE(detail->isLoadingDetail());
    EXPECT_TRUE(
        log.contains(QStringLiteral("Refusing to send the issue tracker's credential outside the tracker")));
}

TEST_F(TSIssueBrowsingTest, TheDetailFillsInAndOffersWhatTheIssueAllows)
{
    const std::string self = server.baseURL().toStdString() + "/rest/api/2/issue/7";
    server.serve("/rest/api/2/issue/7", browsingIssue(7, self, true), "application/json");
    // This copy has no attachments or transitions, as in a search result. The detail answer is
    // filled into the same object, which is why the wait below can watch issue itself.
    auto issue = TSIssue::issueFromDictionary(platform::JSON::parse(
        QByteArray::fromStdString(browsingIssue(7, self)), platform::JSON::Fragments::Refused));
    auto detail = std::make_shared<TSIssueDetailViewController>();
    detail->setIssue(issue);
    EXPECT_TRUE(detail->actionTitles().isEmpty()) << "no feed, no transition yet";
    show(detail);
    ASSERT_TRUE(settle([&] { return !detail->isLoadingDetail() && !issue->attachments.empty(); }));
    // Without expand=transitions the tracker leaves the transitions out, and there would be no id
    // to resolve the issue with.
    EXPECT_EQ(server.lastRequest().target, "/rest/api/2/issue/7?expand=transitions");
    EXPECT_EQ(detail->actionTitles(), QStringList({ "Show Feed", "Resolve Issue" }));
    auto& table = *detail->tableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    EXPECT_EQ(table.numberOfRowsInSection(2), 2);
    // A 2048 × 1536 screenshot on a 768-point table.
    issue->screenshotImage()->setWidth(2048);
    issue->screenshotImage()->setHeight(1536);
    // Spread over the full 768 points the picture would be 768 × 1536 / 2048 = 576 high, so 519 is
    // not the plain full-width height.
    EXPECT_EQ(detail->screenshotRowHeight(768, 44), 519);
    issue->screenshotImage()->setWidth(300);
    issue->screenshotImage()->setHeight(50);
    // Stretched to 768 points this picture would be 128 high, above the minimum; 100 therefore
    // also shows that small pictures are not blown up to full width.
    EXPECT_EQ(detail->screenshotRowHeight(768, 44), 100) << "never below 100";
}

} // namespace
