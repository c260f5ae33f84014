/*
 * Checks how the magazine controller talks to the curator endpoints: what each request carries,
 * how running requests are tracked and cancelled, and how answers change the user's list of
 * magazines. Results are seen from three sides, namely the requests recorded by the test server,
 * the delegate's recorded calls and the blocks or notifications. Tests that look at running
 * requests use stalled paths, because an answered request leaves the tables; the stalls are
 * released before the test ends. Answers are set before the call that needs them.
 */
#include "magazines/MagazineTestSupport.h"

#include "magazines/TSMagazineController.h"
#include "magazines/TSMagazineRequest.h"

#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSSectionLink.h"
#include "user/TSAccount.h"
#include "user/TSSocialController.h"

#include "platform/base/NotificationCenter.h"
#include "support/ExpectAssertions.h"

using namespace magazinetest;

namespace {

// The controller is made anew for each test, so its tables of running requests start out empty.
class MagazineControllerTest : public MagazineServiceTest {
protected:
    std::shared_ptr<TSMagazineController> controller = TSMagazineController::create(delegate);
};

} // namespace

// Every request that changes what the server keeps is a POST whose parameters are in the form body;
// the query holds only the common identity fields. Lists go as the key repeated.
TEST_F(MagazineControllerTest, RequestsThatChangeStateArePostsWithTheirParametersInTheBody)
{
    const auto kept = magazine(QStringLiteral("m1"), QStringLiteral("t1"));
    // The "&" would split a form body if it were not escaped; the table below expects the name
    // back in one piece.
    kept->setDisplayName(QStringLiteral("Gardens & Sheds"));
    answer("/v1/", R"({"success":true})");
    controller->editMagazine(
        kept, { QStringLiteral("title"), QStringLiteral("description") }, false, nullptr, nullptr);
    controller->deleteMagazine(kept, nullptr, nullptr);
    controller->moveMagazine(kept, magazine(QStringLiteral("m0"), QStringLiteral("t0")), nullptr, nullptr);
    controller->acceptContributorInviteWithToken(QStringLiteral("secret-token"), kept);
    controller->tryFetchContributorListForMagazine(kept);
    // Five calls were made above, each to its own curator path, so five requests have to arrive
    // before the table is checked.
    ASSERT_TRUE(waitForRequests("v1/curator/", 5));

    const struct {
        const char* path;
        // "key" and "value" of an edit are parallel lists: the first value belongs to "title", the
        // second to "description". The magazine has no description, yet an empty value is expected
        // for it, since leaving it out would break the pairing.
        const char* key;
        QStringList values;
    } rows[] = {
        { "v1/curator/editMagazine/42", "key", { QStringLiteral("title"), QStringLiteral("description") } },
        { "v1/curator/editMagazine/42", "value", { QStringLiteral("Gardens & Sheds"), QString() } },
        { "v1/curator/destroyMagazine/42", "target", { QStringLiteral("t1") } },
        { "v1/curator/moveMagazineAfterMagazine/42", "anchorId", { QStringLiteral("t0") } },
        { "v1/curator/acceptContributorInvite/42", "inviteToken", { QStringLiteral("secret-token") } },
    };
    for (const auto& row : rows) {
        const auto sent = requestsTo(row.path);
        ASSERT_EQ(sent.size(), 1u) << row.path;
        EXPECT_EQ(sent[0].method, "POST") << row.path;
        EXPECT_EQ(formValues(sent[0].body, QString::fromLatin1(row.key)), row.values) << row.path;
        // Looks for the field name followed by "=" in the request's address, so a parameter sent
        // both ways is caught as well.
        EXPECT_EQ(sent[0].target.find(std::string(row.key) + "="), std::string::npos)
            << row.path << " leaks into the query";
    }
    // The one call of the five that only reads: it is a GET and has its parameter in the query,
    // keyed by the magazine's identifier and not its target.
    const auto list = requestsTo("v1/curator/magazineContributors/42");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].method, "GET");
    EXPECT_EQ(list[0].params.find("sectionid")->second, "m1");
}

TEST_F(MagazineControllerTest, TypedRequestsStayInTheTableUntilTheyEndAndCancellingSilencesThem)
{
    // The server takes these requests but holds back its answers, so both edits stay in the table
    // for as long as the test needs them.
    server.serveStalled("/v1/curator/editMagazine/42", {}, false);
    const auto kept = magazine(QStringLiteral("m1"), QStringLiteral("t1"));
    int blocks = 0;
    // The success and the failure block raise the same counter, so a final 0 means neither was
    // called for either request.
    const QString first = controller->editMagazine(
        kept, { QStringLiteral("title") }, false, [&](const auto&) { ++blocks; },
        [&](const auto&) { ++blocks; });
    const QString second = controller->editMagazine(
        kept, { QStringLiteral("title") }, false, [&](const auto&) { ++blocks; },
        [&](const auto&) { ++blocks; });
    // Two edits with the same content are still two requests with identifiers of their own; the
    // second does not replace the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(controller->inflightRequestsForIdentifiers().size(), 2u);
    // Waits until both requests are really held by the server, so that cancelling is tried on
    // requests under way and not on ones yet to be sent.
    EXPECT_TRUE(testsupport::pumpUntil([&] { return server.stalledCount() == 2; }, 10.0));
    // Cancelling one by its identifier must leave the other in the table; cancelAllRequests then
    // clears the rest.
    controller->cancelRequest(controller->inflightRequestsForIdentifiers().at(first));
    EXPECT_EQ(controller->inflightRequestsForIdentifiers().count(second), 1u);
    controller->cancelAllRequests();
    EXPECT_TRUE(controller->inflightRequestsForIdentifiers().empty());
    EXPECT_FALSE(controller->inflightMagazineListRequest());
    // Lets the held answers go and runs the events once more, so that a late answer to a cancelled
    // request would show up in the checks below.
    server.releaseStalls();
    testsupport::pumpEvents();
    EXPECT_EQ(blocks, 0);
    EXPECT_TRUE(delegate->calls.isEmpty());
}

// A new magazine goes first; one made from a suggested magazine goes last, on the server as well.
TEST_F(MagazineControllerTest, CreatePlacesTheMagazineAndFilesASuggestedOneAtTheEnd)
{
    const auto user = TSUser::currentUser();
    answer("/v1/curator/createMagazine",
        R"({"success":true,"magazine":{"remoteid":"new1","magazineTarget":"tn1","title":"One"}})");
    QStringList heard;
    controller->createMagazineNamed(
        QStringLiteral("One"), QString(), nullptr, QString(), QString(), QString(), false,
        [&](const auto& made) { heard << made->magazineTarget(); }, nullptr);
    ASSERT_TRUE(waitForRequests("v1/curator/createMagazine", 1));
    // Only the title for a magazine with nothing else, and no link without the experiment.
    const auto create = requestsTo("v1/curator/createMagazine");
    // One pair means that the empty description, the absent item and the other empty arguments are
    // left out, not sent as empty fields.
    EXPECT_EQ(formPairs(create[0].body).size(), 1u) << create[0].body;
    ASSERT_EQ(user->magazines().size(), 1u);
    EXPECT_EQ(user->magazines()[0]->magazineTarget(), QStringLiteral("tn1"));
    // The block and the delegate are both told, and both get the magazine built from the server's
    // answer, with the target the server gave it.
    EXPECT_EQ(heard, QStringList { QStringLiteral("tn1") });
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("created tn1") });

    answer("/v1/curator/createMagazine",
        R"({"success":true,"magazine":{"remoteid":"new2","magazineTarget":"tn2"}})");
    // The only difference that matters from the first call is "default/1", the suggested magazine
    // it is made from. That sends the new one to the end of the list.
    controller->createMagazineNamed(QStringLiteral("Suggested"), QString(), nullptr, QString(), QString(),
        QStringLiteral("default/1"), false, nullptr, nullptr);
    // The move is sent after the create has been answered, as it needs the new target; waiting for
    // it covers both requests.
    ASSERT_TRUE(waitForRequests("v1/curator/moveMagazineAfterMagazine", 1));
    ASSERT_EQ(user->magazines().size(), 2u);
    EXPECT_EQ(user->magazines()[1]->magazineTarget(), QStringLiteral("tn2"));
    const auto move = requestsTo("v1/curator/moveMagazineAfterMagazine");
    // The anchor is the magazine to be placed after. The list held only tn1, so tn2 goes after tn1
    // and the server's order matches the local one.
    EXPECT_EQ(formValues(move[0].body, QStringLiteral("moveId")), QStringList { QStringLiteral("tn2") });
    EXPECT_EQ(formValues(move[0].body, QStringLiteral("anchorId")), QStringList { QStringLiteral("tn1") });
}

// On a refusal the list stays empty, the failure block gets the server's own error code, and the
// delegate is told through a different call than for success. The true among the arguments comes
// out as suppress=1.
TEST_F(MagazineControllerTest, ACreateTheServerRefusesLeavesTheListAndSaysWhetherToAlert)
{
    answer("/v1/curator/createMagazine", R"({"success":false,"errorcode":1106,"errormessage":"too many"})");
    platform::ErrorPtr error;
    controller->createMagazineNamed(QStringLiteral("One"), QString(), nullptr, QString(), QString(),
        QString(), true, nullptr, [&](const auto& failed) { error = failed; });
    ASSERT_TRUE(waitForRequests("v1/curator/createMagazine", 1));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 1106);
    EXPECT_TRUE(TSUser::currentUser()->magazines().empty());
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("createFailed suppress=1") });
}

// The controller asserts on a magazine without a target. It then returns a null identifier, and
// nothing is entered in the table of running requests.
TEST_F(MagazineControllerTest, DeletingAMagazineWithoutATargetSendsNothing)
{
    // Must be alive while the call runs: it expects exactly one assertion.
    testsupport::ExpectAssertions one(1);
    EXPECT_TRUE(
        controller->deleteMagazine(magazine(QStringLiteral("m"), QString()), nullptr, nullptr).isNull());
    EXPECT_TRUE(controller->inflightRequestsForIdentifiers().empty());
}

// A reset is an ordinary edit with one key. The value goes along empty instead of being dropped,
// which is how the server can tell clearing a field from not mentioning it; the cover id held
// locally is cleared too.
TEST_F(MagazineControllerTest, ResettingACoverSendsItsKeyWithAnEmptyValue)
{
    answer("/v1/", R"({"success":true})");
    auto own = magazine(QStringLiteral("m1"), QStringLiteral("t1"));
    own->setMagazineCoverItemRemoteID(QStringLiteral("item9"));
    controller->resetCoverOfMagazine(own);
    ASSERT_TRUE(waitForRequests("v1/curator/editMagazine", 1));
    const auto edit = requestsTo("v1/curator/editMagazine")[0];
    EXPECT_EQ(formValues(edit.body, QStringLiteral("key")), QStringList { QStringLiteral("coverItemId") });
    EXPECT_EQ(formValues(edit.body, QStringLiteral("value")), QStringList { QString() });
    EXPECT_TRUE(own->magazineCoverItemRemoteID().isEmpty());
}

TEST_F(MagazineControllerTest, EachListIsFetchedOnceAtATimeAndNeverWithoutAUserId)
{
    answer(
        "/v1/curator/magazines", R"({"success":true,"magazines":[{"remoteid":"m1","magazineTarget":"t1"}]})");
    // The second call finds the first still running and sends nothing. The contributor list is
    // tracked separately, so its request goes out all the same: two requests in total, not three.
    controller->tryFetchMagazineList();
    controller->tryFetchMagazineList();
    controller->tryFetchContributorMagazineList();
    ASSERT_TRUE(waitForRequests("v1/curator/", 2));
    EXPECT_EQ(requestsTo("v1/curator/magazines").size(), 1u);
    EXPECT_EQ(requestsTo("v1/curator/contributorMagazines").size(), 1u);
    // The first fetch has been answered by now, so a new one is allowed and the count for this
    // path becomes 2.
    controller->tryFetchMagazineList();
    ASSERT_TRUE(waitForRequests("v1/curator/magazines", 2));

    // A user id of 0 stands for no user. Both the list fetch and the update of a single magazine
    // must then leave no running request behind.
    TSUser::currentUser()->setUserId(0);
    controller->tryFetchMagazineList();
    controller->updateMagazine(magazine(QStringLiteral("m1"), QStringLiteral("t1")));
    testsupport::pumpEvents();
    EXPECT_FALSE(controller->inflightMagazineListRequest());
    EXPECT_TRUE(controller->inflightMagazineUpdateRequests().empty());
}

// A contributor element stands for its first section link; one without links is left out.
TEST_F(MagazineControllerTest, TheContributorListAndARemovalThatPostsOnlyOnSuccess)
{
    // Three elements, two contributors: the first is replaced by its link u1, the second has no
    // links and drops out, and the third is already a user and stays as u2.
    answer("/v1/curator/magazineContributors",
        R"({"success":true,"contributors":[{"type":"contributor","sectionLinks":[{"type":"user","remoteid":"u1"}]},
            {"type":"contributor","sectionLinks":[]},{"type":"user","remoteid":"u2"}]})");
    const auto own = magazine(QStringLiteral("m1"), QStringLiteral("t1"));
    controller->tryFetchContributorListForMagazine(own);
    ASSERT_TRUE(waitForRequests("v1/curator/magazineContributors", 1));
    ASSERT_FALSE(delegate->calls.isEmpty());
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("contributors 2") });
    EXPECT_EQ(
        delegate->lastContributors.at(0).value(QStringLiteral("remoteid")).toString(), QStringLiteral("u1"));

    auto contributor = std::make_shared<TSSectionLink>();
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(QStringLiteral("77"));
    contributor->setAuthor(author);
    // The observer notes what the delegate heard last at the moment the notification arrives. That
    // makes the order visible: the delegate first, the notification second.
    QStringList order;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kMagazineContributorWasRemovedNotification, {}, [&](const platform::Notification&) {
            order << QStringLiteral("notified after ") + delegate->calls.last();
        });
    // The refused removal comes first, so a notification posted regardless of the result would
    // already be in the list when it is checked for being empty.
    answer("/v1/curator/removeContributor", R"({"success":false,"errorcode":5})");
    controller->removeContributor(contributor, own);
    ASSERT_TRUE(waitForRequests("v1/curator/removeContributor", 1));
    EXPECT_TRUE(order.isEmpty());
    answer("/v1/curator/removeContributor", R"({"success":true})");
    controller->removeContributor(contributor, own);
    ASSERT_TRUE(waitForRequests("v1/curator/removeContributor", 2));
    // Index 1 is the second, successful removal. The id sent is the identifier of the link's
    // author, not of the link itself.
    EXPECT_EQ(formValues(requestsTo("v1/curator/removeContributor")[1].body, QStringLiteral("contributorid")),
        QStringList { QStringLiteral("77") });
    EXPECT_EQ(order, QStringList { QStringLiteral("notified after contributorRemoved") });
}

// The same notification has two effects. With an account for the reader's own service both lists
// are fetched; without one the running fetches are cancelled.
TEST_F(MagazineControllerTest, AResetRefetchesTheListsOrCancelsWithoutTheOwnAccount)
{
    // Holding the answers back keeps a started fetch running, so the getters can tell a fetch from
    // none.
    server.serveStalled("/v1/curator/magazines/42", {}, false);
    server.serveStalled("/v1/curator/contributorMagazines/42", {}, false);
    // No account is set yet, so the reset must not start a fetch.
    platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification);
    EXPECT_FALSE(controller->inflightMagazineListRequest());
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    TSUser::currentUser()->setTessaryAccount(account);
    platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification);
    EXPECT_TRUE(controller->inflightMagazineListRequest());
    EXPECT_TRUE(controller->inflightContributorMagazineListRequest());
    // Both fetches from the step before are still held by the server, so empty getters after this
    // reset mean they were cancelled, not finished.
    TSUser::currentUser()->setTessaryAccount(nullptr);
    platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification);
    EXPECT_FALSE(controller->inflightMagazineListRequest());
    EXPECT_FALSE(controller->inflightContributorMagazineListRequest());
    server.releaseStalls();
}
