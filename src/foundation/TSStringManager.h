#pragma once

#include "platform/base/Bundle.h"
#include "platform/base/Notification.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <optional>

// Posted by the configuration updater after it stored a new dynamicStrings.json; the user info may
// carry the parsed table under "jsonObject".
inline const QString kTSDynamicStringsJSONDidUpdateNotification
    = QStringLiteral("kTSDynamicStringsJSONDidUpdateNotification");
// Posted by the manager (as sender) after a new dynamic-strings table was applied.
inline const QString kTSStringManagerDidUpdateStringsNotification
    = QStringLiteral("kTSStringManagerDidUpdateStringsNotification");

// Every user-visible text is fetched by key here. A key's text comes from, in order: a per-key
// debug override, the server-replaceable table of dynamicStrings.json for the chosen language, the
// Localizable.strings table of the current bundle, and the English table as the last resort.
// Translation aids (show keys, pseudo-localize, force a language) are switched by debug settings.
//
// Main thread only: the notifications that replace its tables are delivered there, and tables are
// replaced as a whole.
class TSStringManager {
public:
    TSStringManager();
    ~TSStringManager();
    TSStringManager(const TSStringManager&) = delete;
    TSStringManager& operator=(const TSStringManager&) = delete;

    // The shared manager, made on first use.
    static std::shared_ptr<TSStringManager> defaultManager();
    // Forgets the shared manager; the next defaultManager() makes a new one from the settings.
    static void resetDefaultManagerForTesting();

    // The working copy of the downloadable table: Documents/dynamicStrings.json.
    static QString dynamicStringsFilePath();

    // The text of the key, or null when no English table can be opened. A key found nowhere comes
    // back as itself (after a warning).
    QString locStringForKey(const QString& key);

    // The bundle whose Localizable.strings is searched: the forced language's folder, else the
    // special-case folder for Brazilian Portuguese and European Spanish users, else the main bundle.
    std::shared_ptr<platform::Bundle> currentBundle() const;

    // Chooses the language of a parsed dynamic-strings table (read from the working copy when the
    // argument is not valid) and makes its texts the first layer of lookups.
    void updateStringsForKeysWithDictionary(const platform::Value& table = platform::Value());

    // Whether the prefix match of the language choice may run: not for Portuguese users other than
    // "pt" on the locale pt_BR, unless the special case is disabled by a setting.
    bool shouldFallBackToLocalizationWithLocale(const QString& locale, const QString& preferred) const;

    // The table's members that can serve as texts: a language whose value is not an object, and a
    // text that is not a string (JSON null included), are left out with a warning.
    static platform::Value sanitizedDynamicStrings(const platform::Value& table);

    // Per-key overrides, kept in memory only.
    QString debugLocStringForKey(const QString& key) const;
    void setDebugLocString(const QString& text, const QString& key);

    bool debugShowLocalizationKeys() const { return debugShowLocalizationKeys_; }
    void setDebugShowLocalizationKeys(bool show) { debugShowLocalizationKeys_ = show; }
    bool debugUsePseudoLocalization() const { return debugUsePseudoLocalization_; }
    void setDebugUsePseudoLocalization(bool use) { debugUsePseudoLocalization_ = use; }

    // The forced language and its localization folder. Only a plain language code ("de", "pt-BR",
    // "zh-Hans") is accepted: anything else clears the override with a warning, so a setting can
    // never name a folder outside the resources.
    const QString& debugOverrideLanguage() const { return debugOverrideLanguage_; }
    void setDebugOverrideLanguage(const QString& language);
    std::shared_ptr<platform::Bundle> debugOverrideBundle() const { return debugOverrideBundle_; }

    // The chosen language's dynamic texts; nullopt until built and whenever they must be rebuilt.
    const std::optional<QHash<QString, QString>>& stringsForKeys() const { return stringsForKeys_; }
    // The member of the dynamic table that was chosen at the last build; null when none.
    const QString& chosenDynamicLanguage() const { return chosenLanguage_; }

    // Notification handlers.
    void dynamicStringsJSONDidUpdate(const platform::Notification& notification);
    void settingDidUpdate(const platform::Notification& notification);

private:
    QString layeredText(const QString& key);
    const QHash<QString, QString>& currentTable();
    const QHash<QString, QString>& englishTable();
    void dropBundleTables();

    bool debugShowLocalizationKeys_ = false;
    bool debugUsePseudoLocalization_ = false;
    QString debugOverrideLanguage_;
    std::shared_ptr<platform::Bundle> debugOverrideBundle_;
    std::optional<QHash<QString, QString>> stringsForKeys_;
    QString chosenLanguage_;
    QHash<QString, QString> debugStringsForKeys_;

    // Localizable.strings of the current bundle and of English, read once and kept until the
    // language or locale changes, so that a lookup after the first is a hash lookup.
    std::optional<QHash<QString, QString>> currentTable_;
    std::optional<QHash<QString, QString>> englishTable_;
    bool englishAvailable_ = false;
    // Texts already found in the dynamic or the current bundle's table, by key.
    QHash<QString, QString> resolved_;

    platform::ObservationToken dynamicStringsToken_;
    platform::ObservationToken settingToken_;
    platform::ObservationToken localeToken_;
};

// The text of the key from the shared manager.
QString TSLocString(const QString& key);
