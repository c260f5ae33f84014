/*
 * Exercises the logger as a whole: session naming, adding events, local counts, metrics, counters,
 * periodic saving and saving at quit. Events go through tryAddUsageEvent() or a logging call into
 * the version one or version two queue, from where they are saved to disk or sent to the fixture's
 * collector. Time moves through advance(), settle() lets pending work finish, and relaunch()
 * replaces the logger so that what it knows afterwards has to come from disk. The fixture has
 * already begun a session, so the version one queue holds two events before a case adds its own.
 */
#include "UsageTestSupport.h"

#include "foundation/SharedOperationQueues.h"
#include "model/TSItem.h"
#include "platform/base/Logger.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/VirtualClock.h"
#include "support/Pump.h"
#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

#include <limits>

using namespace usagetest;
using platform::Value;

namespace {

class UsageLoggerTest : public UsageTest { };

// Gives seconds since 1970 for a UTC date and time, independent of the time zone of the machine
// that runs the tests.
double utc(int year, int month, int day, int hour, int minute)
{
    return double(
        QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc()).toSecsSinceEpoch());
}

TEST_F(UsageLoggerTest, SessionIdentifierIsTheUTCDayOfTheYearAndTheLaunchCount)
{
    // 1 February is day 31 + 1 = 32, padded to three digits, after the two-digit year. The launch
    // count is not padded, as the plain 3 below shows.
    EXPECT_EQ(TSUsageLogger::sessionIdentifierForTime(utc(2014, 2, 1, 12, 0), 57, false), "14-032-57");
    // 23:30 on 31 December five hours behind UTC is already the next year in UTC.
    EXPECT_EQ(TSUsageLogger::sessionIdentifierForTime(utc(2015, 1, 1, 4, 30), 3, false), "15-001-3");
    EXPECT_EQ(TSUsageLogger::sessionIdentifierForTime(utc(2014, 2, 1, 12, 0), 57, true), "14-032-57-instore");
}

TEST_F(UsageLoggerTest, AddingStampsSessionAndTestsCountsHintsAndHappensOnce)
{
    environment->tests = { "exp7_2" };
    logger->setSessionString("session-1");
    auto event = TSUsageFactoryV1::searchEventWithQuery("q");
    logger->tryAddUsageEvent(event);
    EXPECT_TRUE(event->isPendingUpload());
    EXPECT_EQ(event->sessionIdentifier(), "session-1");
    EXPECT_EQ(event->abTestIdentifierList(), QStringList { "exp7_2" });
    EXPECT_EQ(logger->countForEventIdentifier("query"), 1);

    // The event is already pending, so the second add does nothing: it keeps the first session
    // although the logger has moved on, and its hint is not counted twice.
    logger->setSessionString("session-2");
    logger->tryAddUsageEvent(event);
    EXPECT_EQ(event->sessionIdentifier(), "session-1");
    EXPECT_EQ(logger->countForEventIdentifier("query"), 1);

    // This event has no hint identifier, and adding it must not create a count under the empty
    // name.
    auto plain = TSUsageFactoryV1::appCloseEvent();
    logger->tryAddUsageEvent(plain);
    EXPECT_EQ(logger->countForEventIdentifier(""), 0);
}

TEST_F(UsageLoggerTest, LocalCountsPersistAcrossLaunches)
{
    EXPECT_EQ(logger->countForEventIdentifier(QString()), 0);
    EXPECT_EQ(logger->countForEventIdentifier("never"), 0);
    // An event that never happened reports the largest float value as its age, so a check such as
    // "longer ago than a day" holds without a special case.
    EXPECT_EQ(logger->timeIntervalSinceEventWithIdentifierWasPerformed("never"), 3.4028234663852886e38);
    for (int i = 0; i < 3; ++i)
        logger->logEventWithIdentifierLocally("tap");
    EXPECT_EQ(logger->countForEventIdentifier("tap"), 3);
    advance(12);
    EXPECT_DOUBLE_EQ(logger->timeIntervalSinceEventWithIdentifierWasPerformed("tap"), 12.0);
    // Saved explicitly, because relaunch() takes nothing over from the old logger's memory. Both
    // the count and the time of the last use have to come back.
    logger->saveToDisk();

    relaunch();
    EXPECT_EQ(logger->countForEventIdentifier("tap"), 3);
    EXPECT_DOUBLE_EQ(logger->timeIntervalSinceEventWithIdentifierWasPerformed("tap"), 12.0);
    logger->removeLocalUsageForEventIdentifier("tap");
    EXPECT_EQ(logger->countForEventIdentifier("tap"), 0);
}

TEST_F(UsageLoggerTest, MetricEvents)
{
    // The kind 0 is sent with the aggregation "sum", and the kind 1 has no aggregation key. A
    // readable date becomes the start time, while "yesterday" cannot be parsed and gives a start
    // time of 0.
    logger->logMetricEventWithName("count", 0, 1.0f, QString());
    logger->logMetricEventWithName("time", 1, 0.25f, "2014-02-01T10:00:00+0000");
    logger->logMetricEventWithName("bad", 1, 0.5f, "yesterday");
    {
        LogRecorder log;
        logger->logMetricEventWithName("", 0, 1.0f, QString());
        // An empty name is reported and adds no event, which is why three metrics are found below,
        // not four.
        EXPECT_EQ(log.count("Tried to log metric usage event with 0-length identifier"), 1);
    }
    std::vector<std::shared_ptr<TSUsageEventV1>> metrics;
    for (const auto& event : v1()->usageEvents())
        if (event->debugIdentifier() == "performance")
            metrics.push_back(std::dynamic_pointer_cast<TSUsageEventV1>(event));
    ASSERT_EQ(metrics.size(), 3u);
    const Value sum = metrics[0]->interactionDataValueForKey("metrics").at(0);
    EXPECT_EQ(sum.value("aggregation"), Value("sum"));
    EXPECT_EQ(sum.value("name"), Value("count"));
    EXPECT_FALSE(metrics[1]->interactionDataValueForKey("metrics").at(0).contains("aggregation"));
    EXPECT_DOUBLE_EQ(metrics[1]->startTime(), utc(2014, 2, 1, 10, 0));
    EXPECT_EQ(metrics[2]->startTime(), 0);
    EXPECT_EQ(metrics[0]->interactionDataValueForKey("network"), Value("wifi"));
    EXPECT_FALSE(metrics[0]->interactionDataValueForKey("deviceModel").toString().contains(' '));
}

TEST_F(UsageLoggerTest, SessionsBeginWithTheTableOfContentsAndTheSettingsEvents)
{
    // These two come from the session the fixture began. A new session appends the same pair again
    // and leaves the earlier events in the queue.
    EXPECT_EQ(debugIdentifiers(v1()->usageEvents()), (QStringList { "tocSections", "standaloneStat" }));
    logger->startNewSession();
    settle();
    EXPECT_EQ(debugIdentifiers(v1()->usageEvents()),
        (QStringList { "tocSections", "standaloneStat", "tocSections", "standaloneStat" }));
}

TEST_F(UsageLoggerTest, StatCountersAlwaysReachAQueuedEvent)
{
    // Counters are kept in one event that is changed after it was queued. The event may be
    // replaced only once it is being sent, because later counts would no longer reach the upload.
    const auto first = logger->statUsageEvent();
    first->incrementStatDataValueWithKey("addSection");
    logger->startNewSession();
    settle();
    // A new session keeps the same counter event.
    EXPECT_EQ(logger->statUsageEvent(), first);
    logger->statUsageEvent()->incrementStatDataValueWithKey("addSection");

    // Stalling the collector keeps the upload in flight, so the state in the middle of sending can
    // be examined without a race.
    collector->setMode(Collector::Mode::Stall);
    logger->transmitCollectedUsageDataToBackend();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return collector->stalledCount() == 1; }));
    // The counter event is on its way: counts go to a new one.
    const auto during = logger->statUsageEvent();
    EXPECT_NE(during, first);
    // This count is made while the first event is still being sent. It must end up in the new
    // event and not vanish when the upload completes.
    during->incrementStatDataValueWithKey("tocPageView");
    collector->releaseStall();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !v1()->isTransmitting() && !v2()->isTransmitting(); }));
    settle();

    const auto sent = collector->uploadsTo("/v1/usage/up");
    ASSERT_EQ(sent.size(), 1u);
    Value stats;
    for (const auto& event : sent[0].payload.value("usageData").elements())
        if (event.value("interactionType") == Value("stats"))
            stats = event;
    // One increment before the new session and one after it went to the same event, so the upload
    // carries 2.
    EXPECT_EQ(stats.value("interactionData").value("addSection"), Value(std::int64_t(2)));

    // The new counter event is queued and on disk with its count.
    EXPECT_TRUE(v1()->acceptsChangesToEvent(during));
    logger->saveToDisk();
    settle();
    relaunch();
    // Adds up the counter over the reloaded statistics events, as there may be more than one. A
    // total of 1 shows that the count was neither lost nor saved twice.
    std::int64_t onDisk = 0;
    for (const auto& event : v1()->usageEvents())
        if (const auto v1Event = std::dynamic_pointer_cast<TSUsageEventV1>(event);
            v1Event && v1Event->interactionType() == "stats")
            onDisk += v1Event->interactionDataValueForKey("tocPageView").toInt64();
    EXPECT_EQ(onDisk, 1);
}

TEST_F(UsageLoggerTest, FoundationDescriptionsBecomeVersionOneEvents)
{
    TSUsageEventDescription description;
    description.debugIdentifier = "sectionLoad";
    description.interactionType = "section";
    description.interactionData.set("success", "true");
    description.duration = 2;
    // Goes in through the general logging interface with a plain description. The newest event is
    // at the back of the queue, and the session identifier shows that it was stamped like one
    // added directly.
    TSUsageLogging::sharedLogger()->tryAddUsageEvent(description);
    const auto event = std::dynamic_pointer_cast<TSUsageEventV1>(v1()->usageEvents().back());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->debugIdentifier(), "sectionLoad");
    EXPECT_EQ(event->interactionDataValueForKey("success"), Value("true"));
    EXPECT_DOUBLE_EQ(event->duration(), 2.0);
    EXPECT_FALSE(event->sessionIdentifier().isEmpty());
}

TEST_F(UsageLoggerTest, LogLinesAtTheDefaultLevelCarryNoIdentifiersOrQueries)
{
    LogRecorder log;
    // At the default level, adding events that hold a query or an item id must write no line at
    // all, not even a redacted one.
    platform::Logger::setLevel(platform::kDefaultLogLevel);
    auto item = std::make_shared<TSItem>();
    item->setRemoteID("secret-item");
    logger->tryAddUsageEvent(TSUsageFactoryV1::searchEventWithQuery("secret-query"));
    logger->tryAddUsageEvent(TSUsageFactoryV1::likeEventForItem(item, nullptr));
    logger->logEventWithIdentifierLocally("hint-x");
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();

    platform::Logger::setLevel(platform::kDefaultLogLevel | platform::LogFlagVerbose);
    logger->tryAddUsageEvent(TSUsageFactoryV1::searchEventWithQuery("secret-query"));
    logger->tryAddUsageEvent(TSUsageFactoryV1::likeEventForItem(item, nullptr));
    // At the verbose level the like is written with its id replaced, and the word "secret", which
    // is part of both the query and the item id, must not appear anywhere.
    EXPECT_EQ(log.count("[usage] Selected"), 0);
    EXPECT_EQ(log.count("[usage] Liked item with id <redacted>"), 1);
    EXPECT_EQ(log.count("secret"), 0);
}

} // namespace

namespace {

class UsageLoggerLifeTest : public UsageTest { };

TEST_F(UsageLoggerLifeTest, TheSharedLoggerIsMadeOnceAndBeginsASessionWithTheLaunchCount)
{
    settle();
    // Clearing the shared logger forces the next access to make one. The launch count has to be
    // set before that access, since the session that begins there ends in "-57".
    TSUsageLogger::setSharedLogger(nullptr);
    platform::UserDefaults::standard()->setObject(QStringLiteral("LaunchCount"), Value(57));
    const auto shared = TSUsageLogger::sharedLogger();
    EXPECT_EQ(TSUsageLogger::sharedLogger(), shared);
    EXPECT_EQ(TSUsageLogging::sharedLogger(), shared);
    EXPECT_TRUE(shared->sessionString().endsWith(QStringLiteral("-57")));
    // Lets the extra logger's disk work end before the fixture's own logger takes its place again.
    shared->waitUntilDiskWorkFinished();
    testsupport::pumpEvents();
    // The fixture's logger stays the one it settles.
    TSUsageLogger::setSharedLogger(logger);
}

TEST_F(UsageLoggerLifeTest, TheQueueIsSavedEveryTenSeconds)
{
    logger->tryAddUsageEvent(TSUsageFactoryV1::tocLoadEvent());
    // Nothing may be on disk after 9 seconds; the tenth triggers the save. After another 10
    // seconds the number of files is still 3, so saved events are not written again under new
    // names.
    advance(9);
    settle();
    EXPECT_TRUE(savedFiles(false).isEmpty());
    advance(1);
    settle();
    EXPECT_EQ(savedFiles(false).size(), 3); // the session's two events and this one
    advance(10);
    settle();
    EXPECT_EQ(savedFiles(false).size(), 3);
}

TEST_F(UsageLoggerLifeTest, QuittingDuringAPageTurnStillSavesAndReturns)
{
    // A page turn holds the shared disk queue back; the save at quit waits for its own writes, so
    // it must not wait behind that hold.
    settle();
    logger->tryAddUsageEvent(TSUsageFactoryV1::tocLoadEvent());
    logger->logEventWithIdentifierLocally("tap");
    // Suspending the queue stands for the page turn. If the save waited behind it, the next call
    // would not return.
    diskOperationQueue()->setSuspended(true);
    logger->saveToDiskBeforeTermination();
    // The hold is gone after the save, and the files are the session's two events plus the one
    // added here.
    EXPECT_FALSE(diskOperationQueue()->isSuspended());
    EXPECT_EQ(savedFiles(false).size(), 3);
    // The local count is written by the same save, so it must be there for a new logger as well.
    relaunch();
    EXPECT_EQ(logger->countForEventIdentifier("tap"), 1);
}

} // namespace
