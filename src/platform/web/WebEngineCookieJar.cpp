#include "platform/web/WebEngineCookieJar.h"

#include "platform/web/WebEngine.h"

#include <QtCore/QDateTime>
#include <QtNetwork/QNetworkCookie>
#include <QtWebEngineCore/QWebEngineCookieStore>
#include <QtWebEngineCore/QWebEngineProfile>

namespace platform {

namespace {

QNetworkCookie engineCookie(const HTTPCookie& cookie)
{
    QNetworkCookie made(cookie.name.toUtf8(), cookie.value.toUtf8());
    made.setDomain(cookie.domain);
    made.setPath(cookie.path.isEmpty() ? QStringLiteral("/") : cookie.path);
    made.setSecure(cookie.secure);
    if (cookie.expiresDate)
        made.setExpirationDate(
            QDateTime::fromMSecsSinceEpoch(qint64(cookie.expiresDate->timeIntervalSince1970() * 1000)));
    return made;
}

QWebEngineCookieStore* engineStore()
{
    if (!WebEngine::canRun())
        return nullptr;
    WebEngine::prepareGraphics();
    return QWebEngineProfile::defaultProfile()->cookieStore();
}

} // namespace

void WebEngineCookieJar::setCookie(const HTTPCookie& cookie)
{
    if (auto* store = engineStore())
        store->setCookie(engineCookie(cookie));
}

void WebEngineCookieJar::deleteCookie(const HTTPCookie& cookie)
{
    if (auto* store = engineStore())
        store->deleteCookie(engineCookie(cookie));
}

} // namespace platform
