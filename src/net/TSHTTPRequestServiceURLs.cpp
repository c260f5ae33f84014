// TSHTTPRequest, part of: the service's URLs and standard requests, the class methods that put the common
// identity and device query in front of every API call.

#include "net/TSHTTPRequest.h"
#include "net/TSServiceQueryContext.h"

#include "model/TSAuthor.h"
#include "model/TSSection.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/LocaleUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/URLUtility.h"

#include "platform/base/UserDefaults.h"

#include <QtCore/QSet>

namespace {

// Must agree with configurePostRequest, which writes its body as a UTF-8 parameter string.
const QString kFormContentType = QStringLiteral("application/x-www-form-urlencoded; charset=utf-8");

// Strict encoding for one query value: a value holding "&", "=", "#" or "%" stays one value.
QString encodedQueryValue(const QString& value)
{
    // For example "a&b=c" becomes "a%26b%3Dc".
    return platform::percentEncoded(value, platform::URLCharacterSet::unreserved());
}

// A parameter's text: strings as they are, numbers and booleans as their number text.
QString parameterText(const platform::Value& value)
{
    if (value.isString())
        return value.toString();
    if (value.isNumber() || value.isBool())
        return value.numberString();
    // Other kinds, such as arrays or a null value, give an empty string, which the callers below
    // treat as not given.
    return QString();
}

// The value of a language-like item: a debug override wins (and leaves the caller's parameter in
// place, to be sent again among the caller's), else the caller's non-empty parameter (consumed), else
// the fallback (and an empty caller's parameter is consumed too).
QString takeOverridableValue(platform::Value::Dictionary& parameters, const QString& key,
    const QString& overrideKey, const QString& fallback)
{
    const QString override = platform::UserDefaults::standard()->stringForKey(overrideKey);
    if (!override.isEmpty())
        return override;
    // With no override, a "lang" of "de" is returned and its entry removed, so the caller's
    // remaining parameters do not write it a second time.
    const QString given = parameterText(platform::Value(parameters).value(key));
    parameters.remove(key);
    return given.isEmpty() ? fallback : given;
}

QString settingString(const QString& key)
{
    return platform::UserDefaults::standard()->stringForKey(key);
}

} // namespace

// Builds the common query in a fixed order: identity if asked for, version and device, languages
// and locale, optional flags, then whatever is left of the caller's parameters. The other URL
// builders all end here, so a change to the common items reaches every one of them.
platform::URL TSHTTPRequest::urlWithString(const QString& string, const platform::Value& parameters,
    bool includeIdentity, const QString& tenaciousUUID, std::uint32_t userId)
{
    if (string.isEmpty())
        return platform::URL(); // nothing configured: no page, rather than a bare query
    const auto defaults = platform::UserDefaults::standard();
    const auto context = TSServiceQueryContext::shared();
    QString query;
    auto append = [&query](const QString& key, const QString& value) {
        // Each item brings its own leading "&", and the first one is removed at the end. Neither
        // key nor value is encoded here, so a caller must encode a value that could hold reserved
        // characters.
        query += QLatin1Char('&') + key + QLatin1Char('=') + value;
    };

    if (includeIdentity) {
        append(QStringLiteral("udid"), encodedQueryValue(hashedUniqueIdentifier()));
        append(QStringLiteral("tuuid"), encodedQueryValue(tenaciousUUID));
        // Decimal digits need no encoding.
        append(QStringLiteral("userid"), QString::number(userId));
    }
    append(QStringLiteral("ver"), encodedQueryValue(versionString()));
    // One value made of two parts: an idiom "x" and a system version "1.2" give "x-1.2". Hyphen
    // and dot are unreserved and stay as they are.
    append(
        QStringLiteral("device"), encodedQueryValue(idiomString() + QLatin1Char('-') + ts_systemVersion()));
    append(QStringLiteral("model"), encodedQueryValue(ts_deviceVersion()));

    // A working copy: entries used for the common items are taken out of it, and the rest is
    // appended last. Parameters that are not a dictionary count as none.
    platform::Value::Dictionary remaining
        = parameters.isDictionary() ? platform::Value::Dictionary(parameters) : platform::Value::Dictionary();
    const QString lang = takeOverridableValue(remaining, QStringLiteral("lang"),
        QStringLiteral("DebugOverrideLanguage"), ts_currentUserPreferredLanguage());
    // The input language has no debug override. It may also end up empty, and then its item is
    // left out, while lang and locale are written in every case.
    QString inputLang = parameterText(platform::Value(remaining).value(QStringLiteral("inputlang")));
    if (!inputLang.isEmpty())
        remaining.remove(QStringLiteral("inputlang"));
    else
        inputLang = context->currentInputLanguage();
    const QString locale = takeOverridableValue(remaining, QStringLiteral("locale"),
        QStringLiteral("DebugOverrideLocale"), ts_currentLocaleIdentifier());

    // These come from settings and callers; encoded so that a value can never add a parameter.
    append(QStringLiteral("lang"), encodedQueryValue(lang));
    if (!inputLang.isEmpty())
        append(QStringLiteral("inputlang"), encodedQueryValue(inputLang));
    append(QStringLiteral("locale"), encodedQueryValue(locale));

    // Sent in addition to the locale above, and only when an edition has been selected.
    const QString editionLocale = context->selectedContentGuideEditionLocale();
    if (!editionLocale.isEmpty())
        append(QStringLiteral("locale_cg"), encodedQueryValue(editionLocale));
    // This and the flags below are sent as "1" or not at all; there is no "0" form.
    if (defaults->boolForKey(QStringLiteral("DebugShowLocalizationKeys")))
        append(QStringLiteral("locDebug"), QStringLiteral("1"));
    if (!isDefaultAppVariant())
        append(QStringLiteral("variant"), encodedQueryValue(appVariant()));
    if (TSPreferences::sharedInstance()->isInternalTesting())
        append(QStringLiteral("bramblet"), QStringLiteral("1"));
    if (defaults->boolForKey(QStringLiteral("migratingUDID")))
        append(QStringLiteral("z"), QStringLiteral("1"));
    // Last, because the lookups above have by now removed the entries they used.
    appendURLQueryParametersFromDictionary(query, platform::Value(std::move(remaining)));

    // Drops one leading separator, so "&ver=1" becomes "ver=1"; the right one for the address is
    // chosen next.
    if (query.startsWith(QLatin1Char('&')) || query.startsWith(QLatin1Char('?')))
        query.remove(0, 1);
    // The separator depends on the address: "page" gets "?", "page?a=1" gets "&", and "page?" or
    // "page?a=1&" gets nothing.
    QString text = string;
    // A URL that already carries a query continues it; a second "?" would make the common
    // parameters part of the last value.
    if (text.endsWith(QLatin1Char('?')) || text.endsWith(QLatin1Char('&'))) {
        // already ready for the first item
    } else if (text.contains(QLatin1Char('?'))) {
        text += QLatin1Char('&');
    } else {
        text += QLatin1Char('?');
    }
    text += query;
    return platform::URL(text);
}

platform::URL TSHTTPRequest::urlWithString(
    const QString& string, const platform::Value& parameters, bool includeIdentity)
{
    // The tenacious identifier and user id are read from the shared context at the time of the
    // call, so a URL built earlier keeps the old user. With includeIdentity false they are passed
    // along but not written.
    const auto context = TSServiceQueryContext::shared();
    return urlWithString(string, parameters, includeIdentity, context->tenaciousUUID(), context->userId());
}

platform::URL TSHTTPRequest::urlWithMethodName(const QString& methodName, const QString& host,
    const QString& scheme, const platform::Value& parameters, bool includeIdentity,
    const QString& tenaciousUUID, std::uint32_t userId)
{
    // The three parts are filled in by one arg call, so a "%1" inside one of them is not replaced
    // in turn. The method name goes in as it is, without encoding, and may therefore hold further
    // path parts.
    return urlWithString(QStringLiteral("%1://%2/%3").arg(scheme, host, methodName), parameters,
        includeIdentity, tenaciousUUID, userId);
}

platform::URL TSHTTPRequest::urlWithMethodName(
    const QString& methodName, const QString& host, const QString& scheme, const platform::Value& parameters)
{
    // This form always sends the identity; a caller that must leave it out needs an overload with
    // includeIdentity.
    const auto context = TSServiceQueryContext::shared();
    return urlWithMethodName(
        methodName, host, scheme, parameters, true, context->tenaciousUUID(), context->userId());
}

platform::URL TSHTTPRequest::urlWithMethodName(const QString& methodName, const platform::Value& parameters)
{
    const auto preferences = TSPreferences::sharedInstance();
    // host() first: with no host stored it stores the built-in one and its scheme.
    const QString host = preferences->host();
    return urlWithMethodName(methodName, host, preferences->scheme(), parameters);
}

platform::URL TSHTTPRequest::urlWithMethodName(const QString& methodName, const platform::Value& parameters,
    bool includeIdentity, const QString& tenaciousUUID, std::uint32_t userId)
{
    const auto preferences = TSPreferences::sharedInstance();
    // Stored in a local because the order in which call arguments are evaluated is unspecified,
    // and host() has to run before scheme().
    const QString host = preferences->host();
    return urlWithMethodName(
        methodName, host, preferences->scheme(), parameters, includeIdentity, tenaciousUUID, userId);
}

QString TSHTTPRequest::methodNameWithUserIdAppended(const QString& methodName, std::uint32_t userId)
{
    // The id becomes the last path part: "name" and 42 give "name/42".
    return methodName + QLatin1Char('/') + QString::number(userId);
}

QString TSHTTPRequest::methodNameWithUserIdAppended(const QString& methodName)
{
    return methodNameWithUserIdAppended(methodName, TSServiceQueryContext::shared()->userId());
}

void TSHTTPRequest::configureStandardRequest(TSHTTPRequest& request)
{
    // Shared by plain and POST requests, so the form content type is set even where no body
    // follows.
    request.setCachePolicy(kTSURLRequestReloadIgnoringLocalCacheData);
    request.setContentType(kFormContentType);
}

void TSHTTPRequest::configurePostRequest(TSHTTPRequest& request, const platform::Value& postParameters)
{
    // The standard settings supply the content type that describes the body set below.
    configureStandardRequest(request);
    request.setHTTPMethod(QStringLiteral("POST"));
    // These parameters travel in the body; the request's URL is left untouched, with whatever
    // common query it was built with.
    request.setPostBodyData(urlQueryParameterStringForParameterDictionary(postParameters).toUtf8());
}

// --- Pages -----------------------------------------------------------------------------------------

platform::URL TSHTTPRequest::helpURL()
{
    // The pages get version, device and language items but no identity. An empty setting gives an
    // empty URL, through the early return in urlWithString.
    return urlWithString(settingString(QStringLiteral("HelpURLString")), {}, false);
}

platform::URL TSHTTPRequest::termsOfUseURL()
{
    return urlWithString(settingString(QStringLiteral("TermsOfUseURLString")), {}, false);
}

platform::URL TSHTTPRequest::privacyPolicyURL()
{
    return urlWithString(settingString(QStringLiteral("PrivacyPolicyURLString")), {}, false);
}

bool TSHTTPRequest::isHelpURL(const platform::URL& url)
{
    // The query has to be ignored: helpURL() is built anew with the current language and version
    // items, which the URL being tested may lack or carry with other values.
    return ts_isEqualToURLIgnoringQueryString(url, helpURL());
}

bool TSHTTPRequest::isTermsOfUseURL(const platform::URL& url)
{
    return ts_isEqualToURLIgnoringQueryString(url, termsOfUseURL());
}

bool TSHTTPRequest::isPrivacyPolicyURL(const platform::URL& url)
{
    return ts_isEqualToURLIgnoringQueryString(url, privacyPolicyURL());
}

// --- Bodies and answers ----------------------------------------------------------------------------

QString TSHTTPRequest::bodyFromSectionLinksForRanges(
    const std::vector<std::pair<platform::Range, std::shared_ptr<TSSection>>>& links)
{
    // Each link becomes its own "link" item holding a JSON object, so two links give
    // "link=...&link=..." in the order of the input.
    if (links.empty())
        return QString();
    QStringList entries;
    for (const auto& [range, section] : links) {
        // A range without a section is left out; if that leaves no entries, the result is an empty
        // string.
        if (!section)
            continue;
        // A section whose author has an identifier is sent as a link to that user, any other as a
        // link to the section itself. Type and id must be chosen by the same test, or the id would
        // be of the wrong kind.
        const QString author = section->author() ? section->author()->identifier() : QString();
        const bool isUser = !author.isEmpty();
        platform::Value::Dictionary link;
        link.set(QStringLiteral("type"), isUser ? QStringLiteral("user") : QStringLiteral("section"));
        link.set(QStringLiteral("id"), isUser ? author : section->identifier());
        // The range is sent as location and length, not as start and end: 3 characters from
        // position 5 give [5,3].
        link.set(QStringLiteral("textLoc"),
            platform::Value::Array {
                static_cast<std::int64_t>(range.location), static_cast<std::int64_t>(range.length) }
                .build());
        // JSON is full of quotes, colons and commas, and its text may hold "&"; strict encoding
        // keeps the object one form value.
        entries << QStringLiteral("link=") + encodedQueryValue(ts_jsonString(link.build()));
    }
    return entries.join(QLatin1Char('&'));
}

platform::Value TSHTTPRequest::targetResponsesDictionary() const
{
    // The result is either a dictionary or a null value: an answer of another shape, or one whose
    // entry is not a dictionary, counts as having no target responses.
    if (!result_.isDictionary())
        return platform::Value();
    const platform::Value responses = result_.value(QStringLiteral("targetResponses"));
    return responses.isDictionary() ? responses : platform::Value();
}

QStringList TSHTTPRequest::reloginServiceIdentifiers() const
{
    QStringList services;
    auto collect = [&services](const platform::Value& answer) {
        // Only an answer whose action is "relogin" names a service to collect.
        if (answer.value(QStringLiteral("action")).toString() != QStringLiteral("relogin"))
            return;
        const QString service = answer.value(QStringLiteral("service")).toString();
        // A service is listed once, at the place where it was first met.
        if (!service.isEmpty() && !services.contains(service))
            services << service;
    };
    if (!result_.isDictionary())
        return services;
    // The answer itself comes first, then its targets. If it names "a" and two targets name "b"
    // and "a", the list is "a", "b".
    collect(result_);
    for (const auto& entry : result_.value(QStringLiteral("targetResponses")).entries())
        if (entry.second.isDictionary())
            collect(entry.second);
    return services;
}
