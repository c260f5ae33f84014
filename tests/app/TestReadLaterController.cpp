// Saving for later through the service, and the old read-later sign-ins: their passwords leave the
// user defaults at once, travel only in a POST body and are forgotten on every outcome but an
// offline failure, which keeps them in the keychain for the next launch.
#include "RootFlowTestSupport.h"

#include "app/TSReadLaterController.h"
#include "model/TSAuthor.h"
#include "model/TSStatusUpdate.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Keychain.h"
#include "settings/TSReadLaterSelectServiceViewController.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace apptest {
using rootflowtest::RootFlowTest;
namespace {

class ReadLaterOutcomes : public TSReadLaterSavingDelegate {
public:
    void readLaterControllerSaveFinished() override { heard << QStringLiteral("finished"); }
    void readLaterControllerSaveFailed() override { heard << QStringLiteral("failed"); }
    void readLaterControllerSaveQueued() override { heard << QStringLiteral("queued"); }
    QStringList heard;
};

class ReadLaterControllerTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        keychain = std::make_shared<platform::Keychain>(folder.filePath(QStringLiteral("Keychain.plist")));
        platform::Keychain::setSharedForTesting(keychain);
        controller->setDelegate(outcomes);
    }
    void TearDown() override
    {
        controller.reset();
        TSReachability::setInternetReachabilityForTesting(nullptr);
        platform::Keychain::setSharedForTesting(nullptr);
        RootFlowTest::TearDown();
    }
    void signInToInstapaper()
    {
        user->tryAddAccount(account(QStringLiteral("instapaper"), QStringLiteral("55")), true);
    }
    void setReachable(bool reachable)
    {
        TSReachability::setInternetReachabilityForTesting(TSReachability::create([reachable] {
            return std::optional<std::uint32_t>(reachable ? TSReachability::kFlagReachable : 0u);
        }));
    }
    void storeOldCredentials()
    {
        defaults->setObject(QStringLiteral("InstapaperUsername"), platform::Value(QStringLiteral("ann")));
        defaults->setObject(QStringLiteral("InstapaperPassword"), platform::Value(QStringLiteral("s3cret")));
    }
    QByteArray keptPassword() const
    {
        return keychain->secret(
            TSReadLaterController::kLegacyCredentialsKeychainService, QStringLiteral("instapaper.password"));
    }
    static std::shared_ptr<TSPost> story(const QString& title)
    {
        auto post = std::make_shared<TSPost>();
        post->setRemoteID(QStringLiteral("p1"));
        post->setSourceURLString(QStringLiteral("https://example.com/story"));
        post->setTitle(title);
        return post;
    }

    QTemporaryDir folder;
    testsupport::LoopbackServer server;
    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<platform::Keychain> keychain;
    std::shared_ptr<TSReadLaterController> controller = TSReadLaterController::create();
    std::shared_ptr<ReadLaterOutcomes> outcomes = std::make_shared<ReadLaterOutcomes>();
};

// Without a service a save goes nowhere; the controller offers the settings' chooser instead, a new
// one each time it is asked.
TEST_F(ReadLaterControllerTest, WithoutAServiceNothingIsSavedAndTheChooserIsOffered)
{
    EXPECT_FALSE(controller->canReadLater());
    controller->saveItemToReadLater(story(QStringLiteral("Tides")), nullptr);
    testsupport::pumpEvents();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(outcomes->heard.isEmpty());
    const auto chooser = controller->newSelectServiceViewController();
    EXPECT_TRUE(std::dynamic_pointer_cast<TSReadLaterSelectServiceViewController>(chooser));
    EXPECT_NE(controller->newSelectServiceViewController(), chooser);
}

TEST_F(ReadLaterControllerTest, ASaveNamesTheServiceAndStopsAtTheFirstMissingValue)
{
    signInToInstapaper();
    ASSERT_TRUE(controller->canReadLater());
    EXPECT_EQ(controller->currentReadLaterServiceDisplayName(), "Instapaper");
    server.serve("/v1/social/save/7", R"({"success":true})", "application/json");

    controller->saveItemToReadLater(story(QStringLiteral("Tides")), nullptr);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !outcomes->heard.isEmpty(); }));
    EXPECT_EQ(outcomes->heard, QStringList { QStringLiteral("finished") });
    auto request = server.lastRequest();
    EXPECT_EQ(request.params.find("service")->second, "instapaper");
    EXPECT_EQ(request.params.find("url")->second, "https://example.com/story");
    EXPECT_EQ(request.params.find("title")->second, "Tides");

    // No title: neither title nor description, even with a description at hand.
    const auto request2 = TSReadLaterController::saveRequest(QStringLiteral("instapaper"),
        QStringLiteral("https://example.com/x"), QString(), QStringLiteral("words"));
    const QString query = request2->url().query();
    EXPECT_TRUE(query.contains(QStringLiteral("url=")));
    EXPECT_FALSE(query.contains(QStringLiteral("title=")));
    EXPECT_FALSE(query.contains(QStringLiteral("description=")));
}

TEST_F(ReadLaterControllerTest, TheDescriptionNamesWhoSharedTheItemAndWhatTheySaid)
{
    auto status = std::make_shared<TSStatusUpdate>();
    auto author = std::make_shared<TSAuthor>();
    author->setUsername(QStringLiteral("bo"));
    status->setAuthor(author);
    status->setText(QStringLiteral("worth a read"));
    auto post = story(QStringLiteral("Tides"));
    post->addReferredByItem(status);
    EXPECT_EQ(TSReadLaterController::descriptionForItem(post), "bo: worth a read");
    status->setText(QString());
    EXPECT_EQ(TSReadLaterController::descriptionForItem(post), "bo");
    EXPECT_TRUE(TSReadLaterController::descriptionForItem(story(QStringLiteral("x"))).isNull());
}

TEST_F(ReadLaterControllerTest, AFailedSaveIsToldAndSoIsAQueuedSaveTheQueueGaveUp)
{
    signInToInstapaper();
    server.serve("/v1/social/save/7", R"({"success":false})", "application/json", 500);
    controller->saveItemToReadLater(story(QStringLiteral("Tides")), nullptr);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !outcomes->heard.isEmpty(); }));
    EXPECT_EQ(outcomes->heard, QStringList { QStringLiteral("failed") });

    // A save the retry queue drops later reaches the person as a failure; other drops do not.
    outcomes->heard.clear();
    platform::Value::Dictionary other { { kTSNetworkRetryQueueRequestURLKey,
        server.url("/v1/social/like").absoluteString() } };
    platform::NotificationCenter::defaultCenter().post(
        kTSNetworkRetryQueueDidDropRequestNotification, {}, other.build());
    EXPECT_TRUE(outcomes->heard.isEmpty());
    platform::Value::Dictionary save { { kTSNetworkRetryQueueRequestURLKey,
        server.url("/v1/social/save/7?service=instapaper").absoluteString() } };
    platform::NotificationCenter::defaultCenter().post(
        kTSNetworkRetryQueueDidDropRequestNotification, {}, save.build());
    EXPECT_EQ(outcomes->heard, QStringList { QStringLiteral("failed") });
}

TEST_F(ReadLaterControllerTest, OldCredentialsAreSignedInThroughThePostBodyAndForgotten)
{
    setReachable(true);
    storeOldCredentials();
    std::string method, target, body;
    bool answered = false;
    server.server().Post(
        "/v1/users/xauthLogin/7", [&](const httplib::Request& request, httplib::Response& response) {
            method = request.method;
            target = request.target;
            body = request.body;
            response.set_content(
                R"({"success":true,"userid":7,"myReadLaterServices":[{"isNew":true,"service":"instapaper","userid":"55","screenname":"ann"}]})",
                "application/json");
            answered = true;
        });
    TSReadLaterController::tryMigrateToServerReadLaterServices();
    // Out of the defaults before any answer.
    EXPECT_FALSE(defaults->objectForKey(QStringLiteral("InstapaperPassword")).isValid());
    EXPECT_FALSE(defaults->objectForKey(QStringLiteral("InstapaperUsername")).isValid());
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        return answered && !user->readLaterAccountsForServiceID(QStringLiteral("instapaper")).empty();
    }));
    EXPECT_EQ(method, "POST");
    EXPECT_EQ(target.find("s3cret"), std::string::npos) << target;
    EXPECT_NE(body.find("s3cret"), std::string::npos);
    testsupport::pumpEvents();
    EXPECT_TRUE(keptPassword().isNull());
}

TEST_F(ReadLaterControllerTest, OldCredentialsGoInEveryCaseButAnOfflineFailure)
{
    // Signed in already: no request, and the credentials are gone.
    signInToInstapaper();
    storeOldCredentials();
    TSReadLaterController::tryMigrateReadLaterServiceToServer(QStringLiteral("instapaper"),
        QStringLiteral("InstapaperUsername"), QStringLiteral("InstapaperPassword"));
    EXPECT_FALSE(defaults->objectForKey(QStringLiteral("InstapaperPassword")).isValid());
    EXPECT_TRUE(keptPassword().isNull());
    // An unknown service: the same.
    defaults->setObject(QStringLiteral("OldUsername"), platform::Value(QStringLiteral("ann")));
    defaults->setObject(QStringLiteral("OldPassword"), platform::Value(QStringLiteral("s3cret")));
    TSReadLaterController::tryMigrateReadLaterServiceToServer(
        QStringLiteral("nosuchservice"), QStringLiteral("OldUsername"), QStringLiteral("OldPassword"));
    EXPECT_FALSE(defaults->objectForKey(QStringLiteral("OldPassword")).isValid());
    testsupport::pumpEvents();
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ReadLaterControllerTest, AnOfflineFailureKeepsThePasswordInTheKeychainForTheNextLaunch)
{
    setReachable(false);
    storeOldCredentials();
    server.serve("/v1/users/xauthLogin/7", "{}", "application/json", 503);
    TSReadLaterController::tryMigrateToServerReadLaterServices();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.requestCount() == 1; }));
    testsupport::pumpEvents();
    EXPECT_FALSE(defaults->objectForKey(QStringLiteral("InstapaperPassword")).isValid());
    EXPECT_EQ(keptPassword(), "s3cret");

    // The next launch tries again from the keychain; failing online forgets them.
    setReachable(true);
    TSReadLaterController::tryMigrateToServerReadLaterServices();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.requestCount() == 2; }));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return keptPassword().isNull(); }));
}

} // namespace
} // namespace apptest
