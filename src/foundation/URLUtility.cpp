/*
 * Turns URLs into text and back: queries become dictionaries, dictionaries become queries, hosts
 * are cut to their registrable name, and URLs are redacted for logs. URLWithURL and
 * appendURLQueryParametersFromDictionary both take their pairs from
 * urlQueryParameterStringForParameterDictionary, and queryDictionary goes the other way. The
 * cookie functions work on a storage the caller passes in. Nothing is kept between calls but two
 * constant tables, each built on first use.
 */
#include "foundation/URLUtility.h"

#include "foundation/DataUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/StringUtility.h"

#include "platform/base/Format.h"

#include <QtCore/QFile>
#include <QtCore/QSet>

#include <sys/xattr.h>

using platform::URL;
using platform::Value;

namespace {

// Public-suffix rules in the list's syntax; "!" exempts a name from a wildcard.
const QSet<QString>& suffixRules()
{
    // A wildcard covers exactly one more label: "*.uk" makes "co.uk" a suffix, while "uk" on its
    // own matches no rule.
    static const QSet<QString> rules { "com", "org", "edu", "net", "gov", "mil", "us", "no", "ca", "de", "jp",
        "fr", "ru", "ch", "it", "nl", "se", "es", "co", "*.au", "*.uk", "!parliament.uk" };
    return rules;
}

QString hostForURLText(const QString& host)
{
    // A colon in a host means an IPv6 literal. It needs its brackets back ("::1" becomes "[::1]"),
    // or its last group would read as a port.
    return host.contains(u':') ? QStringLiteral("[") + host + QStringLiteral("]") : host;
}

} // namespace

URL safeURLWithString(const QString& string)
{
    if (string.isEmpty())
        return URL();
    return URL(string);
}

URL URLWithURL(const URL& url, const Value& queryDictionary)
{
    if (!url.isValid())
        return URL();
    QString text = url.scheme() + QStringLiteral("://") + hostForURLText(url.host());
    // The port and the existing query are part of where the request goes (signed content URLs
    // carry their signature in the query): keep them, and add the new parameters after them.
    if (const auto port = url.port())
        text += u':' + QString::number(*port);
    text += url.rawPath();
    const QString added = urlQueryParameterStringForParameterDictionary(queryDictionary);
    const QString existing = url.query();
    text += u'?';
    // With "x=1" present and "y=2" added the text ends in "?x=1&y=2"; the "&" is left out when
    // either side is empty.
    if (!existing.isEmpty()) {
        text += existing;
        if (!added.isEmpty())
            text += u'&';
    }
    text += added;
    return URL(text);
}

Value::Dictionary queryDictionary(const URL& url)
{
    Value::Dictionary out;
    const QString query = url.query();
    if (query.isNull())
        return out;
    // Splitting comes before decoding, so an escaped "&" or "=" stays inside its value.
    // "a=1&b=2=3&c&a=4" gives a as "4" and b as "2=3": the first "=" ends the name, and "c" is
    // skipped.
    for (const QString& part : query.split(u'&')) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = urlDecodedString(part.left(eq));
        const QString value = urlDecodedString(part.mid(eq + 1));
        if (key.isNull() || value.isNull())
            continue;
        out.set(key, value);
    }
    return out;
}

QString prettyPrintedQuery(const URL& url)
{
    if (!url.isValid())
        return QString();
    return ts_jsonStringPrettyPrinted(queryDictionary(ts_loggingSafeURL(url)).build());
}

QString urlQueryParameterStringForParameterDictionary(const Value& parameters)
{
    QStringList pairs;
    for (const auto& [key, value] : parameters.entries()) {
        const QString name = urlEncodedString(key);
        const auto add = [&](const Value& v) {
            pairs.append(platform::format("%@=%@", name, urlEncodedString(platform::descriptionOf(v))));
        };
        // An id of [1, 2] gives "id=1&id=2", and an empty array gives no pair at all. Only one
        // level is opened: an array inside an array is written as its description.
        if (value.isArray())
            for (const Value& element : value.elements())
                add(element);
        else
            add(value);
    }
    return pairs.join(u'&');
}

void appendURLQueryParametersFromDictionary(QString& string, const Value& parameters)
{
    const QString query = urlQueryParameterStringForParameterDictionary(parameters);
    if (query.isEmpty())
        return;
    // Nothing here writes a "?", so the string must already hold one for the pairs to count as its
    // query.
    if (!query.startsWith(u'&'))
        string += u'&';
    string += query;
}

QString hostWithoutDubDubDubPrefix(const URL& url)
{
    const QString host = url.host();
    return host.isNull() ? QString() : hostWithoutDubDubDubPrefix(host);
}

QString hostTopLevelDomainOrNil(const URL& url)
{
    const QString host = url.host();
    if (host.isEmpty())
        return QString();
    const QStringList labels = host.split(u'.');
    const QSet<QString>& rules = suffixRules();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QString candidate = labels.mid(i).join(u'.');
        if (rules.contains(candidate))
            return candidate;
        if (i >= 1 && rules.contains(QStringLiteral("*.") + candidate)) {
            const QString wider = labels.mid(i - 1).join(u'.');
            return rules.contains(QStringLiteral("!") + wider) ? candidate : wider;
        }
    }
    return QString();
}

QString hostWithoutSubdomain(const URL& url)
{
    const QString h = hostWithoutDubDubDubPrefix(url);
    const QString t = hostTopLevelDomainOrNil(url);
    if (t.isEmpty() || h.size() <= t.size() + 1)
        return h;
    // For "news.example.co.uk" the left part is "news.example", and the text after its last dot
    // starts the result, "example.co.uk". Without such a dot the host is already the registrable
    // name.
    const qsizetype i = h.left(h.size() - t.size() - 1).lastIndexOf(u'.');
    return i >= 0 ? h.mid(i + 1) : h;
}

QString ts_hostWithPort(const URL& url)
{
    const QString host = url.host();
    if (host.isNull())
        return QString();
    const auto port = url.port();
    if (!port || (url.scheme() == QLatin1String("http") && *port == 80)
        || (url.scheme() == QLatin1String("https") && *port == 443))
        return host;
    return platform::format("%@:%@", host, *port);
}

bool ts_isEqualToURLIgnoringQueryString(const URL& url, const URL& other)
{
    if (!url.isValid())
        return false;
    // Ports are compared as port() gives them, with no default filled in: no port and an explicit
    // 443 differ here, though ts_hostWithPort writes both alike for https.
    return TSObjectsEqual(url.scheme(), other.scheme()) && TSObjectsEqual(url.host(), other.host())
        && TSObjectsEqual(url.path(), other.path()) && url.port() == other.port();
}

URL ts_URLByRedactingSensitiveURLParameters(const URL& url)
{
    if (!url.isValid())
        return URL();
    return URL(ts_stringByRedactingSensitiveURLParameters(url.absoluteString()));
}

URL ts_loggingSafeURL(const URL& url)
{
    return ts_URLByRedactingSensitiveURLParameters(url);
}

const QStringList& supportedImageFileExtensions()
{
    static const QStringList extensions { "jpg", "jpeg", "png", "gif", "tif", "tiff", "bmp", "bmpf", "ico",
        "cur", "xbm" };
    return extensions;
}

bool hasValidImageFileExtension(const URL& url)
{
    if (!url.isValid())
        return false;
    return supportedImageFileExtensions().contains(url.pathExtension().toLower());
}

bool isImageFileURL(const URL& url)
{
    return url.isFileURL() && hasValidImageFileExtension(url);
}

bool excludeFromICloudBackup(const URL& url)
{
    if (!url.isFileURL() || url.path().isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(url.path());
    const char marker = 1;
    // Flags of 0 create the attribute or replace it, so marking a file twice succeeds. A missing
    // file or a file system without user attributes gives false.
    return ::setxattr(path.constData(), "user.com.apple.MobileBackup", &marker, 1, 0) == 0;
}

void deleteAllCookies(const std::shared_ptr<platform::CookieStorage>& storage)
{
    if (!storage)
        return;
    for (const platform::HTTPCookie& cookie : storage->cookies())
        storage->deleteCookie(cookie);
}

void clearCookiesForDomain(const std::shared_ptr<platform::CookieStorage>& storage, const QString& domain)
{
    if (!storage)
        return;
    // A service names its sign-in domains either bare ("example.com") or as addresses.
    QString bare = domain.trimmed();
    if (bare.contains(QLatin1String("://")))
        bare = platform::URL(bare).host();
    if (bare.startsWith(u'.'))
        bare = bare.mid(1);
    if (bare.isEmpty())
        return;
    // Only the domain itself and names under it, at a label boundary: a plain suffix test would also
    // sign the user out of "badexample.com" when clearing "example.com".
    for (const platform::HTTPCookie& cookie : storage->cookies()) {
        // Both sides lose their leading dot, so a cookie for ".Example.com" equals "example.com"
        // in the comparison below, which ignores case.
        const QString cookieDomain = cookie.domain.startsWith(u'.') ? cookie.domain.mid(1) : cookie.domain;
        if (cookieDomain.compare(bare, Qt::CaseInsensitive) == 0
            || cookieDomain.endsWith(QStringLiteral(".") + bare, Qt::CaseInsensitive))
            storage->deleteCookie(cookie);
    }
}
