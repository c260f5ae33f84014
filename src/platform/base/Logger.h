#pragma once

#include "platform/base/LogSink.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Log levels are flags; the level is a mask and a line is written when its flag is in it.
enum LogFlag : std::uint32_t {
    LogFlagError = 1,
    LogFlagWarning = 2,
    LogFlagInfo = 4,
    LogFlagVerbose = 8,
    LogFlagSnapshot = 32, // timings of view snapshots
    LogFlagViewing = 256, // what the user is looking at
};

// Error, warning and what the user is viewing.
inline constexpr std::uint32_t kDefaultLogLevel = LogFlagError | LogFlagWarning | LogFlagViewing;

// One failed non-fatal assertion, as handed to the assertion hook.
struct AssertionFailure {
    QString function;
    int line = 0;
    QString file;
    QString message;
    QString callStack;
    // The three lines as logged, joined by line feeds.
    QString text() const;
};

// The process-wide leveled logger. Messages arrive already formatted: a text from a string table
// or the server must be filled through the checked formatter first, never used as a format here.
// Every function may be called from any thread.
class Logger {
public:
    static std::uint32_t level();
    static void setLevel(std::uint32_t mask);
    static bool isEnabled(std::uint32_t flag) { return (level() & flag) != 0; }

    // Writes the message to every sink when its flag is in the mask.
    static void log(std::uint32_t flag, const QString& message, const char* file = nullptr, int line = 0,
        const char* function = nullptr);

    // Standard error; on by default.
    static void setConsoleEnabled(bool enabled);
    // Rolling files "tessary.log", "tessary.1.log", … in the folder (Library/Logs of the
    // application's home when empty), at most maxFiles of them, the one written included: the file
    // rolls when the next line would take it past maxBytes, and once it began rollingSeconds ago on
    // the installed clock (0: it rolls by size only). False when the folder or file cannot be opened.
    static bool enableFileLogging(const QString& folder = QString(), std::size_t maxBytes = 1024 * 1024,
        std::size_t maxFiles = 3, double rollingSeconds = 0);
    static void disableFileLogging();
    // The folder of the rotating files, or a null string when file logging is off.
    static QString logFolder();
    // The system log (syslog) under the identity.
    static void setSystemLogEnabled(bool enabled, const QString& identity = QStringLiteral("tessary"));
    // Writes whatever the file and console sinks have buffered.
    static void flush();

    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);

    // The non-fatal assertion: three error lines ("*** Assertion failure in <function> Line <line>",
    // "*** <message>", the call stack), then the hook, then the caller goes on. The lines follow
    // the mask like every error line; the hook hears of every assertion.
    static void assertionFailure(const QString& message, const char* function, int line, const char* file);
    // Receives every assertion after its lines were written (a higher layer remembers the last
    // one); nullptr removes it. An assertion raised inside the hook is logged but not re-hooked.
    using AssertionHook = std::function<void(const AssertionFailure&)>;
    static void setAssertionHook(AssertionHook hook);

    // The current thread's call stack, one frame a line, demangled where symbols are known,
    // leaving out the innermost `skipFrames` frames besides this function's own.
    static QString callStack(int skipFrames = 0);
    // "Class::method" from a compiler's pretty function name ("void TSFoo::bar(int) const").
    static QString shortFunctionName(const char* prettyFunction);

    // Back to the default level, console only, no custom sinks and no hook.
    static void resetForTesting();
};

} // namespace platform

#define TS_LOG(flag, message)                                                                                \
    do {                                                                                                     \
        if (::platform::Logger::isEnabled(flag))                                                             \
            ::platform::Logger::log((flag), (message), __FILE__, __LINE__, __PRETTY_FUNCTION__);             \
    } while (0)

#define TS_LOG_ERROR(message) TS_LOG(::platform::LogFlagError, message)
#define TS_LOG_WARNING(message) TS_LOG(::platform::LogFlagWarning, message)
#define TS_LOG_INFO(message) TS_LOG(::platform::LogFlagInfo, message)
#define TS_LOG_VERBOSE(message) TS_LOG(::platform::LogFlagVerbose, message)
#define TS_LOG_SNAPSHOT(message) TS_LOG(::platform::LogFlagSnapshot, message)
#define TS_LOG_VIEWING(message) TS_LOG(::platform::LogFlagViewing, message)

// The non-fatal assertion: when the condition fails, logs it with the call stack and goes on.
// The message is evaluated only on failure.
#define TS_ASSERT(condition, message)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::platform::Logger::assertionFailure((message), __PRETTY_FUNCTION__, __LINE__, __FILE__);        \
    } while (0)

// An unconditional assertion, for the places that found the fault themselves.
#define TS_ASSERTION_FAILURE(message) TS_ASSERT(false, message)
