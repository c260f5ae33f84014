/*
 * Tests the simple search against a loopback handler that builds its answer from the text it was
 * asked for, so an item's id tells which request brought it. A first search returns categories,
 * and a category with a link can then be expanded by a second request to the same path. Both kinds
 * of request report through the same two delegate calls, which the recorder counts and the tests
 * wait on. The last test goes through the results picker, which hands plain text to this search
 * when a setting is on.
 */
#include "GuideTestSupport.h"

#include "guide/TSQuickSearchSectionPickerViewController.h"
#include "guide/TSSimpleSearchController.h"

#include <gtest/gtest.h>

#include <atomic>

using guidetest::GuideTest;

namespace {

class SimpleSearchRecorder : public TSSimpleSearchControllerDelegate {
public:
    void simpleSearchControllerDidFinishSearch(TSSimpleSearchController&) override { ++finished; }
    void simpleSearchControllerDidFailWithError(TSSimpleSearchController&, const platform::ErrorPtr&) override
    {
        ++failed;
    }
    // Goes up for a finished expansion as well as for a finished search, so a search followed by
    // one successful expansion gives 2.
    int finished = 0;
    int failed = 0;
};

// Builds one category with a single item whose id and title are the same. An empty `more` leaves
// out "moreResult", and such a category cannot be expanded. The strings go in without escaping, so
// they must not contain quotes or backslashes.
std::string simpleSearchCategory(const std::string& title, const std::string& item, const std::string& more)
{
    return "{\"categoryTitle\":\"" + title + "\",\"searchResultItems\":[{\"remoteid\":\"" + item
        + "\",\"title\":\"" + item + "\"}]" + (more.empty() ? "" : ",\"moreResult\":\"" + more + "\"") + "}";
}

} // namespace

class SimpleSearchControllerTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        TSUser::currentUser()->setUserId(7);
        // "slow" is answered only once the test lets it; "more" links fail when asked to.
        server.server().Get("/v1/social/sectionSearch/7",
            [this](const httplib::Request& request, httplib::Response& response) {
                const std::string q = request.get_param_value("q");
                // Path and "q" are the same for a first search and for an expansion; the
                // "see_more" parameter alone tells them apart.
                if (request.has_param("see_more")) {
                    if (failMore)
                        response.status = 500;
                    else
                        response.set_content(
                            "{\"stream\":[" + simpleSearchCategory("Topics", "more-" + q, "") + "]}",
                            "application/json");
                    return;
                }
                // The first answer has one category with an item and a link, and one without
                // items. Asked for "sky", the item is "topic-sky".
                response.set_content("{\"stream\":[" + simpleSearchCategory("Topics", "topic-" + q, "link")
                        + "," + "{\"categoryTitle\":\"Empty\",\"searchResultItems\":[]}" + "]}",
                    "application/json");
            });
        search = TSSimpleSearchController::create();
        search->setDelegate(recorder);
    }
    void TearDown() override
    {
        search.reset();
        GuideTest::TearDown();
    }
    // Collects the ids in their stored order, so a comparison also shows where added items went.
    QStringList itemsOf(const QString& title) const
    {
        QStringList items;
        for (const auto& item : search->objectForCategoryTitle(title).elements())
            items << item[QStringLiteral("remoteid")].toString();
        return items;
    }

    // Written by the test and read in the server's handler, which runs on another thread, hence
    // the atomic.
    std::atomic<bool> failMore { false };
    std::shared_ptr<SimpleSearchRecorder> recorder = std::make_shared<SimpleSearchRecorder>();
    std::shared_ptr<TSSimpleSearchController> search;
};

TEST_F(SimpleSearchControllerTest, ANewTextCancelsTheSearchInFlightAndOnlyItsOwnAnswerIsTakenIn)
{
    search->setSearchString(QStringLiteral("old"));
    search->search();
    EXPECT_TRUE(search->isSearching());
    // Typed on before the answer came: the old request is gone and its answer reaches nobody.
    search->setSearchString(QStringLiteral(" new "));
    // Changing the text is enough to stop the running search; the next one has to be started by
    // its own call.
    EXPECT_FALSE(search->isSearching());
    search->search();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !search->isSearching(); }, 10));
    // Keeps the loop turning a while longer, so that a late answer to "old" would have the chance
    // to raise the count to 2.
    testsupport::pumpEvents(10);
    EXPECT_EQ(recorder->finished, 1);
    // A category without items is left out.
    EXPECT_EQ(search->categoryTitles(), QStringList { QStringLiteral("Topics") });
    // The id proves two things: the answer belongs to the second search, and " new " was sent
    // without its blanks.
    EXPECT_EQ(itemsOf(QStringLiteral("Topics")), QStringList { QStringLiteral("topic-new") });
}

TEST_F(SimpleSearchControllerTest, MoreItemsJoinTheirCategoryAndAFailedRequestForMoreKeepsTheCategories)
{
    search->setSearchString(QStringLiteral("sky"));
    search->search();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->finished == 1; }, 10));
    ASSERT_TRUE(search->canExpandCategoryWithTitle(QStringLiteral("Topics")));

    // The handler looks at the flag when the request arrives, so it is set before the expansion
    // starts.
    failMore = true;
    search->expandCategoryWithTitle(QStringLiteral("Topics"));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->failed == 1; }, 10));
    EXPECT_EQ(search->categoryTitles(), QStringList { QStringLiteral("Topics") });
    EXPECT_EQ(itemsOf(QStringLiteral("Topics")), QStringList { QStringLiteral("topic-sky") });
    // The link from the category's "moreResult" travels back unchanged as "see_more".
    EXPECT_EQ(server.lastRequest().params.find("see_more")->second, "link");

    failMore = false;
    // The failed attempt must not have used up the link: the same category is expanded again and
    // now succeeds.
    search->expandCategoryWithTitle(QStringLiteral("Topics"));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->finished == 2; }, 10));
    // The new item is appended to the category and does not replace what was there.
    EXPECT_EQ(itemsOf(QStringLiteral("Topics")),
        (QStringList { QStringLiteral("topic-sky"), QStringLiteral("more-sky") }));
    // The second answer came without a link, so there is nothing more to ask for.
    EXPECT_FALSE(search->canExpandCategoryWithTitle(QStringLiteral("Topics")));
}

TEST_F(SimpleSearchControllerTest, TheResultsPickerSendsPlainTextToItWhenTheSettingAsks)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugShouldUseSimpleSearch"), true);
    auto picker = std::make_shared<TSQuickSearchSectionPickerViewController>();
    // "#" and "@" still go to the quick search.
    picker->updateResultsWithSearchText(QStringLiteral("#tag"));
    EXPECT_TRUE(picker->shouldUseQuickSearch());
    picker->updateResultsWithSearchText(QStringLiteral("sky"));
    // Which search is used is decided anew with the text: "#tag" chose the quick search, and "sky"
    // on the same picker leaves it.
    EXPECT_FALSE(picker->shouldUseQuickSearch());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return picker->numberOfGroups() == 1; }, 10));
    // A heading, the item and the row that asks for more.
    const auto expand = picker->sectionAtIndexPath(platform::IndexPath::forRow(2, 0));
    ASSERT_TRUE(expand);
    EXPECT_EQ(picker->sectionAtIndexPath(platform::IndexPath::forRow(1, 0))->identifier(),
        QStringLiteral("topic-sky"));
    // Selecting the third row sends the request for more, after which the new item can be found in
    // the picker by its id.
    picker->didSelectSection(expand);
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return picker->sectionWithIdentifier(QStringLiteral("more-sky")) != nullptr; }, 10));
    // The standard defaults are shared by the whole process, so the setting is taken back once the
    // test is done with it.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugShouldUseSimpleSearch"));
}
