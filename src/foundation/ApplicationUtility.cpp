#include "foundation/ApplicationUtility.h"

#include "platform/base/Bundle.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QtGlobal>

namespace {

std::int32_t networkActivityCount = 0;
bool indicatorVisible = false;

} // namespace

QString versionString()
{
    static const QString version = platform::Bundle::mainBundle()->bundleVersion();
    return version;
}

QString bundleIdentifier()
{
    static const QString identifier = platform::Bundle::mainBundle()->bundleIdentifier();
    return identifier;
}

QString gitCommitHash()
{
    const platform::Value value = platform::Bundle::mainBundle()->infoValue(QStringLiteral("GitCommitHash"));
    return value.isString() ? value.toString() : QString();
}

QString appVariant()
{
    return platform::UserDefaults::standard()->boolForKey(kTSChinaVariantOverride) ? QStringLiteral("china")
                                                                                   : QStringLiteral("main");
}

bool isDefaultAppVariant()
{
    const QString variant = appVariant();
    return variant.isEmpty() || variant == QLatin1String("main");
}

bool appVariantIsChina()
{
    return appVariant() == QLatin1String("china");
}

bool isAppStore()
{
    return true;
}

bool isExternalTesting()
{
    return false;
}

bool ts_isDebuggerAttached()
{
    return false;
}

bool isRunningAutomation()
{
    static const bool automation = qEnvironmentVariableIsSet("UIASCRIPT");
    return automation;
}

bool areZombiesEnabled()
{
    static const bool zombies = qEnvironmentVariableIsSet("NSZombieEnabled");
    return zombies;
}

void TSPushNetworkActivity()
{
    ++networkActivityCount;
    indicatorVisible = true;
}

void TSPopNetworkActivity()
{
    if (networkActivityCount == 0)
        return;
    if (--networkActivityCount == 0)
        indicatorVisible = false;
}

std::int32_t TSNetworkActivityCount()
{
    return networkActivityCount;
}

bool TSNetworkActivityIndicatorVisible()
{
    return indicatorVisible;
}
