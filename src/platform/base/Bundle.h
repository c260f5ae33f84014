#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace platform {

// A folder of shipped resources: the main bundle is the application's resources/ folder, and a
// localization folder ("<lang>.lproj") opens as a bundle of its own. Gives paths of resources,
// string tables with their fallbacks and the information list (Info.plist). Any thread.
class Bundle : public Object {
public:
    // The application's resources: $TESSARY_RESOURCES when set, else <exe>/../share/tessary/resources,
    // else the first resources/ folder holding Info.plist found walking up from the executable's
    // folder, else the source tree's resources/ the program was built from. Never null; when nothing is found
    // it is a bundle at an empty path that finds nothing.
    static std::shared_ptr<Bundle> mainBundle();
    // A bundle for a folder, or nullptr when the path is not a folder.
    static std::shared_ptr<Bundle> bundleWithPath(const QString& path);
    // Where mainBundle() looks, as described there; a null string when nothing is found.
    static QString findResourcesFolder();

    // Whether the text is a plain language code usable as a folder name: a language of two or
    // three letters, then subtags of letters and digits after "-" or "_" ("en", "pt-BR", "zh-Hans",
    // "zh_Hant_HK"). Anything else ("../x", "en/..", "") is refused, so that a language taken from
    // settings or the server can never name a folder outside the bundle.
    static bool isValidLanguageCode(const QString& code);

    // The user's preferred languages, best first: those set by setPreferredLanguages, else the
    // system locale's UI languages.
    static QStringList preferredLanguages();
    // An empty list restores the system's.
    static void setPreferredLanguages(const QStringList& languages);
    // Forgets the main bundle and the preferred languages.
    static void resetForTesting();

    explicit Bundle(const QString& path);

    const QString& bundlePath() const { return path_; }

    // The file <name>.<extension> (just <name> when the extension is empty) in the subfolder: first
    // outside any localization folder, then in the preferred localizations' folders, best first.
    // A null string when it is missing or the name would leave the bundle.
    QString pathForResource(
        const QString& name, const QString& extension, const QString& subfolder = QString()) const;
    // The same, in one localization's folder only.
    QString pathForResource(const QString& name, const QString& extension, const QString& subfolder,
        const QString& localization) const;

    // The languages with a folder "<lang>.lproj" in the bundle, sorted.
    QStringList localizations() const;
    static QString developmentLocalization() { return QStringLiteral("en"); }
    // The bundle's localizations that match the preferred languages (exactly, then by dropping
    // trailing subtags: "pt-PT" matches "pt", "zh-Hans-CN" matches "zh-Hans"), best first, then the
    // development localization "en" when the bundle has it.
    QStringList preferredLocalizations() const;
    // The folder "<lang>.lproj", or a null string when it is missing or the code is refused.
    QString localizationFolder(const QString& language) const;
    // The localization folder opened as a bundle, or nullptr (missing folder, refused code).
    std::shared_ptr<Bundle> localizationBundle(const QString& language) const;

    // The text of the key in the string table ("Localizable" when the table is empty), from the
    // best preferred localization's "<table>.strings" (when that localization has no such table,
    // the "en" folder's, then a table at the bundle's top, as in a localization bundle). A missing
    // key gives the value when it is non-empty, else the key; a null key gives the value or "".
    QString localizedString(
        const QString& key, const QString& value = QString(), const QString& table = QString()) const;
    // A parsed "<table>.strings" of the localization (the bundle's top when empty); an empty
    // dictionary when missing. Problems in the file are logged as warnings once.
    Value stringTable(const QString& table, const QString& localization = QString()) const;

    // Info.plist as a dictionary (empty when missing or unreadable).
    Value infoDictionary() const;
    Value infoValue(const QString& key) const;
    QString bundleIdentifier() const { return infoValue(QStringLiteral("CFBundleIdentifier")).toString(); }
    QString bundleVersion() const { return infoValue(QStringLiteral("CFBundleVersion")).toString(); }
    QString shortVersionString() const
    {
        return infoValue(QStringLiteral("CFBundleShortVersionString")).toString();
    }

    QString description() const override;

private:
    QString resolved(const QString& relative) const;
    Value tableAtPath(const QString& path) const;
    QString tableFile(const QString& table, const QString& localization) const;

    QString path_;
    mutable std::mutex mutex_;
    mutable std::optional<Value> info_;
    mutable std::optional<QStringList> localizations_;
    mutable QHash<QString, Value> tables_;
    // The file found for a table under a list of preferred languages (found files only: a table
    // may still arrive).
    mutable QHash<QString, QString> tableFiles_;
};

} // namespace platform
