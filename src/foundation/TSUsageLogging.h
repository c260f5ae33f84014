#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

// A finished usage event made below the usage layer, as that layer's event factory would have made
// it: the usage layer turns it into its own event when it records it.
struct TSUsageEventDescription {
    QString debugIdentifier;
    QString interactionType;
    platform::Value::Dictionary interactionData;
    // Seconds from the event's start to its finish.
    double duration = 0;
};

// What the foundation needs of the usage logger, which lives in a higher layer: the usage library
// installs its logger here at start-up; until then (and in foundation tests without a fake) there is
// none and callers skip usage bookkeeping.
class TSUsageLogging {
public:
    virtual ~TSUsageLogging();

    // Forgets the local usage count kept for the event identifier; the change is kept with the
    // logger's counters.
    virtual void removeLocalUsageForEventIdentifier(const QString& eventIdentifier) = 0;
    // Records a metric usage event stamped with the current time (type 0: values are summed).
    virtual void logMetricEvent(const QString& name, std::uint32_t type, float value) = 0;
    // Records a finished event (stamped with the session by the logger); dropped by default.
    virtual void tryAddUsageEvent(const TSUsageEventDescription& /*event*/) { }

    // The process-wide logger, or null while none is installed. Any thread.
    static std::shared_ptr<TSUsageLogging> sharedLogger();
    static void setSharedLogger(std::shared_ptr<TSUsageLogging> logger);
};
