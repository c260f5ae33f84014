/*
 * Checks the logger from the outside, through a sink that keeps the lines it is given and through
 * the log files read back from a temporary folder. The logger's state is global, so the fixture
 * resets it before and after its tests and adds a fresh recording sink each time. A log macro
 * tests the flag against the mask, then passes the message and its call site to the sink; a failed
 * assertion takes the same path as three error lines and then calls the hook. The file tests must
 * flush before they read what was written.
 */
#include "platform/base/Logger.h"

#include "platform/base/VirtualClock.h"

#include "support/AssertionListener.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace platform;

namespace {

struct Line {
    std::uint32_t flag;
    QString message;
    QString file;
    int line;
    QString function;
};

// Keeps the lines it receives in the order they arrive. It takes no lock, so the test with several
// threads relies on the logger to call a sink from one thread at a time.
class RecordingSink : public LogSink {
public:
    void write(
        std::uint32_t flag, const QString& message, const char* file, int line, const char* function) override
    {
        // Stored before the nested log call below, and with the C strings copied into QStrings, so
        // a recorded line does not depend on the caller's pointers. If the nested call reached
        // this sink again, the line counts expected by the tests would be wrong.
        lines.push_back({ flag, message, QString::fromUtf8(file), line, QString::fromUtf8(function) });
        // A sink that logs must not recurse into itself.
        TS_LOG_ERROR(QStringLiteral("from inside the sink"));
    }
    std::vector<Line> lines;
};

class LoggerTest : public ::testing::Test {
protected:
    // The order matters: the reset comes first because it would undo the settings that follow.
    // Tests therefore start with the default mask, no console output and this one sink.
    void SetUp() override
    {
        Logger::resetForTesting();
        // The reset removed the test main's hook: assertions outside the hook's own test still fail.
        testsupport::AssertionListener::installHook();
        Logger::setConsoleEnabled(false);
        Logger::addSink(sink);
    }
    void TearDown() override
    {
        // Drops the test's sink and its assertion hook. A hook may capture locals of the test
        // body, which are gone by now, so it must not stay installed.
        Logger::resetForTesting();
        testsupport::AssertionListener::installHook();
    }
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

} // namespace

// Outside the anonymous namespace so that its symbol is exported and the stack can name it.
struct AssertingWidget {
    // The line of the TS_ASSERT in check(). The definition computes it as its own line plus three,
    // so adding or removing a line between the two breaks the hook test.
    static const int kAssertLine;
    void check(int value);
};

// Defined out of line: an inline member's symbol is hidden and would not show in the stack.
const int AssertingWidget::kAssertLine = __LINE__ + 3;
// Kept out of line so that the call has a stack frame of its own, which the hook test looks for by
// name.
[[gnu::noinline]] void AssertingWidget::check(int value)
{
    // A failure is reported and execution goes on: check(-3) returns to the test, which then calls
    // check(5).
    TS_ASSERT(value > 0, QStringLiteral("value was %1").arg(value));
}

TEST_F(LoggerTest, MaskDecidesWhichFlagsAreWritten)
{
    // 259 is 1 + 2 + 256: the error, warning and viewing flags, the same three whose lines are
    // expected below.
    EXPECT_EQ(Logger::level(), 259u);
    const std::uint32_t flags[]
        = { LogFlagError, LogFlagWarning, LogFlagInfo, LogFlagVerbose, LogFlagSnapshot, LogFlagViewing };
    for (std::uint32_t flag : flags)
        TS_LOG(flag, QString::number(flag));
    ASSERT_EQ(sink->lines.size(), 3u);
    EXPECT_EQ(sink->lines[0].message, "1");
    EXPECT_EQ(sink->lines[1].message, "2");
    EXPECT_EQ(sink->lines[2].message, "256");
    EXPECT_EQ(sink->lines[2].flag, LogFlagViewing);

    sink->lines.clear();
    // The new level replaces the mask instead of adding to it, so errors and warnings are dropped
    // too and just 8 and 32 come through.
    Logger::setLevel(LogFlagVerbose | LogFlagSnapshot);
    for (std::uint32_t flag : flags)
        TS_LOG(flag, QString::number(flag));
    ASSERT_EQ(sink->lines.size(), 2u);
    EXPECT_EQ(sink->lines[0].message, "8");
    EXPECT_EQ(sink->lines[1].message, "32");

    // A disabled line does not even build its message.
    bool built = false;
    // Records whether it was called. The mask now lacks the info flag, so the macro has to test
    // the flag before it evaluates its message argument.
    auto message = [&] {
        built = true;
        return QStringLiteral("x");
    };
    TS_LOG_INFO(message());
    EXPECT_FALSE(built);
}

TEST_F(LoggerTest, SinkGetsCallSiteAndCanBeRemoved)
{
    // Must stay directly above the log call, whose line it predicts.
    const int line = __LINE__ + 1;
    TS_LOG_WARNING(QStringLiteral("caf\u00E9 \u2603"));
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_EQ(sink->lines[0].message, QStringLiteral("caf\u00E9 \u2603"));
    EXPECT_TRUE(sink->lines[0].file.endsWith("LoggerTest.cpp"));
    EXPECT_EQ(sink->lines[0].line, line);
    EXPECT_TRUE(sink->lines[0].function.contains("SinkGetsCallSiteAndCanBeRemoved"))
        << sink->lines[0].function.toStdString();

    Logger::removeSink(sink);
    TS_LOG_ERROR(QStringLiteral("gone"));
    EXPECT_EQ(sink->lines.size(), 1u);
}

TEST_F(LoggerTest, AssertionWritesThreeErrorLinesWithStackAndCallsHook)
{
    std::vector<AssertionFailure> hooked;
    // The nested assertion fails while the hook is running. It adds its own three lines to the
    // sink but no second entry to hooked, or the hook would call itself without end.
    Logger::setAssertionHook([&](const AssertionFailure& failure) {
        hooked.push_back(failure);
        TS_ASSERT(false, QStringLiteral("nested")); // logged, but does not re-enter the hook
    });
    AssertingWidget widget;
    widget.check(-3);
    widget.check(5);

    ASSERT_EQ(hooked.size(), 1u);
    const AssertionFailure& failure = hooked[0];
    EXPECT_EQ(failure.message, "value was -3");
    EXPECT_TRUE(failure.function.endsWith("AssertingWidget::check")) << failure.function.toStdString();
    EXPECT_EQ(failure.line, AssertingWidget::kAssertLine);

    // The outer failure's lines come first, since they are written before the hook runs: header,
    // message, stack. The nested failure accounts for the other three of the six.
    ASSERT_GE(sink->lines.size(), 3u);
    EXPECT_EQ(sink->lines[0].flag, LogFlagError);
    EXPECT_EQ(sink->lines[0].message,
        QStringLiteral("*** Assertion failure in %1 Line %2").arg(failure.function).arg(failure.line));
    EXPECT_EQ(sink->lines[1].message, "*** value was -3");
    // The stack names the test's own frames, demangled.
    EXPECT_TRUE(sink->lines[2].message.contains("AssertingWidget::check"))
        << sink->lines[2].message.toStdString();
    // More than two line breaks means a stack of at least four lines, not a single frame.
    EXPECT_GT(sink->lines[2].message.count('\n'), 2);
    EXPECT_EQ(failure.text(),
        sink->lines[0].message + "\n" + sink->lines[1].message + "\n" + sink->lines[2].message);
    // The nested assertion's lines follow.
    EXPECT_EQ(sink->lines.size(), 6u);
}

// Shortening drops the return type, the parameter list and what follows it. Spaces and commas
// inside template brackets must not end the return type: the vector of pairs is skipped as a whole
// and leaves "ns::A<int>::f". The parentheses of operator() belong to the name, and a lambda is
// given the name of the function around it.
TEST(LoggerNames, ShortFunctionNames)
{
    struct Case {
        const char* pretty;
        const char* name;
    };
    const Case cases[] = {
        { "void TSFoo::bar(int)", "TSFoo::bar" },
        { "static QString platform::Logger::callStack(int)", "platform::Logger::callStack" },
        { "std::vector<std::pair<int, int> > ns::A<int>::f() const", "ns::A<int>::f" },
        { "bool Widget::operator()(int) const", "Widget::operator()" },
        { "int main(int, char**)", "main" },
        { "Foo& Foo::operator=(const Foo&)", "Foo::operator=" },
        { "TSFoo::bar(int)::<lambda()>", "TSFoo::bar" },
        { "plain", "plain" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pretty);
        EXPECT_EQ(Logger::shortFunctionName(c.pretty), QString::fromUtf8(c.name)) << c.pretty;
    }
}

TEST_F(LoggerTest, RotatingFilesAndThreads)
{
    QTemporaryDir dir;
    // Files of at most 4096 bytes, three of them. The 400 messages hold over 50 characters each,
    // more than 20,000 bytes against room for 12,288, so the oldest file has to be dropped.
    ASSERT_TRUE(Logger::enableFileLogging(dir.path() + "/Logs", 4096, 3));
    EXPECT_EQ(Logger::logFolder(), dir.path() + "/Logs");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i)
                TS_LOG_ERROR(
                    QStringLiteral("thread %1 line %2 with some padding to fill the files").arg(t).arg(i));
        });
    // The sink's vector is read without a lock below, so the threads must have ended first.
    for (auto& thread : threads)
        thread.join();
    // Messages are written as they are, never used as a format.
    TS_LOG_ERROR(QStringLiteral("braces {} {0:>9} and percents %s %n"));
    Logger::flush();
    // Four threads with 100 lines each, plus the line with braces. The sink sees them all,
    // including those whose file has since been dropped.
    EXPECT_EQ(sink->lines.size(), 401u);
    const QStringList files = QDir(dir.path() + "/Logs").entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({ "tessary.1.log", "tessary.2.log", "tessary.log" }));
    QFile current(dir.path() + "/Logs/tessary.log");
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    // The limit holds for the file in use as well, so a file is rolled before a line would take it
    // past 4096 bytes.
    EXPECT_LE(current.size(), 4096);
    EXPECT_TRUE(current.readAll().contains("braces {} {0:>9} and percents %s %n"));
    Logger::disableFileLogging();
    EXPECT_TRUE(Logger::logFolder().isNull());
}

TEST_F(LoggerTest, FilesRollOnceADayOnTheInstalledClockAndKeepTheirNumber)
{
    auto clock = std::make_shared<VirtualClock>();
    // Installed before file logging starts, so that line stamps and file ages both come from this
    // clock.
    Clock::setCurrent(clock);
    QTemporaryDir dir;
    const QString logs = dir.path() + "/Logs";
    // Gives a null string when the file can't be opened. A check that some text is absent would
    // then pass too, so the list of files is checked before it.
    const auto read = [&](const QString& name) {
        QFile file(logs + "/" + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const auto files = [&] { return QDir(logs).entryList(QDir::Files, QDir::Name); };
    constexpr double kDay = 86400;
    // The size limit of 1 MiB is far beyond what is written here, which leaves age as the one
    // reason to roll.
    ASSERT_TRUE(Logger::enableFileLogging(logs, 1024 * 1024, 3, kDay));
    TS_LOG_ERROR(QStringLiteral("monday"));
    clock->advance(kDay - 0.5);
    TS_LOG_ERROR(QStringLiteral("still monday's file"));
    Logger::flush();
    EXPECT_EQ(files(), QStringList({ "tessary.log" }));
    // The lines carry the installed clock's time.
    const QString stamp = QDateTime::fromMSecsSinceEpoch(qint64(VirtualClock::kDefaultNow * 1000))
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The first line was logged before the clock advanced, so it bears the clock's starting time,
    // given in seconds and turned into milliseconds for QDateTime.
    EXPECT_TRUE(read("tessary.log").startsWith(stamp)) << read("tessary.log").toStdString();

    // Brings the file's age to exactly one day, which is already enough to roll it.
    clock->advance(0.5);
    TS_LOG_ERROR(QStringLiteral("tuesday"));
    Logger::flush();
    EXPECT_EQ(files(), QStringList({ "tessary.1.log", "tessary.log" }));
    EXPECT_TRUE(read("tessary.1.log").contains("still monday's file"));
    EXPECT_FALSE(read("tessary.log").contains("monday"));

    // A later run goes on with the file its first line dates, and rolls it a day after that line.
    Logger::disableFileLogging();
    clock->advance(kDay / 2);
    ASSERT_TRUE(Logger::enableFileLogging(logs, 1024 * 1024, 3, kDay));
    TS_LOG_ERROR(QStringLiteral("tuesday evening"));
    Logger::flush();
    EXPECT_TRUE(read("tessary.log").contains("tuesday evening"));
    EXPECT_EQ(files().size(), 2);
    clock->advance(kDay / 2);
    // The file's first line, "tuesday", is now exactly one day old. Had the age been counted from
    // the reopening half a day ago, this line would have joined the old file.
    TS_LOG_ERROR(QStringLiteral("wednesday"));
    clock->advance(kDay);
    TS_LOG_ERROR(QStringLiteral("thursday"));
    Logger::flush();
    // Three files at most: Monday's went.
    EXPECT_EQ(files(), QStringList({ "tessary.1.log", "tessary.2.log", "tessary.log" }));
    EXPECT_TRUE(read("tessary.2.log").contains("tuesday evening"));
    EXPECT_TRUE(read("tessary.1.log").contains("wednesday"));
    EXPECT_TRUE(read("tessary.log").contains("thursday"));
    Logger::disableFileLogging();
    // Takes the virtual clock out again, so that later tests do not run on it.
    Clock::setCurrent(nullptr);
}
