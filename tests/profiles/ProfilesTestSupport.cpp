/*
 * Puts the process-wide state of the app into a known condition around each test and builds sample
 * people of the service. SetUp empties stores, folders and singletons, then points the app's
 * server address at the fixture's loopback server and signs in user 7. Tests act on that user,
 * wait with settle for the traffic to end, and read what the server received. TearDown cancels
 * what is still running before it lets go of the user and the singletons.
 */
#include "ProfilesTestSupport.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "model/TSAuthor.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialController.h"

#include "support/Pump.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace profilestest {

std::shared_ptr<TSSectionLink> person(const QString& userId, const QString& name)
{
    // The %2F stays encoded inside the identifier: person("5", "Ann") gives remoteid
    // "tessary/user%2F5" and the user name "ann".
    return TSModelObject::createWithDictionary<TSSectionLink>(platform::Value::Dictionary {
        { "remoteid", QStringLiteral("tessary/user%2F") + userId }, { "title", name },
        { "description", name + QStringLiteral(" flips stories about bicycles.") }, { "service", "tessary" },
        { "feedType", "profile" }, { "canAddToTessary", true },
        { "author",
            platform::Value::Dictionary {
                { "userid", userId }, { "authorUsername", name.toLower() }, { "authorDisplayName", name } }
                .build() } }.build());
}

std::string personJSON(int userId, bool followed)
{
    // Unlike the section built above, this text also carries isFollowingAuthor; personJSON(5,
    // true) is "Person 5" with user name "p5", already followed.
    const std::string id = std::to_string(userId);
    return R"({"remoteid":"tessary/user%2F)" + id + R"(","title":"Person )" + id
        + R"(","service":"tessary","feedType":"profile","canAddToTessary":true,"author":{"userid":")" + id
        + R"(","authorUsername":"p)" + id + R"(","isFollowingAuthor":)" + (followed ? "true" : "false")
        + "}}";
}

void ProfilesTest::SetUp()
{
    FrameClockTest::SetUp();
    TSUser::forgetCurrentUserForTesting();
    platform::UserDefaults::resetSharedStoresForTesting();
    QDir(platform::Paths::preferences()).removeRecursively();
    QDir(TSDocumentsDirectory()).removeRecursively();
    QDir().mkpath(TSDocumentsDirectory());
    // Dropped only after the stores and folders are emptied, so the instance made next cannot pick
    // up values of an earlier test.
    TSPreferences::resetSharedInstanceForTesting();
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
    TSServiceManager::defaultManager();
    TSRegisterItemClasses();
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
    // The port is known only at run time, so the address is put together here.
    defaults->setObject(
        QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    defaults->setBool(QStringLiteral("DebugEnableExplicitFollow"), true);
    user = TSUser::currentUser();
    // This number ends the follow and unfollow paths the tests serve, and a person built with "7"
    // counts as the own profile.
    user->setUserId(7);
    user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", "tessary" }, { "userid", "7" }, { "screenname", "me" } }.build()));
    TSSocialController::install();
}

void ProfilesTest::TearDown()
{
    for (const auto& request : TSHTTPRequest::activeRequests())
        request->cancel();
    // Lets events queued by the cancellations run while the user and the service manager still
    // exist.
    testsupport::pumpEvents();
    user.reset();
    TSUser::setFollowRequestSender({});
    TSUser::forgetCurrentUserForTesting();
    TSServiceManager::resetDefaultManagerForTesting();
    FrameClockTest::TearDown();
}

bool ProfilesTest::settle(double bound)
{
    // False means the bound ran out with requests still active; the extra pump below happens in
    // either case.
    const bool done = testsupport::pumpUntil([] { return TSHTTPRequest::activeRequests().empty(); }, bound);
    testsupport::pumpEvents();
    return done;
}

} // namespace profilestest
