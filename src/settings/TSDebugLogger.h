#pragma once

#include "platform/base/LogSink.h"

#include <QtCore/QString>

#include <memory>
#include <mutex>

// The console log the testers' console screen shows: the most recent 50000 characters of log text,
// each line "<date> <message>". Lines arrive on the logging thread and are read on the main thread;
// both happen under one lock, and the text is kept in a ring so an append never moves what stays.
class TSDebugLogger : public platform::LogSink {
public:
    TSDebugLogger();
    ~TSDebugLogger() override;

    static std::shared_ptr<TSDebugLogger> sharedInstance();
    static constexpr qsizetype kMaximumLength = 50000;

    void write(std::uint32_t flag, const QString& message, const char* file, int line,
        const char* function) override;
    // Appends a line as it is kept (exposed so tests can give the time).
    void appendLine(const QString& timeStamp, const QString& text);
    // A copy of the kept text.
    QString recentLogString() const;

private:
    mutable std::mutex mutex_;
    QString ring_; // kMaximumLength units once full
    qsizetype start_ = 0; // where the oldest unit is once full
    bool full_ = false;
};
