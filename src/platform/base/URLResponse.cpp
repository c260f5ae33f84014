/*
 * Turns a status and raw header fields into a response and supplies short texts for status codes.
 * The constructor first merges repeated fields into one list, then reads the MIME type, charset
 * and body length back from that list, so the merging has to come first. Non-HTTP responses skip
 * this parsing and take their type and length from the caller. The status texts depend on the code
 * alone, not on any response.
 */
#include "platform/base/URLResponse.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <algorithm>

namespace platform {

namespace {

// Writes an output only when it finds a non-empty value, so strings that come in null stay null.
// For example, Text/HTML; Charset="UTF-8" gives text/html and utf-8.
void parseContentType(const QString& contentType, QString& mimeType, QString& charset)
{
    if (contentType.isEmpty())
        return;
    const QStringList parts = contentType.split(u';');
    const QString type = parts.front().trimmed().toLower();
    if (!type.isEmpty())
        mimeType = type;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf(u'=');
        // Skips a parameter with no "=" (index -1) or with nothing before it (index 0).
        if (equals <= 0
            || parameter.left(equals).trimmed().compare(QLatin1String("charset"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = parameter.mid(equals + 1).trimmed();
        // A lone quote both starts and ends with a quote, so the length check keeps it from
        // passing as a pair.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        // The loop runs on, so the last non-empty charset wins.
        if (!value.isEmpty())
            charset = value.toLower();
    }
}

} // namespace

URLResponse::URLResponse(URL url, std::int32_t statusCode, const HTTPHeaderFields& headerFields)
    : url_(std::move(url))
    , isHTTP_(true)
    , statusCode_(statusCode)
{
    for (const auto& [name, value] : headerFields) {
        auto it = std::find_if(headers_.begin(), headers_.end(),
            [&](const HTTPHeaderField& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
        // The first occurrence fixes the field's position and spelling; later ones only extend its
        // value.
        if (it == headers_.end()) {
            headers_.emplace_back(name, value);
            continue;
        }
        const bool cookie = name.compare(QLatin1String("Set-Cookie"), Qt::CaseInsensitive) == 0;
        it->second += (cookie ? QStringLiteral("\n") : QStringLiteral(", ")) + value;
    }
    parseContentType(valueForHTTPHeaderField(QStringLiteral("Content-Type")), mimeType_, textEncodingName_);
    bool ok = false;
    const qint64 length = valueForHTTPHeaderField(QStringLiteral("Content-Length")).trimmed().toLongLong(&ok);
    // An absent, negative or unparsable length becomes -1. Two lengths merged into "5, 5" no
    // longer parse as a number, so they give -1 too.
    expectedContentLength_ = ok && length >= 0 ? length : -1;
}

URLResponse URLResponse::nonHTTP(URL url, const QString& mimeType, std::int64_t expectedContentLength)
{
    // The default-made response already has status 0 and isHTTP_ false; the caller's length is
    // stored unchecked, so an unknown one must be passed as -1.
    URLResponse response;
    response.url_ = std::move(url);
    response.mimeType_ = mimeType;
    response.expectedContentLength_ = expectedContentLength;
    return response;
}

QString URLResponse::valueForHTTPHeaderField(const QString& field) const
{
    for (const auto& [name, value] : headers_) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

QString URLResponse::localizedStringForStatusCode(std::int32_t statusCode)
{
    // Built once, on the first call; the values point to string literals, which live as long as
    // the program.
    static const QHash<int, const char*> texts = {
        { 100, "continue" },
        { 101, "switching protocols" },
        { 200, "no error" },
        { 201, "created" },
        { 202, "accepted" },
        { 203, "non-authoritative information" },
        { 204, "no content" },
        { 205, "reset content" },
        { 206, "partial content" },
        { 300, "multiple choices" },
        { 301, "moved permanently" },
        { 302, "found" },
        { 303, "see other" },
        { 304, "unmodified" },
        { 305, "needs proxy" },
        { 307, "redirected" },
        { 400, "bad request" },
        { 401, "unauthorized" },
        { 402, "payment required" },
        { 403, "forbidden" },
        { 404, "not found" },
        { 405, "method not allowed" },
        { 406, "unacceptable" },
        { 407, "proxy authentication required" },
        { 408, "request timed out" },
        { 409, "conflict" },
        { 410, "no longer exists" },
        { 411, "length required" },
        { 412, "precondition failed" },
        { 413, "request too large" },
        { 414, "requested URL too long" },
        { 415, "unsupported media type" },
        { 416, "requested range not satisfiable" },
        { 417, "expectation failed" },
        { 500, "internal server error" },
        { 501, "unimplemented" },
        { 502, "bad gateway" },
        { 503, "service unavailable" },
        { 504, "gateway timed out" },
        { 505, "unsupported version" },
    };
    if (const auto it = texts.constFind(statusCode); it != texts.constEnd())
        return QString::fromLatin1(it.value());
    // Integer division gives the class: 418 is not listed, so 418 / 100 = 4 answers "client
    // error". Codes outside 100 to 599, such as 0 or 600, get the server error text.
    switch (statusCode / 100) {
    case 1:
        return QStringLiteral("informational");
    case 2:
        return QStringLiteral("success");
    case 3:
        return QStringLiteral("redirected");
    case 4:
        return QStringLiteral("client error");
    case 5:
        return QStringLiteral("server error");
    default:
        return QStringLiteral("server error");
    }
}

} // namespace platform
