#pragma once

#include "net/TSHTTPRequest.h"

#include "platform/base/ObservationToken.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Runs requests under a small concurrency limit with three priorities: 2 begins at once whatever
// the limit, 1 (and any other value) waits in the default list, 0 waits until the default list is
// empty. Every request the queue begins runs in a background-task window and counts for the
// network-activity indicator. Main thread; the shared queue lives for the whole process.
class TSHTTPRequestQueue : public platform::Object {
    struct Key {
        explicit Key() = default;
    };

public:
    enum Priority : std::int32_t { Low = 0, Default = 1, Immediate = 2 };

    explicit TSHTTPRequestQueue(Key);
    ~TSHTTPRequestQueue() override;
    static std::shared_ptr<TSHTTPRequestQueue> create();
    static std::shared_ptr<TSHTTPRequestQueue> sharedQueue();

    QString className() const override { return QStringLiteral("TSHTTPRequestQueue"); }
    QString description() const override;

    // 1 on a single-processor device, 2 otherwise.
    static std::uint32_t concurrentRequestLimit();

    std::uint32_t concurrentLimit() const { return concurrentLimit_; }
    void setConcurrentLimit(std::uint32_t limit) { concurrentLimit_ = limit; }

    void addRequest(const TSHTTPRequest::Pointer& request, std::int32_t priority = Default);

    // Fails and tears down every request the predicate selects: the waiting ones (low, then
    // default) are also taken out of their lists, so none of them is begun later with its owner
    // gone; the active ones leave through their end as usual.
    void cancelAndFailAllRequestsMatching(const std::function<bool(const TSHTTPRequest&)>& matches);
    // The requests of class T or a subclass of it.
    template <typename T> void cancelAndFailAllRequestsOfClass()
    {
        cancelAndFailAllRequestsMatching(
            [](const TSHTTPRequest& request) { return dynamic_cast<const T*>(&request) != nullptr; });
    }

    // The orderly end of the queue, before the process's statics go: refuses new requests, fails
    // every waiting and active one, and handles their ends on the main loop (at most boundSeconds of
    // real time) so that none is left running or holding a background task when the queue goes.
    // A request added afterwards fails at once.
    void shutDown(double boundSeconds = 2.0);
    bool isShutDown() const { return shutDown_; }

    const std::vector<TSHTTPRequest::Pointer>& activeRequests() const { return activeRequests_; }
    const std::vector<TSHTTPRequest::Pointer>& defaultPriorityRequests() const
    {
        return defaultPriorityRequests_;
    }
    const std::vector<TSHTTPRequest::Pointer>& lowPriorityRequests() const { return lowPriorityRequests_; }

private:
    void beginRequest(const TSHTTPRequest::Pointer& request);
    void tryBeginNextPendingRequest();
    void tryFinishingRequest(const TSHTTPRequest::Pointer& request);

    std::uint32_t concurrentLimit_;
    std::vector<TSHTTPRequest::Pointer> activeRequests_;
    std::vector<TSHTTPRequest::Pointer> defaultPriorityRequests_;
    std::vector<TSHTTPRequest::Pointer> lowPriorityRequests_;
    // The "done" observation of each active request, by the request's address.
    std::vector<std::pair<const TSHTTPRequest*, platform::ObservationToken>> doneObservations_;
    bool shutDown_ = false;
};
