/*
 * Keeps HTTP cookies in one in-memory list, fills it from Set-Cookie lines and builds Cookie
 * fields out of it. setCookiesFromHeader parses and checks each cookie, then hands it to
 * setCookie; cookieHeaderForURL joins what cookiesForURL selects. Methods that touch the list lock
 * mutex_ themselves, and it is not recursive, so they must not be called with it held. Expired
 * cookies are dropped on each read or store rather than by a timer.
 */
#include "platform/base/CookieStorage.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtNetwork/QNetworkCookie>

#include <algorithm>

namespace platform {

namespace {

// A cookie path covers whole segments only: "/docs" covers "/docs" and "/docs/a" but not
// "/docsearch". An empty cookie path covers everything.
bool pathMatches(const QString& cookiePath, const QString& requestPath)
{
    const QString request = requestPath.isEmpty() ? QStringLiteral("/") : requestPath;
    if (cookiePath.isEmpty() || cookiePath == request)
        return true;
    if (!request.startsWith(cookiePath))
        return false;
    // Equal paths have returned already, so the request is longer than the cookie path and at()
    // stays in range.
    return cookiePath.endsWith(u'/') || request.at(cookiePath.size()) == u'/';
}

} // namespace

bool HTTPCookie::sameIdentity(const HTTPCookie& other) const
{
    return name == other.name && path == other.path && domain.compare(other.domain, Qt::CaseInsensitive) == 0;
}

std::shared_ptr<CookieStorage> CookieStorage::sharedHTTPCookieStorage()
{
    static const std::shared_ptr<CookieStorage> shared = std::make_shared<CookieStorage>();
    return shared;
}

bool CookieStorage::domainMatches(const QString& cookieDomain, const QString& host)
{
    if (cookieDomain.isEmpty() || host.isEmpty())
        return false;
    if (!cookieDomain.startsWith(u'.'))
        return host.compare(cookieDomain, Qt::CaseInsensitive) == 0;
    const QString bare = cookieDomain.mid(1);
    // The suffix test keeps the leading dot, so ".example.com" covers "a.example.com" but not
    // "badexample.com".
    return host.compare(bare, Qt::CaseInsensitive) == 0 || host.endsWith(cookieDomain, Qt::CaseInsensitive);
}

// The caller must hold mutex_. It is const because reads prune too, which is why cookies_ is
// mutable. A cookie expiring exactly now is dropped.
void CookieStorage::dropExpired() const
{
    const Date now = Date::now();
    std::erase_if(cookies_, [now](const HTTPCookie& c) { return c.expiresDate && *c.expiresDate <= now; });
}

void CookieStorage::setCookie(const HTTPCookie& cookie)
{
    if (cookie.name.isEmpty() || cookie.domain.isEmpty())
        return;
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(
        cookies_.begin(), cookies_.end(), [&](const HTTPCookie& c) { return c.sameIdentity(cookie); });
    // Overwriting in place keeps the cookie's position, so the list stays in the order of first
    // setting.
    if (found != cookies_.end())
        *found = cookie;
    else
        cookies_.push_back(cookie);
    // Pruning after the store is what makes an expired cookie delete its stored twin: it replaces
    // that one first, then goes itself.
    dropExpired();
}

std::vector<HTTPCookie> CookieStorage::cookies() const
{
    std::lock_guard lock(mutex_);
    dropExpired();
    return cookies_;
}

std::vector<HTTPCookie> CookieStorage::cookiesForURL(const URL& url) const
{
    std::vector<HTTPCookie> out;
    if (!url.isValid() || url.host().isEmpty())
        return out;
    const bool secureScheme = url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
    const QString path = url.rawPath();
    std::lock_guard lock(mutex_);
    dropExpired();
    for (const HTTPCookie& c : cookies_)
        if (domainMatches(c.domain, url.host()) && pathMatches(c.path, path) && (!c.secure || secureScheme))
            out.push_back(c);
    return out;
}

void CookieStorage::deleteCookie(const HTTPCookie& cookie)
{
    std::lock_guard lock(mutex_);
    std::erase_if(cookies_, [&](const HTTPCookie& c) { return c.sameIdentity(cookie); });
}

void CookieStorage::setCookiesFromHeader(const QString& setCookieLines, const URL& url)
{
    const QString host = url.host();
    if (host.isEmpty())
        return;
    for (const QString& line : setCookieLines.split(u'\n', Qt::SkipEmptyParts)) {
        for (QNetworkCookie parsed : QNetworkCookie::parseCookies(line.toUtf8())) {
            // Fills in the host and the default path, and marks a Domain attribute with a leading
            // dot, which is how a cookie for subdomains is told from a host-only one here.
            parsed.normalize(url.toQUrl());
            HTTPCookie cookie;
            cookie.name = QString::fromUtf8(parsed.name());
            cookie.value = QString::fromUtf8(parsed.value());
            cookie.domain = parsed.domain();
            cookie.path = parsed.path().isEmpty() ? QStringLiteral("/") : parsed.path();
            cookie.secure = parsed.isSecure();
            // Session cookies keep expiresDate unset, so dropExpired never removes them. Qt counts
            // milliseconds and Date seconds: 1500 becomes 1.5.
            if (!parsed.isSessionCookie())
                cookie.expiresDate = Date::fromTimeIntervalSince1970(
                    static_cast<double>(parsed.expirationDate().toMSecsSinceEpoch()) / 1000.0);
            // A reply from "a.example.com" may set a cookie for ".example.com", but one for
            // ".other.com" is skipped.
            if (cookie.name.isEmpty() || !domainMatches(cookie.domain, host))
                continue;
            setCookie(cookie);
        }
    }
}

QString CookieStorage::cookieHeaderForURL(const URL& url) const
{
    QStringList pairs;
    for (const auto& cookie : cookiesForURL(url))
        pairs << cookie.name + u'=' + cookie.value;
    return pairs.join(QStringLiteral("; "));
}

} // namespace platform
