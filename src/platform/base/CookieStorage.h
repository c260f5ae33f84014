#pragma once

#include "platform/base/Date.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"

#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

// One HTTP cookie. A domain with a leading "." also matches the domain's subdomains; one without
// matches that host only. A cookie without an expiry lives until the process ends.
struct HTTPCookie {
    QString name;
    QString value;
    QString domain;
    QString path = QStringLiteral("/");
    std::optional<Date> expiresDate;
    bool secure = false;

    bool isSessionOnly() const { return !expiresDate.has_value(); }
    // Same name, domain (letter case aside) and path: a later one replaces an earlier one.
    bool sameIdentity(const HTTPCookie& other) const;
};

// The process's cookie store, beside the URL connection. Kept in memory; any thread.
class CookieStorage : public Object {
public:
    static std::shared_ptr<CookieStorage> sharedHTTPCookieStorage();

    // Stores the cookie, replacing one of the same identity; an already expired cookie deletes it.
    void setCookie(const HTTPCookie& cookie);
    // Every unexpired cookie, in the order they were first set.
    std::vector<HTTPCookie> cookies() const;
    // The unexpired cookies a request to the URL carries: domain and path match (RFC 6265), and
    // secure cookies only over https.
    std::vector<HTTPCookie> cookiesForURL(const URL& url) const;
    // Removes the cookie of the same identity, if stored.
    void deleteCookie(const HTTPCookie& cookie);

    // Stores the cookies of "Set-Cookie" lines (several joined by "\n") received from url. A cookie
    // without a Domain attribute belongs to url's host alone, one without a Path to the URL's
    // directory; a cookie for a domain that does not cover the host is ignored.
    void setCookiesFromHeader(const QString& setCookieLines, const URL& url);
    // The "Cookie" field a request to url sends ("a=1; b=2"), or an empty string.
    QString cookieHeaderForURL(const URL& url) const;

    // Whether a cookie's domain covers the host (letter case aside).
    static bool domainMatches(const QString& cookieDomain, const QString& host);

private:
    void dropExpired() const;

    mutable std::mutex mutex_;
    mutable std::vector<HTTPCookie> cookies_;
};

} // namespace platform
