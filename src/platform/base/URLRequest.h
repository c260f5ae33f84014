#pragma once

#include "platform/base/URL.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// How a request treats locally cached responses.
enum URLRequestCachePolicy : std::int32_t {
    // Whatever the protocol's own rules allow.
    URLRequestUseProtocolCachePolicy = 0,
    // Always ask the server, and store nothing from the answer.
    URLRequestReloadIgnoringLocalCacheData = 1,
};

// One HTTP header field as sent or received, name in the letter case it was given.
using HTTPHeaderField = std::pair<QString, QString>;
using HTTPHeaderFields = std::vector<HTTPHeaderField>;

// What a URL connection is asked to load: a URL, a method, header fields, a body, a cache policy and
// an idle time-out. A plain value; copy it to change it.
class URLRequest {
public:
    URLRequest() = default;
    explicit URLRequest(URL url, std::int32_t cachePolicy = URLRequestUseProtocolCachePolicy,
        double timeoutInterval = defaultTimeoutInterval);

    // Sixty seconds without a byte in either direction, as the platform's default.
    static constexpr double defaultTimeoutInterval = 60.0;

    const URL& url() const { return url_; }
    void setURL(const URL& url) { url_ = url; }

    // "GET" unless set.
    const QString& httpMethod() const { return method_; }
    void setHTTPMethod(const QString& method);

    const QByteArray& httpBody() const { return body_; }
    void setHTTPBody(const QByteArray& body) { body_ = body; }

    std::int32_t cachePolicy() const { return cachePolicy_; }
    void setCachePolicy(std::int32_t policy) { cachePolicy_ = policy; }

    // The longest the connection may sit without sending or receiving a byte; 0 or less means the
    // default. Never a limit on the whole transfer: a stream that keeps sending runs as long as it
    // likes.
    double timeoutInterval() const { return timeoutInterval_; }
    void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }

    // The most bytes of body the connection takes, counted after decoding: past it the load fails
    // with -1103 and what was read is dropped. 0 or less means no limit.
    std::int64_t maximumBodyLength() const { return maximumBodyLength_; }
    void setMaximumBodyLength(std::int64_t bytes) { maximumBodyLength_ = bytes; }

    // Whether the connection adds the stored cookies for the URL and stores the ones it is sent.
    bool httpShouldHandleCookies() const { return handleCookies_; }
    void setHTTPShouldHandleCookies(bool handle) { handleCookies_ = handle; }

    // The value of a field, letter case aside; a null string when absent.
    QString valueForHTTPHeaderField(const QString& field) const;
    // Sets a field, replacing any of the same name (letter case aside) in its place; a null value
    // removes it. A later call wins, so the fields a caller sets last override earlier ones.
    void setValue(const QString& value, const QString& field);
    // Appends to a field's value with ", ", or sets it when absent.
    void addValue(const QString& value, const QString& field);
    // Every field, in the order first set.
    const HTTPHeaderFields& allHTTPHeaderFields() const { return headers_; }

private:
    URL url_;
    QString method_ = QStringLiteral("GET");
    QByteArray body_;
    HTTPHeaderFields headers_;
    std::int32_t cachePolicy_ = URLRequestUseProtocolCachePolicy;
    double timeoutInterval_ = defaultTimeoutInterval;
    std::int64_t maximumBodyLength_ = 0;
    bool handleCookies_ = true;
};

} // namespace platform
