/*
 * Checks the section picker against a local server that hands out an account's lists in pages. The
 * fixture puts a picker with one account row into a visible window; selecting that row pushes a
 * second picker, which fetches pages as its load-more row appears. Requests, clock and layout have
 * to move together, so the tests wait in a loop that advances all of them until a condition holds.
 * The last test needs no server: it asks the static row filter about a group before and after an
 * account is added.
 */
#include "GuideTestSupport.h"

#include "guide/TSSectionPickerViewController.h"
#include "guide/TSSectionTableViewCell.h"

#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <functional>
#include <map>

using guidetest::GuideTest;

namespace {

// Each character of ids becomes one section, so "AB" gives List A and List B. An empty pageKey
// leaves the key out of the answer, which marks the last page.
std::string listPage(const std::string& ids, const std::string& pageKey)
{
    std::string body = "{\"results\":[";
    for (std::size_t i = 0; i < ids.size(); ++i)
        body += std::string(i ? "," : "") + "{\"remoteid\":\"list/" + ids[i] + "\",\"title\":\"List " + ids[i]
            + "\",\"service\":\"flickr\"}";
    body += "]";
    if (!pageKey.empty())
        body += ",\"pageKey\":\"" + pageKey + "\"";
    return body + "}";
}

class PickRecorder : public TSSectionPickerViewControllerDelegate {
public:
    void sectionPickerSectionListDidChange(TSSectionPickerViewController&) override { ++changes; }
    int changes = 0;
};

} // namespace

class SectionPickerPagingTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        // The id is part of the path the server answers below, so the two must agree.
        TSUser::currentUser()->setUserId(7);
        TSUser::currentUser()->tryAddAccount(account(QStringLiteral("flickr"), QStringLiteral("9")));
        // The handler looks a page up when the request comes, so a test can fill the map after
        // SetUp, as long as it does so before the first fetch. A key that is not in the map gets a
        // 500, which the failure test relies on.
        server.server().Get(
            "/v1/social/sectionList/7", [this](const httplib::Request& request, httplib::Response& response) {
                const auto found = pages.find(request.get_param_value("pageKey"));
                if (found == pages.end())
                    response.status = 500;
                else
                    response.set_content(found->second, "application/json");
            });
        // The signed-in account's row, whose lists the service hands out a page at a time.
        accountRow = section(QStringLiteral("flickr"), QStringLiteral("Flickr"));
        accountRow->setServiceName(QStringLiteral("flickr"));
        auto lists = std::make_shared<TSSectionGroupList>();
        lists->setOriginalPageKey(QStringLiteral("getMyLists?service=flickr"));
        // Starting with both keys equal means that no page has been fetched yet.
        lists->setCurrentPageKey(lists->originalPageKey());
        accountRow->setSubSectionList(lists);
        auto root = std::make_shared<TSSectionGroupList>();
        root->addSection(accountRow);
        picker = std::make_shared<TSSectionPickerViewController>();
        picker->setDelegate(recorder);
        picker->setSectionList(root);
        navigation = platform::NavigationController::create(picker);
        // The pickers need a visible window with a real size, because paging starts when a row
        // appears.
        window = platform::Window::create(platform::Rect(0, 0, 400, 600));
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    void TearDown() override
    {
        // The window goes before the base tears down what the fixture stands on.
        window->setHidden(true);
        window.reset();
        GuideTest::TearDown();
    }
    // Gives the root picker itself until a row has been drilled into, and null if the top
    // controller is of another type.
    std::shared_ptr<TSSectionPickerViewController> child() const
    {
        return std::dynamic_pointer_cast<TSSectionPickerViewController>(navigation->topViewController());
    }
    // A load-more row is written as "+", so a comparison of names also shows whether that row is
    // there.
    QStringList shownNames(TSSectionPickerViewController& list) const
    {
        QStringList names;
        for (const auto& group : list.sectionList()->groups())
            for (const auto& row : TSSectionPickerViewController::sectionsToShowOfGroup(group))
                names << (TSSectionPickerViewController::isFetchMoreResultsSection(row) ? QStringLiteral("+")
                                                                                        : row->displayName());
        return names;
    }
    // Layout runs on every turn because it brings new rows into view, and those may ask for the
    // next page. A timeout fails the test but returns only from this function, so the caller's
    // later checks still run.
    void settle(const std::function<bool()>& done)
    {
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] {
                advance(0.05);
                window->layoutIfNeeded();
                return done();
            },
            10));
    }

    std::map<std::string, std::string> pages;
    std::shared_ptr<PickRecorder> recorder = std::make_shared<PickRecorder>();
    std::shared_ptr<TSSection> accountRow;
    std::shared_ptr<TSSectionPickerViewController> picker;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<platform::Window> window;
};

TEST_F(SectionPickerPagingTest, DrillingIntoAnAccountFetchesItsListsPageByPageAsTheLastRowShows)
{
    pages = { { "getMyLists?service=flickr", listPage("AB", "p2") }, { "p2", listPage("C", "") } };
    picker->didSelectRowAtIndexPath(*picker->tableView(), platform::IndexPath::forRow(0, 0));
    advance(0.5);
    window->layoutIfNeeded();
    ASSERT_NE(child(), picker);
    // The empty list shows its load-more row, whose appearance asks for the first page, then the second.
    settle([&] { return server.requestCount() >= 2 && !child()->isFetchingMoreResults(); });
    // The second page carries no key, so there must be no third request.
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.lastRequest().params.find("pageKey")->second, "p2");
    // There is no "+" at the end: the load-more row goes once the last page is in.
    EXPECT_EQ(shownNames(*child()), (QStringList { "List A", "List B", "List C" }));
    EXPECT_TRUE(child()->pagingResults().has_value());
    // Two pages arrived, so the delegate has heard of at least two changes.
    EXPECT_GE(recorder->changes, 2);
    // Pages fetched by key go stale: the next visit starts again from the first page.
    EXPECT_LT(accountRow->subSectionList()->expiresDate(), platform::Date::now());
    auto rows = std::dynamic_pointer_cast<TSSectionTableViewCell>(
        child()->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(rows) << "section rows are section cells";
    EXPECT_EQ(rows->section()->displayName(), QStringLiteral("List A"));
}

TEST_F(SectionPickerPagingTest, AFailedPageLeavesTheListAsItWasAndSaysThereIsNothing)
{
    // No page answers: the load-more row goes, nothing is retried.
    picker->didSelectRowAtIndexPath(*picker->tableView(), platform::IndexPath::forRow(0, 0));
    advance(0.5);
    // The map is empty, so the request fails. Waiting for the count alone would stop too early,
    // since a request is counted before its answer has been dealt with.
    settle([&] { return server.requestCount() >= 1 && !child()->isFetchingMoreResults(); });
    // Gives a retry the chance to show itself before the requests are counted.
    testsupport::pumpEvents(5);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(shownNames(*child()).isEmpty());
    // A result that is present but holds zero rows differs from no result at all: paging ended and
    // found nothing.
    ASSERT_TRUE(child()->pagingResults().has_value());
    EXPECT_EQ(child()->pagingResults()->size(), 0);
}

TEST_F(SectionPickerPagingTest, RowsLeaveOutSectionsForAccountsThePersonLacksOrHas)
{
    auto group = std::make_shared<TSSectionGroup>();
    auto needsTwitter = section(QStringLiteral("a"), QStringLiteral("Needs Twitter"));
    needsTwitter->setRequiredLoggedInServiceName(QStringLiteral("twitter"));
    auto beforeTwitter = section(QStringLiteral("b"), QStringLiteral("Until Twitter"));
    beforeTwitter->setExcludedForLoggedInServiceName(QStringLiteral("twitter"));
    group->addSections(
        { needsTwitter, beforeTwitter, section(QStringLiteral("c"), QStringLiteral("Always")) });
    // Filters the same group again on each call, so the change below can come only from the
    // person's accounts.
    const auto names = [&] {
        QStringList shown;
        for (const auto& row : TSSectionPickerViewController::sectionsToShowOfGroup(group))
            shown << row->displayName();
        return shown;
    };
    EXPECT_EQ(names(), (QStringList { "Until Twitter", "Always" }));
    // Adding the account swaps the two conditional rows: the one that requires it appears and the
    // one that excludes it goes. The row with neither condition stays.
    TSUser::currentUser()->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("9")));
    EXPECT_EQ(names(), (QStringList { "Needs Twitter", "Always" }));
}
