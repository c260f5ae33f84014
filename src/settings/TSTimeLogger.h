#pragma once

#include "platform/base/Object.h"

#include <atomic>

// The timing calls of the item source, the flip engine, the item views and the roots land here. Keys
// name a stretch of work ("loadCachedFeeds", "buildPages", …); an end may ask to be reported only
// past a minimum. This reader measures nothing: every end answers 0 and logs nothing.
class TSTimeLogger : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSTimeLogger"); }

    static void beginTimeLog(const QString& key);
    static double endTimeLog(const QString& key, const QString& description);
    // Reported only when longer than one frame at 60 frames a second.
    static double endTimeLogIfFrameWouldBeDropped(const QString& key, const QString& description);
    static double endTimeLog(const QString& key, const QString& description, double minimumTimeInterval);

    double wallTime() const { return wallTime_; }
    double userCPUAbsoluteTime() const { return userCPUAbsoluteTime_; }
    double systemCPUAbsoluteTime() const { return systemCPUAbsoluteTime_; }
    void measureTimes() { }

private:
    std::atomic<double> wallTime_ { 0 };
    std::atomic<double> userCPUAbsoluteTime_ { 0 };
    std::atomic<double> systemCPUAbsoluteTime_ { 0 };
};
