#pragma once

#include "platform/base/URL.h"

#include <memory>

class TSHTTPRequest;
class TSNetworkRetryQueue;

// The one object that sees every request of the process: the application delegate implements it and
// registers itself with TSHTTPRequest::setClassDelegate before the first request begins. Requests
// call it on the thread that runs them (the main thread in practice) and wait for each call. Every
// method has a harmless default, so tests implement only what they observe.
class TSHTTPRequestClassDelegate {
public:
    virtual ~TSHTTPRequestClassDelegate();

    // The address actually opened for the request's url (content-delivery rewriting); by default
    // the url itself.
    virtual platform::URL rewrittenURLForRequestURL(const platform::URL& url) { return url; }
    // Told of every response, once request->response() holds it and before the request itself
    // looks at it.
    virtual void requestDidReceiveResponse(const std::shared_ptr<TSHTTPRequest>& /*request*/) { }
    // Told of every failure before the request's own fail callbacks run; the place to archive the
    // request for a later retry and mark it queuedForRetry.
    virtual void requestDidFail(const std::shared_ptr<TSHTTPRequest>& /*request*/) { }
    // The application's retry queue; requests never ask for it themselves.
    virtual std::shared_ptr<TSNetworkRetryQueue> networkRetryQueue() { return nullptr; }
};
