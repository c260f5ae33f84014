/*
 * Routes each usage event to the analytics services and keeps a local count and last date for
 * events that carry a hint identifier. An event is stamped with session and test groups, counted,
 * offered to the services and then marked pending, which also keeps it from being added twice.
 * Local counts are read from disk on first use, changed in memory under a dirty flag and written
 * by the next save. The 10-second timer and the terminate notification both lead to the save
 * methods, the second one waiting for the disk.
 */
#include "usage/TSUsageLogger.h"

#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "net/TSReachability.h"
#include "platform/base/BlockOperation.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageAnalyticsService.h"
#include "usage/TSUsageDiskLine.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFormatter.h"
#include "usage/TSUsageTessaryServiceV1.h"
#include "usage/TSUsageTessaryServiceV2.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <limits>
#include <mutex>

using platform::Value;

namespace {

platform::InstalledSlot<std::shared_ptr<TSUsageLogger>> installedUsageLogger;

std::mutex& creationMutex()
{
    // Built on the first call, which C++ makes safe between threads, so it does not depend on the
    // order in which static objects are initialized.
    static std::mutex mutex;
    return mutex;
}

double loggerNow()
{
    return platform::Date::now().timeIntervalSince1970();
}

} // namespace

// Key is private to the class, so outside code cannot build a logger directly, while
// std::make_shared can still reach the public constructor. The services, the timer and the
// observers are attached in create(), not here.
TSUsageLogger::TSUsageLogger(Key)
    : localUsageLine_(std::make_shared<TSUsageDiskLine>())
{
}

TSUsageLogger::~TSUsageLogger() = default;

std::shared_ptr<TSUsageLogger> TSUsageLogger::create(Services services)
{
    TS_ASSERT_MAIN_THREAD();
    auto logger = std::make_shared<TSUsageLogger>(Key());
    // An empty list means the default services, so a logger without services is only had by
    // calling setAnalyticsServices() with an empty list afterwards.
    if (services.empty() && isUsageEnabled()) {
        services.push_back(std::make_shared<TSUsageTessaryServiceV1>());
        services.push_back(std::make_shared<TSUsageTessaryServiceV2>());
    }
    logger->setAnalyticsServices(std::move(services));
    // The logger owns the timer and the observation tokens. Callbacks holding a strong pointer
    // would close a cycle and keep the logger alive for good, so they hold a weak one and do
    // nothing once it is gone.
    const std::weak_ptr<TSUsageLogger> weak = logger;
    logger->saveToDiskTimer_ = platform::RunLoop::main().scheduleTimer(10.0, true, [weak] {
        if (const auto self = weak.lock())
            self->saveToDisk();
    });
    auto& center = platform::NotificationCenter::defaultCenter();
    logger->tokens_.push_back(center.addObserver(
        kTSReachabilityChangedNotification, {}, [weak](const platform::Notification& notification) {
            if (const auto self = weak.lock())
                self->reachabilityDidChange(notification.sender());
        }));
    logger->tokens_.push_back(center.addObserver(
        platform::kApplicationWillTerminateNotification, {}, [weak](const platform::Notification&) {
            if (const auto self = weak.lock())
                self->saveToDiskBeforeTermination();
        }));
    return logger;
}

std::shared_ptr<TSUsageLogger> TSUsageLogger::sharedLogger()
{
    if (!isUsageEnabled())
        return nullptr;
    if (auto logger = installedUsageLogger.get())
        return logger;
    // The slot is looked at again under the lock, because another caller may have installed a
    // logger between the first look and this point. Without the second look two loggers could be
    // made.
    std::lock_guard lock(creationMutex());
    if (auto logger = installedUsageLogger.get())
        return logger;
    auto logger = create();
    setSharedLogger(logger);
    // The session starts only after the logger is installed. A nested call to sharedLogger() from
    // the session's first events then returns at the first look and does not try to take the mutex
    // this call still holds.
    logger->startNewSession();
    return logger;
}

std::shared_ptr<TSUsageLogger> TSUsageLogger::sharedLoggerIfCreated()
{
    return installedUsageLogger.get();
}

void TSUsageLogger::setSharedLogger(std::shared_ptr<TSUsageLogger> logger)
{
    // The pointer is copied to the foundation's interface first and moved into the slot last. Both
    // must name the same logger, so install or remove one only through this method.
    TSUsageLogging::setSharedLogger(logger);
    installedUsageLogger.set(std::move(logger));
}

void TSUsageLogger::setAnalyticsServices(Services services)
{
    analyticsServices_ = std::move(services);
    // Services get a weak pointer because the logger owns them. Only those derived from
    // TSUsageTessaryService take a logger; others are used without one.
    const std::weak_ptr<TSUsageLogger> weak = sharedFrom(this);
    for (const auto& service : analyticsServices_)
        if (const auto tessary = std::dynamic_pointer_cast<TSUsageTessaryService>(service))
            tessary->setLogger(weak);
}

// --- Events ---------------------------------------------------------------------------------------------

void TSUsageLogger::tryAddUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    TS_ASSERT_MAIN_THREAD();
    // The pending mark doubles as "already added": a second call with the same event returns here,
    // so it is neither counted nor offered again.
    if (!event || event->isPendingUpload())
        return;
    // Session and test groups are set before the services see the event, so whatever they keep of
    // it already carries both.
    event->setSessionIdentifier(sessionString_);
    event->addABTestIdentifiers(TSUsageEnvironment::current()->runningTestsUsageIdentifiers());
    // Counted before the services are asked, so the local count goes up whether or not one of them
    // takes the event.
    if (!event->hintIdentifier().isEmpty())
        logEventWithIdentifierLocally(event->hintIdentifier());
    for (const auto& service : analyticsServices_)
        service->tryAddEvent(event);
    // Set after the loop, so a service still sees the event as not pending inside tryAddEvent().
    event->setPendingUpload(true);
    // Breadcrumbs carry no identifiers, queries or descriptions, and only at the verbose level.
    if (platform::Logger::isEnabled(platform::LogFlagVerbose)
        && TSUsageFormatter::shouldLogBreadcrumbForUsageEvent(*event))
        TS_LOG_VERBOSE(platform::format("%@ %@", QStringLiteral("[usage]"),
            TSUsageFormatter::humanReadableStringForUsageEvent(
                *event, TSUsageFormatter::Redaction::Identifiers)));
}

void TSUsageLogger::tryAddUsageEvent(const TSUsageEventDescription& description)
{
    auto event = TSUsageEventV1::eventWithDebugIdentifier(description.debugIdentifier);
    event->setInteractionType(description.interactionType);
    for (const auto& [key, value] : description.interactionData.entries())
        event->setInteractionDataValue(value, key);
    // The event is taken to end now, so its start is moved back by the duration: 4 seconds
    // reported at time 1000 gives a start of 996. A negative duration becomes 0, which keeps the
    // start from lying in the future.
    const double duration = std::max(0.0, description.duration);
    event->setStartTime(loggerNow() - duration);
    event->setDuration(duration);
    tryAddUsageEvent(event);
}

// --- Sessions -------------------------------------------------------------------------------------------

QString TSUsageLogger::sessionIdentifierForTime(
    double unixTime, std::int32_t launchCount, bool inStoreDemoMode)
{
    // The date is taken in UTC, so the identifier does not depend on the device's time zone. For
    // example, 1704067200 is 1 January 2024, which with launch count 7 gives "24-001-7", or
    // "24-001-7-instore" in demo mode.
    const QDate date = QDateTime::fromMSecsSinceEpoch(qint64(unixTime * 1000.0), QTimeZone::utc()).date();
    QString identifier = QString::asprintf("%02d-%03d", date.year() % 100, date.dayOfYear());
    // The count is printed as unsigned, so a launch count of -1 would read 4294967295.
    identifier = platform::format("%@-%u", identifier, std::uint32_t(launchCount));
    if (inStoreDemoMode)
        identifier += QStringLiteral("-instore");
    return identifier;
}

void TSUsageLogger::configureNewSessionID()
{
    const auto preferences = TSPreferences::sharedInstance();
    sessionString_
        = sessionIdentifierForTime(loggerNow(), preferences->launchCount(), preferences->isInStoreDemoMode());
}

void TSUsageLogger::startNewSession()
{
    TS_ASSERT_MAIN_THREAD();
    // An empty identifier means that no session has begun, so there is nothing to end. The
    // services end the old session before the identifier changes, so an event added while they do
    // so still carries the old one.
    if (!sessionString_.isEmpty())
        for (const auto& service : analyticsServices_)
            service->endSession();
    configureNewSessionID();
    // Services start before the two opening events are added, and those events already carry the
    // new identifier.
    for (const auto& service : analyticsServices_)
        service->startSession();
    tryAddUsageEvent(TSUsageFactoryV1::tocSectionsEventWithTOCSections(
        TSUsageEnvironment::current()->tocSectionIdentifiers()));
    tryAddUsageEvent(TSStatUsageEventV1::standAloneStatEvent());
}

std::shared_ptr<TSStatUsageEventV1> TSUsageLogger::statUsageEvent()
{
    TS_ASSERT_MAIN_THREAD();
    // The event stays in use as long as at least one service still accepts changes to it. With no
    // services the answer is always no, and every call makes a new event.
    const auto accepted = [this](const std::shared_ptr<TSUsageEvent>& event) {
        return std::any_of(analyticsServices_.begin(), analyticsServices_.end(),
            [&](const auto& service) { return service->acceptsChangesToEvent(event); });
    };
    // Counts added to an event that was sent, or is on its way, would never be sent.
    if (!statUsageEvent_ || !accepted(statUsageEvent_)) {
        statUsageEvent_ = TSStatUsageEventV1::statEvent();
        tryAddUsageEvent(statUsageEvent_);
    }
    return statUsageEvent_;
}

// --- Local counts ---------------------------------------------------------------------------------------

QString TSUsageLogger::localUsageArchivePath()
{
    return platform::Paths::documents() + QStringLiteral("/usage.archive");
}

void TSUsageLogger::loadLocalUsageIfNeeded()
{
    if (localUsage_)
        return;
    // Filled before the file is read, so a missing or unreadable file leaves an empty set of
    // counts and is not tried again. The dirty flag stays as it is: loading alone causes no write.
    localUsage_.emplace();
    QByteArray data;
    if (!platform::readFile(localUsageArchivePath(), &data))
        return;
    const Value stored = platform::JSON::parse(data, platform::JSON::Fragments::Refused);
    if (!stored.isDictionary())
        return;
    for (const auto& [identifier, entry] : stored.entries()) {
        if (!entry.isDictionary())
            continue;
        // Entries are rebuilt from the two known keys, and anything else in the file is dropped.
        // JSON has no date type, so the stored number of seconds becomes a date again here, the
        // form the date lookups test for.
        Value::Dictionary restored;
        const Value count = entry.value(QStringLiteral("count"));
        if (count.isNumber())
            restored.set(QStringLiteral("count"), Value(count.toInt64()));
        const Value date = entry.value(QStringLiteral("date"));
        if (date.isNumber())
            restored.set(
                QStringLiteral("date"), Value(platform::Date::fromTimeIntervalSince1970(date.toDouble())));
        localUsage_->set(identifier, std::move(restored).build());
    }
}

void TSUsageLogger::setLocalEntry(const QString& identifier, const platform::Value& entry)
{
    // Loading comes first, because localUsage_ is empty until then and a later load would do
    // nothing to bring the file's other entries back. An invalid entry stands for removal.
    loadLocalUsageIfNeeded();
    if (entry.isValid())
        localUsage_->set(identifier, entry);
    else
        localUsage_->remove(identifier);
    localUsageDirty_ = true;
}

void TSUsageLogger::writeLocalUsage(bool wait)
{
    // Even with nothing new to write, a waiting caller must wait for writes queued earlier, or the
    // process could end in the middle of one.
    if (!localUsage_ || !localUsageDirty_) {
        if (wait)
            localUsageLine_->waitUntilIdle();
        return;
    }
    // Dates are kept as seconds since 1970; nothing else reads the file.
    Value::Dictionary stored;
    for (const auto& [identifier, entry] : localUsage_->entries()) {
        Value::Dictionary copy;
        const Value count = entry.value(QStringLiteral("count"));
        if (count.isValid())
            copy.set(QStringLiteral("count"), count);
        const Value date = entry.value(QStringLiteral("date"));
        if (date.isDate())
            copy.set(QStringLiteral("date"), date.toDate().timeIntervalSince1970());
        stored.set(identifier, std::move(copy).build());
    }
    // Written in order on the disk queue, so the last counts asked for are the ones on disk. A failed
    // write is only logged; the next change writes the whole file again.
    localUsageDirty_ = false;
    // The block owns a finished copy of the counts, so later changes on the main thread do not
    // reach a write already queued.
    localUsageLine_->add(platform::BlockOperation::create([stored = std::move(stored).build()] {
        if (!platform::writeFileAtomically(localUsageArchivePath(), platform::JSON::write(stored)))
            TS_LOG_WARNING(QStringLiteral("Could not write the local usage counts"));
    }));
    if (wait)
        localUsageLine_->waitUntilIdle();
}

void TSUsageLogger::logEventWithIdentifierLocally(const QString& identifier)
{
    if (identifier.isEmpty())
        return;
    loadLocalUsageIfNeeded();
    // Starts from a copy of the existing entry and changes count and date in it. An identifier
    // seen for the first time counts from 0, so its first event stores 1.
    Value::Dictionary entry(localUsage_->value(identifier));
    entry.set(QStringLiteral("count"), Value(entry.value(QStringLiteral("count")).toInt64() + 1));
    entry.set(QStringLiteral("date"), Value(platform::Date::now()));
    setLocalEntry(identifier, std::move(entry).build());
    TS_LOG_VERBOSE(platform::format("Locally logged event with identifier %@", identifier));
}

platform::Value TSUsageLogger::localUsageForEventIdentifiers()
{
    loadLocalUsageIfNeeded();
    return localUsage_->build();
}

void TSUsageLogger::removeLocalUsageForEventIdentifier(const QString& identifier)
{
    setLocalEntry(identifier, Value());
}

void TSUsageLogger::removeLocalUsageValue(const QString& identifier, const QString& key)
{
    loadLocalUsageIfNeeded();
    const Value existing = localUsage_->value(identifier);
    if (!existing.isDictionary())
        return;
    Value::Dictionary entry(existing);
    entry.remove(key);
    setLocalEntry(identifier, std::move(entry).build());
}

void TSUsageLogger::removeAllLocalUsage()
{
    // Replaces the counts without reading the file. As localUsage_ now holds a value, a later load
    // does not bring the old entries back, and the dirty flag makes the next save overwrite them
    // on disk.
    localUsage_.emplace();
    localUsageDirty_ = true;
}

platform::Value TSUsageLogger::localUsageIssueReportDictionary()
{
    loadLocalUsageIfNeeded();
    Value::Dictionary report;
    for (const auto& [identifier, entry] : localUsage_->entries()) {
        Value::Dictionary copy(entry);
        const Value date = entry.value(QStringLiteral("date"));
        // Dates here count from 2001, while usage.archive counts from 1970, so the same moment
        // reads 978307200 less in the report than in the file.
        copy.set(
            QStringLiteral("date"), date.isDate() ? date.toDate().timeIntervalSinceReferenceDate() : 0.0);
        report.set(identifier, std::move(copy).build());
    }
    return std::move(report).build();
}

std::int64_t TSUsageLogger::countForEventIdentifier(const QString& identifier)
{
    // A null identifier is answered without touching the disk; other identifiers may cause the
    // first load of the file.
    if (identifier.isNull())
        return 0;
    loadLocalUsageIfNeeded();
    return localUsage_->value(identifier).value(QStringLiteral("count")).toInt64();
}

std::optional<platform::Date> TSUsageLogger::lastPerformedDateForIdentifier(const QString& identifier)
{
    if (identifier.isNull())
        return std::nullopt;
    loadLocalUsageIfNeeded();
    const Value date = localUsage_->value(identifier).value(QStringLiteral("date"));
    if (!date.isDate())
        return std::nullopt;
    return date.toDate();
}

double TSUsageLogger::timeIntervalSinceEventWithIdentifierWasPerformed(const QString& identifier)
{
    const auto date = lastPerformedDateForIdentifier(identifier);
    // An event that never happened counts as endlessly long ago, so a check such as "more than a
    // day since" passes for it without a special case.
    if (!date)
        return double(std::numeric_limits<float>::max());
    // Measured with the wall clock, so the result can be negative when the clock was set back
    // after the event.
    return loggerNow() - date->timeIntervalSince1970();
}

// --- Metrics and enter events ---------------------------------------------------------------------------

void TSUsageLogger::logMetricEventWithName(
    const QString& name, std::uint32_t type, float value, const QString& timestamp)
{
    if (name.isEmpty()) {
        TS_LOG_WARNING(QStringLiteral("Tried to log metric usage event with 0-length identifier"));
        return;
    }
    auto event = TSUsageEventV1::eventWithDebugIdentifier(QStringLiteral("performance"));
    event->setInteractionType(QStringLiteral("performance"));
    if (!timestamp.isEmpty()) {
        const auto date = ts_dateWithTimestamp(timestamp);
        // A timestamp that cannot be parsed gives a start time of 0. With an empty timestamp the
        // start time the event was made with stays.
        event->setStartTime(date ? date->timeIntervalSince1970() : 0);
    }
    Value::Dictionary metric;
    metric.set(QStringLiteral("name"), name);
    metric.set(QStringLiteral("value"), Value(value));
    if (type == 0)
        metric.set(QStringLiteral("aggregation"), QStringLiteral("sum"));
    // The metric goes in as an array with a single dictionary, one metric per event.
    event->setInteractionDataValue(
        Value::Array { std::move(metric).build() }.build(), QStringLiteral("metrics"));
    const Value model = event->interactionDataValueForKey(QStringLiteral("deviceModel"));
    // Removes whitespace inside the name too, so "Model 3 X" becomes "Model3X". An event without a
    // text model is left unchanged.
    if (model.isString())
        event->setInteractionDataValue(
            stringByRemovingAllWhitespace(model.toString()), QStringLiteral("deviceModel"));
    // Copies the value under a second key; dataConnection itself stays in the event.
    event->setInteractionDataValue(
        event->interactionDataValueForKey(QStringLiteral("dataConnection")), QStringLiteral("network"));
    tryAddUsageEvent(event);
}

void TSUsageLogger::logMetricEvent(const QString& name, std::uint32_t type, float value)
{
    logMetricEventWithName(name, type, value, QString());
}

void TSUsageLogger::logAndSendEnterEventWithIdentifier(const QString& identifier,
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed, bool deprecated)
{
    auto event = TSUsageFactoryV1::enterEventWithIdentifier(identifier);
    if (deprecated)
        event->setInteractionDataValue(true, QStringLiteral("deprecated"));
    // All properties must be set before tryAddUsageEvent(), which offers the event to the services
    // at once.
    event->setShouldSendImmediately(true);
    // An item takes precedence and gets the feed as context. The feed alone only sets the section,
    // and with neither the event carries just its identifier.
    if (item)
        event->takePropertiesFromItem(item, feed);
    else if (feed)
        event->setSectionIdentifierForFeed(feed, Value());
    tryAddUsageEvent(event);
}

// --- Uploads and saves ----------------------------------------------------------------------------------

void TSUsageLogger::transmitCollectedUsageDataToBackend()
{
    if (!platform::RunLoop::isMainThreadOrNone())
        TS_ASSERTION_FAILURE(
            QStringLiteral("Tried to call -transmitCollectedUsageDataToBackend from a background thread!"));
    if (!isUsageEnabled())
        return;
    for (const auto& service : analyticsServices_)
        service->upload();
}

void TSUsageLogger::saveToDisk()
{
    TS_ASSERT_MAIN_THREAD();
    // Called every 10 seconds by the timer, so it does not wait for the counts to be written, and
    // writeLocalUsage() returns early when they have not changed.
    for (const auto& service : analyticsServices_)
        service->saveToDisk();
    writeLocalUsage();
}

void TSUsageLogger::saveToDiskBeforeTermination()
{
    TS_ASSERT_MAIN_THREAD();
    // Open events must be closed first: closing logs them, which can add to the services' queues
    // and, through hint identifiers, to the local counts. Saving earlier would lose both, as no
    // later save follows.
    TSUsageEvent::terminateOpenEvents();
    for (const auto& service : analyticsServices_)
        service->saveToDiskAndWait();
    writeLocalUsage(true);
}

void TSUsageLogger::waitUntilDiskWorkFinished()
{
    // Waits only for work already queued. Counts changed since the last save stay in memory and
    // are not written by this call.
    for (const auto& service : analyticsServices_)
        service->waitUntilDiskWorkFinished();
    localUsageLine_->waitUntilIdle();
}

// --- Shared state ---------------------------------------------------------------------------------------

QString TSUsageLogger::stateStashValue(const QString& key) const
{
    const Value value = stateStash_.value(key);
    return value.isString() ? value.toString() : QString();
}

void TSUsageLogger::setStateStashValue(const QString& key, const QString& value)
{
    // Only a null string removes the key; an empty one is stored as a value. The stash lives in
    // memory, as neither save method writes it.
    if (value.isNull())
        stateStash_.remove(key);
    else
        stateStash_.set(key, value);
}

void TSUsageLogger::reachabilityDidChange(const std::shared_ptr<platform::Object>& sender)
{
    // A notification whose sender is not a TSReachability is ignored. The change is only logged
    // here and starts no upload.
    const auto reachability = std::dynamic_pointer_cast<TSReachability>(sender);
    if (!reachability)
        return;
    QString text;
    switch (reachability->currentReachabilityStatus()) {
    case 0:
        text = QStringLiteral("offline");
        break;
    case 1:
        text = QStringLiteral("reachable via WiFi");
        break;
    case 2:
        text = QStringLiteral("reachable via WWAN");
        break;
    default:
        TS_LOG_WARNING(QStringLiteral("Reachability changed to unknown type"));
        text = QStringLiteral("unknown");
        break;
    }
    TS_LOG_INFO(platform::format("%@ Reachability status changed to %@", QStringLiteral("[network]"), text));
}
