#include "foundation/ErrorUtility.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/StringUtility.h"

#include "platform/base/Format.h"

using platform::ErrorPtr;
using platform::URL;
using platform::Value;

namespace {

// A member that JSON null, or absence, leaves unset.
Value member(const Value& reply, const char* key)
{
    const Value v = reply.value(QString::fromLatin1(key));
    return v.isNull() ? Value() : v;
}

// An integer member: a number, or a text that holds one.
std::optional<std::int64_t> integerMember(const Value& reply, const char* key)
{
    const Value v = member(reply, key);
    if (v.isNumber() || v.isBool())
        return v.toInt64();
    if (v.isString()) {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        // Text that is no number reads as 0, as the platform's integer reading of a string does.
        return ok ? n : 0;
    }
    return std::nullopt;
}

// The platform's boolean reading of a member: a number's truth, or a text's.
bool boolMember(const Value& v)
{
    return v.isString() ? stringBoolValue(v.toString()) : v.toBool();
}

} // namespace

const QString& failingURLStringErrorKey()
{
    return platform::NSURLErrorFailingURLStringErrorKey;
}

ErrorPtr errorWithCode(
    std::uint32_t code, const QString& errorMessage, const URL& url, const Value& jsonDictionary)
{
    Value::Dictionary info(jsonDictionary); // empty unless it is a dictionary
    if (!errorMessage.isNull())
        info.set(platform::NSLocalizedDescriptionKey, errorMessage);
    if (url.isValid())
        info.set(failingURLStringErrorKey(), url.absoluteString());
    if (jsonDictionary.isDictionary()) {
        const QString display = stringForKey(jsonDictionary, QStringLiteral("displaymessage"));
        if (!display.isNull())
            info.set(platform::NSLocalizedFailureReasonErrorKey, display);
        info.set(kTSErrorJSONDictionaryKey, jsonDictionary);
    }
    return platform::Error::create(TSErrorDomain, static_cast<std::int64_t>(code), std::move(info).build());
}

ErrorPtr errorWithCode(std::uint32_t code, const QString& message, const URL& url)
{
    return errorWithCode(code, message, url, Value());
}

ErrorPtr pageNotFoundErrorForURL(const URL& url)
{
    return errorWithCode(
        kTSPageNotFoundErrorCode, QStringLiteral("The page you were looking for doesn't exist."), url);
}

ErrorPtr errorFromTessaryJSONDict(const Value& reply, const URL& url)
{
    if (!reply.isDictionary())
        return nullptr;
    const Value code = member(reply, "errorcode");
    const Value message = member(reply, "errormessage");
    return errorWithCode(code.isNumber() ? code.toUInt32() : 0,
        message.isString() ? message.toString() : QString(), url, reply);
}

ErrorPtr errorFromTessaryServerResponseDictionary(const Value& reply, const URL& url)
{
    if (!reply.isDictionary())
        return nullptr;
    const Value success = member(reply, "success");
    if (success.isValid() && !boolMember(success))
        return errorFromTessaryJSONDict(reply, url);
    const std::optional<std::int64_t> code = integerMember(reply, "code");
    if (!code || *code == 200)
        return nullptr;
    const Value message = member(reply, "message");
    return errorWithCode(
        static_cast<std::uint32_t>(*code), message.isString() ? message.toString() : QString(), url, reply);
}

bool isOfflineError(const ErrorPtr& error)
{
    return error && error->matches(platform::NSURLErrorDomain, platform::NSURLErrorNotConnectedToInternet);
}

bool isTimeoutError(const ErrorPtr& error)
{
    return error && error->matches(platform::NSURLErrorDomain, platform::NSURLErrorTimedOut);
}

bool isUnreachableError(const ErrorPtr& error)
{
    if (!error || error->domain() != platform::NSURLErrorDomain)
        return false;
    switch (error->code()) {
    case platform::NSURLErrorTimedOut:
    case platform::NSURLErrorCannotFindHost:
    case platform::NSURLErrorCannotConnectToHost:
    case platform::NSURLErrorNetworkConnectionLost:
    case platform::NSURLErrorDNSLookupFailed:
    case platform::NSURLErrorNotConnectedToInternet:
        return true;
    default:
        return false;
    }
}

bool isTessaryServiceUnderConstructionError(const ErrorPtr& error)
{
    return error && error->matches(TSHTTPRequestErrorDomain, 418);
}

QString logFriendlyErrorMessageInClass(
    const ErrorPtr& error, const QString& className, const QString& methodName)
{
    if (!error)
        return QString();
    QString text
        = platform::format("Error in [%@ %@] - %@", className, methodName, error->localizedDescription());
    const QString failing = error->failingURLString();
    if (!failing.isNull())
        text += platform::format(" %@", ts_stringByRedactingSensitiveURLParameters(failing));
    return text;
}
