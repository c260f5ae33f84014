/*
 * Runs the user sync manager against a loopback HTTP server to check how pulls and pushes
 * reconcile the device's user with the service's record. The fixture points the host setting at
 * that server, whose two handlers send whatever answer the test set last. A test edits the user,
 * moves time forward, settles until the manager is idle, then looks at the recorded requests and
 * the user. Revisions steer the outcome: a newer pulled state replaces the local one, an older one
 * leads to a push, and after a refused push the pulled state wins whatever its number.
 */
#include "user/TSUserSyncManager.h"

#include "UserTestSupport.h"

#include "user/TSAccount.h"

#include "net/TSHTTPRequest.h"
#include "net/TSUserSyncManaging.h"

#include "foundation/DataUtility.h"
#include "platform/base/JSON.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <limits>
#include <mutex>

using platform::Value;
using usertest::NotificationLog;

namespace {

// The handler paths, the request filters and record() spell out 42 themselves, so changing this
// value alone would leave the requests unanswered.
constexpr std::uint32_t kUserId = 42;

// One answer of the fake service; the handlers read it under the mutex.
struct Answer {
    int status = 200;
    std::string body;
};

class TSUserSyncManagerTest : public usertest::UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // Scheme and host are in place before the manager is made, and the port is read from the
        // running server, so requests reach the handlers below.
        defaults()->setObject(QStringLiteral("Scheme"), Value(QStringLiteral("http")));
        defaults()->setObject(
            QStringLiteral("Host"), Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        // Lists the settings that sync. A pulled key outside this list, such as "pushUnknown" in a
        // later test, is not taken.
        defaults()->setObject(QStringLiteral("PushNotificationSettings"),
            Value::Array { QStringLiteral("pushLikes"), QStringLiteral("pushComments") }.build());
        // The answer is captured by reference, so a test can change it after the handler is
        // registered and the next request gets the new one.
        const auto handler = [this](Answer& answer) {
            return [this, &answer](const httplib::Request&, httplib::Response& res) {
                // The server runs handlers on its own threads while the test replaces the answers
                // on another.
                std::lock_guard lock(mutex);
                res.status = answer.status;
                // Must go with the compressed body on the next line; without it the client would
                // take the gzip bytes for JSON.
                res.set_header("Content-Encoding", "gzip");
                res.set_content(testsupport::LoopbackServer::gzip(answer.body), "application/json");
            };
        };
        server.server().Get("/v1/tessary/userInfo/42", handler(pullAnswer));
        server.server().Post("/v1/social/putStates/42", handler(pushAnswer));
        // Drops any manager left from earlier, so that this test starts with no request, debt or
        // timer of another one.
        TSUserSyncManager::resetSyncManagerForTesting();
        manager = TSUserSyncManager::syncManager();
        user = TSUser::currentUser();
        // The id ends up in the request paths; with an id of 0 no pull is sent, as the activation
        // test shows.
        user->setUserId(kUserId);
    }
    void TearDown() override
    {
        // Requests are cancelled while the manager is still at hand. The fixture then lets go of
        // its own reference before the shared one is dropped.
        manager->cancelRequests();
        manager.reset();
        TSUserSyncManager::resetSyncManagerForTesting();
        UserTest::TearDown();
    }

    // The answer stands until it is replaced, so repeated pulls in a test get the same one.
    void answerPull(std::string body, int status = 200)
    {
        std::lock_guard lock(mutex);
        pullAnswer = { status, std::move(body) };
    }
    void answerPush(std::string body, int status = 200)
    {
        std::lock_guard lock(mutex);
        pushAnswer = { status, std::move(body) };
    }

    // Lets scheduled sends of this turn run and waits for the request in flight, if any, to end.
    void settle()
    {
        // Starts a send that is due now. Without this the wait below could find the manager idle
        // before the request had even begun.
        advance(0);
        // A failed assertion here leaves only settle(); the calling test records the failure and
        // runs on.
        ASSERT_TRUE(
            testsupport::pumpUntil([&] { return manager->status() == TSUserSyncManager::Status::Idle; }));
        // Delivers what the finished request queued, and the line after runs what that in turn
        // scheduled for this moment.
        testsupport::pumpEvents();
        advance(0);
    }
    void pull()
    {
        manager->pullServerUser();
        settle();
    }

    // Compares the whole path, which works because query values are kept apart in the request's
    // params.
    std::vector<testsupport::RecordedRequest> requestsTo(const std::string& path) const
    {
        std::vector<testsupport::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    std::size_t pushCount() const { return requestsTo("/v1/social/putStates/42").size(); }
    std::size_t pullCount() const { return requestsTo("/v1/tessary/userInfo/42").size(); }

    // The state object of the last push, read back from its form body.
    Value lastPushedState() const
    {
        // Gives an empty Value when nothing was pushed or the body is not a state form, so a test
        // should check the push count first to get a clear failure.
        const auto pushes = requestsTo("/v1/social/putStates/42");
        if (pushes.empty())
            return Value();
        const QString body = QString::fromStdString(pushes.back().body);
        if (!body.startsWith(QStringLiteral("state=")))
            return Value();
        // Skips the six characters of "state=" and undoes the percent encoding before the JSON is
        // read.
        const QString json = QUrl::fromPercentEncoding(body.mid(6).toUtf8());
        return platform::JSON::parse(json.toUtf8(), platform::JSON::Fragments::Refused);
    }

    // The first argument fills the inside of the states array. The second is pasted in right after
    // the name, so it has to start with a comma, as in ,"myServices":[].
    static std::string record(const std::string& stateJSON, const std::string& extra = {})
    {
        return R"({"userInfo":{"userid":42,"name":"Ann")" + extra + R"(,"states":[)" + stateJSON + "]}}";
    }

    testsupport::LoopbackServer server;
    std::mutex mutex;
    // Until a test sets it, a pull is answered with status 200 and an empty body.
    Answer pullAnswer;
    // Lets the pushes of a test's setup succeed. An accepted push also takes over the answer's
    // revision, here "1", so a test that needs a certain revision sets it after those pushes or
    // gives its own answer.
    Answer pushAnswer { 200, R"({"states":[{"type":"user","success":true,"revision":"1"}]})" };
    std::shared_ptr<TSUserSyncManager> manager;
    std::shared_ptr<TSUser> user;
};

TEST_F(TSUserSyncManagerTest, RevisionsCompareDigitRunsByValueOfAnyLength)
{
    struct Row {
        const char* a;
        const char* b;
        int order;
    };
    // Runs of digits count as numbers: "r2-5" comes before "r2-10" because 5 is less than 10,
    // although the character 5 sorts after 1. Leading zeros have no weight, and a text that is the
    // start of another comes first.
    const Row rows[] = {
        { "10", "9", 1 },
        { "9", "10", -1 },
        { "42", "42", 0 },
        { "007", "7", 0 },
        { "r2-5", "r2-10", -1 },
        { "abc", "abd", -1 },
        { "1", "1a", -1 },
        // Far beyond 64 bits: compared as digits, never read into a number that wraps.
        { "184467440737095516160", "18446744073709551615", 1 },
        { "99999999999999999999999999", "100000000000000000000000000", -1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
        const int order
            = TSUserSyncManager::compareRevisions(QString::fromLatin1(row.a), QString::fromLatin1(row.b));
        // Only the sign is promised, so any positive result is reduced to 1 and any negative one
        // to -1.
        EXPECT_EQ((order > 0) - (order < 0), row.order);
    }
}

TEST_F(TSUserSyncManagerTest, APullOfANewerStateReplacesTheLocalOneWithoutPushingItBack)
{
    user->addTOCSections(sections({ "a", "b" }));
    user->tryAddAccount(account("twitter", "7"));
    user->addMagazines(sections({ "mag/1" }));
    advance(TSUserSyncManager::kPushDelay + 1); // the local edits' own push goes first
    settle();
    // Set after the setup push, whose answer would otherwise leave "1" here. The pulled "10" is
    // newer than "9" by value, though it would sort before it as text.
    user->setTessaryAccountRevisionID(QStringLiteral("9"));
    const std::size_t pushesBefore = pushCount();

    answerPull(record(R"({"type":"user","revision":"10","data":{
        "tocSections":[{"remoteid":"b","title":"B"},{"remoteid":"c","title":"C"}],
        "coverStoriesHidden":true,
        "pushNotificationSettings":{"pushLikes":true,"pushUnknown":true},
        "mutedAuthors":[{"serviceName":"twitter","authorID":"1","authorUsername":"x","authorDisplayName":"X"}],
        "hiddenURLStrings":["http://h.example/1"],
        "futureKey":{"kept":1}}})",
        R"(,"myServices":[{"service":"facebook","userid":"1","screenname":"f"}])"));

    // The flag is true only while the answer is being applied, so it has to be read from inside a
    // notification posted during that time.
    bool resolvingSeen = false;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSUserDidAddTOCSectionsNotification, {},
        [&](const platform::Notification&) { resolvingSeen = manager->isResolvingClientServerConflicts(); });
    NotificationLog signOuts({ kTSUserDidSignOutAccountNotification });
    NotificationLog ends({ kTSPullServerUserDidEndNotification });

    // The state carries "pushLikes" but not "pushComments"; setting the latter makes it visible
    // whether an absent key is left alone or reset.
    defaults()->setBool(QStringLiteral("pushComments"), true);
    pull();

    // "a" is gone, "b" stays and "c" is new: the list is replaced, not merged.
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "b", "c" }));
    EXPECT_TRUE(resolvingSeen);
    EXPECT_FALSE(manager->isResolvingClientServerConflicts());
    EXPECT_EQ(user->tessaryAccountRevisionID(), QStringLiteral("10"));
    EXPECT_TRUE(user->isCoverStoriesHidden());
    EXPECT_EQ(user->globallyMutedAuthors().size(), 1u);
    EXPECT_TRUE(user->isURLStringHidden(QStringLiteral("http://h.example/1")));
    // A key the client does not know is kept with its contents, so that a later push can send it
    // back.
    EXPECT_EQ(user->unknownValuesForKeys()
                  .value(QStringLiteral("futureKey"))
                  .value(QStringLiteral("kept"))
                  .toInt64(),
        1);
    // Settings: a listed key is taken, a listed key the state lacks keeps its value.
    EXPECT_TRUE(defaults()->boolForKey(QStringLiteral("pushLikes")));
    EXPECT_TRUE(defaults()->boolForKey(QStringLiteral("pushComments")));
    EXPECT_FALSE(defaults()->objectForKey(QStringLiteral("pushUnknown")).isValid());
    // Accounts follow the server's list; the removed one is not forgotten on the server.
    ASSERT_EQ(user->accounts().size(), 1u);
    EXPECT_EQ(user->accounts().front()->identifier(), QStringLiteral("facebook/1"));
    ASSERT_EQ(signOuts.entries.size(), 1u);
    EXPECT_FALSE(
        signOuts.entries.front().userInfo.value(QStringLiteral("shouldRemoveServerAuthToken")).toBool());
    // The record named no magazines: ours stay.
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "mag/1" }));
    ASSERT_EQ(ends.entries.size(), 1u);
    EXPECT_TRUE(ends.entries.front().userInfo.value(QStringLiteral("success")).toBool());

    // What the pull applied is not the user's own change: nothing is pushed for it.
    advance(TSUserSyncManager::kPushDelay + 1);
    settle();
    EXPECT_EQ(pushCount(), pushesBefore);
    const auto pulls = requestsTo("/v1/tessary/userInfo/42");
    ASSERT_FALSE(pulls.empty());
    EXPECT_EQ(pulls.back().params.find("states")->second, "user");
    // The request names "9", the revision held when it was sent, not the "10" that its answer
    // brought.
    EXPECT_EQ(pulls.back().params.find("revisions")->second, "9");
}

// A pull's answer tells the accounts the service knew when it was sent: an account signed in while it
// was in flight stays, one signed out meanwhile does not come back, and one the device held all
// along that the answer lacks still goes.
TEST_F(TSUserSyncManagerTest, APullAnswerWrittenBeforeASignInOrOutLeavesThatChangeAlone)
{
    user->tryAddAccount(account("twitter", "7"));
    user->tryAddAccount(account("facebook", "1"));
    user->tryAddAccount(account("instagram", "3"));
    advance(TSUserSyncManager::kPushDelay + 1);
    settle();
    answerPull(record(R"({"type":"user","revision":"10","data":{}})",
        R"(,"myServices":[{"service":"twitter","userid":"7","screenname":"t"}])"));

    // Called without settling, so the sign-out and sign-in below happen before the answer is
    // applied. The pull() helper would finish the pull first and miss the case.
    manager->pullServerUser();
    user->removeAccount(
        std::dynamic_pointer_cast<TSAccount>(user->accountWithName(QStringLiteral("twitter"))), false);
    user->tryAddAccount(account("tumblr", "5"));
    settle();

    QStringList held;
    for (const auto& kept : user->accounts())
        held << kept->identifier();
    held.sort();
    // The answer lists only twitter. Twitter was signed out meanwhile and stays out, tumblr was
    // signed in meanwhile and stays, and facebook and instagram, held before the pull, go because
    // the answer lacks them.
    EXPECT_EQ(held, QStringList({ "tumblr/5" }));

    // The next pull, sent after those changes, is followed whole.
    pull();
    held.clear();
    for (const auto& kept : user->accounts())
        held << kept->identifier();
    // The same answer now brings twitter back and drops tumblr, since both changes came before
    // this request.
    EXPECT_EQ(held, QStringList({ "twitter/7" }));
}

TEST_F(TSUserSyncManagerTest, APartialStateChangesOnlyWhatItCarries)
{
    user->setTessaryAccountRevisionID(QStringLiteral("3"));
    user->addTOCSections(sections({ "a", "b" }));
    user->tryAddAccount(account("twitter", "7"));
    user->setCoverStoriesHidden(true);
    user->hideURLString(QStringLiteral("http://h.example/old"));
    user->muteAuthorDictionaryGlobally(
        Value::Dictionary { { "serviceName", "twitter" }, { "authorID", "9" } }.build());
    advance(TSUserSyncManager::kPushDelay + 1);
    settle();

    // No TOC, no accounts, no flags, no mutes: only the hidden URLs, emptied.
    answerPull(record(R"({"type":"user","revision":"4","data":{"hiddenURLStrings":[]}})"));
    pull();

    EXPECT_EQ(user->tessaryAccountRevisionID(), QStringLiteral("4"));
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "a", "b" }));
    EXPECT_EQ(user->accounts().size(), 1u);
    EXPECT_TRUE(user->isCoverStoriesHidden());
    EXPECT_EQ(user->globallyMutedAuthors().size(), 1u);
    // An empty list that is present clears the hidden URLs, whereas the keys left out above
    // changed nothing.
    EXPECT_FALSE(user->isURLStringHidden(QStringLiteral("http://h.example/old")));
}

TEST_F(TSUserSyncManagerTest, AHostileRecordNeitherCrashesNorEmptiesTheUser)
{
    struct Row {
        const char* name;
        std::string body;
    };
    // The damage moves inward row by row, from text that is no JSON to single fields of the wrong
    // type. The rows share one user, so harm done by one would also show in those after it.
    const std::vector<Row> rows = {
        { "not json", "<html>nope</html>" },
        { "userInfo a list", R"({"userInfo":[1,2]})" },
        { "states an object", R"({"userInfo":{"userid":42,"states":{"type":"user"}}})" },
        { "lists of the wrong shape",
            record(R"({"type":"user","revision":"99","data":{"tocSections":"all","tocSectionPages":[[1]],
                "mutedAuthors":[1,2],"mutedAuthorsForSectionIdentifiers":{"s":"x"},"hiddenURLStrings":[null],
                "coverStoriesHidden":"no","pushNotificationSettings":{"pushLikes":"yes"}}})",
                R"(,"myServices":{"service":"x"},"myReadLaterServices":[{"service":7}],"magazines":"none")") },
        { "data not an object", record(R"({"type":"user","revision":"100","data":[1]})") },
        { "revision an object", record(R"({"type":"user","revision":{"n":1},"data":{"tocSections":[]}})") },
    };
    user->setTessaryAccountRevisionID(QStringLiteral("5"));
    user->addTOCSections(sections({ "a" }));
    user->tryAddAccount(account("twitter", "7"));
    user->addMagazines(sections({ "mag/1" }));
    user->setCoverStoriesHidden(true);
    user->hideURLString(QStringLiteral("http://h.example/old"));
    advance(TSUserSyncManager::kPushDelay + 1);
    settle();
    // Starts as false so that the string "yes" would be noticed if it were read as true.
    defaults()->setBool(QStringLiteral("pushLikes"), false);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answerPull(row.body);
        pull();
        EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "a" }));
        EXPECT_EQ(user->accounts().size(), 1u);
        EXPECT_EQ(identifiers(user->magazines()), QStringList({ "mag/1" }));
        EXPECT_TRUE(user->isCoverStoriesHidden());
        EXPECT_TRUE(user->isURLStringHidden(QStringLiteral("http://h.example/old")));
        EXPECT_FALSE(defaults()->boolForKey(QStringLiteral("pushLikes")));
        EXPECT_FALSE(manager->isResolvingClientServerConflicts());
    }
    // The one state readable as a whole took its revision, but none of its damaged lists.
    EXPECT_EQ(user->tessaryAccountRevisionID(), QStringLiteral("99"));
}

TEST_F(TSUserSyncManagerTest, LocalEditsArePushedOnceAfterTheLastOfABurst)
{
    user->setTessaryAccountRevisionID(QStringLiteral("7"));
    // One name the client does not know and one, "hiddenMagazineIdentifiers", that a push must
    // leave out even when it is found among the kept values.
    user->setUnknownValuesForKeys(Value::Dictionary {
        { "futureKey", 5 }, { "hiddenMagazineIdentifiers", Value::Array { "m" }.build() } }
                                      .build());
    answerPush(R"({"states":[{"type":"user","success":true,"revision":"42"}]})");

    user->addTOCSections(sections({ "a" }));
    advance(2);
    user->addTOCSections(sections({ "b" }));
    advance(2);
    user->hideURLString(QStringLiteral("http://h.example/x"));
    // The edits fall at 0, 2 and 4. This point is kPushDelay + 3.5 after the first but kPushDelay
    // - 0.5 after the last, so an empty count shows that each edit restarts the wait. One more
    // step passes the end of it.
    advance(TSUserSyncManager::kPushDelay - 0.5);
    testsupport::pumpEvents();
    EXPECT_EQ(pushCount(), 0u);
    advance(1);
    settle();

    ASSERT_EQ(pushCount(), 1u);
    const Value state = lastPushedState();
    EXPECT_EQ(state.value(QStringLiteral("type")).toString(), QStringLiteral("user"));
    // The push names the revision its edits were based on, by which the server can spot a
    // conflict. The new one, "42", comes with the answer.
    EXPECT_EQ(state.value(QStringLiteral("revision")).toString(), QStringLiteral("7"));
    const Value data = state.value(QStringLiteral("data"));
    QStringList pushed;
    for (const Value& section : data.value(QStringLiteral("tocSections")).elements())
        pushed.append(section.value(QStringLiteral("remoteid")).toString());
    EXPECT_EQ(pushed, QStringList({ "a", "b" }));
    EXPECT_EQ(data.value(QStringLiteral("hiddenURLStrings")).elements().size(), 1u);
    EXPECT_EQ(data.value(QStringLiteral("futureKey")).toInt64(), 5);
    EXPECT_FALSE(data.contains(QStringLiteral("hiddenMagazineIdentifiers")));
    EXPECT_TRUE(data.value(QStringLiteral("pushNotificationSettings")).contains(QStringLiteral("pushLikes")));
    const auto push = requestsTo("/v1/social/putStates/42").back();
    EXPECT_EQ(push.method, "POST");
    // The recorded body reads as plain form text all the same, which lastPushedState() relies on.
    EXPECT_EQ(push.header("Content-Encoding"), "deflate");
    EXPECT_EQ(user->tessaryAccountRevisionID(), QStringLiteral("42"));
}

TEST_F(TSUserSyncManagerTest, AConflictPullsTheNewerStateAndPushesNothingMore)
{
    user->setTessaryAccountRevisionID(QStringLiteral("7"));
    // The refusal comes with status 200; only the success field inside the body tells it from an
    // accepted push.
    answerPush(R"({"states":[{"type":"user","success":false,"errormessage":"stale"}]})");
    answerPull(record(R"({"type":"user","revision":"8","data":{"tocSections":[{"remoteid":"srv"}]}})"));
    testsupport::ExpectAssertions log(0);

    user->addTOCSections(sections({ "mine" }));
    advance(TSUserSyncManager::kPushDelay + 0.1);
    // The first settle ends the refused push, which asks for a pull; the second waits for that
    // pull.
    settle();
    settle();

    EXPECT_TRUE(log.contains(platform::LogFlagWarning,
        QStringLiteral("Sync conflict found during push request. Server error message: stale")));
    EXPECT_EQ(pushCount(), 1u);
    EXPECT_EQ(pullCount(), 1u);
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "srv" }));
    EXPECT_EQ(user->tessaryAccountRevisionID(), QStringLiteral("8"));
    // The pulled state replaced the edit that caused the push, so nothing is owed, and waiting
    // another full delay below sends nothing.
    EXPECT_FALSE(manager->needsPush());
    advance(TSUserSyncManager::kPushDelay + 1);
    settle();
    EXPECT_EQ(pushCount(), 1u);
}

TEST_F(TSUserSyncManagerTest, AConflictWithAServerThatStartedAfreshIsSettledByOnePull)
{
    // The device remembers revision 7 of an earlier run; the server counts from 1 again and refuses
    // a push naming 7. The pulled state, older by its number, still wins: no push follows it.
    user->setTessaryAccountRevisionID(QStringLiteral("7"));
    user->addTOCSections(sections({ "mine" }));
    answerPush(R"({"states":[{"type":"user","success":false,"revision":"1","errormessage":"changed"}]})");
    answerPull(record(R"({"type":"user","revision":"1","data":{"tocSections":[{"remoteid":"srv"}]}})"));
    testsupport::ExpectAssertions log(0);

    // Sends at once instead of waiting for the delay that the edit above started.
    manager->pushClientUser();
    settle();
    settle();
    // Several full delays give a loop the chance to show itself. If the pulled "1" were treated as
    // merely older than "7", a push would follow, be refused and cause another pull.
    for (int i = 0; i < 4; ++i) {
        advance(TSUserSyncManager::kPushDelay + 1);
        settle();
    }

    EXPECT_EQ(pushCount(), 1u);
    EXPECT_EQ(pullCount(), 1u);
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "srv" }));
    // The revision goes down from "7" to "1", so that the next push names one this server knows.
    EXPECT_EQ(user->tessaryAccountRevisionID(), QStringLiteral("1"));
    EXPECT_FALSE(manager->needsPush());
}

TEST_F(TSUserSyncManagerTest, APushThatFailedOrWasHeldBackByAPullIsOwed)
{
    user->setTessaryAccountRevisionID(QStringLiteral("7"));
    answerPush("{}", 500);
    NotificationLog ends({ kTSPushClientUserDidEndNotification });
    user->addTOCSections(sections({ "a" }));
    advance(TSUserSyncManager::kPushDelay + 0.1);
    settle();
    ASSERT_EQ(ends.entries.size(), 1u);
    EXPECT_FALSE(ends.entries.front().userInfo.value(QStringLiteral("success")).toBool());
    // A failed push leaves the edit owed, so the debt is remembered even though no timer retries
    // it.
    EXPECT_TRUE(manager->needsPush());
    EXPECT_EQ(pushCount(), 1u);
    // Not retried in a loop on its own...
    advance(TSUserSyncManager::kPushDelay + 1);
    settle();
    EXPECT_EQ(pushCount(), 1u);

    // ...but after the next pull, and a push that a pull held back is owed too.
    answerPush(R"({"states":[{"type":"user","success":true,"revision":"9"}]})");
    // The revision equals the one held, so this state alone gives no reason to push. The push that
    // follows comes from the debt.
    answerPull(record(R"({"type":"user","revision":"7","data":{}})"));
    manager->pullServerUser();
    manager->pushClientUser(); // the pull is in flight
    settle();
    advance(TSUserSyncManager::kPushDelay + 0.1);
    settle();
    // One failed push and one good one: the earlier failure and the push held back are paid
    // together.
    EXPECT_EQ(pushCount(), 2u);
    EXPECT_EQ(user->tessaryAccountRevisionID(), QStringLiteral("9"));
    EXPECT_FALSE(manager->needsPush());
}

TEST_F(TSUserSyncManagerTest, OlderOrMissingStatesOweAPushAndEqualOnesChangeNothing)
{
    struct Row {
        const char* name;
        std::string state;
        bool owesPush;
    };
    // Both "older" and "equal" carry an empty section list, so applying either by mistake would
    // remove "a". The last row has a high revision on a state of another type, which counts as no
    // user state at all.
    const std::vector<Row> rows = {
        { "older", R"({"type":"user","revision":"9","data":{"tocSections":[]}})", true },
        { "equal", R"({"type":"user","revision":"10","data":{"tocSections":[]}})", false },
        { "none of type user", R"({"type":"other","revision":"99","data":{}})", true },
    };
    answerPush(R"({"states":[{"type":"user","success":true,"revision":"10"}]})");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        user->setTessaryAccountRevisionID(QStringLiteral("10"));
        // The section outlives each row, so it is added in the first round only; the wait below
        // then lets the push of that edit go out.
        if (user->tocSections().empty())
            user->addTOCSections(sections({ "a" }));
        advance(TSUserSyncManager::kPushDelay + 1);
        settle();
        // Counted after the setup push, so only a push caused by the pull makes a difference.
        const std::size_t before = pushCount();
        answerPull(record(row.state));
        pull();
        EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "a" }));
        // Checked before the owed push goes out: an older answer must not lower the revision,
        // unlike the pull that follows a refused push.
        EXPECT_EQ(user->tessaryAccountRevisionID(), QStringLiteral("10"));
        advance(TSUserSyncManager::kPushDelay + 0.1);
        settle();
        EXPECT_EQ(pushCount(), before + (row.owesPush ? 1 : 0));
    }
}

TEST_F(TSUserSyncManagerTest, ActivationAndTheStreamsHintPullOnlyForAUserAndAnotherRevision)
{
    user->setTessaryAccountRevisionID(QStringLiteral("5"));
    answerPull(record(R"({"type":"user","revision":"5","data":{}})"));

    TSUserSyncManaging::setShared(manager);
    // The hint gives the revision as the number 5 and the user holds the string "5"; they have to
    // count as equal, so no pull is sent.
    TSUserSyncManaging::shared()->checkCurrentUserWithUpdateFeedUserDict(
        Value::Dictionary { { "stateRevisions", Value::Dictionary { { "user", 5 } }.build() } }.build());
    settle();
    EXPECT_EQ(pullCount(), 0u);
    // "6" differs from the held "5" and causes a pull. The answer still says "5", which is why the
    // status text further down reads r5.
    TSUserSyncManaging::shared()->checkCurrentUserWithUpdateFeedUserDict(
        Value::Dictionary { { "stateRevisions", Value::Dictionary { { "user", "6" } }.build() } }.build());
    settle();
    EXPECT_EQ(pullCount(), 1u);
    // Takes the manager out of the shared slot again, so that it is not kept there beyond this
    // test.
    TSUserSyncManaging::setShared(nullptr);

    // Becoming active pulls without any hint of a new revision.
    platform::NotificationCenter::defaultCenter().post(platform::kApplicationDidBecomeActiveNotification);
    settle();
    EXPECT_EQ(pullCount(), 2u);
    EXPECT_EQ(manager->debugStatusString(), QStringLiteral("42 - r5 - Idle"));

    user->setUserId(0);
    NotificationLog begins({ kTSPullServerUserWillBeginNotification });
    platform::NotificationCenter::defaultCenter().post(platform::kApplicationDidBecomeActiveNotification);
    settle();
    EXPECT_EQ(pullCount(), 2u);
    // With no user the pull stops before it is announced, so listeners never see a beginning
    // without an end.
    EXPECT_TRUE(begins.entries.empty());
}

} // namespace

namespace {

TEST_F(TSUserSyncManagerTest, AStateThatCannotBeWrittenSendsNoPush)
{
    // A kept value that JSON cannot hold: the push must not go out with an empty or partial body.
    user->setUnknownValuesForKeys(
        Value::Dictionary { { "broken", std::numeric_limits<double>::quiet_NaN() } }.build());
    NotificationLog begins({ kTSPushClientUserWillBeginNotification });
    testsupport::ExpectAssertions assertions(2); // the JSON writer says why, then the push
    user->addTOCSections(sections({ "a" }));
    advance(TSUserSyncManager::kPushDelay + 0.1);
    settle();
    EXPECT_TRUE(assertions.contains(QStringLiteral("Couldn't create JSON when pushing user state.")));
    EXPECT_EQ(pushCount(), 0u);
    // The state has to be written before the push is announced; otherwise a beginning would be
    // posted for a request that is never sent.
    EXPECT_TRUE(begins.entries.empty());
    EXPECT_EQ(manager->status(), TSUserSyncManager::Status::Idle);
}

} // namespace

namespace {

TEST_F(TSUserSyncManagerTest, TheDevicesOwnAddressesStayOnTheDevice)
{
    // The device address sits inside the section's image, one level below the section itself, so
    // looking at the top-level values alone would miss it.
    user->addTOCSections({ TSModelObject::createWithDictionary<TSSection>(Value::Dictionary {
        { "remoteid", "device/photo/ABC&assetType=ALAssetTypePhoto" }, { "title", "Trip" },
        { "image",
            Value::Dictionary { { "largeURL", "assets-library://asset/asset.PNG?id=1&ext=PNG" } }.build() } }
                                                                              .build()) });
    // Kept values are sent back as they came, which makes them a second way for a device address
    // to get out; the web address beside it must still pass.
    user->setUnknownValuesForKeys(Value::Dictionary {
        { "lastTrack", "ipod-library://item/item.mp3?id=7" }, { "kept", "https://example.com/x" } }
                                      .build());
    advance(TSUserSyncManager::kPushDelay + 0.1);
    settle();
    ASSERT_EQ(pushCount(), 1u);
    const QString body = QUrl::fromPercentEncoding(requestsTo("/v1/social/putStates/42").back().body.c_str());
    // Searches the decoded body as plain text, so an address is found under whatever key it might
    // sit.
    EXPECT_FALSE(body.contains(QStringLiteral("assets-library")));
    EXPECT_FALSE(body.contains(QStringLiteral("ipod-library")));
    const Value data = lastPushedState().value("data");
    // Only the address is dropped: the section that held it is still pushed.
    EXPECT_EQ(data.value("tocSections").elements().size(), 1u);
    EXPECT_EQ(data.value("kept").toString(), QStringLiteral("https://example.com/x"));
}

} // namespace
