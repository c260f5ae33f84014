#include "foundation/URLCDN.h"

#include "foundation/TSPreferences.h"

#include "platform/base/InstalledSlot.h"

namespace {

using ProviderSlot = std::function<TSCDNSettings()>;

// The prefix comes from the server's configuration: it may only add host-name characters, never move
// the URL to another host ("evil.example/") or into its user information.
bool isHostNamePrefix(const QString& prefix)
{
    for (const QChar c : prefix) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '-' || u == '.';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

void TSSetCDNSettingsProvider(std::function<TSCDNSettings()> function)
{
    platform::installedSlot<ProviderSlot>().set(std::move(function));
}

TSCDNSettings TSCurrentCDNSettings()
{
    // The settings registry's prefix and host, unless a test installs its own.
    const auto function = platform::installedSlot<ProviderSlot>().getOrInstall([] {
        return ProviderSlot([] {
            const auto preferences = TSPreferences::sharedInstance();
            const platform::Value host = preferences->CDNHost();
            return TSCDNSettings { preferences->CDNPrefix(), host.isString() ? host.toString() : QString() };
        });
    });
    return function();
}

bool shouldAddCDNPrefixToURL(const platform::URL& url, const TSCDNSettings& settings)
{
    return !settings.prefix.isNull() && isHostNamePrefix(settings.prefix) && !settings.host.isNull()
        && url.isValid() && url.host() == settings.host;
}

platform::URL CDNPrefixedURLIfNecessary(const platform::URL& url, const TSCDNSettings& settings)
{
    if (!shouldAddCDNPrefixToURL(url, settings))
        return url;
    // The host sits in the authority, after "scheme://" and any "user@", as written.
    const QString text = url.absoluteString();
    const qsizetype authority = text.indexOf(QLatin1String("://"));
    if (authority < 0)
        return url;
    const qsizetype start = authority + 3;
    qsizetype end = start;
    while (end < text.size() && text[end] != QLatin1Char('/') && text[end] != QLatin1Char('?')
        && text[end] != QLatin1Char('#'))
        ++end;
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'), end - 1);
    const qsizetype hostStart = (at >= start && at < end) ? at + 1 : start;
    if (text.mid(hostStart, settings.host.size()) != settings.host)
        return url;
    QString rewritten = text;
    rewritten.insert(hostStart, settings.prefix);
    platform::URL result(rewritten);
    return result.isValid() ? result : url;
}
