#include "platform/base/Paths.h"

#include <QtCore/QDir>

#include <mutex>

namespace platform {

namespace {

std::mutex& pathsMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString& testHome()
{
    static QString path;
    return path;
}

QString environmentFolder(const char* name, const QString& fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(name);
    if (!value.isEmpty())
        return value;
    return QDir::homePath() + QLatin1Char('/') + fallbackUnderHome;
}

// The explicit home, if any: the test override, then $TESSARY_HOME.
QString explicitHome()
{
    {
        std::lock_guard lock(pathsMutex());
        if (!testHome().isEmpty())
            return testHome();
    }
    return qEnvironmentVariable("TESSARY_HOME");
}

QString ensured(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

QString dataRoot()
{
    const QString home = explicitHome();
    if (!home.isEmpty())
        return home;
    return environmentFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/tessary");
}

QString cacheRoot()
{
    const QString home = explicitHome();
    if (!home.isEmpty())
        return home + QStringLiteral("/Library");
    return environmentFolder("XDG_CACHE_HOME", QStringLiteral(".cache")) + QStringLiteral("/tessary");
}

} // namespace

QString Paths::home()
{
    return ensured(dataRoot());
}

QString Paths::documents()
{
    return ensured(dataRoot() + QStringLiteral("/Documents"));
}

QString Paths::library()
{
    return ensured(dataRoot() + QStringLiteral("/Library"));
}

QString Paths::caches()
{
    return ensured(cacheRoot() + QStringLiteral("/Caches"));
}

QString Paths::tmp()
{
    const QString home = explicitHome();
    if (!home.isEmpty())
        return ensured(home + QStringLiteral("/tmp"));
    return ensured(cacheRoot() + QStringLiteral("/tmp"));
}

QString Paths::preferences()
{
    return ensured(dataRoot() + QStringLiteral("/Library/Preferences"));
}

void Paths::setHomeForTesting(const QString& path)
{
    std::lock_guard lock(pathsMutex());
    testHome() = path;
}

} // namespace platform
