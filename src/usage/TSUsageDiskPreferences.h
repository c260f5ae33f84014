#pragma once

#include <QtCore/QString>

// Where each generation keeps its queued events: one JSON file per event under the Caches directory,
// "usage/events/" for the first generation and "usagev2/events/" for the second.
class TSUsageDiskPreferences {
public:
    // Relative to the Caches directory.
    static QString usageDirectoryPathForVersion(bool isUsageV2);
    static QString usageEventsDirectoryPathForVersion(bool isUsageV2);
    static QString usageEventPathFormatForVersion(bool isUsageV2);
    // Absolute paths.
    static QString eventsDirectory(bool isUsageV2);
    static QString eventFilePath(bool isUsageV2, const QString& baseName);
    // The base name of an event's file from its start time: seconds since 1970 with six decimals.
    static QString baseNameForStartTime(double startTime);
};
