#pragma once

#include "foundation/TSUsageLogging.h"
#include "platform/base/Date.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSFeed;
class TSItem;
class TSUsageDiskLine;
class TSStatUsageEventV1;
class TSUsageAnalyticsService;
class TSUsageEvent;

// The one entry point of usage analytics. Every layer builds an event and hands it to
// tryAddUsageEvent(): the logger stamps it with the session and the user's A/B groups, counts it
// locally when it carries a hint identifier, gives it to both upload services and marks it pending
// upload. It also keeps the session identifier, the local counts that hints query (usage.archive in
// Documents), the session's counter event, metric events, a little navigation state shared between
// screens, and a save every 10 seconds. Main thread; lives for the whole process.
//
// The application delegate drives it: transmit on its timers, on resigning active and when the
// network comes back; saveToDisk() on entering the background; saveToDiskBeforeTermination() when the
// process ends (the logger also does that itself on the will-terminate notification).
class TSUsageLogger : public platform::Object, public TSUsageLogging {
    struct Key {
        explicit Key() = default;
    };

public:
    using Services = std::vector<std::shared_ptr<TSUsageAnalyticsService>>;

    TSUsageLogger(Key);
    ~TSUsageLogger() override;

    QString className() const override { return QStringLiteral("TSUsageLogger"); }

    // A logger with the given services (both upload services when none are given), without a session.
    static std::shared_ptr<TSUsageLogger> create(Services services = {});
    // The process's logger, made (and its first session begun) on the first call. Main thread.
    static std::shared_ptr<TSUsageLogger> sharedLogger();
    // The process's logger if it has been made; any thread.
    static std::shared_ptr<TSUsageLogger> sharedLoggerIfCreated();
    // Installs a logger as the process's one (null removes it), also as the foundation's usage logger.
    static void setSharedLogger(std::shared_ptr<TSUsageLogger> logger);
    static bool isUsageEnabled() { return true; }

    // --- Events ---
    void tryAddUsageEvent(const std::shared_ptr<TSUsageEvent>& event);
    void tryAddUsageEvent(const TSUsageEventDescription& event) override;

    // --- Sessions ---
    void startNewSession();
    void configureNewSessionID();
    // "yy-DDD-<launch count>" of the UTC date, "-instore" added in in-store demo mode.
    static QString sessionIdentifierForTime(double unixTime, std::int32_t launchCount, bool inStoreDemoMode);
    const QString& sessionString() const { return sessionString_; }
    void setSessionString(const QString& value) { sessionString_ = value; }

    // The session's counter event, always one that is queued and not on its way: when the one before
    // was sent (or merged into another), a new one takes its place.
    std::shared_ptr<TSStatUsageEventV1> statUsageEvent();

    // --- Local counts ---
    void logEventWithIdentifierLocally(const QString& identifier);
    // Identifier → {"count": integer, "date": date of the last occurrence}.
    platform::Value localUsageForEventIdentifiers();
    void removeLocalUsageForEventIdentifier(const QString& identifier) override;
    // Removes one key ("count" or "date") of an identifier's entry, as the debug hints screen does.
    void removeLocalUsageValue(const QString& identifier, const QString& key);
    void removeAllLocalUsage();
    // The counts for an issue report: dates as seconds since 2001 (0 without a date).
    platform::Value localUsageIssueReportDictionary();
    std::int64_t countForEventIdentifier(const QString& identifier);
    std::optional<platform::Date> lastPerformedDateForIdentifier(const QString& identifier);
    // The largest finite single-precision value when there is no date.
    double timeIntervalSinceEventWithIdentifierWasPerformed(const QString& identifier);
    static QString localUsageArchivePath();

    // --- Metrics and enter events ---
    // Type 0 sums values ("aggregation": "sum"); type 1 is a single measurement.
    void logMetricEventWithName(
        const QString& name, std::uint32_t type, float value, const QString& timestamp);
    void logMetricEvent(const QString& name, std::uint32_t type, float value) override;
    void logAndSendEnterEventWithIdentifier(const QString& identifier,
        const std::shared_ptr<TSItem>& item = nullptr, const std::shared_ptr<TSFeed>& feed = nullptr,
        bool deprecated = false);

    // --- Uploads and saves ---
    void transmitCollectedUsageDataToBackend();
    void saveToDisk();
    // Logs the events still open, then saves and waits until everything is written.
    void saveToDiskBeforeTermination();
    // Waits for the services' disk work (tests, benchmarks).
    void waitUntilDiskWorkFinished();

    // --- Shared state ---
    QString stateStashValue(const QString& key) const;
    void setStateStashValue(const QString& key, const QString& value);
    const Services& analyticsServices() const { return analyticsServices_; }
    void setAnalyticsServices(Services services);

private:
    void loadLocalUsageIfNeeded();
    void setLocalEntry(const QString& identifier, const platform::Value& entry);
    // Writes the counts on the disk queue when they changed; with wait, also waits for the write.
    void writeLocalUsage(bool wait = false);
    void reachabilityDidChange(const std::shared_ptr<platform::Object>& sender);

    Services analyticsServices_;
    QString sessionString_;
    std::shared_ptr<TSStatUsageEventV1> statUsageEvent_;
    std::optional<platform::Value::Dictionary> localUsage_;
    bool localUsageDirty_ = false;
    std::shared_ptr<TSUsageDiskLine> localUsageLine_;
    platform::Value::Dictionary stateStash_;
    std::unique_ptr<platform::Timer> saveToDiskTimer_;
    std::vector<platform::ObservationToken> tokens_;
};
