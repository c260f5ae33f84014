#include "TSServiceAddresses.h"

#include "foundation/TSPreferences.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QUrl>

#include <mutex>

namespace {

struct Origin {
    std::mutex mutex;
    QString text;
};

Origin& origin()
{
    static Origin value;
    return value;
}

} // namespace

const QStringList& TSServiceAddresses::addressSettingKeys()
{
    static const QStringList keys {
        QStringLiteral("FeedTemplateHTMLURLString"),
        QStringLiteral("FeedTemplateCSSURLString"),
        QStringLiteral("FeedTemplateCSSURLStringLarge"),
        QStringLiteral("FeedTemplateCSSURLStringXLarge"),
        QStringLiteral("AppDownloadURL"),
        QStringLiteral("WebViewRefererString"),
        QStringLiteral("HelpURLString"),
        QStringLiteral("TermsOfUseURLString"),
        QStringLiteral("PrivacyPolicyURLString"),
        QStringLiteral("AccountHelpURLString"),
        QStringLiteral("AccountRemoveURLString"),
        QStringLiteral("MagazinesHelpURLString"),
        QStringLiteral("InStoreLightboxURL"),
    };
    return keys;
}

void TSServiceAddresses::setServiceOrigin(const QString& text)
{
    std::lock_guard lock(origin().mutex);
    origin().text = text;
}

QString TSServiceAddresses::serviceOrigin()
{
    std::lock_guard lock(origin().mutex);
    return origin().text;
}

QString TSServiceAddresses::addressAtOrigin(const QString& address, const QString& originText)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    QString moved = originText;
    const QString path = url.path(QUrl::FullyEncoded);
    moved += path.isEmpty() ? QStringLiteral("/") : path;
    if (url.hasQuery())
        moved += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    return moved;
}

void TSServiceAddresses::pointConfigurationAtService()
{
    const QString at = serviceOrigin();
    if (at.isEmpty())
        return;
    const auto defaults = platform::UserDefaults::standard();
    for (const QString& key : addressSettingKeys()) {
        const QString current = defaults->stringForKey(key);
        const QString moved = addressAtOrigin(current, at);
        if (!moved.isNull() && moved != current)
            defaults->setObject(key, platform::Value(moved));
    }
}

platform::URL TSServiceAddresses::redirectedToService(const platform::URL& url)
{
    const QString at = serviceOrigin();
    if (at.isEmpty() || !url.isValid())
        return url;
    // The deployment's hosts share the domain of its API host ("api.<domain>").
    const QString apiHost = TSPreferences::sharedInstance()->defaultHost();
    const QString domain = apiHost.mid(apiHost.indexOf(QLatin1Char('.')) + 1);
    const QString host = url.host();
    const bool deployment = !domain.isEmpty()
        && (host.compare(domain, Qt::CaseInsensitive) == 0
            || host.endsWith(QLatin1Char('.') + domain, Qt::CaseInsensitive));
    if (!deployment)
        return url;
    const QString moved = addressAtOrigin(url.absoluteString(), at);
    return moved.isNull() ? url : platform::URL(moved);
}

platform::ObservationToken TSServiceAddresses::followConfigurationUpdates()
{
    return platform::NotificationCenter::defaultCenter().addObserver(
        kTSPreferencesDidUpdateFromConfigJSONNotification, {},
        [](const platform::Notification&) { pointConfigurationAtService(); });
}
