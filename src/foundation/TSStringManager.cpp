/*
 * Turns localization keys into display texts by trying layers in order: debug texts, a dynamic
 * JSON table, the bundle's Localizable table, then English. The dynamic table is built on the
 * first lookup that needs it, from a file in the documents folder or from a table that arrives by
 * notification. Texts found in the dynamic or bundle layer are remembered by key, so whatever
 * changes a layer must also clear or bypass that memory. Notifications about settings, locale and
 * new dynamic strings drive those changes. A lookup through TSLocString creates the shared manager
 * if there is none.
 */
#include "foundation/TSStringManager.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/BundleUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/LocaleUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <mutex>

namespace {

const QString kDebugShowLocalizationKeys = QStringLiteral("DebugShowLocalizationKeys");
const QString kDebugUsePseudolocalization = QStringLiteral("DebugUsePseudolocalization");
// Read for two layers: it picks the override bundle and is the first choice among the dynamic
// table's languages.
const QString kDebugOverrideLanguage = QStringLiteral("DebugOverrideLanguage");
const QString kDisableSpecialCaseBrazilianPortuguese
    = QStringLiteral("DisableSpecialCaseBrazilianPortugueseHandling");
// While this is set, a build from the file first deletes the documents copy, so the bundled one is
// copied in again.
const QString kForceBundledDynamicStrings = QStringLiteral("forceBundledDynamicStrings");
const QString kDynamicStringsFileName = QStringLiteral("dynamicStrings.json");
const QString kLocalizable = QStringLiteral("Localizable");

// The mutex covers making, handing out and dropping the manager.
struct StringManagerShared {
    std::mutex mutex;
    std::shared_ptr<TSStringManager> manager;
};

StringManagerShared& sharedStringManager()
{
    static StringManagerShared s;
    return s;
}

std::shared_ptr<platform::UserDefaults> defaults()
{
    return platform::UserDefaults::standard();
}

// A language taken from settings or the server becomes a folder name and a table member: only a plain
// language code may pass.
QString plainLanguageCode(const QString& language, const char* what)
{
    // Empty and rejected codes both come back as a null string, so callers need a single emptiness
    // test.
    if (language.isEmpty())
        return QString();
    if (platform::Bundle::isValidLanguageCode(language))
        return language;
    TS_LOG_WARNING(platform::format("Ignoring %s that is not a language code: %@", what, language));
    return QString();
}

// Values that are not strings are left out, so their keys count as missing and the lookup goes on
// to the next layer.
QHash<QString, QString> stringsOf(const platform::Value& dictionary)
{
    QHash<QString, QString> result;
    result.reserve(static_cast<qsizetype>(dictionary.size()));
    for (const auto& [key, value] : dictionary.entries())
        if (value.isString())
            result.insert(key, value.toString());
    return result;
}

// The Localizable table a bundle's own lookup would search: its best preferred localization's, else
// English, else one at the bundle's top (a localization folder opened as a bundle).
QHash<QString, QString> localizableTableOf(const platform::Bundle& bundle)
{
    QStringList candidates;
    const QStringList preferred = bundle.preferredLocalizations();
    if (!preferred.isEmpty())
        candidates << preferred.first();
    candidates << platform::Bundle::developmentLocalization() << QString();
    // The first localization that has the file supplies the whole table; tables are not merged. If
    // German is preferred and has the file, a key missing there is not sought in English here:
    // layeredText does that later.
    for (const QString& localization : candidates) {
        if (!bundle.pathForResource(kLocalizable, QStringLiteral("strings"), QString(), localization)
                 .isNull())
            return stringsOf(bundle.stringTable(kLocalizable, localization));
    }
    return {};
}

} // namespace

TSStringManager::TSStringManager()
{
    auto store = defaults();
    debugShowLocalizationKeys_ = store->boolForKey(kDebugShowLocalizationKeys);
    debugUsePseudoLocalization_ = store->boolForKey(kDebugUsePseudolocalization);
    // Goes through the setter so that the stored code is checked and its bundle opened, as for a
    // later change of the setting.
    setDebugOverrideLanguage(store->stringForKey(kDebugOverrideLanguage));

    // The handlers capture this, so the registrations must not outlast the manager.
    auto& center = platform::NotificationCenter::defaultCenter();
    dynamicStringsToken_ = center.addObserver(kTSDynamicStringsJSONDidUpdateNotification, {},
        [this](const platform::Notification& n) { dynamicStringsJSONDidUpdate(n); });
    settingToken_ = center.addObserver(TSUserDidChangeSettingNotification, {},
        [this](const platform::Notification& n) { settingDidUpdate(n); });
    // The special-case folder and the preferred localization follow the locale.
    localeToken_ = center.addObserver(platform::kCurrentLocaleDidChangeNotification, {},
        [this](const platform::Notification&) { dropBundleTables(); });
}

TSStringManager::~TSStringManager() = default;

// The mutex is not recursive, so nothing that runs while the manager is being made may call
// TSLocString. The lookup handed to the formatting helpers captures no manager: it asks for the
// default one each time, and so finds the new one after a reset.
std::shared_ptr<TSStringManager> TSStringManager::defaultManager()
{
    StringManagerShared& s = sharedStringManager();
    std::lock_guard lock(s.mutex);
    if (!s.manager) {
        s.manager = std::make_shared<TSStringManager>();
        // Texts built by the formatting helpers (spoken durations) come from the same layers, and the
        // regional folders follow the same language and locale as the language choice here.
        TSSetLocalizedStringLookup([](const QString& key) { return TSLocString(key); });
        TSSetBundleLanguageSources(ts_currentUserPreferredLanguage, ts_currentLocaleIdentifier);
    }
    return s.manager;
}

void TSStringManager::resetDefaultManagerForTesting()
{
    // Declared before the lock so that it is destroyed after it: if this was the last reference,
    // the manager's destructor runs with the mutex already released.
    std::shared_ptr<TSStringManager> old;
    StringManagerShared& s = sharedStringManager();
    std::lock_guard lock(s.mutex);
    old = std::move(s.manager);
}

QString TSStringManager::dynamicStringsFilePath()
{
    return QDir(platform::Paths::documents()).filePath(kDynamicStringsFileName);
}

QString TSStringManager::locStringForKey(const QString& key)
{
    // Showing keys wins over all layers, debug texts included.
    if (debugShowLocalizationKeys_)
        return key;
    QString text;
    if (!debugStringsForKeys_.isEmpty())
        text = debugStringsForKeys_.value(key);
    // Tests for null, not empty: a debug text set to the empty string is a real answer and hides
    // the layers below.
    if (text.isNull())
        text = layeredText(key);
    if (text.isNull())
        return QString();
    // Handed on as it is, without a copy: a lookup is a hash lookup and little more.
    if (debugUsePseudoLocalization_)
        return ts_pseudoLocalizedString(text);
    return text;
}

QString TSStringManager::layeredText(const QString& key)
{
    // Texts found once are kept by key while the layers stay as they are, so that a lookup after
    // the first is a single hash lookup. Without a dynamic table nothing is kept: every lookup tries
    // to build it again.
    if (stringsForKeys_) {
        // Consulted only while a dynamic table exists. Once that table is reset, old entries are
        // out of reach until the rebuild clears them.
        const auto known = resolved_.constFind(key);
        if (known != resolved_.cend())
            return *known;
    } else {
        updateStringsForKeysWithDictionary();
    }
    if (stringsForKeys_) {
        const auto it = stringsForKeys_->constFind(key);
        if (it != stringsForKeys_->cend()) {
            resolved_.insert(key, *it);
            return *it;
        }
    }
    const QHash<QString, QString>& table = currentTable();
    const auto it = table.constFind(key);
    // A translation that equals its key is as good as missing.
    if (it != table.cend() && *it != key) {
        if (stringsForKeys_)
            resolved_.insert(key, *it);
        return *it;
    }
    // Serves the warning only; it is the device's first preferred language and may differ from the
    // language the tables were chosen for.
    const QString language = platform::DeviceInfo::current()->preferredLanguages().value(0);
    TS_LOG_WARNING(
        platform::format("Couldn't find string for localization key: %@, language: %@", key, language));
    const QHash<QString, QString>& english = englishTable();
    // Must be read after englishTable(), which sets it. Without an English bundle the answer is
    // null; with one, a key it lacks comes back as the key itself. Neither this nor an English
    // text is remembered, so a repeated lookup warns again.
    if (!englishAvailable_)
        return QString();
    return english.value(key, key);
}

const QHash<QString, QString>& TSStringManager::currentTable()
{
    // Kept until the override language or the locale changes, as both can change which bundle
    // currentBundle() picks.
    if (!currentTable_)
        currentTable_ = localizableTableOf(*currentBundle());
    return *currentTable_;
}

const QHash<QString, QString>& TSStringManager::englishTable()
{
    if (!englishTable_) {
        const auto english = platform::Bundle::mainBundle()->localizationBundle(QStringLiteral("en"));
        // A missing English bundle is remembered as an empty table plus this flag, so it is not
        // looked for on each miss.
        englishAvailable_ = english != nullptr;
        englishTable_ = english ? stringsOf(english->stringTable(kLocalizable)) : QHash<QString, QString>();
    }
    return *englishTable_;
}

void TSStringManager::dropBundleTables()
{
    // Remembered texts may come from the bundle tables, so they have to go together with them.
    resolved_.clear();
    currentTable_.reset();
    englishTable_.reset();
}

std::shared_ptr<platform::Bundle> TSStringManager::currentBundle() const
{
    // The override comes first, so a debug language also beats the regional special case.
    if (debugOverrideBundle_)
        return debugOverrideBundle_;
    if (auto special = specialCaseBundleForLocaleAndPreferredLanguage())
        return special;
    return platform::Bundle::mainBundle();
}

// Keeps only languages that are objects and, within them, only texts that are strings. For
// example, {"en": {"a": "x", "b": 3}, "fr": 7} becomes {"en": {"a": "x"}}. A table that is no
// dictionary gives an invalid value, which the caller treats as having no languages.
platform::Value TSStringManager::sanitizedDynamicStrings(const platform::Value& table)
{
    if (!table.isDictionary())
        return platform::Value();
    platform::Value::Dictionary languages;
    for (const auto& [language, texts] : table.entries()) {
        if (!texts.isDictionary()) {
            TS_LOG_WARNING(platform::format("Dynamic strings: language %@ is a %s, not an object; left out",
                language, platform::Value::typeName(texts.type())));
            continue;
        }
        platform::Value::Dictionary kept;
        for (const auto& [key, text] : texts.entries()) {
            if (text.isString())
                kept.set(key, text);
            else
                TS_LOG_WARNING(
                    platform::format("Dynamic strings: %@ of language %@ is a %s, not a string; left out",
                        key, language, platform::Value::typeName(text.type())));
        }
        languages.set(language, std::move(kept).build());
    }
    return std::move(languages).build();
}

void TSStringManager::updateStringsForKeysWithDictionary(const platform::Value& given)
{
    platform::Value table = given;
    // A table passed in is used directly; the file is neither read nor replaced.
    if (!table.isValid()) {
        const QString path = dynamicStringsFilePath();
        if (defaults()->boolForKey(kForceBundledDynamicStrings))
            QFile::remove(path);
        // The bundled file is copied only when none is there, so an existing documents copy takes
        // precedence over it.
        if (!QFile::exists(path)) {
            const QString shipped = platform::Bundle::mainBundle()->pathForResource(
                QStringLiteral("dynamicStrings"), QStringLiteral("json"));
            if (!shipped.isNull())
                QFile::copy(shipped, path);
        }
        table = dictionaryWithJSONFile(path);
    }
    table = sanitizedDynamicStrings(table);

    const std::vector<QString> keys = table.isDictionary() ? table.keys() : std::vector<QString>();
    auto isKey = [&](const QString& candidate) {
        return !candidate.isEmpty() && std::find(keys.begin(), keys.end(), candidate) != keys.end();
    };
    const QString locale = ts_currentLocaleIdentifier();
    const QString preferred = ts_currentUserPreferredLanguage();
    const QString forced
        = plainLanguageCode(defaults()->stringForKey(kDebugOverrideLanguage), "DebugOverrideLanguage");

    // Exact matches are tried first: the debug language, then the locale identifier, then the
    // preferred language.
    QString chosen;
    if (isKey(forced))
        chosen = forced;
    else if (isKey(locale))
        chosen = locale;
    else if (isKey(preferred))
        chosen = preferred;
    // Without an exact match, the part before the dash decides: "fr-CA" gives "fr", and the first
    // key starting with that, in any case, is taken.
    if (chosen.isNull() && shouldFallBackToLocalizationWithLocale(locale, preferred)) {
        const qsizetype dash = preferred.indexOf(QLatin1Char('-'));
        const QString prefix = dash >= 0 ? preferred.left(dash) : preferred;
        for (const QString& key : keys) {
            if (hasPrefixCaseInsensitive(key, prefix)) {
                chosen = key;
                break;
            }
        }
    }
    // The last resort is the app variant's default language, or the table's first one if that is
    // absent too.
    if (chosen.isNull() && !keys.empty()) {
        const QString fallback = appVariantIsChina() ? QStringLiteral("zh-Hans") : QStringLiteral("en");
        chosen = isKey(fallback) ? fallback : keys.front();
    }

    chosenLanguage_ = chosen;
    // Remembered texts may come from the former dynamic table. With no language chosen the table
    // stays unset, and the next lookup tries to build it again.
    resolved_.clear();
    if (chosen.isNull())
        stringsForKeys_.reset();
    else
        stringsForKeys_ = stringsOf(table.value(chosen));
}

// Keeps Portuguese from being matched by prefix unless the language is plain "pt" and the locale
// "pt_BR". With "pt-PT" preferred and only "pt-BR" and "en" in the table, the answer is false and
// the choice falls to the default language instead of Brazilian texts.
bool TSStringManager::shouldFallBackToLocalizationWithLocale(
    const QString& locale, const QString& preferred) const
{
    if (!preferred.startsWith(QLatin1String("pt")))
        return true;
    if (defaults()->boolForKey(kDisableSpecialCaseBrazilianPortuguese))
        return true;
    return preferred == QLatin1String("pt") && locale == QLatin1String("pt_BR");
}

QString TSStringManager::debugLocStringForKey(const QString& key) const
{
    return debugStringsForKeys_.value(key);
}

void TSStringManager::setDebugLocString(const QString& text, const QString& key)
{
    if (key.isNull())
        return;
    // A null text removes the entry, while an empty one is stored and shows as blank. Debug texts
    // are read ahead of the remembered ones, so nothing needs clearing.
    if (text.isNull())
        debugStringsForKeys_.remove(key);
    else
        debugStringsForKeys_.insert(key, text);
}

void TSStringManager::setDebugOverrideLanguage(const QString& requested)
{
    const QString language = plainLanguageCode(requested, "DebugOverrideLanguage");
    if (language == debugOverrideLanguage_)
        return;
    debugOverrideLanguage_ = language;
    resolved_.clear();
    // When no bundle is opened, currentBundle() goes on to the special case and the main bundle.
    // The English table does not depend on the override and stays.
    debugOverrideBundle_
        = language.isEmpty() ? nullptr : platform::Bundle::mainBundle()->localizationBundle(language);
    currentTable_.reset();
}

void TSStringManager::dynamicStringsJSONDidUpdate(const platform::Notification& notification)
{
    stringsForKeys_.reset();
    const platform::Value table = notification.userInfo().value(QStringLiteral("jsonObject"));
    // Anything but a dictionary is passed on as an invalid value, which makes the update read the
    // file instead.
    updateStringsForKeysWithDictionary(table.isDictionary() ? table : platform::Value());
    // Posted after the rebuild, so observers that look their texts up again get the new ones.
    platform::NotificationCenter::defaultCenter().post(
        kTSStringManagerDidUpdateStringsNotification, platform::SenderIdentity::ofAddress(this));
}

void TSStringManager::settingDidUpdate(const platform::Notification& notification)
{
    const QString name = notification.userInfo().value(QStringLiteral("settingName")).toString();
    if (name == kDebugOverrideLanguage) {
        // The dynamic table's language depends on this setting too; dropping the table makes the
        // next lookup choose again.
        stringsForKeys_.reset();
        setDebugOverrideLanguage(defaults()->stringForKey(kDebugOverrideLanguage));
    } else if (name == kDebugUsePseudolocalization) {
        // The change is applied to texts on their way out, so the remembered ones are plain and
        // stay valid when this switches.
        debugUsePseudoLocalization_ = defaults()->boolForKey(kDebugUsePseudolocalization);
    } else if (name == kDebugShowLocalizationKeys) {
        debugShowLocalizationKeys_ = defaults()->boolForKey(kDebugShowLocalizationKeys);
    }
}

// Passes through the shared mutex on each call, so it must not be called with that mutex held.
QString TSLocString(const QString& key)
{
    return TSStringManager::defaultManager()->locStringForKey(key);
}
