/*
 * Sends log lines to the console, a rolling file, the system log and registered LogSinks, and
 * reports assertion failures with a call stack. Logger::log filters by the level mask, passes the
 * line to an spdlog logger whose distributing sink feeds the built-in destinations, then calls a
 * copy of the LogSink list one line at a time. assertionFailure logs through the same path and
 * afterwards calls the hook. All of it shares one LoggerState, built on first use, so no set-up
 * call is needed.
 */
#include "platform/base/Logger.h"

#include "platform/base/Paths.h"
#include "platform/base/RollingLogFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/sinks/syslog_sink.h>

#include <cxxabi.h>
#include <execinfo.h>
#include <syslog.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace platform {

namespace {

struct LoggerState {
    // A mask of flags, not a threshold; atomic so that log() can test it without a lock.
    std::atomic<std::uint32_t> level { kDefaultLogLevel };

    // The built-in destinations hang off one distributing sink, which has its own lock.
    std::shared_ptr<spdlog::sinks::dist_sink_mt> distributor
        = std::make_shared<spdlog::sinks::dist_sink_mt>();
    spdlog::logger logger { "tessary", distributor };

    std::mutex mutex; // guards everything below
    spdlog::sink_ptr console;
    spdlog::sink_ptr file;
    spdlog::sink_ptr systemLog;
    QString logFolder;
    std::vector<std::shared_ptr<LogSink>> sinks;
    Logger::AssertionHook hook;

    // Separate from mutex, so a sink's write() may call addSink, removeSink or logFolder without
    // deadlocking on itself.
    std::mutex customWriteMutex; // one line at a time into our own sinks
    // Recursive because a LogSink called while the three lines are logged may itself fail an
    // assertion on the same thread.
    std::recursive_mutex assertionMutex; // keeps an assertion's three lines together

    LoggerState()
    {
        // Lets everything through spdlog, whose default level would drop debug lines; the mask in
        // log() does the filtering.
        logger.set_level(spdlog::level::trace);
        logger.flush_on(spdlog::level::err);
        logger.set_pattern("%Y-%m-%d %H:%M:%S.%e [%t] %l: %v");
        setConsole(true);
    }

    // Callers hold mutex, except the constructor, where nobody else can see the state yet.
    // Repeating a setting changes nothing.
    void setConsole(bool enabled)
    {
        if (enabled && !console) {
            console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
            // Set on the sink itself, because the distributor does not pass its pattern on to
            // sinks added later.
            console->set_pattern("%Y-%m-%d %H:%M:%S.%e [%t] %l: %v");
            distributor->add_sink(console);
        } else if (!enabled && console) {
            distributor->remove_sink(console);
            console.reset();
        }
    }
};

// Built once and never destroyed: objects torn down at exit may still log, after a function-local
// static would already be gone.
LoggerState& state()
{
    alignas(LoggerState) static unsigned char storage[sizeof(LoggerState)];
    // Initialising a local static is thread-safe, so threads racing on the first log line get the
    // same instance. Only a pointer is static here, so no destructor is run at exit.
    static LoggerState* instance = ::new (static_cast<void*>(storage)) LoggerState();
    return *instance;
}

// Per thread: while one thread is inside a sink, lines from other threads are still logged.
thread_local bool insideCustomSink = false;
thread_local bool insideAssertionHook = false;

// Matches a single flag exactly; a combination of flags, or one not listed, becomes debug.
spdlog::level::level_enum spdlogLevel(std::uint32_t flag)
{
    switch (flag) {
    case LogFlagError:
        return spdlog::level::err;
    case LogFlagWarning:
        return spdlog::level::warn;
    case LogFlagInfo:
    case LogFlagViewing:
        return spdlog::level::info;
    default:
        return spdlog::level::debug;
    }
}

// A plain C name is not a mangled one, so demangling fails and the name is returned as given.
QString demangled(const QByteArray& name)
{
    int status = 0;
    char* text = abi::__cxa_demangle(name.constData(), nullptr, nullptr, &status);
    QString result = status == 0 && text ? QString::fromUtf8(text) : QString::fromUtf8(name);
    // __cxa_demangle allocates the text with malloc; freeing null after a failure is harmless.
    std::free(text);
    return result;
}

// "module(symbol+0x1a) [0x55d0c0de]" as glibc writes it, into "module  0x55d0c0de  name + 0x1a".
QString frameLine(int index, const char* raw)
{
    const QByteArray line(raw);
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.indexOf(')', open + 1);
    const qsizetype bracket = line.lastIndexOf('[');
    const QByteArray module = open > 0 ? line.left(open) : line;
    const QByteArray address
        = bracket >= 0 ? line.mid(bracket + 1, line.lastIndexOf(']') - bracket - 1) : QByteArray();
    QString name;
    QByteArray offset;
    if (open >= 0 && close > open) {
        const QByteArray inside = line.mid(open + 1, close - open - 1);
        const qsizetype plus = inside.lastIndexOf('+');
        const QByteArray symbol = plus >= 0 ? inside.left(plus) : inside;
        offset = plus >= 0 ? inside.mid(plus + 1) : QByteArray();
        if (!symbol.isEmpty())
            name = demangled(symbol);
    }
    if (name.isEmpty())
        name = QStringLiteral("???");
    QString text = QStringLiteral("%1 %2 %3 %4")
                       .arg(index, -3)
                       .arg(QFileInfo(QString::fromUtf8(module)).fileName(), -24)
                       .arg(QString::fromLatin1(address), -18)
                       .arg(name);
    if (!offset.isEmpty())
        text += QStringLiteral(" + ") + QString::fromLatin1(offset);
    return text;
}

} // namespace

QString AssertionFailure::text() const
{
    // message and callStack go in with one arg() call, so a "%4" inside the message is not taken
    // for the call stack's place.
    return QStringLiteral("*** Assertion failure in %1 Line %2\n*** %3\n%4")
        .arg(function)
        .arg(line)
        .arg(message, callStack);
}

std::uint32_t Logger::level()
{
    return state().level.load(std::memory_order_relaxed);
}

void Logger::setLevel(std::uint32_t mask)
{
    // Relaxed order is enough because the mask publishes no other data; a thread may see the
    // change slightly later.
    state().level.store(mask, std::memory_order_relaxed);
}

void Logger::log(std::uint32_t flag, const QString& message, const char* file, int line, const char* function)
{
    LoggerState& s = state();
    // A line logged from inside a sink's write() is dropped for all destinations, which prevents
    // endless recursion and a second lock of customWriteMutex.
    if ((s.level.load(std::memory_order_relaxed) & flag) == 0 || insideCustomSink)
        return;

    const QByteArray utf8 = message.toUtf8();
    // The string view overload writes the text as it is, so braces in a message are not read as
    // format fields.
    s.logger.log(spdlog::source_loc { file ? file : "", line, "" }, spdlogLevel(flag),
        spdlog::string_view_t(utf8.constData(), static_cast<std::size_t>(utf8.size())));

    // Copied so that mutex is free during write(). The copy keeps each sink alive, but a sink
    // being removed may still receive a line already under way.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
    }
    if (sinks.empty())
        return;
    // Sinks get the shortened name, and "" rather than null when there is none.
    const QByteArray functionName = function ? shortFunctionName(function).toUtf8() : QByteArray();
    std::lock_guard writeLock(s.customWriteMutex);
    insideCustomSink = true;
    for (const auto& sink : sinks)
        sink->write(flag, message, file ? file : "", line, functionName.constData());
    insideCustomSink = false;
}

void Logger::setConsoleEnabled(bool enabled)
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    s.setConsole(enabled);
}

// The new sink is made before any state changes, so on failure an earlier file log carries on. An
// empty folder means "Logs" in the library folder, and a size limit under 1024 bytes is raised to
// 1024.
bool Logger::enableFileLogging(
    const QString& folder, std::size_t maxBytes, std::size_t maxFiles, double rollingSeconds)
{
    const QString dir = folder.isEmpty() ? Paths::library() + QStringLiteral("/Logs") : folder;
    if (!QDir().mkpath(dir))
        return false;
    spdlog::sink_ptr sink;
    try {
        sink = std::make_shared<RollingLogFile>(
            dir, std::max<std::size_t>(maxBytes, 1024), maxFiles, rollingSeconds);
    } catch (...) {
        return false;
    }
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%t] %l: %v");
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    // Without this the replaced file would keep receiving lines, since the distributor holds its
    // own reference.
    if (s.file)
        s.distributor->remove_sink(s.file);
    s.file = sink;
    s.logFolder = dir;
    s.distributor->add_sink(sink);
    return true;
}

void Logger::disableFileLogging()
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        s.file->flush();
        s.distributor->remove_sink(s.file);
    }
    s.file.reset();
    s.logFolder = QString();
}

QString Logger::logFolder()
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    return s.logFolder;
}

// Enabling it again replaces the sink, which is how the identity is changed.
void Logger::setSystemLogEnabled(bool enabled, const QString& identity)
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    // The old sink goes first: spdlog's syslog sink calls closelog when destroyed, and that would
    // undo the openlog of a newer one. If making the new sink then fails, the system log stays
    // off.
    if (s.systemLog) {
        s.distributor->remove_sink(s.systemLog);
        s.systemLog.reset();
    }
    if (!enabled)
        return;
    try {
        s.systemLog = std::make_shared<spdlog::sinks::syslog_sink_mt>(
            identity.toStdString(), LOG_PID, LOG_USER, false);
    } catch (...) {
        return;
    }
    s.distributor->add_sink(s.systemLog);
}

// Reaches the built-in destinations only; LogSink has no flush.
void Logger::flush()
{
    state().logger.flush();
}

void Logger::addSink(std::shared_ptr<LogSink> sink)
{
    if (!sink)
        return;
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    // Compares pointers, so adding the same sink twice still writes each line once.
    if (std::find(s.sinks.begin(), s.sinks.end(), sink) == s.sinks.end())
        s.sinks.push_back(std::move(sink));
}

void Logger::removeSink(const std::shared_ptr<LogSink>& sink)
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.sinks, sink);
}

void Logger::setAssertionHook(AssertionHook hook)
{
    LoggerState& s = state();
    std::lock_guard lock(s.mutex);
    s.hook = std::move(hook);
}

// Logs and calls the hook, then returns to the caller. With LogFlagError masked out the lines are
// dropped, but the hook still runs.
void Logger::assertionFailure(const QString& message, const char* function, int line, const char* file)
{
    AssertionFailure failure;
    failure.function = function ? shortFunctionName(function) : QStringLiteral("(unknown)");
    failure.line = line;
    failure.file = file ? QString::fromUtf8(file) : QString();
    failure.message = message;
    // The 1 leaves out this function's own frame, so the stack starts at its caller.
    failure.callStack = callStack(1);

    LoggerState& s = state();
    {
        // Keeps other assertions out from between the three lines; ordinary log lines may still
        // fall there. Released before the hook runs.
        std::lock_guard group(s.assertionMutex);
        log(LogFlagError,
            QStringLiteral("*** Assertion failure in %1 Line %2").arg(failure.function).arg(line), file, line,
            function);
        log(LogFlagError, QStringLiteral("*** ") + message, file, line, function);
        log(LogFlagError, failure.callStack, file, line, function);
    }

    // An assertion that fails inside the hook is logged but does not call the hook again, which
    // would recurse.
    if (insideAssertionHook)
        return;
    AssertionHook hook;
    {
        // The hook is called from a copy with mutex free, so it may log or replace itself.
        std::lock_guard lock(s.mutex);
        hook = s.hook;
    }
    if (hook) {
        insideAssertionHook = true;
        hook(failure);
        insideAssertionHook = false;
    }
}

QString Logger::callStack(int skipFrames)
{
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    // backtrace_symbols returns one malloc block holding both the array and its strings, so a
    // single free releases it.
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
    QStringList lines;
    // The extra 1 is callStack's own frame. With 10 frames and skipFrames 1, first is 2 and the
    // remaining 8 lines are numbered from 0; the clamp covers a skip beyond the stack or below
    // zero.
    const int first = std::clamp(1 + skipFrames, 0, count);
    for (int i = first; i < count; ++i)
        lines << frameLine(i - first, symbols ? symbols.get()[i] : "");
    return lines.join(QLatin1Char('\n'));
}

// Cuts return type and parameters: "std::vector<int> ns::Foo<A, B>::bar(int) const" gives
// "ns::Foo<A, B>::bar". Text without a parameter list or blank, such as "main", comes back whole.
QString Logger::shortFunctionName(const char* prettyFunction)
{
    if (!prettyFunction)
        return QString();
    const QString pretty = QString::fromUtf8(prettyFunction);
    // The parameter list is the first "(" outside template brackets, except the one of "operator()".
    int depth = 0;
    qsizetype paren = -1;
    for (qsizetype i = 0; i < pretty.size(); ++i) {
        const QChar c = pretty.at(i);
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>') && depth > 0)
            --depth;
        else if (c == QLatin1Char('(') && depth == 0) {
            // In "bool Less::operator()(int, int)" the first pair belongs to the name, so the scan
            // steps over both characters and stops at the second "(".
            if (pretty.left(i).endsWith(QLatin1String("operator"))
                && pretty.mid(i, 2) == QLatin1String("()")) {
                ++i;
                continue;
            }
            paren = i;
            break;
        }
    }
    const QString head = paren >= 0 ? pretty.left(paren) : pretty;
    // The name starts after the last blank outside template brackets (the return type ends there).
    depth = 0;
    // Stays 0 when no blank is found, as for a constructor, which has no return type.
    qsizetype start = 0;
    // Going backwards, ">" opens a bracket level and "<" closes it, so the blank in "Foo<A, B>" is
    // passed over. The blank in "operator bool" is skipped too, as part of the name.
    for (qsizetype i = head.size() - 1; i >= 0; --i) {
        const QChar c = head.at(i);
        if (c == QLatin1Char('>'))
            ++depth;
        else if (c == QLatin1Char('<') && depth > 0)
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0 && !head.left(i).endsWith(QLatin1String("operator"))) {
            start = i + 1;
            break;
        }
    }
    QString name = head.mid(start);
    // Some compilers write "char *ns::f()", which leaves the star attached to the name.
    while (name.startsWith(QLatin1Char('*')) || name.startsWith(QLatin1Char('&')))
        name.remove(0, 1);
    return name;
}

// Restores the default mask with only the console on. Lines already under way on other threads may
// still reach the old sinks.
void Logger::resetForTesting()
{
    LoggerState& s = state();
    s.level.store(kDefaultLogLevel);
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
    s.hook = nullptr;
    s.setConsole(true);
    if (s.file)
        s.distributor->remove_sink(s.file);
    s.file.reset();
    s.logFolder = QString();
    if (s.systemLog)
        s.distributor->remove_sink(s.systemLog);
    s.systemLog.reset();
}

} // namespace platform
