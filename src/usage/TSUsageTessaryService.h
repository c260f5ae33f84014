#pragma once

#include "net/TSHTTPRequest.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "usage/TSUsageAnalyticsService.h"
#include "usage/TSUsageLoadFromDiskOperation.h"
#include "usage/TSUsageSaveToDiskOperation.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TSUsageDiskLine;
class TSUsageEvent;
class TSUsageLogger;

// The uploader both event generations share. It keeps the events of its own generation in a queue,
// saves the queue to disk (only events that changed since their last save), reads saved events back
// when a session starts, and uploads the queue one bounded batch at a time; events marked to be sent
// immediately go in a request of their own. Subclasses choose their events, their wire form and their
// request. Main thread.
//
// What never happens: an event that is neither in memory nor on disk (a session start keeps the
// queue; the files of a delivered batch are deleted one by one, never the folder, so events saved
// during the flight stay), an event sent twice by this process, a file of one event replacing
// another's, an unbounded queue, or one error event per failed attempt while an endpoint keeps
// failing.
class TSUsageTessaryService : public platform::Object, public TSUsageAnalyticsService {
public:
    // The queue keeps at most this many events, dropping the oldest.
    static constexpr std::size_t kMaximumQueuedEventCount = 5000;
    // A batch sends at most this many events, the oldest first.
    static constexpr std::size_t kMaximumBatchEventCount = 500;

    TSUsageTessaryService();
    ~TSUsageTessaryService() override;

    QString className() const override { return QStringLiteral("TSUsageTessaryService"); }

    // --- TSUsageAnalyticsService ---
    // Loads the events saved before; the queue keeps what it holds.
    void startSession() override;
    void endSession() override { }
    void tryAddEvent(const std::shared_ptr<TSUsageEvent>& event) override;
    void upload() override;
    void saveToDisk() override;
    bool acceptsChangesToEvent(const std::shared_ptr<TSUsageEvent>& event) const override;
    void waitUntilDiskWorkFinished() override;
    void saveToDiskAndWait() override;

    // --- Subclass hooks ---
    virtual bool shouldAddEvent(const std::shared_ptr<TSUsageEvent>& event) const;
    // The event's wire form, or invalid.
    virtual platform::Value eventDictionaryForEvent(const std::shared_ptr<TSUsageEvent>& event) const;
    // A ready request that carries the events, or null.
    virtual TSHTTPRequest::Pointer uploadRequestForEvents(
        const std::vector<std::shared_ptr<TSUsageEvent>>& events);
    virtual bool isUsageV2Service() const;
    virtual void willUpload() { }
    // The events read back that this process did not hold yet, oldest first: the queue becomes those
    // events followed by the queue.
    virtual void didFinishLoadingEventsFromDisk(const std::vector<std::shared_ptr<TSUsageEvent>>& events);

    TSHTTPRequest::Pointer uploadRequestForEvent(const std::shared_ptr<TSUsageEvent>& event);

    void launchLoadFromDiskOperation();
    void launchSaveToDiskOperation();
    // Deletes the files of the named events.
    void launchClearLogOnDiskOperation(const QStringList& diskNames);

    // Results, on the main thread.
    void loadFromDiskDidFinish(TSUsageLoadFromDiskOperation::Result result);
    void saveToDiskDidFinish(TSUsageSaveToDiskOperation::Result result);
    void clearLogOnDiskDidFinish(const platform::ErrorPtr& error);
    void usageRequestDidFinish(const TSHTTPRequest::Pointer& request);
    void usageRequestDidFail(const TSHTTPRequest::Pointer& request, const platform::ErrorPtr& error);

    // --- State ---
    const std::vector<std::shared_ptr<TSUsageEvent>>& usageEvents() const { return usageEvents_; }
    bool isTransmitting() const { return isTransmitting_; }
    std::uint32_t saveIdentifier() const { return saveIdentifier_; }
    // The batch on its way.
    const std::vector<std::shared_ptr<TSUsageEvent>>& batchInFlight() const { return batch_; }
    bool hasPendingDiskWork() const;
    // The logger that receives the service's error events (the shared logger when none is set).
    void setLogger(std::weak_ptr<TSUsageLogger> logger) { logger_ = std::move(logger); }

protected:
    // Logs the error and, once until the next success, hands a usage error event to the logger.
    void reportError(const platform::ErrorPtr& error, const char* selector, bool& reportedFlag);
    void setUsageEvents(std::vector<std::shared_ptr<TSUsageEvent>> events);
    // The logger set with setLogger, else the shared one; null when there is none.
    std::shared_ptr<TSUsageLogger> usageLogger() const;

private:
    void enqueue(const std::shared_ptr<TSUsageEvent>& event);
    void trimQueue();
    void finishTransmission();
    std::shared_ptr<TSUsageTessaryService> self() { return sharedFrom(this); }

    std::vector<std::shared_ptr<TSUsageEvent>> usageEvents_;
    bool isTransmitting_ = false;
    std::vector<std::shared_ptr<TSUsageEvent>> batch_;
    std::uint32_t saveIdentifier_ = 0;
    std::shared_ptr<TSUsageSaveToDiskOperation> saveOperation_;
    // The file names of the events this process knows: queued, or with a deletion asked for. Only the
    // operations of the disk line read and change it, one at a time, so the main thread never copies,
    // fills or frees it.
    const std::shared_ptr<QSet<QString>> namesInUse_;
    std::shared_ptr<TSUsageDiskLine> diskLine_;
    bool uploadFailureReported_ = false;
    bool diskFailureReported_ = false;
    std::size_t pendingClears_ = 0;
    std::weak_ptr<TSUsageLogger> logger_;
};
