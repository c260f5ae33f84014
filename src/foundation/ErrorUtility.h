#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>

// The system's own errors, made from a service reply or a code and a message, and the tests that
// decide retries and messages.

inline const QString TSErrorDomain = QStringLiteral("TSErrorDomain");
// The HTTP request's domain: the code is the HTTP status.
inline const QString TSHTTPRequestErrorDomain = QStringLiteral("TSHTTPRequestErrorDomain");
// Under this key an error made from a reply keeps the whole reply.
inline const QString kTSErrorJSONDictionaryKey = QStringLiteral("errorJSONDictionary");
// The code of the error for a page that does not exist.
inline constexpr std::uint32_t kTSPageNotFoundErrorCode = 42;

const QString& failingURLStringErrorKey();

// A TSErrorDomain error. The user info starts as a copy of the reply (when given), then gets the
// message, the failing URL, the reply's "displaymessage" as failure reason and the reply itself, each
// only when present. The URL is stored as its text; an invalid URL is left out.
platform::ErrorPtr errorWithCode(std::uint32_t code, const QString& errorMessage, const platform::URL& url,
    const platform::Value& jsonDictionary);
platform::ErrorPtr errorWithCode(std::uint32_t code, const QString& message, const platform::URL& url);
platform::ErrorPtr pageNotFoundErrorForURL(const platform::URL& url);

// The error of a failure reply: "errorcode" (0 when absent or not a number) and "errormessage".
platform::ErrorPtr errorFromTessaryJSONDict(const platform::Value& reply, const platform::URL& url);
// The error a reply stands for, or null: a reply with "success" false is a failure reply; otherwise a
// "code" other than 200 (a number or a numeric text) is an error with that code and "message".
platform::ErrorPtr errorFromTessaryServerResponseDictionary(
    const platform::Value& reply, const platform::URL& url);

// The device is offline (URL loading, not connected to the internet).
bool isOfflineError(const platform::ErrorPtr& error);
// A request timed out (URL loading).
bool isTimeoutError(const platform::ErrorPtr& error);
// The service was never heard from: no connection, no host, a connection lost or a request that
// timed out (URL loading). An answer of the service, even a refusal, is none of these.
bool isUnreachableError(const platform::ErrorPtr& error);
// The service answered with HTTP 418: it is being worked on.
bool isTessaryServiceUnderConstructionError(const platform::ErrorPtr& error);

// "Error in [<class> <method>] - <description>", then a blank and the failing URL when there is one.
// The URL's sensitive query parameters are redacted first: this line goes to the logs.
QString logFriendlyErrorMessageInClass(
    const platform::ErrorPtr& error, const QString& className, const QString& methodName);
