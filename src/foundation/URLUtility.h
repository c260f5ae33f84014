#pragma once

#include "platform/base/CookieStorage.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// URL creation, query strings, registrable domains, redaction for logs, image file tests, backup
// exclusion and cookie clearing. An invalid URL is nil: it yields nil, NO or nothing.

// Creation and queries.

// The parsed URL; invalid for a null or empty text, without asking the parser.
platform::URL safeURLWithString(const QString& string);
// The URL with the dictionary's parameters added to its query ("?" written even when there are none
// and the URL had no query). Scheme, host, port, path and the existing query are kept; user,
// password and fragment are dropped.
platform::URL URLWithURL(const platform::URL& url, const platform::Value& queryDictionary);
// The query's name=value pairs, percent-decoded ("+" stays "+"); a value may itself hold "=". Parts
// without "=" and pairs that do not decode are skipped; the last of a repeated name wins.
platform::Value::Dictionary queryDictionary(const platform::URL& url);
// The redacted query as pretty-printed JSON, for request logs.
QString prettyPrintedQuery(const platform::URL& url);
// "name=value" pairs joined by "&", in the dictionary's order, each side percent-encoded as one query
// item; an array value gives one pair per element.
QString urlQueryParameterStringForParameterDictionary(const platform::Value& parameters);
// Appends the parameters' query string after "&" (unless it starts with one); nothing when empty.
void appendURLQueryParametersFromDictionary(QString& string, const platform::Value& parameters);

// Hosts.

QString hostWithoutDubDubDubPrefix(const platform::URL& url);
// The public suffix of the host by the built-in rules ("co.uk", "com", "example.au"); null when none
// applies. Case-sensitive: the rules are lower case.
QString hostTopLevelDomainOrNil(const platform::URL& url);
// The registrable name: one label and the public suffix ("example.co.uk").
QString hostWithoutSubdomain(const platform::URL& url);
// "host", or "host:port" unless the port is the scheme's default (http 80, https 443).
QString ts_hostWithPort(const platform::URL& url);
// Same scheme, host, path and port; query, fragment, user and password aside.
bool ts_isEqualToURLIgnoringQueryString(const platform::URL& url, const platform::URL& other);

// Logging: every URL that reaches a log goes through ts_loggingSafeURL.
platform::URL ts_URLByRedactingSensitiveURLParameters(const platform::URL& url);
platform::URL ts_loggingSafeURL(const platform::URL& url);

// Files.

// jpg, jpeg, png, gif, tif, tiff, bmp, bmpf, ico, cur, xbm.
const QStringList& supportedImageFileExtensions();
bool hasValidImageFileExtension(const platform::URL& url);
bool isImageFileURL(const platform::URL& url);
// Marks the file so that device backups leave it out; false when the mark could not be set.
bool excludeFromICloudBackup(const platform::URL& url);

// Cookies.

void deleteAllCookies(const std::shared_ptr<platform::CookieStorage>& storage);
// Deletes the cookies of the domain and of its subdomains ("example.com" takes "example.com",
// ".example.com" and "news.example.com", never "badexample.com"); nothing for an empty domain. The
// domain may also be written as an address ("https://example.com/login").
void clearCookiesForDomain(const std::shared_ptr<platform::CookieStorage>& storage, const QString& domain);
