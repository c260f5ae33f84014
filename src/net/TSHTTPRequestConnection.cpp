#include "net/TSHTTPRequestConnection.h"

#include "net/TSHTTPRequest.h"

struct TSHTTPRequestConnection::Impl {
    std::weak_ptr<TSHTTPRequest> client;
};

std::shared_ptr<TSHTTPRequestConnection> TSHTTPRequestConnection::open(
    const Request& /*request*/, const std::shared_ptr<TSHTTPRequest>& /*client*/, platform::ErrorPtr* /*error*/)
{
    // The platform connection is still to come: no request can be opened yet.
    return nullptr;
}

TSHTTPRequestConnection::~TSHTTPRequestConnection() = default;

void TSHTTPRequestConnection::cancel()
{
    if (impl_)
        impl_->client.reset();
}

bool TSHTTPResponseIsHTTP(const platform::URLResponse&) { return true; }
std::int32_t TSHTTPResponseStatusCode(const platform::URLResponse&) { return 0; }
QString TSHTTPResponseHeaderValue(const platform::URLResponse&, const QString&) { return QString(); }
QString TSHTTPResponseMIMEType(const platform::URLResponse&) { return QString(); }
QString TSHTTPResponseTextEncodingName(const platform::URLResponse&) { return QString(); }
std::int64_t TSHTTPResponseExpectedContentLength(const platform::URLResponse&) { return -1; }

QString TSHTTPLocalizedStringForStatusCode(std::int32_t status)
{
    switch (status) {
    case 400: return QStringLiteral("bad request");
    case 401: return QStringLiteral("unauthorized");
    case 402: return QStringLiteral("payment required");
    case 403: return QStringLiteral("forbidden");
    case 404: return QStringLiteral("not found");
    case 405: return QStringLiteral("method not allowed");
    case 406: return QStringLiteral("unacceptable");
    case 407: return QStringLiteral("proxy authentication required");
    case 408: return QStringLiteral("request timed out");
    case 409: return QStringLiteral("conflict");
    case 410: return QStringLiteral("no longer exists");
    case 411: return QStringLiteral("length required");
    case 412: return QStringLiteral("precondition failed");
    case 413: return QStringLiteral("request too large");
    case 414: return QStringLiteral("requested URL too long");
    case 415: return QStringLiteral("unsupported media type");
    case 416: return QStringLiteral("requested range not satisfiable");
    case 417: return QStringLiteral("expectation failed");
    case 418: return QStringLiteral("I'm a teapot");
    case 429: return QStringLiteral("too many requests");
    case 500: return QStringLiteral("internal server error");
    case 501: return QStringLiteral("unimplemented");
    case 502: return QStringLiteral("bad gateway");
    case 503: return QStringLiteral("service unavailable");
    case 504: return QStringLiteral("gateway timed out");
    case 505: return QStringLiteral("HTTP version not supported");
    default: break;
    }
    if (status >= 500)
        return QStringLiteral("server error");
    if (status >= 400)
        return QStringLiteral("client error");
    if (status >= 300)
        return QStringLiteral("redirected");
    return QStringLiteral("success");
}
