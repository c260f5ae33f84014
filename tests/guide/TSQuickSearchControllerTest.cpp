/*
 * Runs TSQuickSearchController against a local HTTP server and a clock moved by hand. A query
 * first yields matches among the user's own sections, and after a typing delay the server's
 * sections join them; the controller hands both lists to its delegate. The recorder flattens each
 * such call into one line of text, so a test can compare content and order with a single string.
 * Tests change the user's sections or the query while work is pending, then pump events and check
 * that nothing outdated comes through.
 */
#include "GuideTestSupport.h"

#include "guide/TSQuickSearchController.h"

#include "foundation/TSStringManager.h"

#include <gtest/gtest.h>

#include <atomic>

using guidetest::GuideTest;

namespace {

// Writes each delivery as "query: local names | server names". Before the server has answered, a
// search for "sport" reads "sport: Sport |", with nothing after the bar.
class QuickSearchRecorder : public TSQuickSearchControllerDelegate {
public:
    void quickSearchControllerDidFetchSections(TSQuickSearchController& controller,
        const std::vector<std::shared_ptr<TSSection>>& client,
        const std::vector<std::shared_ptr<TSSection>>& server) override
    {
        QStringList names;
        for (const auto& section : client)
            names << section->displayName();
        names << QStringLiteral("|");
        for (const auto& section : server)
            names << section->displayName();
        // The callback carries no query of its own, so the label is the controller's search string
        // at the moment of delivery.
        deliveries << controller.searchString() + QStringLiteral(": ") + names.join(QLatin1Char(' '));
        // Keeps the delivered objects themselves, because the sign-in test compares pointers and
        // summaries, which the text line does not hold.
        lastClient = client;
    }
    QStringList deliveries;
    std::vector<std::shared_ptr<TSSection>> lastClient;
};

} // namespace

class QuickSearchControllerTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        // The user id is the last part of the search path, so it has to agree with the route
        // registered below. A test that sets another id must serve its own route.
        TSUser::currentUser()->setUserId(7);
        // The server answers each query with one section named after it, and more for "sport".
        server.server().Get("/v1/social/sectionSearch/7",
            [this](const httplib::Request& request, httplib::Response& response) {
                ++answered;
                const std::string q = request.get_param_value("q");
                // The answer is a series of result lines closed by an empty object. For "sport" a
                // second line repeats the identifier local/sport, which the debounce test also
                // follows locally, and a third brings a further section, to show that a duplicate
                // does not push out what comes after it.
                std::string body = resultLine("server/" + q, "Server " + q, "Topics", "Found", 3);
                if (q == "sport")
                    body += resultLine("local/sport", "Sport again", "Topics", "Found", 2)
                        + resultLine("server/sports2", "Sports Two", "Topics", "Found", 1);
                response.set_content(body + "{}\n", "application/json");
            });
        search = TSQuickSearchController::create();
        search->setDelegate(recorder);
    }
    void TearDown() override
    {
        // The controller goes before the base class takes down its surroundings, so no search is
        // left running against them.
        search.reset();
        GuideTest::TearDown();
    }
    // Counts from the last time the list was cleared, not from this call: a second wait in the
    // same test has to ask for 2. On a timeout the failure message lists what did arrive.
    void waitForDeliveries(qsizetype count)
    {
        ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->deliveries.size() >= count; }, 10))
            << recorder->deliveries.join(QLatin1Char('\n')).toStdString();
    }

    // Raised in the request handler, which httplib runs on a thread of its own, hence atomic.
    std::atomic<int> answered { 0 };
    std::shared_ptr<QuickSearchRecorder> recorder = std::make_shared<QuickSearchRecorder>();
    std::shared_ptr<TSQuickSearchController> search;
};

TEST_F(QuickSearchControllerTest, ScoresFollowWhereTheQueryStandsInTheNameOrAKeyword)
{
    struct Case {
        const char* name;
        QString sectionName;
        QString keywords;
        // Whether the query may also match in the middle of a word.
        bool substring;
        TSQuickSearchController::Match expected;
    };
    using M = TSQuickSearchController::Match;
    // Each row is matched against the query "sport". Keywords are split at a comma followed by a
    // blank, so "news,sport" stays one keyword that neither equals nor begins with the query.
    const Case cases[] = {
        { "whole name", QStringLiteral("Sport"), {}, false, M::Whole },
        { "whole name in capitals", QStringLiteral("SPORT"), {}, false, M::Whole },
        { "name begins with it", QStringLiteral("Sports"), {}, false, M::Prefix },
        { "inside a word, allowed", QStringLiteral("Motorsport"), {}, true, M::Inside },
        { "inside a word, not allowed", QStringLiteral("Motorsport"), {}, false, M::NoMatch },
        { "a name match decides over keywords", QStringLiteral("Motorsport"), QStringLiteral("sport"), true,
            M::Inside },
        { "a keyword after comma and blank", QStringLiteral("News"), QStringLiteral("news, sport"), false,
            M::Whole },
        { "comma alone makes one keyword", QStringLiteral("News"), QStringLiteral("news,sport"), false,
            M::NoMatch },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto section = TSSection::sectionWithIdentifier(QStringLiteral("id"), row.sectionName);
        if (!row.keywords.isEmpty())
            section->mutableSectionInfo().set(QStringLiteral("keywords"), row.keywords);
        const auto candidate = TSQuickSearchController::candidateForSection(*section);
        EXPECT_EQ(
            TSQuickSearchController::matchForCandidate(candidate, QStringLiteral("sport"), row.substring),
            row.expected);
    }
    // The first candidate of an identifier decides, even against a better later one.
    const auto candidates = TSQuickSearchController::uniqueCandidates({
        TSQuickSearchController::candidateForSection(*section(QStringLiteral("a"), QStringLiteral("Sports"))),
        TSQuickSearchController::candidateForSection(*section(QStringLiteral("b"), QStringLiteral("Sport"))),
        TSQuickSearchController::candidateForSection(*section(QStringLiteral("a"), QStringLiteral("Sport"))),
        TSQuickSearchController::candidateForSection(*section(QString(), QStringLiteral("Sport"))),
    });
    // The list holds a/Sports, b/Sport, a second a/Sport and one section without an identifier.
    // Index 1 is a whole match and precedes index 0, a prefix match. The repeated "a" and the
    // section without an identifier do not appear, and the query in capitals matches just the
    // same.
    EXPECT_EQ(TSQuickSearchController::rankCandidates(candidates, QStringLiteral("SPORT"), false),
        (std::vector<std::size_t> { 1, 0 }));
}

TEST_F(QuickSearchControllerTest, TypingWaitsForTheDebounceAndOnlyTheNewestQueryReachesTheServer)
{
    // Spain begins with "s" and "sp" but not with "sport", so results of an earlier query would
    // differ visibly from those of the last one.
    TSUser::currentUser()->addTOCSections(
        TSUser::SectionList { section(QStringLiteral("local/sport"), QStringLiteral("Sport")),
            section(QStringLiteral("local/spain"), QStringLiteral("Spain")) });
    search->setDelayInterval(0.4);
    // Typed faster than the merges run: only the newest query's results may arrive.
    for (const auto* text : { "s", "sp", "spo", "sport" })
        search->tryFetchResultsWithString(QString::fromLatin1(text), 3, 3);
    // The local matches arrive before the clock has been advanced: the delay holds back the server
    // request, not the local merge.
    waitForDeliveries(1);
    // Pumps on after the first delivery, so that a late merge of an older query would have a
    // chance to show up and fail the loop below.
    testsupport::pumpEvents(10);
    for (const auto& delivery : recorder->deliveries)
        EXPECT_TRUE(delivery.startsWith(QStringLiteral("sport:")))
            << "a stale query was delivered: " << delivery.toStdString();
    EXPECT_EQ(recorder->deliveries.back(), QStringLiteral("sport: Sport |"));
    // The server is asked only once the typing has rested for the delay.
    advance(0.3);
    // 0.3 is short of the 0.4 delay, so no request may exist yet. The next step of 0.2 brings the
    // total to 0.5 and lets it start.
    testsupport::pumpEvents();
    EXPECT_EQ(server.requestCount(), 0u);
    // A scheduled request already counts as searching, although nothing has been sent.
    EXPECT_TRUE(search->isSearching());
    advance(0.2);
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return recorder->deliveries.back().contains(QStringLiteral("Server")); }, 10));
    EXPECT_FALSE(search->isSearching());
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastRequest().params.find("q")->second, "sport");
    EXPECT_EQ(server.lastRequest().params.find("categories")->second, "medium");
    // A server section equal to a local one is left out and does not count against the limit.
    EXPECT_EQ(recorder->deliveries.back(), QStringLiteral("sport: Sport | Server sport Sports Two"));
}

TEST_F(QuickSearchControllerTest, ANewQueryCancelsTheRequestInFlightAndDropsItsAnswer)
{
    // This answer stays open until the test finishes it, which makes it possible to change the
    // query in the middle. User 8 keeps the request away from the route that SetUp registered for
    // user 7.
    auto feed = server.serveChunks("/v1/social/sectionSearch/8");
    TSUser::currentUser()->setUserId(8);
    search->tryFetchResultsWithString(QStringLiteral("old"), 3, 3);
    advance(0.02);
    feed->push(resultLine("old/1", "Old one", "Topics", "Found", 1));
    // Without this wait the new query might come before the old request had produced anything, and
    // the test would not cover an answer that is partly received.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return feed->written() >= 1; }, 10));
    testsupport::pumpEvents(10);
    // The person types on before the answer ends.
    recorder->deliveries.clear();
    search->tryFetchResultsWithString(QStringLiteral("new"), 3, 3);
    // The old answer is completed after the new query was set, so its end must not lead to a
    // delivery either.
    feed->push("{}\n");
    feed->finish();
    advance(0.02);
    // Waits for the new query's own server part, so the checks below also cover deliveries made
    // after the local one.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !search->isSearching(); }, 10));
    waitForDeliveries(1);
    testsupport::pumpEvents(10);
    for (const auto& delivery : recorder->deliveries) {
        EXPECT_FALSE(delivery.contains(QStringLiteral("Old one"))) << delivery.toStdString();
        EXPECT_TRUE(delivery.startsWith(QStringLiteral("new:"))) << delivery.toStdString();
    }
}

TEST_F(QuickSearchControllerTest, ClearingTheSearchCancelsAScheduledStart)
{
    search->setDelayInterval(0.5);
    search->tryFetchResultsWithString(QStringLiteral("sport"), 3, 3);
    EXPECT_TRUE(search->isSearching());
    search->clearSearchString();
    EXPECT_FALSE(search->isSearching());
    // Twice the delay of 0.5, so a start that had survived the clearing would have fired by now.
    advance(1);
    testsupport::pumpEvents(10);
    EXPECT_EQ(server.requestCount(), 0u);
    // The local merge is dropped along with the request, so not even the user's own matches are
    // delivered.
    EXPECT_TRUE(recorder->deliveries.isEmpty());
    // The same query again after clearing is a new search.
    search->tryFetchResultsWithString(QStringLiteral("sport"), 3, 3);
    EXPECT_TRUE(search->isSearching());
}

TEST_F(QuickSearchControllerTest, SignInRowsAreMarkedOnCopiesNeverOnTheUsersOwnSections)
{
    const auto services = TSServiceManager::defaultManager()->allServices();
    ASSERT_FALSE(services.empty());
    std::shared_ptr<TSService> service;
    // The loop does not stop at the first hit, so the last suitable service is used; which one it
    // is makes no difference to the test.
    for (const auto& candidate : services)
        if (candidate->identifier() != QLatin1String("tessary") && candidate->showSignIn()
            && !candidate->isSubscriptionService())
            service = candidate;
    ASSERT_TRUE(service);
    // The user follows the service's own section without being signed in to it.
    auto own = section(service->identifier(), service->displayName());
    own->setSummary(QStringLiteral("mine"));
    TSUser::currentUser()->addTOCSections(TSUser::SectionList { own });
    // With the server out of the way, the one local delivery is the whole result.
    search->setServerSearchEnabled(false);
    // The first three letters of the name are enough for a prefix match.
    search->tryFetchResultsWithString(service->displayName().left(3), 3, 3);
    waitForDeliveries(1);
    ASSERT_FALSE(recorder->lastClient.empty());
    const auto delivered = recorder->lastClient.front();
    EXPECT_EQ(delivered->summary(), TSLocString(QStringLiteral("TOC_SIGN_IN_BUTTON_DESCRIPTION")));
    // The sign-in text has to sit on another object. Written to the user's own section, it would
    // replace the summary "mine" in the list the user keeps.
    EXPECT_NE(delivered.get(), own.get());
    EXPECT_EQ(own->summary(), QStringLiteral("mine"));
}

TEST_F(QuickSearchControllerTest, AListRebuiltWhileTheMergeRunsDoesNotShiftItsResults)
{
    search->setServerSearchEnabled(false);
    const auto alpha = section(QStringLiteral("local/alpha"), QStringLiteral("Alpha"));
    TSUser::currentUser()->addTOCSections(
        TSUser::SectionList { alpha, section(QStringLiteral("local/sport"), QStringLiteral("Sport")),
            section(QStringLiteral("local/spain"), QStringLiteral("Spain")) });
    // A section in front of the matches leaves before the merge comes back.
    search->tryFetchResultsWithString(QStringLiteral("sp"), 5, 0);
    // In the list as added, Sport and Spain stood at positions 1 and 2. With Alpha gone they are
    // at 0 and 1, so a merge result read as positions in the live list would lose Sport and run
    // past Spain.
    TSUser::currentUser()->removeTOCSection(alpha);
    waitForDeliveries(1);
    EXPECT_EQ(recorder->deliveries.back(), QStringLiteral("sp: Sport Spain |"));

    // Another leaves and one joins: the old positions now name a section that does not match.
    search->tryFetchResultsWithString(QStringLiteral("spa"), 5, 0);
    // The list turns from Sport, Spain into Spain, Zulu. Position 1, where Spain was matched, now
    // holds Zulu, so the result must follow the section and not its place.
    TSUser::currentUser()->removeTOCSectionWithIdentifier(QStringLiteral("local/sport"));
    TSUser::currentUser()->addTOCSections(
        TSUser::SectionList { section(QStringLiteral("local/zulu"), QStringLiteral("Zulu")) });
    // The delivery for "sp" is still in the list, so the one for "spa" is the second.
    waitForDeliveries(2);
    EXPECT_EQ(recorder->deliveries.back(), QStringLiteral("spa: Spain |"));
}
