#include "usage/TSUsageDiskPreferences.h"

#include "platform/base/Paths.h"

#include <cmath>

QString TSUsageDiskPreferences::usageDirectoryPathForVersion(bool isUsageV2)
{
    return isUsageV2 ? QStringLiteral("usagev2/") : QStringLiteral("usage/");
}

QString TSUsageDiskPreferences::usageEventsDirectoryPathForVersion(bool isUsageV2)
{
    return usageDirectoryPathForVersion(isUsageV2) + QStringLiteral("events/");
}

QString TSUsageDiskPreferences::usageEventPathFormatForVersion(bool isUsageV2)
{
    return usageEventsDirectoryPathForVersion(isUsageV2) + QStringLiteral("%@.json");
}

QString TSUsageDiskPreferences::eventsDirectory(bool isUsageV2)
{
    return platform::Paths::caches() + QLatin1Char('/') + usageEventsDirectoryPathForVersion(isUsageV2);
}

QString TSUsageDiskPreferences::eventFilePath(bool isUsageV2, const QString& baseName)
{
    return eventsDirectory(isUsageV2) + baseName + QStringLiteral(".json");
}

QString TSUsageDiskPreferences::baseNameForStartTime(double startTime)
{
    // A time that is not finite has no text of its own; such events share the base name of time 0
    // and get told apart by the suffix the save adds.
    return QString::asprintf("%f", std::isfinite(startTime) ? startTime : 0.0);
}
