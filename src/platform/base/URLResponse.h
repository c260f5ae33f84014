#pragma once

#include "platform/base/URL.h"
#include "platform/base/URLRequest.h"

#include <QtCore/QString>

#include <cstdint>

namespace platform {

// What a server answered before the body: the status, the header fields and what follows from them.
// A response for a non-HTTP URL (a file) has no status and no fields.
class URLResponse {
public:
    URLResponse() = default;
    // Fields of the same name (letter case aside) are joined with ", " into the first one, except
    // "Set-Cookie", whose lines are joined with "\n" since cookie dates hold commas.
    URLResponse(URL url, std::int32_t statusCode, const HTTPHeaderFields& headerFields);
    // A response to a non-HTTP URL: a MIME type and a length only.
    static URLResponse nonHTTP(URL url, const QString& mimeType, std::int64_t expectedContentLength);

    const URL& url() const { return url_; }
    bool isHTTPResponse() const { return isHTTP_; }
    // 0 for a non-HTTP response.
    std::int32_t statusCode() const { return statusCode_; }

    // A field's value, letter case aside; a null string when absent.
    QString valueForHTTPHeaderField(const QString& field) const;
    const HTTPHeaderFields& allHeaderFields() const { return headers_; }

    // The type/subtype of "Content-Type" in lower case, or a null string.
    const QString& mimeType() const { return mimeType_; }
    // The "charset" parameter of "Content-Type" as the server named it (an IANA name, quotes removed,
    // lower case), or a null string.
    const QString& textEncodingName() const { return textEncodingName_; }
    // The declared body length, or -1 when the server did not say. With a compressed body this is the
    // length on the wire, so progress computed from it may pass 1.
    std::int64_t expectedContentLength() const { return expectedContentLength_; }

    QString lastModified() const { return valueForHTTPHeaderField(QStringLiteral("Last-Modified")); }
    QString etag() const { return valueForHTTPHeaderField(QStringLiteral("ETag")); }
    // Still the server's coding after the connection decoded the body.
    QString contentEncoding() const { return valueForHTTPHeaderField(QStringLiteral("Content-Encoding")); }

    // The platform's short lower-case text for a status ("not found"), by class for unlisted codes.
    static QString localizedStringForStatusCode(std::int32_t statusCode);

private:
    URL url_;
    bool isHTTP_ = false;
    std::int32_t statusCode_ = 0;
    HTTPHeaderFields headers_;
    QString mimeType_;
    QString textEncodingName_;
    std::int64_t expectedContentLength_ = -1;
};

} // namespace platform
