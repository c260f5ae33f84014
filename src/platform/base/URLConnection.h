#pragma once

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/URLRequest.h"
#include "platform/base/URLResponse.h"

#include <QtCore/QByteArray>

#include <memory>
#include <optional>

namespace platform {

class URLConnection;

// The code of the URL-loading domain for a body past the request's maximumBodyLength; it belongs
// with the connection that enforces it.
inline constexpr std::int64_t NSURLErrorDataLengthExceedsMaximum = -1103;

// What a URL connection tells its delegate, on the thread that opened it, in this order:
// willSendRequest (for the first request and for each redirect), didReceiveResponse (again after
// a response that restarts the body), didReceiveData for each chunk as it arrives,
// willCacheResponse, and then exactly one of didFinishLoading and didFailWithError. After cancel
// nothing more arrives. Every method does nothing by default.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;

    // The request about to be sent; redirectResponse is the redirect that led to it, or null for the
    // first one. Answer the request to send (the same or a changed one), or nothing to refuse it: a
    // refused redirect is delivered as the final response; a refused first request ends the
    // connection without further callbacks, as cancel does.
    virtual std::optional<URLRequest> willSendRequest(
        URLConnection& /*connection*/, const URLRequest& request, const URLResponse* /*redirectResponse*/)
    {
        return request;
    }
    // A new response starts the body afresh: drop what was received before it.
    virtual void didReceiveResponse(URLConnection& /*connection*/, const URLResponse& /*response*/) { }
    // The next chunk of the body, decoded when the server compressed it.
    virtual void didReceiveData(URLConnection& /*connection*/, const QByteArray& /*data*/) { }
    // Whether the response may be stored in the shared URL cache (when one is installed, the request
    // may be answered from it and the response allows it). Not asked of an answer from the cache.
    virtual bool willCacheResponse(URLConnection& /*connection*/, const URLResponse& /*response*/)
    {
        return true;
    }
    virtual void didFinishLoading(URLConnection& /*connection*/) { }
    // An error of NSURLErrorDomain: -1009 offline, -1001 timed out, -1003 host not found, -1004
    // cannot connect, -1005 connection lost, -1007 too many redirects, -1002 an address of another
    // scheme (a redirect off the web or from https to http), -1103 a body past the request's
    // maximumBodyLength, -1200/-1202 TLS failures.
    // A status of 400 or more is not a failure: it is delivered as a response.
    virtual void didFailWithError(URLConnection& /*connection*/, const ErrorPtr& /*error*/) { }
};

// One HTTP (or file) load on Qt's network access manager, one manager per thread that opens
// connections. The first request may be http, https or file; redirects are followed to http and
// https only, and to http only when the first request was http, at most 16 of them. It starts as soon as it
// is made, calls its delegate on the opening thread's run loop (never from inside create) and keeps itself
// and its delegate alive until it ends or is cancelled.
//
// The time-out is an idle one: the load fails with -1001 only when nothing was sent or received for
// the request's timeoutInterval. Cookies go through CookieStorage::sharedHTTPCookieStorage. Bodies
// the server compressed with gzip or deflate are decoded on a worker as they arrive and handed to the
// delegate in order on the opening thread; the response still shows the coding.
// TLS certificates are always checked. With a shared URLCache installed, a cacheable request is
// answered from a fresh stored response (read off the opening thread), and an answer the server
// allows to be kept is stored there.
class URLConnection : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    // Starts loading request. Null when the calling thread runs no run loop (the main thread or a
    // QThread with its event loop) or the request has no valid URL.
    static std::shared_ptr<URLConnection> create(
        const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate);
    // The program's end, once its requests have ended and while the application still exists:
    // the main thread's network access closes (what is still in flight is dropped, what Qt hands
    // back is deleted), and from then on no load starts on the main thread (create answers null).
    static void closeMainThreadConnections();

    URLConnection(Key, const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate);
    ~URLConnection() override;

    // Stops the load; the delegate hears nothing more and is released. Safe from inside a callback
    // and more than once. On the opening thread.
    void cancel();

    const URLRequest& originalRequest() const { return originalRequest_; }
    // The request being sent now: after redirects, the last one accepted.
    const URLRequest& currentRequest() const { return currentRequest_; }
    // Whether the connection finished, failed or was cancelled.
    bool isEnded() const { return ended_; }

    // Whether a redirect to `to` is followed in a load that began at firstURL: http and https only,
    // and http only when the load began on http.
    static bool isFollowableRedirect(const URL& to, const URL& firstURL);

    QString className() const override { return QStringLiteral("NSURLConnection"); }

private:
    class Private;
    friend class Private;

    void start();

    URLRequest originalRequest_;
    URLRequest currentRequest_;
    bool ended_ = false;
    std::unique_ptr<Private> d_;
};

// The error a connection reports, with the platform's description and the failing URL.
ErrorPtr urlConnectionError(std::int64_t code, const URL& failingURL);

} // namespace platform
