/*
 * Picks the localization folder that fits the user's language and region, falling back to the main
 * bundle for the first-launch sections. Language and locale come from two replaceable functions
 * kept behind one mutex and are read afresh on each lookup. The special-case folder is cached
 * behind a second mutex; installing new functions needs no reset of that cache, because its name
 * is compared with the newly computed one.
 */
#include "foundation/BundleUtility.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>

#include <mutex>

using platform::Bundle;

namespace {

struct Sources {
    std::mutex mutex;
    std::function<QString()> preferredLanguage;
    std::function<QString()> localeIdentifier;
};

Sources& sources()
{
    static Sources s;
    return s;
}

QString preferredLanguage()
{
    // The function is copied under the lock and called after its release: the mutex is not
    // recursive, so a source that called TSSetBundleLanguageSources would otherwise deadlock.
    std::function<QString()> f;
    {
        std::lock_guard lock(sources().mutex);
        f = sources().preferredLanguage;
    }
    if (f)
        return f();
    const QStringList languages = Bundle::preferredLanguages();
    return languages.isEmpty() ? QStringLiteral("en") : languages.first();
}

QString localeIdentifier()
{
    std::function<QString()> f;
    {
        std::lock_guard lock(sources().mutex);
        f = sources().localeIdentifier;
    }
    return f ? f() : QLocale::system().name();
}

// The localization folder, by name, for traditional Chinese by region.
const QHash<QString, QString>& traditionalChineseFolders()
{
    // A locale without an entry gives a null name, for which localizationBundle returns no bundle,
    // so the caller moves on to its next choice.
    static const QHash<QString, QString> table {
        { "zh_CN", "zh-Hans" },
        { "zh_HK", "zh-Hant-HK" },
        { "zh-Hans_HK", "zh-Hant-HK" },
        { "zh_MO", "zh-Hant-HK" },
        { "zh-Hans_MO", "zh-Hant-HK" },
        { "zh_SG", "en" },
        { "zh_TW", "zh-Hant-TW" },
    };
    return table;
}

// The main bundle's folder "<name>.lproj" as a bundle; null when missing. The name comes from the
// locale and tables, but the bundle refuses anything that is not a plain language code anyway.
std::shared_ptr<Bundle> localizationBundle(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    return Bundle::mainBundle()->localizationBundle(name);
}

} // namespace

QString bundleVersion(const std::shared_ptr<Bundle>& bundle)
{
    if (!bundle)
        return QString();
    return Bundle::mainBundle()->bundleVersion();
}

std::shared_ptr<Bundle> specialCaseBundleForLocaleAndPreferredLanguage()
{
    static std::mutex mutex;
    static QString rememberedName;
    static std::shared_ptr<Bundle> rememberedBundle;

    const QString lang = preferredLanguage();
    const QString locale = localeIdentifier();
    QString name;
    if (lang == QLatin1String("pt") && locale == QLatin1String("pt_BR"))
        name = QStringLiteral("pt-BR");
    else if (lang == QLatin1String("es") && locale == QLatin1String("es_ES"))
        name = QStringLiteral("es-ES");

    // Taken only after both sources have run, and held while the folder is opened, so concurrent
    // callers do not open it twice.
    std::lock_guard lock(mutex);
    if (name != rememberedName || name.isNull() != rememberedName.isNull()) {
        // A missing folder is remembered as null and not looked for again until the name changes.
        rememberedBundle = localizationBundle(name);
        rememberedName = name;
    }
    return rememberedBundle;
}

std::shared_ptr<Bundle> ts_currentFirstLaunchSectionsOverrideBundle()
{
    const QString lang = preferredLanguage();
    std::shared_ptr<Bundle> bundle;
    // Language en in locale en_GB asks for the folder en-GB.
    if (lang == QLatin1String("en"))
        bundle = localizationBundle(localeIdentifier().replace(u'_', u'-'));
    else if (lang == QLatin1String("zh-Hant"))
        bundle = localizationBundle(traditionalChineseFolders().value(localeIdentifier()));
    if (!bundle)
        bundle = specialCaseBundleForLocaleAndPreferredLanguage();
    return bundle ? bundle : Bundle::mainBundle();
}

void TSSetBundleLanguageSources(
    std::function<QString()> preferredLanguage, std::function<QString()> localeIdentifier)
{
    std::lock_guard lock(sources().mutex);
    sources().preferredLanguage = std::move(preferredLanguage);
    sources().localeIdentifier = std::move(localeIdentifier);
}
