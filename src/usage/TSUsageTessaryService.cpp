/*
 * Queues usage events, uploads them in batches and keeps copies on disk so that unsent ones can be
 * loaded in a later session. upload() marks the front of the queue as in flight; success removes
 * those events and their files, and failure frees them for another attempt. Loads, saves and
 * deletions run as operations on one disk line, share the set of file names in use and report back
 * to the main thread. Each event's upload state (inFlight, removed, diskName, savedRevision) keeps
 * the network and disk sides in step. Callbacks hold the service weakly, so pending work does not
 * keep it alive.
 */
#include "usage/TSUsageTessaryService.h"

#include "foundation/ErrorUtility.h"
#include "net/TSBackgroundTasks.h"
#include "net/TSHTTPRequestQueue.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSUsageClearLogOnDiskOperation.h"
#include "usage/TSUsageDiskLine.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

#include <algorithm>
#include <unordered_set>

using platform::Value;

TSUsageAnalyticsService::~TSUsageAnalyticsService() = default;

// The name set is shared with the operations, which may still need it after the service is gone.
TSUsageTessaryService::TSUsageTessaryService()
    : namesInUse_(std::make_shared<QSet<QString>>())
    , diskLine_(std::make_shared<TSUsageDiskLine>())
{
}

TSUsageTessaryService::~TSUsageTessaryService() = default;

// --- Subclass hooks --------------------------------------------------------------------------------------

bool TSUsageTessaryService::shouldAddEvent(const std::shared_ptr<TSUsageEvent>&) const
{
    return true;
}

platform::Value TSUsageTessaryService::eventDictionaryForEvent(const std::shared_ptr<TSUsageEvent>&) const
{
    TS_ASSERTION_FAILURE(platform::format(
        "Subclasses of %@ must implement %@.", className(), QStringLiteral("eventDictionaryForEvent:")));
    return Value();
}

TSHTTPRequest::Pointer TSUsageTessaryService::uploadRequestForEvents(
    const std::vector<std::shared_ptr<TSUsageEvent>>&)
{
    // A null request makes upload() return with the queue and its flags unchanged.
    TS_ASSERTION_FAILURE(platform::format(
        "Subclasses of %@ must implement %@.", className(), QStringLiteral("uploadRequestForEvents:")));
    return nullptr;
}

bool TSUsageTessaryService::isUsageV2Service() const
{
    TS_ASSERTION_FAILURE(platform::format(
        "Subclasses of %@ must implement %@.", className(), QStringLiteral("isUsageV2Service")));
    return false;
}

void TSUsageTessaryService::didFinishLoadingEventsFromDisk(
    const std::vector<std::shared_ptr<TSUsageEvent>>& events)
{
    if (events.empty())
        return;
    // Loaded events go in front of those queued meanwhile: A and B from disk and C from this
    // session become A, B, C. The queue stays oldest first, and a trim reaches the loaded ones
    // first.
    std::vector<std::shared_ptr<TSUsageEvent>> merged = events;
    merged.insert(merged.end(), usageEvents_.begin(), usageEvents_.end());
    usageEvents_ = std::move(merged);
    trimQueue();
}

TSHTTPRequest::Pointer TSUsageTessaryService::uploadRequestForEvent(
    const std::shared_ptr<TSUsageEvent>& event)
{
    return uploadRequestForEvents({ event });
}

// --- Queue -------------------------------------------------------------------------------------------------

void TSUsageTessaryService::setUsageEvents(std::vector<std::shared_ptr<TSUsageEvent>> events)
{
    // Replaces the queue as given: it is not trimmed, and events left out are neither marked as
    // removed nor deleted from disk.
    usageEvents_ = std::move(events);
}

void TSUsageTessaryService::enqueue(const std::shared_ptr<TSUsageEvent>& event)
{
    // The logger adds an event once; an immediate event comes back here only after its own
    // request failed, when it is in no queue.
    event->uploadState().removed = false;
    // New events go at the end; trimQueue() and upload() both take the front as the oldest.
    usageEvents_.push_back(event);
    trimQueue();
}

void TSUsageTessaryService::trimQueue()
{
    // A queue exactly at the limit is left alone. Were the limit 1000, an event more would make
    // excess 101 and leave 900.
    if (usageEvents_.size() <= kMaximumQueuedEventCount)
        return;
    // Drops a tenth at once, so that a full queue is trimmed now and then rather than at every event.
    std::size_t excess = usageEvents_.size() - kMaximumQueuedEventCount * 9 / 10;
    QStringList names;
    std::vector<std::shared_ptr<TSUsageEvent>> kept;
    kept.reserve(kMaximumQueuedEventCount);
    for (const auto& event : usageEvents_) {
        // Events in flight stay, because their request's result still has to settle them. Later
        // events are dropped in their place, so excess may not reach 0 if too few others are
        // queued.
        if (excess > 0 && !event->uploadState().inFlight) {
            --excess;
            // A first save may be running for this event, so that it has no diskName yet; the mark
            // lets saveToDiskDidFinish() delete the file afterwards.
            event->uploadState().removed = true;
            if (!event->uploadState().diskName.isEmpty())
                names.append(event->uploadState().diskName);
            continue;
        }
        kept.push_back(event);
    }
    // Has to come before the move below, as the number dropped is the difference between the two
    // lists.
    TS_LOG_WARNING(platform::format("%@: the usage queue is full; dropped the %u oldest events", className(),
        std::uint32_t(usageEvents_.size() - kept.size())));
    usageEvents_ = std::move(kept);
    // Without this, the next load from disk could bring the dropped events back.
    if (!names.isEmpty())
        launchClearLogOnDiskOperation(names);
}

bool TSUsageTessaryService::acceptsChangesToEvent(const std::shared_ptr<TSUsageEvent>& event) const
{
    // An event in the batch being sent is refused until its request fails; once delivered or
    // dropped, it stays refused. The flags are tested first, as the search walks the queue.
    return event && !event->uploadState().inFlight && !event->uploadState().removed
        && std::find(usageEvents_.begin(), usageEvents_.end(), event) != usageEvents_.end();
}

void TSUsageTessaryService::tryAddEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    TS_ASSERT_MAIN_THREAD();
    if (!event || !shouldAddEvent(event))
        return;
    if (event->shouldSendImmediately()) {
        if (const auto request = uploadRequestForEvent(event)) {
            const std::weak_ptr<TSUsageTessaryService> weak = self();
            // The block holds the event itself, since no queue does while the request runs.
            request->setDidFailBlock([weak, event](const TSHTTPRequest::Pointer&) {
                // Goes with a later batch instead.
                if (const auto service = weak.lock())
                    service->enqueue(event);
            });
            // Captures the identifier alone, so that this block does not keep the event alive.
            request->setDidFinishBlock(
                [debugIdentifier = event->debugIdentifier()](const TSHTTPRequest::Pointer&) {
                    TS_LOG_VERBOSE(platform::format(
                        "Finished sending \"synchronous\" usage event: %@", debugIdentifier));
                });
            TSHTTPRequestQueue::sharedQueue()->addRequest(request, TSHTTPRequestQueue::Low);
        }
    } else {
        enqueue(event);
    }
    // Only the event's name: its wire form holds identifiers that have no place in the log.
    if (platform::Logger::isEnabled(platform::LogFlagVerbose))
        TS_LOG_VERBOSE(platform::format("Adding usage event: %@", event->debugIdentifier()));
}

// --- Upload ------------------------------------------------------------------------------------------------

void TSUsageTessaryService::upload()
{
    TS_ASSERT_MAIN_THREAD();
    // One batch travels at a time. isTransmitting_ also stays set while a delivered batch's files
    // are being deleted.
    if (usageEvents_.empty() || isTransmitting_)
        return;
    // The hook may change the queue, so it runs before the batch is chosen and the queue is tested
    // again after it.
    willUpload();
    if (usageEvents_.empty())
        return;
    const std::size_t count = std::min(usageEvents_.size(), kMaximumBatchEventCount);
    // The batch is a copy of the front: its events also stay in usageEvents_ until they are
    // delivered, so a failure needs no putting back.
    std::vector<std::shared_ptr<TSUsageEvent>> batch(
        usageEvents_.begin(), usageEvents_.begin() + std::ptrdiff_t(count));
    // Built before any state changes, so a null request leaves nothing to undo.
    const auto request = uploadRequestForEvents(batch);
    if (!request)
        return;
    for (const auto& event : batch)
        event->uploadState().inFlight = true;
    // The batch and the flag are set before the request is queued, because both result handlers
    // rely on them.
    batch_ = std::move(batch);
    isTransmitting_ = true;
    const std::weak_ptr<TSUsageTessaryService> weak = self();
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer& request) {
        if (const auto service = weak.lock())
            service->usageRequestDidFinish(request);
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& request) {
        if (const auto service = weak.lock())
            service->usageRequestDidFail(request, request->error());
    });
    TSHTTPRequestQueue::sharedQueue()->addRequest(request, TSHTTPRequestQueue::Low);
}

void TSUsageTessaryService::usageRequestDidFinish(const TSHTTPRequest::Pointer&)
{
    TS_ASSERT_MAIN_THREAD();
    // The batch is delivered: it leaves the queue, and so do copies of its events that a load read
    // back during the flight. Events added meanwhile stay, in their order.
    std::unordered_set<const TSUsageEvent*> sent;
    QSet<QString> sentNames;
    QStringList names;
    for (const auto& event : batch_) {
        auto& state = event->uploadState();
        state.inFlight = false;
        // A save still running for this event finds the mark when its result arrives and has the
        // new file deleted.
        state.removed = true;
        sent.insert(event.get());
        if (!state.diskName.isEmpty()) {
            sentNames.insert(state.diskName);
            names.append(state.diskName);
        }
    }
    batch_.clear();
    // Matches by object and by file name. If A was sent from file f and a load made a second
    // object B from f, B goes too and is not sent again.
    std::erase_if(usageEvents_, [&](const std::shared_ptr<TSUsageEvent>& event) {
        return sent.contains(event.get())
            || (!event->uploadState().diskName.isEmpty()
                && sentNames.contains(event->uploadState().diskName));
    });
    // A delivery lets the next upload failure add an error event again.
    uploadFailureReported_ = false;
    // With no files to delete, the transmission ends here. Otherwise isTransmitting_ stays set
    // with an empty batch_, and clearLogOnDiskDidFinish() ends it.
    if (names.isEmpty()) {
        finishTransmission();
        return;
    }
    launchClearLogOnDiskOperation(names);
}

void TSUsageTessaryService::finishTransmission()
{
    isTransmitting_ = false;
    // A long queue drains batch by batch without waiting for the next timer.
    if (usageEvents_.size() >= kMaximumBatchEventCount)
        upload();
}

void TSUsageTessaryService::usageRequestDidFail(
    const TSHTTPRequest::Pointer&, const platform::ErrorPtr& error)
{
    TS_ASSERT_MAIN_THREAD();
    // The events keep their place at the front, so the next upload() takes them first. No new
    // attempt is started here.
    for (const auto& event : batch_)
        event->uploadState().inFlight = false;
    batch_.clear();
    isTransmitting_ = false;
    // Being offline is not reported and leaves the flag as it is.
    if (!isOfflineError(error))
        reportError(error, "usageRequest:didFailWithError:", uploadFailureReported_);
}

std::shared_ptr<TSUsageLogger> TSUsageTessaryService::usageLogger() const
{
    // The logger set on this service comes first. The fallback may be null, so callers have to
    // test the result.
    if (auto logger = logger_.lock())
        return logger;
    return TSUsageLogger::sharedLoggerIfCreated();
}

// Writes every error to the log, but adds a usage event only if the caller's flag is clear.
// Uploads have one flag and the disk operations share another, so a failure of one kind does not
// silence the other.
void TSUsageTessaryService::reportError(
    const platform::ErrorPtr& error, const char* selector, bool& reportedFlag)
{
    const QString text = error
        ? logFriendlyErrorMessageInClass(error, className(), QString::fromUtf8(selector))
        : platform::format("Error in [%@ %@]", className(), QString::fromUtf8(selector));
    TS_LOG_ERROR(text);
    // One error event until the next success: a failing endpoint must not grow the queue per attempt.
    if (reportedFlag)
        return;
    // Set before the logger is called, so that an error reported from within that call adds no
    // second event.
    reportedFlag = true;
    if (const auto logger = usageLogger())
        logger->tryAddUsageEvent(TSUsageFactoryV1::errorEventWithDescription(text));
}

// --- Disk --------------------------------------------------------------------------------------------------

void TSUsageTessaryService::startSession()
{
    TS_ASSERT_MAIN_THREAD();
    launchLoadFromDiskOperation();
}

void TSUsageTessaryService::saveToDisk()
{
    launchSaveToDiskOperation();
}

void TSUsageTessaryService::launchLoadFromDiskOperation()
{
    const std::weak_ptr<TSUsageTessaryService> weak = self();
    diskLine_->add(std::make_shared<TSUsageLoadFromDiskOperation>(
        isUsageV2Service(), namesInUse_, [weak](TSUsageLoadFromDiskOperation::Result result) {
            if (const auto service = weak.lock())
                service->loadFromDiskDidFinish(std::move(result));
        }));
}

void TSUsageTessaryService::loadFromDiskDidFinish(TSUsageLoadFromDiskOperation::Result result)
{
    TS_ASSERT_MAIN_THREAD();
    if (result.error) {
        reportError(result.error, "loadFromDiskDidFinish:", diskFailureReported_);
        return;
    }
    // The load left out the events this process holds already, or whose files it is deleting.
    std::vector<std::shared_ptr<TSUsageEvent>> loaded;
    loaded.reserve(result.events.size());
    for (auto& entry : result.events) {
        auto& state = entry.event->uploadState();
        // Keeping the file name makes a later save write to the same file instead of choosing a
        // new one.
        state.diskName = std::move(entry.diskName);
        // Marks the event as unchanged since its last save, so the next save skips it until its
        // revision moves on.
        state.savedRevision = entry.event->revision();
        loaded.push_back(std::move(entry.event));
    }
    didFinishLoadingEventsFromDisk(loaded);
}

void TSUsageTessaryService::launchSaveToDiskOperation()
{
    TS_ASSERT_MAIN_THREAD();
    // A valid identifier means a save is under way. Changes made since then wait for the next
    // call.
    if (saveIdentifier_ != TSBackgroundTasks::kInvalidTaskIdentifier)
        return;
    std::vector<TSUsageSaveToDiskOperation::Entry> entries;
    entries.reserve(usageEvents_.size());
    for (const auto& event : usageEvents_) {
        const auto& state = event->uploadState();
        // An event saved at revision 3 is skipped while it is still at 3 and written again once it
        // reaches 4.
        if (state.removed || state.savedRevision == event->revision())
            continue;
        // The revision and the disk form are taken together here, so a later change has a higher
        // revision and is not mistaken for saved.
        entries.push_back(
            { event, state.diskName, event->startTime(), event->revision(), event->diskDictionaryMaker() });
    }
    if (entries.empty())
        return;
    const std::weak_ptr<TSUsageTessaryService> weak = self();
    auto operation = std::make_shared<TSUsageSaveToDiskOperation>(isUsageV2Service(), std::move(entries),
        namesInUse_, [weak](TSUsageSaveToDiskOperation::Result result) {
            if (const auto service = weak.lock())
                service->saveToDiskDidFinish(std::move(result));
        });
    // Kept so that the expiry block can cancel the save and saveToDiskAndWait() can take its
    // result.
    saveOperation_ = operation;
    // Begun before the operation is queued, so that the background task covers the save from its
    // start. On expiry the identifier is cleared, which keeps saveToDiskDidFinish() from ending
    // the same task twice.
    saveIdentifier_ = TSBackgroundTasks::beginTask([weak] {
        const auto service = weak.lock();
        if (!service)
            return;
        if (service->saveOperation_)
            service->saveOperation_->cancel();
        TSBackgroundTasks::endTask(service->saveIdentifier_);
        service->saveIdentifier_ = TSBackgroundTasks::kInvalidTaskIdentifier;
    });
    diskLine_->add(std::move(operation));
}

void TSUsageTessaryService::saveToDiskDidFinish(TSUsageSaveToDiskOperation::Result result)
{
    TS_ASSERT_MAIN_THREAD();
    QStringList orphans;
    // Entries written before an error or a cancel count as saved, so this runs whether or not the
    // save was completed.
    for (const auto& entry : result.saved) {
        auto& state = entry.event->uploadState();
        if (state.diskName.isEmpty())
            state.diskName = entry.diskName;
        // The larger value wins, so a late result cannot set the revision back: 5 stays 5 when 4
        // arrives. An event that reached 6 while 5 was being written still differs and is saved
        // next time.
        state.savedRevision = std::max(state.savedRevision, entry.revision);
        // Delivered or dropped while its file was being written: the file goes too.
        if (state.removed)
            orphans.append(entry.diskName);
    }
    if (result.error)
        reportError(result.error, "saveToDiskDidFinish:", diskFailureReported_);
    saveOperation_.reset();
    if (saveIdentifier_ != TSBackgroundTasks::kInvalidTaskIdentifier) {
        TSBackgroundTasks::endTask(saveIdentifier_);
        saveIdentifier_ = TSBackgroundTasks::kInvalidTaskIdentifier;
    }
    if (!orphans.isEmpty())
        launchClearLogOnDiskOperation(orphans);
}

void TSUsageTessaryService::launchClearLogOnDiskOperation(const QStringList& diskNames)
{
    // Counted until the result is handled on the main thread, which can be after the disk line has
    // finished the deletion.
    ++pendingClears_;
    const std::weak_ptr<TSUsageTessaryService> weak = self();
    diskLine_->add(std::make_shared<TSUsageClearLogOnDiskOperation>(
        isUsageV2Service(), diskNames, namesInUse_, [weak](platform::ErrorPtr error) {
            if (const auto service = weak.lock())
                service->clearLogOnDiskDidFinish(error);
        }));
}

void TSUsageTessaryService::clearLogOnDiskDidFinish(const platform::ErrorPtr& error)
{
    TS_ASSERT_MAIN_THREAD();
    if (pendingClears_ > 0)
        --pendingClears_;
    if (error)
        reportError(error, "clearLogOnDiskDidFinish:", diskFailureReported_);
    // An empty batch_ during a transmission means it was delivered and was waiting for its files
    // to go. A deletion launched by a trim also gets here, but while a request is in flight batch_
    // is not empty, so it ends nothing. A failed deletion ends the transmission too, or uploads
    // would stop.
    if (isTransmitting_ && batch_.empty())
        finishTransmission();
}

bool TSUsageTessaryService::hasPendingDiskWork() const
{
    // The line can be idle while a result is still on its way to the main thread; the other two
    // tests cover that gap.
    return !diskLine_->isIdle() || saveIdentifier_ != TSBackgroundTasks::kInvalidTaskIdentifier
        || pendingClears_ > 0;
}

void TSUsageTessaryService::waitUntilDiskWorkFinished()
{
    // Waits for the operations themselves; their results may still have to be handled on the main
    // thread.
    diskLine_->waitUntilIdle();
}

void TSUsageTessaryService::saveToDiskAndWait()
{
    TS_ASSERT_MAIN_THREAD();
    // This blocks the main thread, where results are normally delivered, so the save's result is
    // taken and applied directly. takeResult() hands it out once, so the later delivery cannot
    // apply it again.
    const auto applyFinishedSave = [this] {
        diskLine_->waitUntilIdle();
        // The local copy keeps the operation alive while saveToDiskDidFinish() resets
        // saveOperation_.
        if (const auto operation = saveOperation_)
            if (auto result = operation->takeResult())
                saveToDiskDidFinish(std::move(*result));
    };
    // A save already running holds an older state: let it finish, then write what it missed.
    applyFinishedSave();
    // Starts a new save only because applying the earlier result cleared saveIdentifier_.
    launchSaveToDiskOperation();
    applyFinishedSave();
    // Applying the result may have launched a deletion for events removed during the save; this
    // waits for that as well.
    diskLine_->waitUntilIdle();
}
