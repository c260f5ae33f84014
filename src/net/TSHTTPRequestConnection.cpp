/*
 * Opens a platform URL connection for a request and relays its callbacks to that request. The
 * connection talks to a listener, which locks a weak pointer to the request for the length of one
 * callback. The bridge holds both the listener and the connection. Ending runs in a fixed order:
 * the listener lets go of the request, then the connection is cancelled.
 */
#include "net/TSHTTPRequestConnection.h"

#include "net/TSHTTPRequest.h"

#include "platform/base/URLConnection.h"

// Holds the request weakly: the live list owns requests, and a connection must never keep a request
// alive after its end.
class TSHTTPRequestConnection::Listener : public platform::URLConnectionDelegate {
public:
    explicit Listener(std::weak_ptr<TSHTTPRequest> client)
        : client_(std::move(client))
    {
    }
    // From here on lock() yields null, so each callback takes its path for a missing client.
    void detach() { client_.reset(); }

    std::optional<platform::URLRequest> willSendRequest(platform::URLConnection&,
        const platform::URLRequest& request, const platform::URLResponse* redirectResponse) override
    {
        if (auto client = client_.lock()) {
            // A refusal has failed the request, which cancelled the connection: nothing follows.
            if (!client->connectionWillSendRequest(request.url(), redirectResponse != nullptr))
                return std::nullopt;
        }
        // With no client left the proposed request passes unchanged.
        return request;
    }
    void didReceiveResponse(platform::URLConnection&, const platform::URLResponse& response) override
    {
        // The response is copied into a shared object, so the request can keep it after this
        // callback has returned.
        if (auto client = client_.lock())
            client->connectionDidReceiveResponse(std::make_shared<const platform::URLResponse>(response));
    }
    void didReceiveData(platform::URLConnection&, const QByteArray& data) override
    {
        if (auto client = client_.lock())
            client->connectionDidReceiveData(data);
    }
    bool willCacheResponse(platform::URLConnection&, const platform::URLResponse&) override
    {
        auto client = client_.lock();
        // A request that is gone or detached wants nothing cached.
        return client ? client->connectionWillCacheResponse() : false;
    }
    void didFinishLoading(platform::URLConnection&) override
    {
        if (auto client = client_.lock())
            client->connectionDidFinishLoading();
    }
    void didFailWithError(platform::URLConnection&, const platform::ErrorPtr& error) override
    {
        if (auto client = client_.lock())
            client->connectionDidFail(error);
    }

private:
    std::weak_ptr<TSHTTPRequest> client_;
};

std::shared_ptr<TSHTTPRequestConnection> TSHTTPRequestConnection::open(const platform::URLRequest& request,
    const std::shared_ptr<TSHTTPRequest>& client, platform::ErrorPtr* error)
{
    auto listener = std::make_shared<Listener>(client);
    auto connection = platform::URLConnection::create(request, listener);
    if (!connection) {
        // The caller may pass no error pointer. A valid URL for which no connection could be made
        // reports the unsupported code, an invalid one the bad-URL code.
        if (error)
            *error = platform::urlConnectionError(
                request.url().isValid() ? platform::NSURLErrorUnsupportedURL : platform::NSURLErrorBadURL,
                request.url());
        return nullptr;
    }
    auto bridge = std::make_shared<TSHTTPRequestConnection>(Key());
    bridge->listener_ = std::move(listener);
    bridge->connection_ = std::move(connection);
    return bridge;
}

TSHTTPRequestConnection::~TSHTTPRequestConnection()
{
    cancel();
}

void TSHTTPRequestConnection::cancel()
{
    // Detaching comes first so that a callback made from inside the connection's own cancel finds
    // no client.
    if (listener_)
        listener_->detach();
    // The move empties the member before the call, so a second cancel, such as the destructor's
    // after an explicit one, finds null and does nothing. The local pointer keeps the connection
    // alive until its cancel returns.
    if (auto connection = std::move(connection_))
        connection->cancel();
}
