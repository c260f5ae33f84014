#pragma once

#include "platform/base/Error.h"
#include "platform/base/URLRequest.h"

#include <memory>

namespace platform {
class URLConnection;
}

class TSHTTPRequest;

// The bridge between a request and the platform's URL connection: it opens the connection, listens
// to it and forwards each callback to the request while the request wants them. Cancelling detaches
// the request first, so nothing reaches a request after its end.
class TSHTTPRequestConnection {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit TSHTTPRequestConnection(Key) { }
    // The open connection, or null and the error when it cannot be made.
    static std::shared_ptr<TSHTTPRequestConnection> open(
        const platform::URLRequest& request, const std::shared_ptr<TSHTTPRequest>& client, platform::ErrorPtr* error);

    ~TSHTTPRequestConnection();
    void cancel();

    class Listener;

private:
    std::shared_ptr<Listener> listener_;
    std::shared_ptr<platform::URLConnection> connection_;
};
