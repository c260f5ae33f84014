#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class URLResponse;
}

class TSHTTPRequest;

// The bridge between a request and the platform's URL connection: it opens the connection, listens
// to it and forwards each callback to the request while the request wants them. Cancelling detaches
// the request first, so nothing reaches a request after its end.
class TSHTTPRequestConnection {
public:
    struct Request {
        platform::URL url;
        std::uint32_t cachePolicy = 0;
        double timeout = 15.0;
        QString method;
        QByteArray body; // null for none
        std::vector<std::pair<QString, QString>> headers;
    };

    // The open connection, or null (and the error when there is one) when it cannot be made.
    static std::shared_ptr<TSHTTPRequestConnection> open(
        const Request& request, const std::shared_ptr<TSHTTPRequest>& client, platform::ErrorPtr* error);

    ~TSHTTPRequestConnection();
    void cancel();

    struct Impl;

private:
    TSHTTPRequestConnection() = default;
    std::shared_ptr<Impl> impl_;
};

// Readers of a response, in one place so the request does not depend on its shape.
bool TSHTTPResponseIsHTTP(const platform::URLResponse& response);
std::int32_t TSHTTPResponseStatusCode(const platform::URLResponse& response);
// The value of a header field, matched without regard to case; null when absent.
QString TSHTTPResponseHeaderValue(const platform::URLResponse& response, const QString& field);
QString TSHTTPResponseMIMEType(const platform::URLResponse& response);
QString TSHTTPResponseTextEncodingName(const platform::URLResponse& response);
// -1 when unknown.
std::int64_t TSHTTPResponseExpectedContentLength(const platform::URLResponse& response);
// The platform's short text for a status ("not found").
QString TSHTTPLocalizedStringForStatusCode(std::int32_t status);
