/*
 * Runs the people-list controllers against an HTTP server whose three social routes answer from
 * one shared script of pages and keys. A test fills the script, builds a list, starts a fetch and
 * pumps until request() is empty, then compares the people shown with the requests the handler
 * recorded. Taps come back through a single recorder that is delegate to both kinds of controller.
 * The script has to be filled before the first fetch, because the handler reads it when a request
 * arrives.
 */
#include "ProfilesTestSupport.h"

#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileListViewController.h"
#include "profiles/TSProfileTableViewCell.h"

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "ui/TSProgressTableViewCell.h"

#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <mutex>

using namespace profilestest;

namespace {

// The service's side of a people list: the pages it hands out by key, and what it was asked.
struct PeopleListPages {
    // The route handler holds this for its whole run, on a thread of the HTTP server. Code that
    // changes the script between fetches takes it too.
    std::mutex mutex;
    // Indexed by the number the page key spells. An index past the end is answered with an empty
    // item list, not an error.
    std::vector<std::vector<int>> pages; // user identifiers per page
    // Runs beside pages: keys[i] goes out with page i. The handler parses a key it gets back with
    // std::stoi, so a non-empty key must be a decimal page index such as "1".
    std::vector<std::string> keys; // the key each page hands out for the next; "" for none
    // Drops by one with each request. While it is above zero the answer is a 500 without a body.
    int failuresLeft = 0;
    // The pageKey of each request in order of arrival. A request without that parameter counts as
    // "", which is how a first page appears here.
    QStringList asked;
    std::vector<testsupport::RecordedRequest> requests;
};

// Both delegate roles write to one list of strings. The "found" prefix tells a pick in the
// find-friends screen from a pick in a plain list.
class PeopleListRecorder : public TSProfileListViewControllerDelegate,
                           public TSFindFriendsViewControllerDelegate {
public:
    void profileListViewControllerDidSelectSection(
        TSProfileListViewController&, const std::shared_ptr<TSSection>& section) override
    {
        heard << section->displayName();
    }
    void profileListViewControllerDidTapFindFriends(TSProfileListViewController&) override
    {
        heard << QStringLiteral("find friends");
    }
    void profileListViewControllerDidFinish(TSProfileListViewController&) override
    {
        heard << QStringLiteral("done");
    }
    void findFriendsViewControllerDidSelectSection(
        TSFindFriendsViewController&, const std::shared_ptr<TSSection>& section) override
    {
        heard << QStringLiteral("found ") + section->displayName();
    }
    void findFriendsViewControllerDidFinish(TSFindFriendsViewController&) override
    {
        heard << QStringLiteral("found nobody");
    }
    // Kept in call order, so comparing the whole list also shows that no other callback came.
    QStringList heard;
};

QStringList peopleNames(const TSProfileListViewController& list)
{
    QStringList names;
    for (const auto& link : list.people())
        names << link->displayName();
    return names;
}

} // namespace

class TSProfileListViewControllerTest : public ProfilesTest {
protected:
    void SetUp() override
    {
        ProfilesTest::SetUp();
        // One handler serves all three lists, so only the recorded path tells which was asked for.
        // It holds its own shared_ptr to the script, and the pattern takes numeric user
        // identifiers only.
        for (const char* list : { "follows", "followers", "suggestedFollows" })
            server.server().Get(std::string(R"(/v1/social/)") + list + R"(/(\d+))",
                [pages = pages](const httplib::Request& request, httplib::Response& response) {
                    std::lock_guard lock(pages->mutex);
                    const std::string key = request.get_param_value("pageKey");
                    pages->asked << QString::fromStdString(key);
                    testsupport::RecordedRequest recorded;
                    recorded.path = request.path;
                    recorded.params = request.params;
                    pages->requests.push_back(recorded);
                    // The request is recorded before this check, so a failed attempt still counts
                    // in asked and requests.
                    if (pages->failuresLeft > 0) {
                        --pages->failuresLeft;
                        response.status = 500;
                        return;
                    }
                    // No key means page 0, and key "1" means page 1, the second entry of pages.
                    const std::size_t page = key.empty() ? 0 : std::size_t(std::stoi(key));
                    std::string items;
                    if (page < pages->pages.size())
                        // Appended, not joined to a literal: GCC 12 misreads `"," + std::string`
                        // at -O3 (its bug 105651).
                        for (const int id : pages->pages[page]) {
                            if (!items.empty())
                                items += ',';
                            items += personJSON(id);
                        }
                    std::string body = R"({"success":true,"items":[)" + items + "]";
                    // The pageKey field is left out altogether when the page has no key, so the
                    // list sees a missing field and not an empty string.
                    if (page < pages->keys.size() && !pages->keys[page].empty())
                        body += R"(,"pageKey":")" + pages->keys[page] + "\"";
                    response.set_content(body + "}", "application/json");
                });
    }
    // User "7" is the signed-in person of these tests, so a list made without the second argument
    // is that person's own.
    std::shared_ptr<TSProfileListViewController> makeList(
        std::int32_t type, const QString& userId = QStringLiteral("7"))
    {
        auto list = std::make_shared<TSProfileListViewController>();
        list->setRequestType(type);
        list->setTargetUserId(userId);
        list->setDelegate(recorder);
        list->view()->setFrame(platform::Rect(0, 0, 320, 568));
        return list;
    }
    // Each round starts a fetch if one is wanted and waits for it to end. Six rounds are the
    // limit, so a list that never stops paging cannot hang the test. A failed ASSERT here leaves
    // only this helper, and the calling test goes on.
    void fetchAll(TSProfileListViewController& list)
    {
        // A page the list asked for by itself comes first.
        for (int round = 0; round < 6 && (list.request() || list.shouldFetch()); ++round) {
            list.tryFetch();
            ASSERT_TRUE(testsupport::pumpUntil([&] { return !list.request(); }));
        }
    }
    // Consecutive identifiers: ids(120, 5) gives 120 to 124.
    static std::vector<int> ids(int from, int count)
    {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(from + i);
        return out;
    }
    std::shared_ptr<PeopleListPages> pages = std::make_shared<PeopleListPages>();
    std::shared_ptr<PeopleListRecorder> recorder = std::make_shared<PeopleListRecorder>();
};

// The followers come page after page, each asked for with the key the one before gave, until the
// service gives no further key; then the loading row goes.
TEST_F(TSProfileListViewControllerTest, FollowersComePageAfterPage)
{
    // The pages do not overlap, 100 to 119 and then 120 to 124, so all 25 people are new to the
    // list.
    pages->pages = { ids(100, 20), ids(120, 5) };
    pages->keys = { "1", "" };
    auto list = makeList(TSProfileListViewController::Followers);
    auto& table = *list->tableView();
    // The loading row stands before anything has been fetched, since its display is what starts
    // the first page.
    EXPECT_EQ(list->numberOfRowsInSection(table, TSProfileListViewController::LoadingSection), 1);
    // The loading row coming into sight asks for the first page.
    list->willDisplayCell(table,
        *list->cellForRowAtIndexPath(
            table, platform::IndexPath::forRow(0, TSProfileListViewController::LoadingSection)),
        platform::IndexPath::forRow(0, TSProfileListViewController::LoadingSection));
    // Checked before any pumping: the request is already held when willDisplayCell returns.
    EXPECT_TRUE(list->request());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !list->request(); }));
    fetchAll(*list);
    EXPECT_EQ(pages->asked, (QStringList { "", "1" }));
    // This must stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(list->people().size(), 25u);
    EXPECT_EQ(list->people().front()->displayName(), QStringLiteral("Person 100"));
    EXPECT_EQ(pages->requests.front().path, "/v1/social/followers/7");
    // The user goes out twice, in the path and as this parameter.
    EXPECT_EQ(pages->requests.front().params.find("UserID")->second, "7");
    EXPECT_EQ(pages->requests.front().params.find("limit")->second, "20");
    EXPECT_EQ(list->numberOfRowsInSection(table, TSProfileListViewController::PeopleSection), 25);
    EXPECT_EQ(list->numberOfRowsInSection(table, TSProfileListViewController::LoadingSection), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSProfileTableViewCell>(list->cellForRowAtIndexPath(
        table, platform::IndexPath::forRow(3, TSProfileListViewController::PeopleSection))));
    list->didSelectRowAtIndexPath(
        table, platform::IndexPath::forRow(3, TSProfileListViewController::PeopleSection));
    // Row 3 is the fourth person, 100 + 3 = 103.
    EXPECT_EQ(recorder->heard, QStringList { QStringLiteral("Person 103") });
}

// Paging stops when a page adds nobody new or hands back the key it was asked with, whatever the
// service says of further pages.
TEST_F(TSProfileListViewControllerTest, ARepeatedPageOrKeyEndsThePaging)
{
    // In the first case page 1 repeats people 1 to 3 and adds nobody, so its key "2" is never used
    // and person 9 never appears. In the second, page 1 adds 4 and 5 but hands back "1", the key
    // it was asked with, so paging ends at 3 + 2 = 5 people.
    const struct {
        const char* name;
        std::vector<std::vector<int>> pages;
        std::vector<std::string> keys;
        QStringList asked;
        std::size_t people;
    } rows[] = {
        { "a page of people already shown", { ids(1, 3), ids(1, 3), ids(9, 1) }, { "1", "2", "" },
            { "", "1" }, 3 },
        { "the same key again", { ids(1, 3), ids(4, 2) }, { "1", "1" }, { "", "1" }, 5 },
        { "an empty first page", { {} }, { "1" }, { "" }, 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            // The inner scope matters: the handler needs this lock to answer, so it must be free
            // again before fetchAll starts.
            std::lock_guard lock(pages->mutex);
            pages->pages = row.pages;
            pages->keys = row.keys;
            // The cases share one script, so keys left from the case before would spoil the
            // comparison.
            pages->asked.clear();
        }
        auto list = makeList(TSProfileListViewController::Following);
        fetchAll(*list);
        EXPECT_EQ(pages->asked, row.asked);
        EXPECT_EQ(list->people().size(), row.people);
        // Each case ends with the service still offering a key, so the stop is the list's own
        // decision.
        EXPECT_TRUE(list->stopFetching());
    }
}

// A failed page says so in the loading row; a tap on it tries the same page again.
TEST_F(TSProfileListViewControllerTest, AFailedPageIsShownAndTriedAgainOnATap)
{
    pages->pages = { ids(1, 2) };
    pages->keys = { "" };
    pages->failuresLeft = 1;
    auto list = makeList(TSProfileListViewController::SuggestedFollows);
    auto& table = *list->tableView();
    list->tryFetch();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !list->request(); }));
    EXPECT_TRUE(list->lastFetchFailed());
    const platform::IndexPath loading
        = platform::IndexPath::forRow(0, TSProfileListViewController::LoadingSection);
    ASSERT_EQ(list->numberOfRowsInSection(table, TSProfileListViewController::LoadingSection), 1);
    auto row
        = std::dynamic_pointer_cast<TSProgressTableViewCell>(list->cellForRowAtIndexPath(table, loading));
    ASSERT_TRUE(row);
    // In a fresh list this same call starts a fetch. After a failure it must not, or a row that
    // stays in sight would keep asking.
    list->willDisplayCell(table, *row, loading);
    EXPECT_FALSE(list->request()) << "showing the failure does not ask again by itself";
    list->didSelectRowAtIndexPath(table, loading);
    // Without this check the pump below would succeed at once if the tap had started nothing.
    ASSERT_TRUE(list->request());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !list->request(); }));
    EXPECT_EQ(peopleNames(*list), (QStringList { "Person 1", "Person 2" }));
    // Two empty keys: the failed attempt and its repeat both asked for the first page.
    EXPECT_EQ(pages->asked, (QStringList { "", "" }));
    EXPECT_EQ(pages->requests.back().path, "/v1/social/suggestedFollows/7");
}

// The person's own following list offers to find people; another person's does not.
TEST_F(TSProfileListViewControllerTest, TheOwnFollowingListOffersToFindFriends)
{
    // The three lists differ in type or in user, which shows that the row needs both the Following
    // type and the signed-in person.
    auto own = makeList(TSProfileListViewController::Following);
    auto theirs = makeList(TSProfileListViewController::Following, QStringLiteral("5"));
    auto followers = makeList(TSProfileListViewController::Followers);
    EXPECT_TRUE(own->showsFindFriendsRow());
    EXPECT_FALSE(theirs->showsFindFriendsRow());
    EXPECT_FALSE(followers->showsFindFriendsRow());
    own->didSelectRowAtIndexPath(
        *own->tableView(), platform::IndexPath::forRow(0, TSProfileListViewController::HeadSection));
    EXPECT_EQ(recorder->heard, QStringList { QStringLiteral("find friends") });
}

// Finding friends lists the suggestions for the signed-in person; a pick and Close go to its delegate.
TEST_F(TSProfileListViewControllerTest, FindFriendsListsSuggestionsForTheSignedInPerson)
{
    pages->pages = { ids(40, 3) };
    pages->keys = { "" };
    auto find = std::make_shared<TSFindFriendsViewController>();
    // The recorder has two delegate bases, and the cast names the one meant here.
    find->setDelegate(std::static_pointer_cast<TSFindFriendsViewControllerDelegate>(recorder));
    find->setShowCloseButton(true);
    find->view()->setFrame(platform::Rect(0, 0, 1024, 768));
    // Nothing above set a user, so the controller took the signed-in person by itself.
    EXPECT_EQ(find->targetUserId(), QStringLiteral("7"));
    fetchAll(*find);
    EXPECT_EQ(pages->requests.back().path, "/v1/social/suggestedFollows/7");
    find->didSelectRowAtIndexPath(
        *find->tableView(), platform::IndexPath::forRow(1, TSProfileListViewController::PeopleSection));
    // Row 1 is 40 + 1 = 41, and the prefix shows that the pick came through the find-friends
    // delegate.
    EXPECT_EQ(recorder->heard, QStringList { QStringLiteral("found Person 41") });
    find->view()->layoutIfNeeded();
    find->tableView()->layoutIfNeeded();
    testsupport::renderForLooking(*find->view(), QStringLiteral("find-friends-tablet"), 1);
}

// Apart from the waits in fetchAll this checks nothing; its result is the picture. The reload and
// both layouts come first, so that the picture has the six fetched people in it.
TEST_F(TSProfileListViewControllerTest, RendersAtPhoneSize)
{
    pages->pages = { ids(60, 6) };
    pages->keys = { "" };
    auto list = makeList(TSProfileListViewController::Following);
    list->view()->setFrame(platform::Rect(0, 0, 375, 667));
    fetchAll(*list);
    list->tableView()->reloadData();
    list->view()->layoutIfNeeded();
    list->tableView()->layoutIfNeeded();
    testsupport::renderForLooking(*list->view(), QStringLiteral("profile-list-phone"));
}
