#pragma once

#include "platform/base/LogSink.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <memory>

// Turns each error-level line into a "remote_error" usage event whose "info" names only the source
// file, line and function, never the message. It is a sink of the logger for internal testers and
// for the configured portion of installations. It never touches the log level: lines logged while it
// adds its event are dropped by the logger itself, so an error cannot feed on itself, and other
// threads' lines are never lost to it.
class TSRemoteErrorLogger : public platform::LogSink,
                            public std::enable_shared_from_this<TSRemoteErrorLogger> {
public:
    TSRemoteErrorLogger();
    ~TSRemoteErrorLogger() override;

    static std::shared_ptr<TSRemoteErrorLogger> sharedInstance();
    static bool shouldLogRemoteErrors();
    static void addOrRemoveRemoteErrorLoggerIfNeeded();
    // The process's one draw in [0, 1) that decides membership in the portion.
    static double samplingDraw();
    // Where the events go (the usage logger unless a test says otherwise); called on the main thread.
    static void setEventSink(std::function<void(const QString& info)> sink);

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // "<file>|<line>|<function>", the file without folder and extension.
    static QString infoFor(const char* file, int line, const char* function);

    void write(std::uint32_t flag, const QString& message, const char* file, int line,
        const char* function) override;

private:
    std::atomic<bool> active_ { false };
    platform::ObservationToken configToken_;
};
