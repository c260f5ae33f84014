/*
 * Finds resource files, string tables and Info.plist below one folder and remembers what it has
 * read. Relative paths become files through resolved(), and a failure travels as a null string
 * that later steps turn into a fallback or an empty dictionary. A text lookup goes from preferred
 * languages to a table file to the parsed table. One mutex guards the process-wide main bundle and
 * languages, another each bundle's caches; neither is recursive, so it must be released before
 * calling a method that takes it.
 */
#include "platform/base/Bundle.h"

#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/PropertyList.h"
#include "platform/base/StringsTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

namespace platform {

namespace {

struct Shared {
    std::mutex mutex;
    std::shared_ptr<Bundle> main;
    QStringList preferred;
};

// A function-local static is built on the first call, and by one thread only, so this also works
// from other static initializers.
Shared& shared()
{
    static Shared instance;
    return instance;
}

const QString kLocalizationExtension = QStringLiteral(".lproj");

// File and table names: one plain path component, no way up or out.
bool isPlainName(const QString& name)
{
    // "Localizable" passes; "a/b", ".." and a name with a null character inside do not.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// Folders and locales may write "zh_Hant_HK" or "zh-Hant-HK"; one separator makes them comparable
// and lets subtags be cut at the dash.
QString canonicalLanguage(const QString& code)
{
    QString result = code;
    result.replace(QLatin1Char('_'), QLatin1Char('-'));
    return result;
}

} // namespace

std::shared_ptr<Bundle> Bundle::mainBundle()
{
    Shared& s = shared();
    {
        std::lock_guard lock(s.mutex);
        if (s.main)
            return s.main;
    }
    // The search touches the disk, so it runs unlocked. Two threads may both get here; the first
    // to store its bundle wins and the other returns that one, dropping its own.
    const QString folder = findResourcesFolder();
    if (folder.isNull())
        TS_LOG_ERROR(
            QStringLiteral("No resources folder found: set TESSARY_RESOURCES or install the resources"));
    auto bundle = std::make_shared<Bundle>(folder);
    std::lock_guard lock(s.mutex);
    if (!s.main)
        s.main = std::move(bundle);
    return s.main;
}

std::shared_ptr<Bundle> Bundle::bundleWithPath(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return nullptr;
    return std::make_shared<Bundle>(path);
}

QString Bundle::findResourcesFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("TESSARY_RESOURCES");
    if (!fromEnvironment.isEmpty()) {
        if (QFileInfo(fromEnvironment).isDir())
            return QDir(fromEnvironment).absolutePath();
        // A wrong setting is reported but not fatal: the search goes on as if it were unset.
        TS_LOG_WARNING(
            QStringLiteral("TESSARY_RESOURCES is not a folder; looking beside the program instead"));
    }
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (executable.isEmpty())
        return QString();
    QDir dir = QFileInfo(executable).absoluteDir();
    // A program at /usr/bin gives /usr/share/tessary/resources.
    const QString installed
        = QDir::cleanPath(dir.absolutePath() + QStringLiteral("/../share/tessary/resources"));
    if (QFileInfo(installed).isDir())
        return installed;
    // Walks up one folder at a time until cdUp() fails at the root. From /w/build/bin it tries
    // /w/build/bin/resources, /w/build/resources, then /w/resources. Info.plist must be there, so
    // an unrelated folder named resources is passed over.
    while (true) {
        if (QFileInfo::exists(dir.absolutePath() + QStringLiteral("/resources/Info.plist")))
            return dir.absolutePath() + QStringLiteral("/resources");
        if (!dir.cdUp())
            break;
    }
#ifdef TESSARY_SOURCE_RESOURCES
    const QString source = QStringLiteral(TESSARY_SOURCE_RESOURCES);
    if (QFileInfo::exists(source + QStringLiteral("/Info.plist")))
        return source;
#endif
    return QString();
}

bool Bundle::isValidLanguageCode(const QString& code)
{
    // \A and \z tie the pattern to the whole text; a $ in place of \z would let a trailing newline
    // through. "pt-BR" matches as "pt" and one subtag, while "e" is too short and "en-" ends in an
    // empty subtag.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})*\\z"));
    return code.size() <= 35 && pattern.match(code).hasMatch();
}

QStringList Bundle::preferredLanguages()
{
    {
        Shared& s = shared();
        std::lock_guard lock(s.mutex);
        // An empty list means that no override is set.
        if (!s.preferred.isEmpty())
            return s.preferred;
    }
    return QLocale::system().uiLanguages();
}

void Bundle::setPreferredLanguages(const QStringList& languages)
{
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    s.preferred = languages;
}

void Bundle::resetForTesting()
{
    // Bundles already handed out live on through their shared pointers; only the next mainBundle()
    // call searches again.
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    s.main.reset();
    s.preferred.clear();
}

// The path is made absolute and clean because resolved() compares it as a text prefix. An empty
// path stays empty, since QDir would read it as the current folder.
Bundle::Bundle(const QString& path)
    : path_(path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath()))
{
}

QString Bundle::description() const
{
    return QStringLiteral("<Bundle %1>").arg(path_);
}

// The absolute path of a file inside the bundle, or a null string when it is missing or the
// relative path would lead outside the bundle.
QString Bundle::resolved(const QString& relative) const
{
    if (path_.isEmpty() || relative.isEmpty() || relative.contains(QChar(0)))
        return QString();
    // Cleaning folds ".." away before the prefix test. In a bundle at /r, "a/../b" becomes /r/b
    // and passes, while "../x" becomes /x and is refused. The slash after the prefix matters:
    // without it "../r2/x", which is /r2/x, would pass too.
    const QString full = QDir::cleanPath(path_ + QLatin1Char('/') + relative);
    if (!full.startsWith(path_ + QLatin1Char('/')))
        return QString();
    return QFileInfo::exists(full) ? full : QString();
}

QString Bundle::pathForResource(const QString& name, const QString& extension, const QString& subfolder) const
{
    // A null localization looks outside the language folders, so an unlocalized file hides
    // localized ones of the same name.
    const QString found = pathForResource(name, extension, subfolder, QString());
    if (!found.isNull())
        return found;
    for (const QString& localization : preferredLocalizations()) {
        const QString localized = pathForResource(name, extension, subfolder, localization);
        if (!localized.isNull())
            return localized;
    }
    return QString();
}

QString Bundle::pathForResource(const QString& name, const QString& extension, const QString& subfolder,
    const QString& localization) const
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || subfolder.startsWith(QLatin1Char('/')))
        return QString();
    QString relative;
    if (!localization.isEmpty()) {
        if (!isValidLanguageCode(localization))
            return QString();
        // Name "a", extension "png", subfolder "img" and localization "pt-BR" give
        // "pt-BR.lproj/img/a.png".
        relative = localization + kLocalizationExtension + QLatin1Char('/');
    }
    if (!subfolder.isEmpty())
        relative += subfolder + QLatin1Char('/');
    relative += name;
    // "png" and ".png" name the same extension.
    if (!extension.isEmpty())
        relative += (extension.startsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + extension;
    return resolved(relative);
}

QStringList Bundle::localizations() const
{
    std::lock_guard lock(mutex_);
    // The folder is listed once per bundle, even when nothing is found, so a language folder added
    // later is not seen. The lock is held throughout: callers must not hold mutex_.
    if (!localizations_) {
        QStringList found;
        if (!path_.isEmpty()) {
            const QStringList folders = QDir(path_).entryList(
                { QStringLiteral("*.lproj") }, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& folder : folders) {
                const QString language = folder.chopped(kLocalizationExtension.size());
                if (isValidLanguageCode(language))
                    found << language;
            }
        }
        localizations_ = found;
    }
    return *localizations_;
}

QStringList Bundle::preferredLocalizations() const
{
    const QStringList available = localizations();
    QStringList result;
    // Adds the folder's own spelling of the language, once. It answers true for a language already
    // in the list as well, so that the caller stops shortening there.
    auto take = [&](const QString& candidate) {
        for (const QString& language : available) {
            if (canonicalLanguage(language).compare(candidate, Qt::CaseInsensitive) == 0) {
                if (!result.contains(language))
                    result << language;
                return true;
            }
        }
        return false;
    };
    for (const QString& preferred : preferredLanguages()) {
        QString candidate = canonicalLanguage(preferred);
        // Drops one subtag at a time until a folder matches: "zh-Hans-CN", "zh-Hans", "zh". With
        // folders en, fr and pt, the preferences "pt-PT" and "fr" give pt, fr and then en from the
        // last step.
        while (!candidate.isEmpty()) {
            if (take(candidate))
                break;
            const qsizetype dash = candidate.lastIndexOf(QLatin1Char('-'));
            candidate = dash > 0 ? candidate.left(dash) : QString();
        }
    }
    take(developmentLocalization());
    return result;
}

QString Bundle::localizationFolder(const QString& language) const
{
    if (!isValidLanguageCode(language)) {
        // An empty code is refused quietly, as it names no language; other bad codes are logged.
        if (!language.isEmpty())
            TS_LOG_WARNING(
                QStringLiteral("Refused localization folder for a language code that is not plain"));
        return QString();
    }
    const QString folder = resolved(language + kLocalizationExtension);
    return !folder.isNull() && QFileInfo(folder).isDir() ? folder : QString();
}

std::shared_ptr<Bundle> Bundle::localizationBundle(const QString& language) const
{
    const QString folder = localizationFolder(language);
    return folder.isNull() ? nullptr : bundleWithPath(folder);
}

QString Bundle::tableFile(const QString& table, const QString& localization) const
{
    const QString file = table + QStringLiteral(".strings");
    if (localization.isEmpty())
        return resolved(file);
    if (!isValidLanguageCode(localization))
        return QString();
    return resolved(localization + kLocalizationExtension + QLatin1Char('/') + file);
}

Value Bundle::tableAtPath(const QString& path) const
{
    // A null path stands for a missing table, so callers can look up keys without checking.
    if (path.isNull())
        return Value(Value::Dictionary());
    {
        std::lock_guard lock(mutex_);
        const auto it = tables_.constFind(path);
        if (it != tables_.cend())
            return *it;
    }
    // Reading and parsing run unlocked so that a slow file does not hold up other lookups. Two
    // threads may parse the same file; the later insert replaces the earlier.
    QByteArray data;
    QString readError;
    Value table;
    if (!readFile(path, &data, &readError)) {
        TS_LOG_WARNING(
            QStringLiteral("Could not read string table %1: %2").arg(QFileInfo(path).fileName(), readError));
        // The empty table is cached below like a parsed one, so an unreadable file is neither
        // retried nor logged at each lookup.
        table = Value(Value::Dictionary());
    } else {
        QStringList warnings;
        table = parseStringsTable(data, &warnings);
        const QString shortName = QDir(path_).relativeFilePath(path);
        for (const QString& warning : warnings)
            TS_LOG_WARNING(QStringLiteral("String table %1, %2").arg(shortName, warning));
    }
    std::lock_guard lock(mutex_);
    tables_.insert(path, table);
    return table;
}

Value Bundle::stringTable(const QString& table, const QString& localization) const
{
    if (!isPlainName(table))
        return Value(Value::Dictionary());
    return tableAtPath(tableFile(table, localization));
}

QString Bundle::localizedString(const QString& key, const QString& value, const QString& table) const
{
    if (key.isNull())
        return value.isNull() ? QStringLiteral("") : value;
    const QString name = table.isEmpty() ? QStringLiteral("Localizable") : table;
    QString file;
    if (isPlainName(name)) {
        // Each lookup would otherwise ask the disk where its table is.
        const QString found = name + QLatin1Char('\n') + preferredLanguages().join(QLatin1Char(','));
        {
            std::lock_guard lock(mutex_);
            file = tableFiles_.value(found);
        }
        if (file.isNull()) {
            // Only the best localization is tried before "en". With pt and fr preferred and no
            // such table in pt, the "en" table is used, not the one in fr.
            const QStringList localizations = preferredLocalizations();
            if (!localizations.isEmpty())
                file = tableFile(name, localizations.first());
            if (file.isNull())
                file = tableFile(name, developmentLocalization());
            // A localization bundle has its tables at its top and normally no language folders
            // inside, so its lookups end here.
            if (file.isNull())
                file = tableFile(name, QString());
            if (!file.isNull()) {
                std::lock_guard lock(mutex_);
                tableFiles_.insert(found, file);
            }
        }
    }
    // A name that is not plain leaves the file null, which gives an empty table and so the
    // fallback below.
    const Value text = tableAtPath(file).value(key);
    if (text.isString())
        return text.toString();
    return value.isEmpty() ? key : value;
}

Value Bundle::infoDictionary() const
{
    {
        std::lock_guard lock(mutex_);
        if (info_)
            return *info_;
    }
    // Read unlocked, like the string tables. A missing or unreadable list is remembered as an
    // empty dictionary and not read again.
    Value info;
    const QString file = resolved(QStringLiteral("Info.plist"));
    if (!file.isNull()) {
        QByteArray data;
        QString message;
        if (readFile(file, &data, &message))
            info = PropertyList::read(data, &message);
        if (!info.isDictionary()) {
            TS_LOG_WARNING(QStringLiteral("Could not read Info.plist of %1: %2").arg(path_, message));
            info = Value();
        }
    }
    if (!info.isDictionary())
        info = Value(Value::Dictionary());
    std::lock_guard lock(mutex_);
    // The first result stored is kept, so threads that read at the same time all return the same
    // dictionary.
    if (!info_)
        info_ = info;
    return *info_;
}

Value Bundle::infoValue(const QString& key) const
{
    return infoDictionary().value(key);
}

} // namespace platform
