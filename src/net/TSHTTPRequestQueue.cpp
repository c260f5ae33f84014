/*
 * Schedules requests: an added request either begins at once or waits in one of two lists until an
 * active slot is free. Beginning puts it in the active list, observes its "done" key, starts it
 * and opens its background-task window. A change of "done", on whatever thread, posts a block to
 * the main loop, where the finish step closes the window, drops the observation and the request,
 * and begins the next waiting one. The lists have no lock, so they must be used on the main
 * thread. Shutting down fails everything, then runs the main loop so that the posted finishes can
 * arrive.
 */
#include "net/TSHTTPRequestQueue.h"

#include "foundation/URLUtility.h"
#include "net/TSBackgroundTasks.h"

#include "foundation/ApplicationUtility.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <mutex>

namespace {

QString listDescription(const std::vector<TSHTTPRequest::Pointer>& requests)
{
    QStringList parts;
    for (const auto& request : requests)
        parts << request->description();
    return QStringLiteral("(\n%1\n)").arg(parts.join(QStringLiteral(",\n")));
}

} // namespace

// The device's limit is read once, here; setConcurrentLimit replaces it for this queue.
TSHTTPRequestQueue::TSHTTPRequestQueue(Key)
    : concurrentLimit_(concurrentRequestLimit())
{
}

TSHTTPRequestQueue::~TSHTTPRequestQueue() = default;

std::shared_ptr<TSHTTPRequestQueue> TSHTTPRequestQueue::create()
{
    // make_shared needs a public constructor; the private Key type keeps construction behind this
    // function.
    return std::make_shared<TSHTTPRequestQueue>(Key {});
}

std::shared_ptr<TSHTTPRequestQueue> TSHTTPRequestQueue::sharedQueue()
{
    static std::once_flag once;
    static std::shared_ptr<TSHTTPRequestQueue> shared;
    std::call_once(once, [] { shared = create(); });
    return shared;
}

std::uint32_t TSHTTPRequestQueue::concurrentRequestLimit()
{
    return platform::DeviceInfo::current()->processorCount() < 2 ? 1 : 2;
}

QString TSHTTPRequestQueue::description() const
{
    return platform::Object::description()
        + QStringLiteral("\nactive = %1;").arg(listDescription(activeRequests_))
        + QStringLiteral("\ndefault = %1;").arg(listDescription(defaultPriorityRequests_))
        + QStringLiteral("\nlow = %1;").arg(listDescription(lowPriorityRequests_));
}

void TSHTTPRequestQueue::addRequest(const TSHTTPRequest::Pointer& request, std::int32_t priority)
{
    if (!request)
        return;
    if (shutDown_) {
        // Nothing begins once the process is ending: the owner hears of the failure as usual.
        request->cancelAndFail();
        return;
    }
    TS_LOG_VERBOSE(QStringLiteral("Enqueuing request %1").arg(request->description()));
    // An immediate request skips the limit but still counts as active. With a limit of 2, two of
    // them hold back the waiting lists until one ends.
    if (priority == Immediate) {
        beginRequest(request);
        return;
    }
    if (priority == Low)
        lowPriorityRequests_.push_back(request);
    else
        defaultPriorityRequests_.push_back(request);
    // This may begin a different request from the one just added, since the oldest default one
    // goes first.
    tryBeginNextPendingRequest();
}

void TSHTTPRequestQueue::cancelAndFailAllRequestsMatching(
    const std::function<bool(const TSHTTPRequest&)>& matches)
{
    // Failing a request runs its owner's callbacks, which might release the last outside reference
    // to this queue.
    auto self = shared_from_this();
    // Waiting requests leave their list before they are failed: a request left waiting would be begun
    // later with its callbacks gone (and a streamed one would feed its delegate after a reset).
    auto failWaiting = [&](std::vector<TSHTTPRequest::Pointer>& list) {
        std::vector<TSHTTPRequest::Pointer> taken;
        std::erase_if(list, [&](const TSHTTPRequest::Pointer& request) {
            if (!matches(*request))
                return false;
            taken.push_back(request);
            return true;
        });
        // Failing starts after the erase is complete, because a callback may add requests and so
        // change the list.
        for (const auto& request : taken)
            request->cancelAndFail();
    };
    failWaiting(lowPriorityRequests_);
    failWaiting(defaultPriorityRequests_);

    // Active ones leave the list through their end (the "done" observation).
    const auto active = activeRequests_;
    // The loop runs over a copy, so a callback that begins an immediate request cannot invalidate
    // it.
    for (const auto& request : active) {
        if (matches(*request))
            request->cancelAndFail();
    }
}

void TSHTTPRequestQueue::shutDown(double boundSeconds)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = shared_from_this();
    // Set before the cancelling, so that a request added by a fail callback is failed too instead
    // of being listed.
    shutDown_ = true;
    cancelAndFailAllRequestsMatching([](const TSHTTPRequest&) { return true; });
    // The ends of the active requests arrive as posted blocks (from their own threads, too).
    platform::RunLoop::main().runUntil([this] { return activeRequests_.empty(); }, boundSeconds);
    if (activeRequests_.empty())
        return;
    TS_LOG_WARNING(QStringLiteral("%1 requests did not end before shutdown").arg(activeRequests_.size()));
    for (const auto& request : activeRequests_) {
        // Does by hand what tryFinishingRequest would have done: the pop balances the push in
        // beginRequest, and the window is closed.
        TSPopNetworkActivity();
        TSBackgroundTasks::endTask(request->taskIdentifier());
        request->setTaskIdentifier(TSBackgroundTasks::kInvalidTaskIdentifier);
    }
    // A finish block that still arrives later finds its request missing from the active list and
    // does nothing.
    doneObservations_.clear();
    activeRequests_.clear();
}

void TSHTTPRequestQueue::beginRequest(const TSHTTPRequest::Pointer& request)
{
    // Listed before it begins, because a request can end inside begin and its finish looks for it
    // here.
    activeRequests_.push_back(request);
    // The blocks below hold weak pointers, so neither the observation nor the expiry handler
    // prolongs the life of the queue or the request.
    std::weak_ptr<TSHTTPRequestQueue> weakSelf = sharedFrom(this);
    std::weak_ptr<TSHTTPRequest> weakRequest = request;
    // "done" may change on the thread that built the result; the lists are the main thread's.
    doneObservations_.emplace_back(request.get(),
        request->addObserver(kTSHTTPRequestDoneKey, [weakSelf, weakRequest](const platform::KeyValueChange&) {
            // Posted even when the change comes on the main thread, so the finish does not run
            // inside the request's own end.
            platform::RunLoop::main().post([weakSelf, weakRequest] {
                const auto queue = weakSelf.lock();
                const auto finished = weakRequest.lock();
                if (queue && finished)
                    queue->tryFinishingRequest(finished);
            });
        }));
    TS_LOG_VERBOSE(
        QStringLiteral("Beginning feed request: %1").arg(ts_loggingSafeURL(request->url()).absoluteString()));
    request->begin();
    TSPushNetworkActivity();
    const std::uint32_t task = TSBackgroundTasks::beginTask([weakRequest] {
        if (const auto expired = weakRequest.lock()) {
            // The identifier is read before the request is failed, so that the right window is
            // closed whatever the failing does to the stored value.
            const std::uint32_t identifier = expired->taskIdentifier();
            expired->cancelAndFail();
            TSBackgroundTasks::endTask(identifier);
        }
    });
    request->setTaskIdentifier(task);
    // A request that ended inside begin (a URL that cannot be opened) has already announced it, so
    // its finish is queued behind this call and finds the window set.
}

void TSHTTPRequestQueue::tryBeginNextPendingRequest()
{
    // The count can exceed the limit through immediate requests or a lowered limit. With a limit
    // of 2 and 3 active, two must end before a waiting one begins.
    if (activeRequests_.size() >= concurrentLimit_)
        return;
    std::vector<TSHTTPRequest::Pointer>* list = nullptr;
    if (!defaultPriorityRequests_.empty())
        list = &defaultPriorityRequests_;
    else if (!lowPriorityRequests_.empty())
        list = &lowPriorityRequests_;
    if (!list)
        return;
    // Copied out before the erase, which destroys the list's own pointer.
    const auto request = list->front();
    list->erase(list->begin());
    TS_LOG_VERBOSE(QStringLiteral("Starting request %1").arg(request->description()));
    beginRequest(request);
}

void TSHTTPRequestQueue::tryFinishingRequest(const TSHTTPRequest::Pointer& request)
{
    // "done" may be announced more than once, and shutDown may have emptied the list. Checking
    // both membership and isDone makes the cleanup below run once per beginning.
    const auto it = std::find(activeRequests_.begin(), activeRequests_.end(), request);
    if (it == activeRequests_.end() || !request->isDone())
        return;
    auto self = shared_from_this();
    TSPopNetworkActivity();
    TSBackgroundTasks::endTask(request->taskIdentifier());
    request->setTaskIdentifier(TSBackgroundTasks::kInvalidTaskIdentifier);
    TS_LOG_VERBOSE(QStringLiteral("Finished request %1").arg(request->description()));
    // The entries are keyed by raw address, so this one must go while the request is still alive;
    // a later request could get the same address.
    std::erase_if(doneObservations_, [&](const auto& entry) { return entry.first == request.get(); });
    // Searched again, since the iterator found above would be invalid if the calls in between had
    // changed the list.
    activeRequests_.erase(std::find(activeRequests_.begin(), activeRequests_.end(), request));
    // Comes after the erase, which is what frees the slot.
    tryBeginNextPendingRequest();
}
