#pragma once

#include <memory>

class TSUsageEvent;

// How the usage logger drives an upload service.
class TSUsageAnalyticsService {
public:
    virtual ~TSUsageAnalyticsService();

    virtual void startSession() = 0;
    virtual void endSession() = 0;
    // Takes the event when it is of the service's kind.
    virtual void tryAddEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;
    // Sends the queued events now.
    virtual void upload() = 0;
    virtual void saveToDisk() = 0;
    // Whether a change to the event would still be sent: it waits in this service's queue and is not
    // part of a batch on its way. The logger keeps its counters in such an event.
    virtual bool acceptsChangesToEvent(const std::shared_ptr<TSUsageEvent>& event) const = 0;
    // Blocks until the disk work asked for so far is done (tests, benchmarks).
    virtual void waitUntilDiskWorkFinished() = 0;
    // Saves what is not on disk yet and waits until it is written: the last save before the process
    // ends, when no later turn of the main loop will deliver results.
    virtual void saveToDiskAndWait() = 0;
};
