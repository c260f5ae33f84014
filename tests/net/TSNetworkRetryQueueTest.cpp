/*
 * Checks how requests that fail offline are kept as files in a folder and sent again later. A
 * failing request goes to the class delegate, which offers it to the queue and marks the request
 * with the answer; after that the sender's fail block reads the mark. A retry reads the files
 * back, oldest first, and sends, keeps or discards them, which the tests follow through file
 * names, usage metrics, notifications and the loopback server's log. Virtual time, reachability,
 * defaults and the current user are shared global state, set up anew for each test.
 */
#include "net/TSNetworkRetryQueue.h"

#include "net/TSReachability.h"
#include "net/TSServiceQueryContext.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSUsageLogging.h"
#include "platform/base/CodingRegistry.h"
#include "platform/base/FileIO.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/Reachability.h"
#include "platform/base/UserDefaults.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

namespace {

// Keeps the names of logged metrics in order, so that tests can count the queue's steps. The two
// numbers logged with a metric are ignored.
class RecordingUsage : public TSUsageLogging {
public:
    void removeLocalUsageForEventIdentifier(const QString&) override { }
    void logMetricEvent(const QString& name, std::uint32_t, float) override { metrics.push_back(name); }
    int count(const QString& name) const
    {
        return static_cast<int>(std::count(metrics.begin(), metrics.end(), name));
    }
    std::vector<QString> metrics;
};

// Archives the failure for a retry as the application delegate does, before the sender hears of it.
class RetryingDelegate : public TSHTTPRequestClassDelegate {
public:
    void requestDidFail(const std::shared_ptr<TSHTTPRequest>& request) override
    {
        // The queue's answer is stored on the request itself, which is where the sender's fail
        // block looks it up through isQueuedForRetry.
        request->setQueuedForRetry(queue->tryQueueRequestToRetry(request));
    }
    std::shared_ptr<TSNetworkRetryQueue> queue;
};

class UserContext : public TSServiceQueryContext {
public:
    std::uint32_t userId() const override { return user; }
    // Open to change, so that a test can switch to another user while files are waiting.
    std::uint32_t user = 1;
};

// A record that is not a request, to stand for a foreign file in the folder.
class ForeignRecord : public platform::Coding {
public:
    void encodeWithCoder(platform::KeyedArchiver& coder) const override { coder.encodeString("x", "x"); }
    bool initWithCoder(platform::KeyedUnarchiver&) override { return true; }
    // Must be the same name as the one registered in SetUp, since that links the archived record
    // to this class.
    QString codingClassName() const override { return QStringLiteral("TSRetryTestForeignRecord"); }
};

// Gives each test its own queue, folder and server, and replaces the global logger, user context,
// class delegate and reachability with controllable ones.
class TSNetworkRetryQueueTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        // With the class registered, the record can be decoded properly, so the queue has to turn
        // it away for its type and not because the archive is unreadable.
        platform::CodingRegistry::registerClass<ForeignRecord>(QStringLiteral("TSRetryTestForeignRecord"));
        auto defaults = platform::UserDefaults::standard();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        defaults->setBool(TSNetworkRetryQueue::kUserCanQueueOfflineRequestsKey, true);
        // Values stored by an earlier test would change the outcome. With the interval removed,
        // the default of one day applies.
        defaults->removeObjectForKey(TSNetworkRetryQueue::kExpirationIntervalKey);
        defaults->removeObjectForKey(TSNetworkRetryQueue::kOwnerUserIdKey);
        TSUsageLogging::setSharedLogger(usage);
        TSServiceQueryContext::setShared(context);
        platform::Reachability::setTestFlags(platform::Reachability::Reachable);
        TSReachability::setInternetReachabilityForTesting(nullptr);
        // The random name gives every test an empty folder, so file counts start at zero.
        folder = QDir(platform::Paths::documents())
                     .filePath(QStringLiteral("NetworkQueue-") + QUuid::createUuid().toString(QUuid::Id128));
        queue = TSNetworkRetryQueue::createWithPath(folder);
        // The delegate uses this pointer on every failure, so it is filled in before the delegate
        // is installed.
        delegate->queue = queue;
        TSHTTPRequest::setClassDelegate(delegate);
        server.serve("/like", "{}", "application/json");
        server.serve("/gone", "nope", "text/plain", 404);
    }
    void TearDown() override
    {
        // The delegate, logger and context are reached through global hooks. Unhooking them keeps
        // the next test from reporting to objects that belong to this one.
        TSHTTPRequest::setClassDelegate(nullptr);
        TSUsageLogging::setSharedLogger(nullptr);
        TSServiceQueryContext::setShared(nullptr);
        // An empty optional removes the override, whereas 0 would be an override that says nothing
        // is reachable.
        platform::Reachability::setTestFlags(std::nullopt);
        TSReachability::setInternetReachabilityForTesting(nullptr);
        VirtualClockTest::TearDown();
    }

    // Sends a queueable request while offline and answers whether the sender saw it queued.
    bool sendOffline(const QString& path, bool queueable = true)
    {
        // Must come before begin, so that the request meets the missing connection. Reachability
        // is restored before returning, which means callers are online again when they start a
        // retry.
        platform::Reachability::setTestFlags(0);
        auto request = TSHTTPRequest::requestWithURL(server.url(path));
        request->setHTTPMethod(QStringLiteral("POST"));
        request->setPostBodyData("oid=42");
        request->setCanQueueForRetry(queueable);
        bool done = false, queued = false;
        request->setDidFailBlock([&](const TSHTTPRequest::Pointer& r) {
            done = true;
            queued = r->isQueuedForRetry();
            // The file is on disk by the time the sender hears "queued".
            if (queued) {
                EXPECT_FALSE(queue->queuedFileNames().empty());
            }
        });
        // A request that unexpectedly succeeds also ends the wait, and the function then answers
        // false.
        request->setDidFinishBlock([&](const TSHTTPRequest::Pointer&) { done = true; });
        request->begin();
        EXPECT_TRUE(testsupport::pumpUntil([&] { return done; }));
        platform::Reachability::setTestFlags(platform::Reachability::Reachable);
        return queued;
    }

    std::size_t served(const std::string& path) const
    {
        std::size_t n = 0;
        // The comparison adds 1 or 0, so this counts exact matches of the path.
        for (const auto& r : server.requests())
            n += r.path == path;
        return n;
    }

    // Starts a retry and waits until no request is in progress. One call can work through several
    // files, because the queue goes on to the next by itself. A failed assertion here leaves only
    // this helper, not the calling test.
    void retryAndSettle()
    {
        queue->tryRetryNextRequest();
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !queue->inProgressRequest(); }));
        testsupport::pumpEvents();
    }

    testsupport::LoopbackServer server;
    std::shared_ptr<RecordingUsage> usage = std::make_shared<RecordingUsage>();
    std::shared_ptr<UserContext> context = std::make_shared<UserContext>();
    std::shared_ptr<RetryingDelegate> delegate = std::make_shared<RetryingDelegate>();
    std::shared_ptr<TSNetworkRetryQueue> queue;
    QString folder;
};

TEST_F(TSNetworkRetryQueueTest, OfflineFailureIsWrittenUnderItsBeginTimeAndSentWhenOnline)
{
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    const auto names = queue->queuedFileNames();
    ASSERT_EQ(names.size(), 1u);
    // The name is the begin time in seconds with six decimals, so 100.5 would give 100.500000. The
    // virtual clock has not moved since the request began, so now still equals that time.
    EXPECT_EQ(names[0], QString::asprintf("%f", clock().now()));
    // The queued request's body is the person's own: nobody else may read the file.
    EXPECT_EQ(QFileInfo(QDir(folder).filePath(names[0])).permissions(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(usage->count(QStringLiteral("queuedNetworkRequest")), 1);
    EXPECT_EQ(served("/like"), 0u);

    retryAndSettle();
    ASSERT_EQ(served("/like"), 1u);
    // Method and body have been through the archive and back, so these checks show that a retry
    // repeats the original request.
    EXPECT_EQ(server.lastRequest().body, "oid=42");
    EXPECT_EQ(server.lastRequest().method, "POST");
    EXPECT_TRUE(queue->queuedFileNames().empty());
    EXPECT_EQ(usage->count(QStringLiteral("attemptedQueuedNetworkRequest")), 1);
    EXPECT_EQ(usage->count(QStringLiteral("sentQueuedNetworkRequest")), 1);
}

// Goes through four refusals: a request not marked as queueable, an HTTP error, an expiration
// interval of zero and the user's setting turned off.
TEST_F(TSNetworkRetryQueueTest, OnlyQueueableConnectivityFailuresWithQueueingOnAreQueued)
{
    EXPECT_FALSE(sendOffline(QStringLiteral("/like"), false));
    // An HTTP error is an answer, not a connectivity failure.
    auto refused = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/gone")));
    refused->setCanQueueForRetry(true);
    bool done = false;
    refused->setDidFailBlock([&](const TSHTTPRequest::Pointer& r) {
        done = true;
        EXPECT_FALSE(r->isQueuedForRetry());
    });
    // Sent online, because sendOffline has restored reachability by now.
    refused->begin();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return done; }));

    auto defaults = platform::UserDefaults::standard();
    // With an interval of zero nothing is accepted, even though the request is queueable and the
    // user's setting is on.
    defaults->setDouble(TSNetworkRetryQueue::kExpirationIntervalKey, 0);
    EXPECT_FALSE(sendOffline(QStringLiteral("/like")));
    // Back to the default interval, so that the next refusal can come only from the user's
    // setting.
    defaults->removeObjectForKey(TSNetworkRetryQueue::kExpirationIntervalKey);
    defaults->setBool(TSNetworkRetryQueue::kUserCanQueueOfflineRequestsKey, false);
    EXPECT_FALSE(sendOffline(QStringLiteral("/like")));
    EXPECT_TRUE(queue->queuedFileNames().empty());
}

TEST_F(TSNetworkRetryQueueTest, RequestsBegunAtTheSameInstantGetFilesOfTheirOwnAndDrainOldestFirst)
{
    // The virtual clock stands still, so all three begin at the same instant.
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    ASSERT_TRUE(sendOffline(QStringLiteral("/gone")));
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    // If the equal begin times led to equal names, later files would replace earlier ones and
    // fewer than three would be left.
    ASSERT_EQ(queue->queuedFileNames().size(), 3u);

    retryAndSettle();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.requestCount() == 3; }));
    retryAndSettle();
    EXPECT_EQ(served("/like"), 2u);
    EXPECT_EQ(served("/gone"), 1u);
    EXPECT_TRUE(queue->queuedFileNames().empty());
    // The 404 was dropped, not counted as delivered.
    EXPECT_EQ(usage->count(QStringLiteral("sentQueuedNetworkRequest")), 2);
    // The two metrics split the three files: both /like requests count as sent, and the answered
    // but refused /gone as discarded.
    EXPECT_EQ(usage->count(QStringLiteral("discardedQueuedNetworkRequest")), 1);
}

TEST_F(TSNetworkRetryQueueTest, ForeignDamagedAndExpiredFilesAreDiscardedUnsent)
{
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    ASSERT_TRUE(sendOffline(QStringLiteral("/gone")));
    const QDir dir(folder);
    const double now = clock().now();
    // Names come oldest first, so names[0] is /like and names[1] is /gone. They are read before
    // the renaming below changes them.
    auto names = queue->queuedFileNames();
    // One just past the default day, one just inside it.
    QFile::rename(dir.filePath(names[1]), dir.filePath(QString::asprintf("%f", now - 86401)));
    // Age is judged by the file name, so renaming is enough to make a file old. A day has 86400
    // seconds: 86399 is still inside it, while the 86401 used above is one second too old.
    QFile::rename(dir.filePath(names[0]), dir.filePath(QString::asprintf("%f", now - 86399)));
    ForeignRecord foreign;
    ASSERT_TRUE(platform::writeFileAtomically(
        dir.filePath(QString::asprintf("%f", now - 86300)), platform::KeyedArchiver::archivedData(foreign)));
    // Like the foreign record, this file is dated within the day, so it is discarded for its
    // content and not for its age.
    ASSERT_TRUE(platform::writeFileAtomically(dir.filePath(QString::asprintf("%f", now - 86200)), "garbage"));

    retryAndSettle();
    EXPECT_EQ(served("/gone"), 0u);
    EXPECT_EQ(served("/like"), 1u);
    EXPECT_TRUE(queue->queuedFileNames().empty());
    // Three of the four files are dropped: the expired one, the foreign one and the garbage. The
    // fourth, /like, is sent.
    EXPECT_EQ(usage->count(QStringLiteral("discardedQueuedNetworkRequest")), 3);
}

TEST_F(TSNetworkRetryQueueTest, ARetryThatFailsForConnectivityKeepsItsFileAndOfflineReadsNothing)
{
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    // Offline: nothing is read or deleted.
    platform::Reachability::setTestFlags(0);
    queue->tryRetryNextRequest();
    EXPECT_FALSE(queue->inProgressRequest());
    EXPECT_EQ(usage->count(QStringLiteral("attemptedQueuedNetworkRequest")), 0);

    // Our reachability says yes but the connection still fails: the file stays, nothing more is sent.
    auto reachable
        = TSReachability::create([] { return std::optional<std::uint32_t>(TSReachability::kFlagReachable); });
    // The platform flags are still 0, so the queue now believes it is online while the connection
    // itself goes on failing. That is how a retry gets to start and then fail for connectivity.
    TSReachability::setInternetReachabilityForTesting(reachable);
    retryAndSettle();
    EXPECT_EQ(queue->queuedFileNames().size(), 1u);
    EXPECT_EQ(usage->count(QStringLiteral("sentQueuedNetworkRequest")), 0);
    // The failed retry was not queued again under a new name.
    EXPECT_EQ(usage->count(QStringLiteral("queuedNetworkRequest")), 1);
}

TEST_F(TSNetworkRetryQueueTest, ReachabilityChangeRetriesFiveSecondsLater)
{
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    // Sent while reachable, so what holds the request back is the delay alone.
    platform::NotificationCenter::defaultCenter().post(kTSReachabilityChangedNotification);
    advance(4.9);
    EXPECT_EQ(served("/like"), 0u);
    // Brings the virtual time to 5.1 seconds after the notification, just past the five second
    // delay. The answer still needs real events, hence the pumping below.
    advance(0.2);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return served("/like") == 1; }));
}

TEST_F(TSNetworkRetryQueueTest, QueuedActionsAreDroppedWhenTheUserChangesOrSignsOut)
{
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    // The file was queued for user 1. The retry finds user 2 and drops it unsent, so that nobody's
    // action goes out under another account.
    context->user = 2;
    retryAndSettle();
    EXPECT_EQ(served("/like"), 0u);
    EXPECT_TRUE(queue->queuedFileNames().empty());

    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    auto& center = platform::NotificationCenter::defaultCenter();
    // A reset without the account entry leaves the file in place; the same notification with
    // TessaryAccount set to true, posted below, removes it.
    center.post(kTSUserDidResetNotification, {}, platform::Value());
    EXPECT_EQ(queue->queuedFileNames().size(), 1u);
    platform::Value::Dictionary info;
    info.set(QStringLiteral("TessaryAccount"), platform::Value(true));
    center.post(kTSUserDidResetNotification, {}, info.build());
    EXPECT_TRUE(queue->queuedFileNames().empty());

    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    // The new value is stored before the notification is posted, because the notification carries
    // only the name of the setting.
    platform::UserDefaults::standard()->setBool(TSNetworkRetryQueue::kUserCanQueueOfflineRequestsKey, false);
    platform::Value::Dictionary setting;
    setting.set(
        QStringLiteral("settingName"), platform::Value(TSNetworkRetryQueue::kUserCanQueueOfflineRequestsKey));
    center.post(TSUserDidChangeSettingNotification, {}, setting.build());
    // No events are pumped after the post, so the files have to be gone by the time post returns.
    EXPECT_TRUE(queue->queuedFileNames().empty());
}

} // namespace

TEST_F(TSNetworkRetryQueueTest, TheSenderHearsWhetherAQueuedRequestWentOrWasDropped)
{
    QStringList heard;
    auto& center = platform::NotificationCenter::defaultCenter();
    auto listen = [&](const QString& name, const QString& word) {
        // The word is captured by value, since the parameter is gone once listen returns. The list
        // is captured by reference and outlives the observers.
        return center.addObserver(name, {}, [&heard, word](const platform::Notification& note) {
            // Builds one entry from outcome, path and body, such as "sent /like oid=42". The path
            // is cut from the full address, so the server's host and port do not matter.
            heard << word + QLatin1Char(' ')
                    + QUrl(note.userInfo().value(kTSNetworkRetryQueueRequestURLKey).toString()).path()
                    + QLatin1Char(' ')
                    + QString::fromUtf8(note.userInfo().value(kTSNetworkRetryQueueRequestBodyKey).toData());
        });
    };
    // What addObserver returns is held for the rest of the test. Being declared after the list,
    // both variables are destroyed before it.
    auto dropped = listen(kTSNetworkRetryQueueDidDropRequestNotification, QStringLiteral("dropped"));
    auto sent = listen(kTSNetworkRetryQueueDidSendRequestNotification, QStringLiteral("sent"));
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    ASSERT_TRUE(sendOffline(QStringLiteral("/gone")));
    retryAndSettle();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return heard.size() == 2; }));
    // The /like request was queued first and so is settled first. An HTTP error on a retry counts
    // as dropped, not as something to try again.
    EXPECT_EQ(
        heard, (QStringList { QStringLiteral("sent /like oid=42"), QStringLiteral("dropped /gone oid=42") }));
}

namespace {

TEST_F(TSNetworkRetryQueueTest, DebuggingBannersShowEachStepOnlyWhenAsked)
{
    QStringList banners;
    // The presenter is global but writes into a local list, so it is taken off again at the end of
    // the test.
    TSNetworkRetryQueue::setActivityBannerPresenter(
        [&](const QString& text, const QString& path, const QString& imageName) {
            banners << text + QStringLiteral(" | ") + path + QStringLiteral(" | ") + imageName;
        });
    auto defaults = platform::UserDefaults::standard();
    // The presenter is already installed here, so an empty list shows that the setting alone keeps
    // the banners away.
    defaults->setBool(TSNetworkRetryQueue::kShowActivityKey, false);
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    retryAndSettle();
    EXPECT_TRUE(banners.isEmpty());

    defaults->setBool(TSNetworkRetryQueue::kShowActivityKey, true);
    ASSERT_TRUE(sendOffline(QStringLiteral("/like")));
    ASSERT_TRUE(sendOffline(QStringLiteral("/gone")));
    retryAndSettle();
    // The full sequence also shows that retries do not overlap: the outcome of /like is reported
    // before the retry of /gone starts.
    EXPECT_EQ(banners,
        QStringList({ "Queued Request | /like | queue-queued-banner-icon.png",
            "Queued Request | /gone | queue-queued-banner-icon.png",
            "Retrying Request | /like | queue-retry-banner-icon.png",
            "Queued Request Succeeded | /like | queue-success-banner-icon.png",
            "Retrying Request | /gone | queue-retry-banner-icon.png",
            "Queued Request Failed | /gone | queue-fail-banner-icon.png" }));
    defaults->removeObjectForKey(TSNetworkRetryQueue::kShowActivityKey);
    TSNetworkRetryQueue::setActivityBannerPresenter(nullptr);
}

} // namespace
