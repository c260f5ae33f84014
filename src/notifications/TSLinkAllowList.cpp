#include "notifications/TSLinkAllowList.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"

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

OutsideLinkTarget targetOfOutsideLink(const platform::URL& url, const QString& from)
{
    if (isOwnSchemeURL(url)) {
        // An outside address may show one of our screens, never run a command that changes
        // something (sign out, follow, post, …).
        if (isAllowedOutsideLink(url))
            return OutsideLinkTarget::OwnScreen;
        TS_LOG_WARNING(platform::format("Refused %@ link to one of the program's own commands", from));
        return OutsideLinkTarget::Refused;
    }
    if (isWebURL(url))
        return OutsideLinkTarget::WebPage;
    TS_LOG_WARNING(platform::format("Refused %@ link with the \"%@\" scheme", from, url.scheme()));
    return OutsideLinkTarget::Refused;
}

} // namespace TSLinkAllowList
