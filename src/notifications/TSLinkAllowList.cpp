#include "notifications/TSLinkAllowList.h"

namespace TSLinkAllowList {

const QStringList& allowedOwnCommands()
{
    // Each only shows a screen: nothing is changed in the person's name without their asking.
    static const QStringList commands { QStringLiteral("showSection"), QStringLiteral("showContentGuide"),
        QStringLiteral("showSearch"), QStringLiteral("showSignIn"), QStringLiteral("showSignUp") };
    return commands;
}

bool isOwnSchemeURL(const platform::URL& url)
{
    return url.scheme().compare(QLatin1String("tessary"), Qt::CaseInsensitive) == 0;
}

bool isWebURL(const platform::URL& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isAllowedOutsideLink(const platform::URL& url)
{
    if (!url.isValid())
        return false;
    if (isOwnSchemeURL(url))
        return allowedOwnCommands().contains(url.host());
    return isWebURL(url);
}

} // namespace TSLinkAllowList
