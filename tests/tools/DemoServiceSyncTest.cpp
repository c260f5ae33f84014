/*
 * Drives the reader's sync manager and sign-in against a demo service running in the same process.
 * SetUp starts the service, points the reader's host setting at its port and only then fetches the
 * manager. A test starts a pull or changes the user, moves the clock with advance and waits in
 * settle; then it compares the reader's user with the service's own store.
 */
#include "DemoService.h"

#include "user/UserTestSupport.h"

#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUserSyncManager.h"

#include "net/TSJSONRequest.h"
#include "platform/base/JSON.h"

#include "support/Pump.h"

#include <QtCore/QJsonArray>

using platform::Value;

// The reader's own user-state sync against the demo service: the first pull brings the demo
// contents, and a local change is pushed back and taken with a new revision.
class DemoServiceSyncTest : public usertest::UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        DemoServiceOptions options;
        options.contentFolder = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
        options.logRequests = false;
        options.keepAliveMaxCount = 1;
        service = std::make_unique<DemoService>(options);
        ASSERT_TRUE(service->start(nullptr));
        // The port is read after start, and both settings are in place before a manager exists
        // that could send anything.
        defaults()->setObject(QStringLiteral("Scheme"), Value(QStringLiteral("http")));
        defaults()->setObject(
            QStringLiteral("Host"), Value(QStringLiteral("127.0.0.1:%1").arg(service->port())));
        // The manager is shared through a static accessor, so one left by an earlier test is
        // dropped before this test fetches its own.
        TSUserSyncManager::resetSyncManagerForTesting();
        manager = TSUserSyncManager::syncManager();
        user = TSUser::currentUser();
        user->setUserId(kUserId);
    }
    void TearDown() override
    {
        // Requests are cancelled while the service still runs. Then both references to the manager
        // go, the fixture's and the shared one, and the service after them.
        manager->cancelRequests();
        manager.reset();
        TSUserSyncManager::resetSyncManagerForTesting();
        service.reset();
        UserTest::TearDown();
    }
    void settle()
    {
        // The first advance sets off what is due now, the pump waits for the sync to become idle,
        // and the second round lets through what the finished sync left queued.
        advance(0);
        ASSERT_TRUE(
            testsupport::pumpUntil([&] { return manager->status() == TSUserSyncManager::Status::Idle; }));
        testsupport::pumpEvents();
        advance(0);
    }

    static constexpr std::uint32_t kUserId = 77;
    std::unique_ptr<DemoService> service;
    std::shared_ptr<TSUserSyncManager> manager;
    std::shared_ptr<TSUser> user;
};

TEST_F(DemoServiceSyncTest, PullBringsTheDemoContentsAndALocalChangeIsPushedBack)
{
    manager->pullServerUser();
    settle();
    QStringList expected;
    // Magazines and partner sections are in the service's content but not in a new user's
    // contents, so the expected list leaves them out. The order counts in the comparison.
    for (const DemoSection& section : service->context().content->sections())
        if (!section.magazine && section.partner.isEmpty())
            expected << section.identifier;
    EXPECT_EQ(identifiers(user->tocSections()), expected);
    EXPECT_EQ(user->tessaryAccountRevisionID(), service->context().users->revision(kUserId));

    const QString before = service->context().users->revision(kUserId);
    user->removeTOCSectionWithIdentifier(QStringLiteral("tessary/topic%2Fsport"));
    // A local change is held back for kPushDelay; one more puts the clock past it, and settle then
    // waits for the answer.
    advance(TSUserSyncManager::kPushDelay + 1);
    settle();

    EXPECT_NE(service->context().users->revision(kUserId), before);
    EXPECT_EQ(user->tessaryAccountRevisionID(), service->context().users->revision(kUserId));
    QStringList stored;
    for (const QJsonValue& section :
        service->context().users->state(kUserId).value(QLatin1String("tocSections")).toArray())
        stored << section.toObject().value(QLatin1String("remoteid")).toString();
    expected.removeAll(QStringLiteral("tessary/topic%2Fsport"));
    EXPECT_EQ(stored, expected);
}

TEST_F(DemoServiceSyncTest, TheReadersSignInTakesOnlyTheDemoAccount)
{
    const auto tessary = TSModelObject::createWithDictionary<TSService>(platform::JSON::parse(
        QByteArray(R"({"id":"tessary","authenticationMode":"native"})"), platform::JSON::Fragments::Refused));
    auto signIn = [&](const char* password, platform::ErrorPtr* error) {
        auto request = tessary->authenticationRequestForUsername(
            QStringLiteral("demo"), QString::fromLatin1(password));
        // ASSERT macros can't stand in a lambda that returns a value, so a null request is
        // reported here and answered with an empty account.
        EXPECT_TRUE(request);
        if (!request)
            return std::shared_ptr<TSAccount>();
        request->begin();
        EXPECT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }));
        testsupport::pumpEvents();
        auto account = tessary->accountFromAuthResult(request->result(), error);
        // Signing in to another numbered user asks the person first; here they agree.
        if (!account && *error && (*error)->code() == kTSSignInNamesAnotherUserErrorCode) {
            *error = nullptr;
            // The same result is used a second time. The error was cleared first, so a successful
            // switch doesn't leave the earlier question behind.
            account = tessary->switchToUserFromAuthResult(request->result(), error);
        }
        return account;
    };
    platform::ErrorPtr error;
    EXPECT_FALSE(signIn("guess", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 1101);
    EXPECT_EQ(user->userId(), kUserId);

    error = nullptr;
    const auto account = signIn("demo", &error);
    ASSERT_TRUE(account);
    EXPECT_FALSE(error);
    EXPECT_EQ(account->serviceName(), QStringLiteral("tessary"));
    EXPECT_EQ(TSUser::currentUser()->userId(), DemoUserStore::kDemoUserId);
}
