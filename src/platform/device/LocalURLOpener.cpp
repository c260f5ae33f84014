/*
 * Passes web addresses that name a host to the browser function and refuses the rest. openURL
 * makes the same check as canOpenURL, so a caller need not ask first.
 */
#include "platform/device/LocalURLOpener.h"

#include <QtGui/QDesktopServices>

namespace platform {

LocalURLOpener::LocalURLOpener(Browser browser)
    : browser_(browser ? std::move(browser)
                       : Browser([](const QUrl& url) { return QDesktopServices::openUrl(url); }))
{
}

bool LocalURLOpener::isWebURL(const URL& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

bool LocalURLOpener::canOpenURL(const URL& url) const
{
    return isWebURL(url);
}

bool LocalURLOpener::openURL(const URL& url)
{
    if (!isWebURL(url))
        return false;
    const QUrl qurl = url.toQUrl();
    // An address Qt cannot parse stops here; otherwise the browser's own answer is returned.
    return qurl.isValid() && browser_(qurl);
}

} // namespace platform
