#pragma once

#include "platform/base/URLRequest.h"
#include "platform/base/URLResponse.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class DispatchQueue;

// The responses that URL connections may answer again without asking the server: one file per URL
// in a folder of its own, each with the response's status and header fields, its body (decoded) and
// the time it stays fresh (never the cookies the server set). A connection looks here for a GET of the
// protocol's cache policy and stores what the server allows to be kept (Cache-Control max-age or Expires, no
// "no-store" or "no-cache"); a stale response is not answered, the request goes to the server and its answer
// replaces the stored one. Over the disk capacity, the files written longest ago go first.
//
// Reads and writes happen on the calling thread of the synchronous methods; connections call them
// from workers only. Stores are written on a serial queue of the cache's own. Any thread.
class URLCache {
public:
    struct CachedResponse {
        URLResponse response;
        QByteArray data;
    };

    URLCache(QString folder, std::int64_t diskCapacity);
    ~URLCache();
    URLCache(const URLCache&) = delete;
    URLCache& operator=(const URLCache&) = delete;

    // The cache connections use; none (nothing cached) until the application installs one.
    static std::shared_ptr<URLCache> shared();
    static void setShared(std::shared_ptr<URLCache> cache);

    const QString& folder() const { return folder_; }
    std::int64_t diskCapacity() const { return *diskCapacity_; }
    // 0 keeps nothing on disk from now on (what is stored stays until removed).
    void setDiskCapacity(std::int64_t bytes) { *diskCapacity_ = bytes; }
    // The bytes the stored responses take on disk. Reads the folder.
    std::int64_t currentDiskUsage() const;

    // Whether a connection may answer request from the cache: a GET without a body or validators of
    // the caller's own (If-None-Match, If-Modified-Since, Range), of the protocol's cache policy, to
    // an http or https address.
    static bool isCacheableRequest(const URLRequest& request);
    // Until when (seconds since 1970) a response received at `now` may be answered again, or nothing
    // when it may not be stored: only a 200 with a positive max-age or an Expires after its Date.
    static std::optional<double> freshUntil(const URLResponse& response, double now);

    // The stored response for the request's URL while it is fresh at `now`; nothing otherwise.
    std::optional<CachedResponse> cachedResponseForRequest(const URLRequest& request, double now) const;
    // Stores the response and its body for the request's URL when the response allows it and the
    // body fits in a twentieth of the capacity; written later on the cache's queue.
    void storeCachedResponse(
        const URLRequest& request, const URLResponse& response, const QByteArray& data, double now);
    // Removes every stored response, after the stores already asked for.
    void removeAllCachedResponses();
    // Blocks until the stores asked for so far are on disk.
    void waitUntilStoresFinished();

private:
    QString pathForURL(const URL& url) const;

    const QString folder_;
    // Shared with the writes still queued, which may outlive the cache.
    std::shared_ptr<std::atomic<std::int64_t>> diskCapacity_;
    std::shared_ptr<DispatchQueue> writes_;
};

} // namespace platform
