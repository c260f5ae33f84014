#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace platform {

// A destination for log lines beside the built-in ones (console, files, system log): a debug
// screen's buffer, a test's recorder, a crash reporter's breadcrumbs. write() is called on the
// logging thread, one line at a time and never concurrently for one sink; it must not log itself
// (such lines are dropped).
class LogSink {
public:
    virtual ~LogSink();
    // flag: exactly one of the log flags; file, function: as the call site gave them (may be empty).
    virtual void write(
        std::uint32_t flag, const QString& message, const char* file, int line, const char* function)
        = 0;
};

} // namespace platform
