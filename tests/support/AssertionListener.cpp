/*
 * Sends assertions from the logger's hook to the innermost live expectation, or turns them into
 * test failures when there is none. One shared state behind a mutex holds the stack of
 * expectations, the test thread's id and the reports waiting from other threads. push and pop keep
 * the stack, and its first and last entries switch Qt's message handler and the console output. A
 * failure on the test thread is added at once; one from another thread waits for OnTestEnd, or for
 * reportLeftovers.
 */
#include "support/AssertionListener.h"

#include "support/ExpectAssertions.h"

#include <QtCore/QStringList>

#include <cstdio>
#include <mutex>
#include <new>
#include <vector>

namespace testsupport {

namespace {

struct ListenerState {
    std::mutex mutex; // guards everything below
    std::vector<ExpectAssertions*> expectations; // innermost last
    QtMessageHandler previousHandler = nullptr;
    // The thread that first calls state(), which is why the constructor calls it before it
    // installs the hook.
    std::thread::id testThread = std::this_thread::get_id();
    QStringList fromOtherThreads; // unannounced, not yet reported
};

// Built once and never destroyed: a worker thread may still assert while the program exits.
ListenerState& state()
{
    alignas(ListenerState) static unsigned char storage[sizeof(ListenerState)];
    static ListenerState* instance = ::new (static_cast<void*>(storage)) ListenerState();
    return *instance;
}

// The function, the message and the innermost frames: enough to find the caller without the whole
// stack of the test runner under it.
QString describe(const platform::AssertionFailure& failure)
{
    QStringList frames = failure.callStack.split(QLatin1Char('\n'));
    if (frames.size() > 12)
        frames.resize(12);
    return QStringLiteral("Unannounced assertion in %1: %2\n%3")
        .arg(failure.function, failure.message, frames.join(QLatin1Char('\n')));
}

void onAssertion(const platform::AssertionFailure& failure)
{
    ListenerState& s = state();
    std::unique_lock lock(s.mutex);
    if (!s.expectations.empty()) {
        // Called with s.mutex held, so pop, and with it the expectation's destructor, must wait
        // until hear returns. hear then takes the record's mutex; no code may take the two in the
        // opposite order.
        s.expectations.back()->hear(failure);
        return;
    }
    if (std::this_thread::get_id() != s.testThread) {
        s.fromOtherThreads << QStringLiteral("(raised on another thread) ") + describe(failure);
        return;
    }
    // Adding a failure runs GoogleTest's listeners. The mutex is not recursive, so an assertion
    // raised from there would deadlock if it were still held.
    lock.unlock();
    const QByteArray file = failure.file.toUtf8();
    ADD_FAILURE_AT(file.isEmpty() ? "unknown file" : file.constData(), failure.line)
        << describe(failure).toStdString();
}

std::uint32_t flagOf(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg:
        return platform::LogFlagWarning;
    case QtCriticalMsg:
    case QtFatalMsg:
        return platform::LogFlagError;
    case QtInfoMsg:
        return platform::LogFlagInfo;
    default:
        return platform::LogFlagVerbose;
    }
}

void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    ListenerState& s = state();
    std::lock_guard lock(s.mutex);
    for (ExpectAssertions* expectation : s.expectations)
        expectation->record(flagOf(type), text);
}

} // namespace

AssertionListener::AssertionListener()
{
    state();
    installHook();
}

void AssertionListener::installHook()
{
    platform::Logger::setAssertionHook(onAssertion);
}

void AssertionListener::push(ExpectAssertions* expectation)
{
    // Repeated here in case the test has replaced the hook since OnTestStart.
    installHook();
    ListenerState& s = state();
    std::lock_guard lock(s.mutex);
    // Only the outermost expectation swaps the handler. A nested one would save onQtMessage as the
    // previous handler, and pop would then restore that instead of the real one.
    if (s.expectations.empty()) {
        platform::Logger::setConsoleEnabled(false);
        s.previousHandler = qInstallMessageHandler(onQtMessage);
    }
    s.expectations.push_back(expectation);
}

void AssertionListener::pop(ExpectAssertions* expectation)
{
    ListenerState& s = state();
    std::lock_guard lock(s.mutex);
    // Erased by value and not from the back, so expectations may end in any order.
    std::erase(s.expectations, expectation);
    if (s.expectations.empty()) {
        qInstallMessageHandler(s.previousHandler);
        platform::Logger::setConsoleEnabled(true);
    }
}

void AssertionListener::OnTestStart(const ::testing::TestInfo&)
{
    installHook();
}

void AssertionListener::OnTestEnd(const ::testing::TestInfo&)
{
    QStringList reports;
    {
        ListenerState& s = state();
        std::lock_guard lock(s.mutex);
        // Swapping empties the shared list, so each report is delivered once and the failures are
        // added without the lock.
        reports.swap(s.fromOtherThreads);
    }
    for (const QString& report : reports)
        ADD_FAILURE() << report.toStdString();
}

int AssertionListener::reportLeftovers()
{
    QStringList reports;
    {
        ListenerState& s = state();
        std::lock_guard lock(s.mutex);
        reports.swap(s.fromOtherThreads);
    }
    for (const QString& report : reports)
        std::fprintf(stderr, "After the last test: %s\n", qUtf8Printable(report));
    return static_cast<int>(reports.size());
}

} // namespace testsupport
