#pragma once

#include "usage/TSUsageTessaryService.h"

// The user default that sends version-1 usage to the internal usage monitor, over plain http and
// uncompressed; it counts only in internal-testing mode.
inline const QString kTSDebugRedirectUsageToMonitorKey = QStringLiteral("DebugRedirectUsageToMonitor");
// The user default naming the monitor's host and port; "localhost:8080" when unset.
inline const QString kTSDebugUsageMonitorHostKey = QStringLiteral("DebugUsageMonitorHost");

// The uploader of first-generation events: a compressed form POST to "v1/usage/up" whose "json" field
// holds one message with the batch's events. Network failures are not reported as usage errors, the
// session's counter events are merged into one per message, and no two events of a message share a
// time to the microsecond.
class TSUsageTessaryServiceV1 : public TSUsageTessaryService {
public:
    QString className() const override { return QStringLiteral("TSUsageTessaryServiceV1"); }

    bool shouldAddEvent(const std::shared_ptr<TSUsageEvent>& event) const override;
    bool isUsageV2Service() const override { return false; }
    platform::Value eventDictionaryForEvent(const std::shared_ptr<TSUsageEvent>& event) const override;
    TSHTTPRequest::Pointer uploadRequestForEvents(
        const std::vector<std::shared_ptr<TSUsageEvent>>& events) override;
    void didFinishLoadingEventsFromDisk(const std::vector<std::shared_ptr<TSUsageEvent>>& events) override;

    // The message of a batch: its events merged and timed as they will be sent.
    platform::Value messageDictionaryForEvents(
        const std::vector<std::shared_ptr<TSUsageEvent>>& events) const;
    // The start times the events go out with, in the events' order: the same order of times, each at
    // least one microsecond after the one before it in time.
    static std::vector<double> uniqueStartTimes(const std::vector<double>& startTimes);
    // The later "stats" events of the list folded into the first one's counters: the events to send
    // and, for the survivor, its merged interaction data.
    struct MergedEvents {
        std::vector<std::shared_ptr<TSUsageEvent>> events;
        std::shared_ptr<TSUsageEvent> survivor;
        platform::Value survivorInteractionData;
    };
    static MergedEvents dedupeStatEvents(const std::vector<std::shared_ptr<TSUsageEvent>>& events);
    // Whether the usage goes to the internal monitor.
    static bool isRedirectedToMonitor();

private:
    // Adds the "No appclose in previous session" error when the newest launch or close event among
    // the events read back is a launch.
    void checkAndHandleMissingAppCloseEvent(const std::vector<std::shared_ptr<TSUsageEvent>>& loaded);
    platform::Value wireDictionary(const std::shared_ptr<TSUsageEvent>& event, double startTime,
        const platform::Value* interactionData) const;
};
