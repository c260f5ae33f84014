/*
 * Runs a section search controller against a loopback server and checks the request it sends, how
 * it groups the results and what it tells its delegate. The answers come asynchronously, so a test
 * sets the text, begins the search and then pumps the event loop until enough requests or events
 * have been counted. The recorder turns the delegate calls into strings in the order they came,
 * and the tests compare that list. The user id set in SetUp ends the path that the server answers,
 * so the two must agree.
 */
#include "GuideTestSupport.h"

#include "guide/TSSectionSearchController.h"

#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"

#include <gtest/gtest.h>

using guidetest::GuideTest;

namespace {

// Flattens the delegate calls into one ordered list, so that a test checks their order and their
// number together. A search for "sport" that shows one batch on the way reads begin:sport, batch,
// end.
class SectionSearchRecorder : public TSSectionSearchControllerDelegate {
public:
    void searchControllerDidBeginSearchForText(TSSectionSearchController&, const QString& text) override
    {
        events << QStringLiteral("begin:") + text;
    }
    void searchControllerDidUpdateSearchResults(TSSectionSearchController&, bool endOfStream) override
    {
        events << (endOfStream ? QStringLiteral("end") : QStringLiteral("batch"));
    }
    void searchControllerDidFailWithError(TSSectionSearchController&, const platform::ErrorPtr&) override
    {
        events << QStringLiteral("fail");
    }
    QStringList events;
};

// Renders a group as its title, a colon and its rows joined by commas, such as "Teams: Beta".
// Groups and rows keep the list's order, so one comparison covers sorting and membership.
QStringList sectionSearchGroupTitles(const std::shared_ptr<TSSectionGroupList>& list)
{
    QStringList titles;
    for (const auto& group : list->groups()) {
        QStringList rows;
        for (const auto& section : group->sections())
            rows << section->displayName();
        titles << group->displayName() + QStringLiteral(": ") + rows.join(QLatin1Char(','));
    }
    return titles;
}

} // namespace

class SectionSearchControllerTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        TSUser::currentUser()->setUserId(7);
        search = TSSectionSearchController::create();
        search->setDelegate(recorder);
    }
    void TearDown() override
    {
        // The controller is let go before the base fixture is taken down, the reverse of the order
        // in SetUp.
        search.reset();
        GuideTest::TearDown();
    }
    // The count is a minimum and runs over the whole test, since the server does not start again
    // at zero for a new search. On a timeout the ASSERT leaves this helper but not the test that
    // called it.
    void waitForRequests(std::size_t count)
    {
        ASSERT_TRUE(testsupport::pumpUntil([&] { return server.requestCount() >= count; }, 10));
    }
    // "begin" counts as an event too, so waiting for 2 means the start and one more call.
    void waitForEvents(qsizetype count)
    {
        ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->events.size() >= count; }, 10));
    }

    std::shared_ptr<SectionSearchRecorder> recorder = std::make_shared<SectionSearchRecorder>();
    std::shared_ptr<TSSectionSearchController> search;
};

TEST_F(SectionSearchControllerTest, TheQueryCarriesTheTextTheFiltersAndNoContextWithoutAParent)
{
    struct Case {
        const char* name;
        QStringList filters;
        const char* categories; // nullptr: the parameter is absent
    };
    const Case cases[] = {
        { "one filter", { QStringLiteral("medium") }, "medium" },
        { "two filters", { QStringLiteral("medium"), QStringLiteral("people") }, "medium,people" },
        { "no filters", {}, nullptr },
    };
    // The lone empty object is a whole answer without results, so the search finishes and the next
    // row can start.
    server.serve("/v1/social/sectionSearch/7", "{}\n", "application/json");
    std::size_t sent = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        search->setFilters(row.filters);
        // Blanks at the ends are dropped and the one inside stays: "  news today " must arrive as
        // "news today".
        search->setSearchString(QStringLiteral("  news today "));
        search->tryBeginSearchOnServer();
        // Requests add up on the server, so the three rows wait for 1, 2 and 3.
        waitForRequests(++sent);
        const auto request = server.lastRequest();
        EXPECT_EQ(request.path, "/v1/social/sectionSearch/7");
        EXPECT_EQ(request.params.find("q")->second, "news today");
        EXPECT_EQ(request.params.count("categoryContext"), 0u);
        // Without filters the parameter has to be missing altogether; an empty "categories" would
        // fail the count below.
        if (row.categories) {
            EXPECT_EQ(request.params.find("categories")->second, row.categories);
        } else {
            EXPECT_EQ(request.params.count("categories"), 0u);
        }
        // The server counts a request before the controller has taken in its answer. Waiting for
        // the search to end keeps the next row from starting on top of this one.
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !search->isSearching(); }, 10));
    }
    // Blanks only: nothing to look for, nothing sent.
    search->setSearchString(QStringLiteral("   "));
    EXPECT_FALSE(search->shouldShowSearchResults());
    search->tryBeginSearchOnServer();
    EXPECT_FALSE(search->isSearching());
    // Turns the event loop once more, so that a request sent by mistake could still show up before
    // the count is compared with 3.
    testsupport::pumpEvents();
    EXPECT_EQ(server.requestCount(), sent);
}

TEST_F(SectionSearchControllerTest, ResultsArriveInBatchesAndTheLowPriorityTitlesOnlyAtTheEnd)
{
    // The response stays open between pushes, which lets the test decide when a line arrives and
    // look at the state in between.
    auto feed = server.serveChunks("/v1/social/sectionSearch/7");
    auto hidden = TSSection::sectionWithIdentifier(QStringLiteral("hidden"), QStringLiteral("Hidden"));
    search->setHiddenSections({ hidden });
    search->setSearchString(QStringLiteral("sport"));
    search->tryBeginSearchOnServer();
    // There is no pumping before this check: "begin" has to be reported from within
    // tryBeginSearchOnServer itself.
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("begin:sport") });
    feed->push(resultLine("a", "Alpha", "Topics", "Sports", 5, 1));
    // Alpha is taken in alone first, so the hold starts with it and the lines pushed next have to
    // join the same batch.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return search->serverResults().isValid(); }, 10));
    feed->push(resultLine("hidden", "Hidden", "Topics", "Sports", 9, 1));
    feed->push(resultLine("b", "Beta", "Topics", "Teams", 7, 3));
    // The last number orders the groups, highest first: Rare with 9, Teams with 3, Sports with 1.
    // The closing flag marks the category as low priority, which keeps it out of the batch.
    feed->push(resultLine("c", "Gamma", "Topics", "Rare", 1, 9, true));
    // Four lines were pushed but three results count: the hidden section is dropped on the way in,
    // while Gamma is counted although it is not shown yet.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return search->serverResults().size() == 3; }, 10));
    // Held until half a second after the first result came, then shown together.
    EXPECT_EQ(recorder->events.size(), 1);
    // Moves the test's clock just past the half second, which releases the held results as a
    // single batch.
    advance(0.55);
    EXPECT_EQ(recorder->events.size(), 2);
    EXPECT_EQ(recorder->events.back(), QStringLiteral("batch"));
    EXPECT_EQ(sectionSearchGroupTitles(search->searchList()),
        (QStringList { QStringLiteral("Teams: Beta"), QStringLiteral("Sports: Alpha") }));
    feed->push("{}\n");
    feed->finish();
    waitForEvents(3);
    EXPECT_EQ(recorder->events.back(), QStringLiteral("end"));
    EXPECT_FALSE(search->isSearching());
    // The low-priority category joins at the end, sorted by its weight; the hidden section never shows.
    EXPECT_EQ(sectionSearchGroupTitles(search->searchList()),
        (QStringList {
            QStringLiteral("Rare: Gamma"), QStringLiteral("Teams: Beta"), QStringLiteral("Sports: Alpha") }));
    EXPECT_EQ(search->serverResults().size(), 3u);
}

TEST_F(SectionSearchControllerTest, ALongCategoryCollapsesBehindAMoreRowUntilExpanded)
{
    // Two categories on either side of the limit, one with five sections and one with four, all in
    // a single answer.
    std::string body;
    for (int i = 0; i < 5; ++i)
        body += resultLine("five" + std::to_string(i), "Five " + std::to_string(i), "Topics", "Five", 10 - i);
    for (int i = 0; i < 4; ++i)
        body += resultLine("four" + std::to_string(i), "Four " + std::to_string(i), "Topics", "Four", 10 - i);
    server.serve("/v1/social/sectionSearch/7", body + "{}\n", "application/json");
    search->setShouldCollapseSearchResults(true);
    search->setSearchString(QStringLiteral("x"));
    search->tryBeginSearchOnServer();
    waitForEvents(2);
    const auto list = search->searchList();
    ASSERT_EQ(list->groups().size(), 2u);
    // Both categories carry the same weight, so the test does not count on their order and picks
    // them by title.
    const auto& five
        = list->groups()[0]->displayName() == QStringLiteral("Five") ? list->groups()[0] : list->groups()[1];
    const auto& four = five == list->groups()[0] ? list->groups()[1] : list->groups()[0];
    // Five sections collapse to three and a "more" row, which makes 4 rows. Exactly four stay as
    // they are, so both groups have the same size here for different reasons.
    ASSERT_EQ(five->sections().size(), 4u);
    EXPECT_EQ(four->sections().size(), 4u);
    const auto more = five->sections().back();
    EXPECT_EQ(
        more->sectionInfo().value(QStringLiteral("type")).toString(), TSSectionSearchController::kExpandType);
    // The row tells how many sections it stands for: 5 - 3 = 2.
    EXPECT_TRUE(more->displayName().contains(QLatin1Char('2')));
    search->expandSection(more);
    for (const auto& group : search->searchList()->groups()) {
        if (group->displayName() == QStringLiteral("Five")) {
            EXPECT_EQ(group->sections().size(), 5u);
        }
    }
    // The same text again clears and starts over.
    search->setSearchString(QStringLiteral("x"));
    // Setting the text makes the results invalid, which is not the same as empty: a finished
    // search without a match leaves them valid.
    EXPECT_FALSE(search->serverResults().isValid());
    EXPECT_TRUE(search->searchList()->groups().empty());
}

TEST_F(SectionSearchControllerTest, ASearchThatFindsNothingEndsOnceAndAFailureKeepsWhatCame)
{
    // One handler serves both halves of the test and picks its answer by the text: "broken" gets a
    // 500, other texts an empty result.
    server.server().Get(
        "/v1/social/sectionSearch/7", [](const httplib::Request& request, httplib::Response& response) {
            if (request.get_param_value("q") == "broken")
                response.status = 500;
            else
                response.set_content("{}\n", "application/json");
        });
    search->setSearchString(QStringLiteral("nothing"));
    search->tryBeginSearchOnServer();
    waitForEvents(2);
    // Compares the whole list, so a "batch" before the end or a second "end" would fail.
    EXPECT_EQ(recorder->events, (QStringList { QStringLiteral("begin:nothing"), QStringLiteral("end") }));
    EXPECT_TRUE(search->serverResults().isValid());
    EXPECT_TRUE(search->searchList()->groups().empty());

    // Emptied so that 2 again stands for the start and the outcome of the next search alone.
    recorder->events.clear();
    search->setSearchString(QStringLiteral("broken"));
    search->tryBeginSearchOnServer();
    waitForEvents(2);
    EXPECT_EQ(recorder->events.back(), QStringLiteral("fail"));
    // A failure does not put the results back into the invalid state, and it ends the search just
    // as a normal end does.
    EXPECT_TRUE(search->serverResults().isValid());
    EXPECT_FALSE(search->isSearching());
}
