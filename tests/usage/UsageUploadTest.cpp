/*
 * Checks how queued usage events become uploads: wire formats, batching, retries, saving across
 * launches and the limits on queue and batch. Tests feed events through the logger, make it
 * transmit or save, and read the outcome from the collector's uploads, the services' queues or the
 * saved files. Set-up has already started a session that queues events of its own, so tests that
 * count events empty the queues first. A collector mode plays the failing server and relaunch()
 * plays a new process. Results arrive only while events are pumped, and several tests depend on
 * what is still undelivered at a given line.
 */
#include "UsageTestSupport.h"

#include "foundation/TSPreferences.h"
#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "support/Pump.h"
#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageDiskPreferences.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using namespace usagetest;
using platform::Value;

namespace {

class UsageUploadTest : public UsageTest {
protected:
    // Drops the session's own events so that a test sees only its own.
    void clearQueues()
    {
        // The events leave by being uploaded, so the collector keeps them on record. Tests that go
        // on to count uploads take a baseline after this call or look at the last upload.
        transmitAndWait();
        collector->setMode(Collector::Mode::Ok);
    }
};

TEST_F(UsageUploadTest, BothGenerationsReachTheCollectorInTheirWireFormats)
{
    environment->uid = 42;
    environment->tests = { "exp7_2" };
    auto close = TSUsageFactoryV1::appCloseEvent();
    close->setDuration(12.5);
    logger->tryAddUsageEvent(close);
    auto viewed = TSUsageFactoryV2::sectionViewedEventForFeed(nullptr);
    // Held back from immediate sending, so that this event and the sign-in below share one batch;
    // the upload is later expected to hold exactly two objects.
    viewed->setShouldSendImmediately(false);
    viewed->setDuration(1.2345);
    logger->tryAddUsageEvent(viewed);
    auto signin = TSUsageFactoryV2::appSigninExitEventWithSuccess(true, "tessary");
    signin->setShouldSendImmediately(false);
    signin->setAppWasTerminated(true);
    logger->tryAddUsageEvent(signin);
    transmitAndWait();

    const auto v1Uploads = collector->uploadsTo("/v1/usage/up");
    // The session's own events were not cleared here, and they travel in the same single request
    // as the close event.
    ASSERT_EQ(v1Uploads.size(), 1u);
    EXPECT_TRUE(v1Uploads[0].deflated);
    EXPECT_TRUE(v1Uploads[0].hasFormContentType);
    const Value message = v1Uploads[0].payload;
    EXPECT_EQ(message.value("userId"), Value(std::uint64_t(42)));
    EXPECT_TRUE(message.value("messageId").isString());
    EXPECT_TRUE(message.value("timestamp").toString().endsWith(" +0000"));
    EXPECT_TRUE(message.value("utcOffset").isInteger());
    // The first two come from the session that set-up started; the close added above follows at
    // index 2.
    EXPECT_EQ(interactionTypes(message), (QStringList { "section", "settings", "appclose" }));
    const Value wireClose = message.value("usageData").at(2);
    EXPECT_EQ(wireClose.value("duration"), Value(12.5));
    EXPECT_TRUE(wireClose.value("time").isNumber());
    EXPECT_FALSE(wireClose.value("sessionId").toString().isEmpty());
    EXPECT_EQ(wireClose.value("interactionData").value("tests"), Value("exp7_2"));
    EXPECT_EQ(wireClose.value("interactionData").value("OS"), Value("iOS"));
    // An event without a duration leaves the key out instead of sending zero.
    EXPECT_FALSE(message.value("usageData").at(0).contains("duration"));

    const auto v2Uploads = collector->uploadsTo("/usage");
    ASSERT_EQ(v2Uploads.size(), 1u);
    // Only the first generation compresses its body; the second sends plain form data.
    EXPECT_FALSE(v2Uploads[0].deflated);
    const Value objects = v2Uploads[0].payload;
    ASSERT_EQ(objects.size(), 2u);
    const Value first = objects.at(0);
    EXPECT_EQ(first.value("event_category"), Value("section"));
    EXPECT_EQ(first.value("event_action"), Value("viewed"));
    EXPECT_EQ(first.value("prod_type"), Value("ios"));
    // 1.2345 times 1000 is 1234.5, and the wire carries the whole number 1234. The first
    // generation sends its 12.5 unscaled.
    EXPECT_EQ(first.value("event_data").value("time_spent"), Value(std::uint64_t(1234)));
    const Value properties = first.value("properties");
    EXPECT_EQ(properties.value("uid"), Value(std::uint64_t(42)));
    EXPECT_EQ(properties.value("os"), Value("ios"));
    EXPECT_EQ(properties.value("ab_tests"), Value("exp7_2"));
    EXPECT_TRUE(properties.value("time").isInteger());
    EXPECT_TRUE(properties.value("time_offset").isInteger());
    const Value second = objects.at(1).value("event_data");
    // Success travels as the integer 1, while the termination flag below stays a boolean.
    EXPECT_EQ(second.value("success"), Value(std::int64_t(1)));
    EXPECT_EQ(second.value("app_was_terminated"), Value(true));
    EXPECT_FALSE(second.contains("time_spent"));
}

TEST_F(UsageUploadTest, AdvertisingIdentifierIsNeverSentWhenTheUserLimitsTracking)
{
    clearQueues();
    environment->adId = QStringLiteral("AD-ID");
    environment->trackingEnabled = false;
    auto event = TSUsageFactoryV2::sectionViewedEventForFeed(nullptr);
    event->setShouldSendImmediately(false);
    logger->tryAddUsageEvent(event);
    // Tracking is allowed while the second event is queued and forbidden again before the upload.
    // An identifier picked up at queueing time would therefore show in the payload.
    environment->trackingEnabled = true;
    auto tracked = TSUsageFactoryV2::sectionExitEventForFeed(nullptr);
    tracked->setShouldSendImmediately(false);
    logger->tryAddUsageEvent(tracked);
    environment->trackingEnabled = false;
    transmitAndWait();
    const auto uploads = collector->uploadsTo("/usage");
    ASSERT_FALSE(uploads.empty());
    const Value properties = uploads.back().payload.at(0).value("properties");
    EXPECT_FALSE(properties.contains("ads_tracking_id"));
    EXPECT_EQ(properties.value("limit_ads_tracking"), Value(true));
    // Searches the full text of each upload on both paths, not just the properties checked above.
    for (const auto& upload : collector->uploads())
        EXPECT_EQ(QString::fromUtf8(platform::JSON::write(upload.payload)).count("AD-ID"), 0);
}

TEST_F(UsageUploadTest, ImmediateEventsGoAloneAndJoinABatchWhenTheirRequestFails)
{
    clearQueues();
    // Taken after clearQueues(), which may itself have uploaded session events to this path.
    const std::size_t before = collector->uploadsTo("/usage").size();
    logger->tryAddUsageEvent(TSUsageFactoryV2::firstLaunchCoverEnterEvent());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return collector->uploadsTo("/usage").size() == before + 1; }));
    // The collector records an upload before it answers, so the count can rise before the client
    // has handled the response.
    testsupport::pumpEvents();
    EXPECT_TRUE(v2()->usageEvents().empty());

    collector->setMode(Collector::Mode::ServerError);
    // This event also tries to go alone. When its request fails it joins the queue, to be sent
    // with the next batch.
    auto failing = TSUsageFactoryV2::firstLaunchCoverExitEventWithSuccess(true);
    logger->tryAddUsageEvent(failing);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return v2()->usageEvents().size() == 1; }));
    // Compares pointers: the very same event object comes back, not a copy.
    EXPECT_EQ(v2()->usageEvents().front(), failing);
}

TEST_F(UsageUploadTest, SavedEventsSurviveANewLaunchAndAreUploadedOnce)
{
    clearQueues();
    logger->tryAddUsageEvent(TSUsageFactoryV1::tocLoadEvent());
    logger->tryAddUsageEvent(TSUsageFactoryV1::appCloseEvent());
    logger->saveToDisk();
    settle();
    // Each event has a file of its own.
    EXPECT_EQ(savedFiles(false).size(), 2u);
    const std::size_t before = collector->uploadCount();

    relaunch();
    const QStringList loaded = debugIdentifiers(v1()->usageEvents());
    // Saved events come back ahead of those the new session adds.
    EXPECT_EQ(loaded.mid(0, 2), (QStringList { "tocLoad", "appClose" }));
    transmitAndWait();
    // Restored and new events share one request, so the count rises by one. The order below is
    // tocLoad and appClose from disk, then the session's section and settings.
    EXPECT_EQ(collector->uploadCount(), before + 1);
    EXPECT_EQ(interactionTypes(collector->uploadsTo("/v1/usage/up").back().payload),
        (QStringList { "section", "appclose", "section", "settings" }));
    // A successful upload removes the files too. The second relaunch confirms it by finding only
    // the session's own two events.
    EXPECT_TRUE(savedFiles(false).isEmpty());

    relaunch();
    EXPECT_EQ(debugIdentifiers(v1()->usageEvents()), (QStringList { "tocSections", "standaloneStat" }));
}

TEST_F(UsageUploadTest, FailedUploadsKeepTheBatchAndReportOneErrorUntilASuccess)
{
    clearQueues();
    struct Case {
        Collector::Mode mode;
        const char* name;
        int errors; // a lost connection is a network failure, not a usage error
    };
    // The cases run on one logger, so each must leave the queue empty for the next.
    for (const Case c : { Case { Collector::Mode::ServerError, "500", 1 },
             Case { Collector::Mode::ErrorInBody, "error body", 1 },
             Case { Collector::Mode::Drop, "dropped", 0 } }) {
        SCOPED_TRACE(c.name);
        collector->setMode(c.mode);
        logger->tryAddUsageEvent(TSUsageFactoryV1::tocLoadEvent());
        // Three failures in a row, yet the first two cases expect a single error event: repeated
        // failures do not pile up reports.
        for (int attempt = 0; attempt < 3; ++attempt)
            transmitAndWait();
        QStringList errors;
        for (const auto& event : v1()->usageEvents())
            if (event->debugIdentifier() == "error")
                errors.append(event->debugIdentifier());
        EXPECT_EQ(errors.size(), c.errors);
        // The failed batch stays queued, whatever the kind of failure.
        EXPECT_TRUE(debugIdentifiers(v1()->usageEvents()).contains("tocLoad"));

        collector->setMode(Collector::Mode::Ok);
        // The success empties the queue, error event included, and lets the next failure be
        // reported again: the second case expects one error of its own.
        transmitAndWait();
        EXPECT_TRUE(v1()->usageEvents().empty());
    }
}

TEST_F(UsageUploadTest, EventsSavedDuringAnUploadOutliveItsCleanUp)
{
    clearQueues();
    // Saved before the upload starts, so the batch in flight has a file to clean up afterwards.
    logger->tryAddUsageEvent(TSUsageFactoryV1::tocLoadEvent());
    logger->saveToDisk();
    settle();
    collector->setMode(Collector::Mode::Stall);
    logger->transmitCollectedUsageDataToBackend();
    // Once the stall is counted, the request has reached the collector and its batch is fixed, so
    // the event added next cannot belong to it.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return collector->stalledCount() == 1; }));

    logger->tryAddUsageEvent(TSUsageFactoryV1::appCloseEvent());
    logger->saveToDisk();
    settle();
    EXPECT_EQ(savedFiles(false).size(), 2u);
    // A batch in flight is not sent twice.
    logger->transmitCollectedUsageDataToBackend();
    collector->releaseStall();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !v1()->isTransmitting(); }));
    settle();

    // The clean-up takes away just what the batch held: tocLoad and its file go, while appClose
    // stays both in memory and on disk.
    EXPECT_EQ(debugIdentifiers(v1()->usageEvents()), QStringList { "appClose" });
    EXPECT_EQ(savedFiles(false).size(), 1u);
    // A new launch shows that the file left over is the right one and can still be read.
    relaunch();
    EXPECT_EQ(debugIdentifiers(v1()->usageEvents()).first(), "appClose");
}

TEST_F(UsageUploadTest, ANewSessionDuringASaveLosesAndDuplicatesNothing)
{
    clearQueues();
    logger->tryAddUsageEvent(TSUsageFactoryV1::tocLoadEvent());
    logger->saveToDisk();
    // No settle() between the save and the new session: the result of the save is still
    // undelivered when the session starts to load the same directory.
    logger->tryAddUsageEvent(TSUsageFactoryV1::appCloseEvent());
    logger->startNewSession();
    settle();
    logger->saveToDisk();
    settle();
    const QStringList queued = debugIdentifiers(v1()->usageEvents());
    // Once each: an event that is still queued must not be added again from its file.
    EXPECT_EQ(queued.count("tocLoad"), 1);
    EXPECT_EQ(queued.count("appClose"), 1);
    // After the second save, files and queued events match one to one, session events included.
    EXPECT_EQ(savedFiles(false).size(), std::size_t(queued.size()));

    relaunch(false);
    logger->startNewSession();
    settle();
    // The same events return in the same order at the head of the queue; whatever the new session
    // adds comes after them.
    EXPECT_EQ(debugIdentifiers(v1()->usageEvents()).mid(0, queued.size()), queued);
}

TEST_F(UsageUploadTest, EventFilesAreUniqueSkipForeignFilesAndLoadInTimeOrder)
{
    clearQueues();
    // Installed before the relaunch below, which writes the messages counted at the end.
    LogRecorder log;
    // A quarter is exact in binary, so the six decimals in the file name come out as 250000.
    const double t = 1400000000.25;
    for (const char* name : { "late", "early", "same" }) {
        auto event = TSUsageFactoryV1::genericEventWithIdentifier(QString::fromUtf8(name));
        // "late" starts at 1400000005.25, while "early" and "same" share 1400000000.25 and so
        // compete for one file name.
        event->setStartTime(QByteArray(name) == "late" ? t + 5 : t);
        logger->tryAddUsageEvent(event);
    }
    // The time given is not one, so these two events have no start time to build a distinct name
    // from.
    logger->logMetricEventWithName("m1", 0, 1, "not a time");
    logger->logMetricEventWithName("m2", 0, 1, "not a time");
    logger->saveToDisk();
    settle();
    const QStringList files = savedFiles(false);
    // Three generic events and two metrics give five files, so neither the shared time nor the
    // absent ones made a file overwrite another.
    EXPECT_EQ(files.size(), 5);
    EXPECT_TRUE(files.contains("1400000000.250000.json"));
    const QString events = TSUsageDiskPreferences::eventsDirectory(false);
    // One file is not JSON at all; the other is valid JSON but an array instead of an event.
    // Loading must get past both.
    ASSERT_TRUE(platform::writeFileAtomically(events + "0.1.json", "not json"));
    ASSERT_TRUE(platform::writeFileAtomically(events + "0.2.json", "[1, 2]"));

    relaunch();
    // Events without a start time are read back as starting at the time of reading.
    const QStringList loaded = debugIdentifiers(v1()->usageEvents()).mid(0, 5);
    // "late" was added first but loads third. Events with equal times keep the order in which they
    // were added.
    EXPECT_EQ(loaded, (QStringList { "early", "same", "late", "performance", "performance" }));
    // Files that hold no event are deleted on loading, so they are not read and logged again at
    // each launch.
    EXPECT_FALSE(savedFiles(false).contains("0.1.json"));
    EXPECT_FALSE(savedFiles(false).contains("0.2.json"));
    EXPECT_EQ(log.count("holds no usage event"), 2);
}

TEST_F(UsageUploadTest, StartTimesAreMadeUniqueOnTheWire)
{
    // Each repeat moves on by one microsecond: the second 5.0 becomes 5.000001 and the third
    // 5.000002. The list is not sorted, and the single 4.0 stays as it is.
    const std::vector<double> unique = TSUsageTessaryServiceV1::uniqueStartTimes({ 5.0, 5.0, 5.0, 4.0 });
    EXPECT_DOUBLE_EQ(unique[0], 5.0);
    EXPECT_DOUBLE_EQ(unique[1], 5.000001);
    EXPECT_DOUBLE_EQ(unique[2], 5.000002);
    EXPECT_DOUBLE_EQ(unique[3], 4.0);
}

TEST_F(UsageUploadTest, StatEventsMergeIntoTheFirst)
{
    auto first = TSStatUsageEventV1::statEvent();
    first->setInteractionDataValue(Value(2), "addSection");
    auto second = TSStatUsageEventV1::statEvent();
    second->setInteractionDataValue(Value(3), "addSection");
    second->setInteractionDataValue(Value(9), "onlySecond");
    second->setInteractionDataValue(Value("other"), "OS");
    // The event between the two stat events must come through untouched.
    const auto merged
        = TSUsageTessaryServiceV1::dedupeStatEvents({ first, TSUsageFactoryV1::tocLoadEvent(), second });
    // Three events go in and two come out: the first stat event and the tocLoad.
    ASSERT_EQ(merged.events.size(), 2u);
    EXPECT_EQ(merged.survivor, first);
    // Numbers under a shared key are added, 2 + 3 = 5. A key that only the later event has is
    // dropped, and for text the first event's value wins.
    EXPECT_EQ(merged.survivorInteractionData.value("addSection"), Value(std::int64_t(5)));
    EXPECT_FALSE(merged.survivorInteractionData.contains("onlySecond"));
    EXPECT_EQ(merged.survivorInteractionData.value("OS"), Value("iOS"));
}

TEST_F(UsageUploadTest, NetworkFailureErrorsAreNotUsageErrors)
{
    TSUsageTessaryServiceV1 service;
    // Both events come from the same factory call and differ only in their description, so the
    // text decides which one is kept.
    EXPECT_FALSE(
        service.shouldAddEvent(TSUsageFactoryV1::errorEventWithDescription("The request timed out.")));
    EXPECT_TRUE(service.shouldAddEvent(
        TSUsageFactoryV1::errorEventWithDescription("No appclose in previous session")));
    // Each service turns away events of the other generation.
    EXPECT_FALSE(service.shouldAddEvent(TSUsageFactoryV2::appSigninEnterEvent()));
    TSUsageTessaryServiceV2 v2Service;
    EXPECT_FALSE(v2Service.shouldAddEvent(TSUsageFactoryV1::tocLoadEvent()));
    // An empty batch makes no request, so callers have to be ready for null.
    EXPECT_EQ(v2Service.uploadRequestForEvents({}), nullptr);
}

TEST_F(UsageUploadTest, AMissingCloseIsReportedOnlyForAnEarlierRun)
{
    struct Case {
        const char* name;
        bool closed;
        int errors;
    };
    for (const Case c : { Case { "closed", true, 0 }, Case { "not closed", false, 1 } }) {
        SCOPED_TRACE(c.name);
        clearQueues();
        logger->tryAddUsageEvent(TSUsageFactoryV1::appLaunchEvent());
        if (c.closed)
            logger->tryAddUsageEvent(TSUsageFactoryV1::appCloseEvent());
        logger->saveToDisk();
        settle();

        // Started without a session, because starting one is what loads the saved events, and this
        // run's launch has to be in the queue before them.
        relaunch(false);
        // This run's launch is queued before the saved events come back.
        logger->tryAddUsageEvent(TSUsageFactoryV1::appLaunchEvent());
        logger->startNewSession();
        settle();
        // This run's launch has no close yet either and must not be reported. Only the saved
        // launch counts: no error when its close was saved with it, one when it was not.
        EXPECT_EQ(debugIdentifiers(v1()->usageEvents()).count("error"), c.errors);
    }
}

TEST_F(UsageUploadTest, OpenEventsAreSavedWhenTheProcessEnds)
{
    clearQueues();
    // Never handed to the logger: the event is merely open, and the termination alone has to find
    // it and save it.
    auto open = TSUsageFactoryV1::itemViewEventForItem(nullptr, "page", nullptr, Value());
    auto added = TSUsageFactoryV1::tocLoadEvent();
    logger->tryAddUsageEvent(added);
    // The save and the termination arrive before any result of the save could be delivered.
    logger->saveToDisk();
    // Nothing is pumped between the post and the checks, so all the saving has to be finished by
    // the time the post returns.
    platform::NotificationCenter::defaultCenter().post(platform::kApplicationWillTerminateNotification);
    EXPECT_TRUE(open->appWasTerminated());
    // Two files, not three: tocLoad falls under both the save and the termination but is written
    // once.
    EXPECT_EQ(savedFiles(false).size(), 2u);

    relaunch();
    const QStringList loaded = debugIdentifiers(v1()->usageEvents());
    EXPECT_TRUE(loaded.contains("itemView"));
    EXPECT_TRUE(loaded.contains("tocLoad"));
}

TEST_F(UsageUploadTest, TheMonitorRedirectNeedsInternalTesting)
{
    clearQueues();
    const auto defaults = platform::UserDefaults::standard();
    // Both monitor settings are in place, yet the first upload must still take the normal path
    // because internal testing is off.
    defaults->setBool(kTSDebugRedirectUsageToMonitorKey, true);
    defaults->setObject(kTSDebugUsageMonitorHostKey, Value(collector->host()));
    logger->tryAddUsageEvent(TSUsageFactoryV1::tocLoadEvent());
    transmitAndWait();
    EXPECT_TRUE(collector->uploadsTo("/usagemonitor").empty());

    TSPreferences::sharedInstance()->setInternalTesting(true);
    logger->tryAddUsageEvent(TSUsageFactoryV1::tocLoadEvent());
    transmitAndWait();
    const auto monitored = collector->uploadsTo("/usagemonitor");
    ASSERT_EQ(monitored.size(), 1u);
    // The monitor receives plain form data, unlike the normal path of the same generation.
    EXPECT_FALSE(monitored[0].deflated);
    // Only the second event arrives here; the first left the queue with the earlier upload.
    EXPECT_EQ(interactionTypes(monitored[0].payload), QStringList { "section" });
}

TEST_F(UsageUploadTest, UsageGoesToAServiceChosenForTheRunOverItsOwnScheme)
{
    struct Row {
        const char* name;
        QString scheme;
        QString host;
        QString endpoint;
    } rows[] = {
        { "the deployment's usage host", QString(), QString(), "https://usage.example.com/usage" },
        { "a service on this machine", "http", "127.0.0.1:8123", "http://127.0.0.1:8123/usage" },
        { "another service", "https", "api.example.org", "https://api.example.org/usage" },
    };
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(QStringLiteral("UsageHost"), Value(QStringLiteral("usage.example.com")));
    defaults->setObject(QStringLiteral("Host"), Value(QStringLiteral("api.example.com")));
    // The first row still expects https: the stored scheme does not apply to the usage host. Only
    // a scheme chosen for the run changes it.
    defaults->setObject(QStringLiteral("Scheme"), Value(QStringLiteral("http")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An empty scheme and host, as in the first row, mean that no service is chosen and the
        // stored usage host is used.
        TSPreferences::setServiceForThisRun(row.scheme, row.host);
        // Asks the base service, because CollectorServiceV2 overrides this method with the
        // collector's address.
        EXPECT_EQ(TSUsageTessaryServiceV2().usageEndpointURLString(), row.endpoint);
    }
    // The choice is static and outlives the fixture, so it is taken back before the next test.
    TSPreferences::setServiceForThisRun({}, {});
}

TEST_F(UsageUploadTest, QueueAndBatchAreBounded)
{
    clearQueues();
    collector->setMode(Collector::Mode::ServerError);
    // Ten more than the queue may hold, so the limit is certain to be reached.
    const std::size_t total = TSUsageTessaryService::kMaximumQueuedEventCount + 10;
    for (std::size_t i = 0; i < total; ++i)
        logger->tryAddUsageEvent(TSUsageFactoryV1::tocLoadEvent());
    EXPECT_LE(v1()->usageEvents().size(), TSUsageTessaryService::kMaximumQueuedEventCount);
    // The lower bound leaves room for trimming several events at once: with a limit of 1000,
    // anything from 900 to 1000 would pass.
    EXPECT_GE(v1()->usageEvents().size(), TSUsageTessaryService::kMaximumQueuedEventCount * 9 / 10);

    // The batch is fixed when its request is made (the collector refuses form bodies this large).
    logger->transmitCollectedUsageDataToBackend();
    EXPECT_EQ(v1()->batchInFlight().size(), TSUsageTessaryService::kMaximumBatchEventCount);
    // The batch starts with the oldest event, and that event stays in the queue while its request
    // is under way.
    EXPECT_EQ(v1()->batchInFlight().front(), v1()->usageEvents().front());
    // Lets the request end before tear-down, which would otherwise have to cancel it.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !v1()->isTransmitting(); }));
}

} // namespace
