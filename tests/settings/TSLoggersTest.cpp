/*
 * Checks the in-memory network and debug logs, the logger that turns errors into events, and the
 * function that reads the tail of the log file. The in-memory logs are filled past their limits
 * and written from several threads while being read. The error logger depends on process-wide
 * state (its event sink, the preferences and the user defaults), so its fixture installs a sink
 * and puts that state back afterwards. The file test works on bytes in a temporary folder.
 */
#include "settings/TSDebugLogger.h"
#include "settings/TSNetworkLogger.h"
#include "settings/TSRecentLog.h"
#include "settings/TSRemoteErrorLogger.h"

#include "foundation/TSPreferences.h"
#include "platform/base/Logger.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::Value;

namespace {

// Logs a request of 10 bytes, the unit behind the byte totals below. Odd indexes carry a job and
// even ones a null string, so neighbouring entries differ in whether they have a job ID.
void loggersLogRequest(TSNetworkLogger& logger, int index)
{
    logger.logURL(platform::URL(QStringLiteral("https://api.example/v1/feed?n=%1&password=pw").arg(index)),
        10, 1.0, 0.5, 0.1, 200, index % 2 ? QStringLiteral("job") : QString(), QString());
}

TEST(TSNetworkLogger, KeepsTheNewestEntriesAndCountsEveryByte)
{
    TSNetworkLogger logger;
    for (int i = 0; i < 101; ++i)
        loggersLogRequest(logger, i);
    const Value entries = logger.dictionaries();
    ASSERT_EQ(entries.size(), 100u);
    // The newest entry comes first: entry 0 is n=100, which is even and has no job, and entry 1 is
    // n=99, which has one. With a limit of 100, n=0 has dropped out.
    EXPECT_TRUE(entries.at(0).value(QStringLiteral("url")).toString().contains(QStringLiteral("n=100")));
    // The parameter name "password" does not contain "pw", so this looks for the secret value
    // alone.
    EXPECT_FALSE(entries.at(0).value(QStringLiteral("url")).toString().contains(QStringLiteral("pw")));
    EXPECT_FALSE(entries.at(0).contains(QStringLiteral("tsJobID"))) << "no job header, no job";
    EXPECT_TRUE(entries.at(1).contains(QStringLiteral("tsJobID")));
    EXPECT_FALSE(entries.at(0).contains(QStringLiteral("errorDescription")));
    // Dropped entries still count: 101 requests of 10 bytes give 1010, though 100 are kept.
    EXPECT_EQ(logger.totalBytes(), 1010u);
    // Lowering the limit trims at once, and raising it again brings nothing back.
    logger.setLogLimit(3);
    EXPECT_EQ(logger.dictionaries().size(), 3u);
    logger.setLogLimit(50);
    EXPECT_EQ(logger.dictionaries().size(), 3u);
}

TEST(TSNetworkLogger, ConcurrentWritersAndReadersLoseNothing)
{
    TSNetworkLogger logger;
    // Above the 4 × 250 = 1000 entries written, so a smaller count at the end can only mean a lost
    // write.
    logger.setLogLimit(10000);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&logger, t] {
            // t is captured by value because the outer loop changes it while threads run. It gives
            // each thread its own range; thread 2 writes 2000 to 2249.
            for (int i = 0; i < 250; ++i)
                loggersLogRequest(logger, t * 1000 + i);
        });
    // The results are dropped; these calls are here to read while the writers are still adding.
    for (int i = 0; i < 50; ++i)
        (void)logger.dictionaries();
    for (auto& writer : writers)
        writer.join();
    EXPECT_EQ(logger.dictionaries().size(), 1000u);
    EXPECT_EQ(logger.totalBytes(), 10000u);
}

TEST(TSDebugLogger, KeepsExactlyTheLastCharactersUnderConcurrentWriters)
{
    TSDebugLogger logger;
    std::vector<std::thread> writers;
    const QString line(99, QLatin1Char('x'));
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < 300; ++i)
                logger.appendLine(QStringLiteral("T"), line);
        });
    for (int i = 0; i < 20; ++i)
        (void)logger.recentLogString();
    for (auto& writer : writers)
        writer.join();
    // 1200 lines of 102 units each pass the limit: exactly the last 50000 stay, whole lines at the end.
    const QString kept = logger.recentLogString();
    // The cut is by characters, not lines: 50000 = 490 × 102 + 20, so the kept text begins with
    // the last 20 units of a line.
    EXPECT_EQ(kept.size(), TSDebugLogger::kMaximumLength);
    EXPECT_TRUE(kept.endsWith(QStringLiteral("T ") + line + QLatin1Char('\n')));

    TSDebugLogger small;
    small.appendLine(QStringLiteral("2026-01-01 00:00:00 +0000"), QStringLiteral("hello"));
    EXPECT_EQ(small.recentLogString(), QStringLiteral("2026-01-01 00:00:00 +0000 hello\n"));
}

class TSRemoteErrorLoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this, so TearDown must remove it before the fixture is destroyed.
        TSRemoteErrorLogger::setEventSink([this](const QString& info) { infos << info; });
    }
    void TearDown() override
    {
        // Both reasons to report are withdrawn first, so that the following call takes the shared
        // logger out again. The sink goes after that, and the preferences are reset last because
        // the steps above still use them.
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("RemoteErrorLoggingPortion"));
        TSPreferences::sharedInstance()->setInternalTesting(false);
        TSRemoteErrorLogger::addOrRemoveRemoteErrorLoggerIfNeeded();
        TSRemoteErrorLogger::setEventSink({});
        TSPreferences::resetSharedInstanceForTesting();
    }
    QStringList infos;
};

TEST_F(TSRemoteErrorLoggerTest, ErrorsBecomeEventsNamingOnlyTheirPlaceAndTheLevelStaysPut)
{
    TSRemoteErrorLogger sink;
    const std::uint32_t level = platform::Logger::level();
    sink.write(platform::LogFlagWarning, QStringLiteral("warned"), "src/a/Thing.cpp", 3, "f");
    // The event holds the file name without folder and extension, the line and the function. The
    // message text stays out, and the warning before it makes no event.
    sink.write(platform::LogFlagError, QStringLiteral("secret text"), "/src/net/TSFeed.cpp", 42, "load");
    testsupport::pumpEvents();
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(infos[0], QStringLiteral("TSFeed|42|load"));
    EXPECT_EQ(platform::Logger::level(), level);
}

TEST_F(TSRemoteErrorLoggerTest, ThePortionDecidesOutsideInternalTesting)
{
    auto defaults = platform::UserDefaults::standard();
    TSPreferences::sharedInstance()->setInternalTesting(false);
    EXPECT_FALSE(TSRemoteErrorLogger::shouldLogRemoteErrors()) << "no portion, no reports";
    defaults->setDouble(QStringLiteral("RemoteErrorLoggingPortion"), 0);
    EXPECT_FALSE(TSRemoteErrorLogger::shouldLogRemoteErrors());
    defaults->setDouble(QStringLiteral("RemoteErrorLoggingPortion"), 1);
    EXPECT_TRUE(TSRemoteErrorLogger::shouldLogRemoteErrors());
    // shouldLogRemoteErrors() just answers; this call applies the answer to the shared logger.
    TSRemoteErrorLogger::addOrRemoveRemoteErrorLoggerIfNeeded();
    EXPECT_TRUE(TSRemoteErrorLogger::sharedInstance()->isActive());
    defaults->removeObjectForKey(QStringLiteral("RemoteErrorLoggingPortion"));
    TSPreferences::sharedInstance()->setInternalTesting(true);
    EXPECT_TRUE(TSRemoteErrorLogger::shouldLogRemoteErrors());
    TSPreferences::sharedInstance()->setInternalTesting(false);
    TSRemoteErrorLogger::addOrRemoveRemoteErrorLoggerIfNeeded();
    EXPECT_FALSE(TSRemoteErrorLogger::sharedInstance()->isActive());
}

TEST(TSRecentLog, TheTailStartsAtALineBreakAndSurvivesACutCharacter)
{
    QTemporaryDir folder;
    EXPECT_TRUE(TSRecentLogWithMaxLength(100, folder.path()).isNull()) << "no file, no text";
    QFile file(folder.filePath(QStringLiteral("tessary.log")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 37 bytes in lines of 11, 12 and 14, since é takes two bytes in UTF-8, here at offsets 29 and
    // 30.
    file.write("first line\nsecond line\nthird \xC3\xA9 line\n");
    file.close();
    EXPECT_EQ(TSRecentLogWithMaxLength(1000, folder.path()),
        QString::fromUtf8("first line\nsecond line\nthird \xC3\xA9 line\n"));
    // The last 20 bytes start at offset 17, inside the second line. The start moves on to the line
    // break at offset 22, which stays in the result.
    EXPECT_EQ(TSRecentLogWithMaxLength(20, folder.path()), QString::fromUtf8("\nthird \xC3\xA9 line\n"));
    // Cut inside the two bytes of é: the start moves back to a whole character, then to a line break.
    EXPECT_EQ(TSRecentLogWithMaxLength(7, folder.path()), QStringLiteral("\n"));
}

} // namespace
