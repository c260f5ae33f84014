/*
 * Checks the helper that lets a test announce assertion failures and then counts them. An object
 * listens from its construction to the end of its scope, where the count is compared with the
 * number or matcher it was given. Objects nest: an assertion counts for the innermost one, while
 * log lines reach all of them. The checks that must fail are wrapped in the macros of gtest-spi,
 * which turn an expected failure into a pass.
 */
#include "support/ExpectAssertions.h"

#include "platform/base/Logger.h"

#include <gtest/gtest-spi.h>

#include <thread>

using testsupport::ExpectAssertions;

namespace {

void raise(const char* message)
{
    TS_ASSERTION_FAILURE(QString::fromLatin1(message));
}

TEST(ExpectAssertions, AnUnannouncedAssertionFailsTheTest)
{
    // The macro accepts exactly one failure and looks for one piece of text in it, so a second
    // call checks the message.
    EXPECT_NONFATAL_FAILURE(raise("nobody expects this"), "Unannounced assertion in");
    EXPECT_NONFATAL_FAILURE(raise("nobody expects this"), "nobody expects this");
}

TEST(ExpectAssertions, CountsAssertionsFromEveryThreadAndChecksTheNumber)
{
    ExpectAssertions expect(2);
    raise("here");
    std::thread worker([] { raise("there"); });
    // Joining before the counts are read also fixes the order of the two messages.
    worker.join();
    EXPECT_EQ(expect.assertions(), 2);
    EXPECT_EQ(expect.assertionMessages(), QStringList({ "here", "there" }));
}

TEST(ExpectAssertions, ATooSmallOrTooLargeCountFailsWhereTheObjectWasMade)
{
    // The count is checked when the object is destroyed at the closing brace, so that brace must
    // lie inside the macro.
    EXPECT_NONFATAL_FAILURE({ ExpectAssertions expect(1); }, "that is equal to 1, but 0 were raised");
    EXPECT_NONFATAL_FAILURE(
        {
            ExpectAssertions expect(0);
            raise("one");
            raise("two");
        },
        "two");
    // A matcher in place of a number accepts a range, here one or more.
    ExpectAssertions some(::testing::Ge(1));
    raise("one");
    raise("two");
}

TEST(ExpectAssertions, InnermostHearsAssertionsEveryOneRecordsLinesAndQtMessages)
{
    ExpectAssertions outer(1);
    {
        ExpectAssertions inner(1);
        raise("inner");
        TS_LOG_WARNING(QStringLiteral("a warning"));
        qWarning("a Qt warning");
        // One warning comes from the logger and one from Qt; both are counted as the same kind.
        EXPECT_EQ(inner.count(platform::LogFlagWarning), 2);
        // An assertion is also written to the log as an error line, with three asterisks before
        // its message.
        EXPECT_EQ(inner.count(platform::LogFlagError, QStringLiteral("*** inner")), 1);
    }
    raise("outer");
    EXPECT_EQ(outer.messages(platform::LogFlagWarning), QStringList({ "a warning", "a Qt warning" }));
    // The assertion named "inner" was counted by the inner object alone, although the outer one
    // heard both warnings raised at that time.
    EXPECT_EQ(outer.assertionMessages(), QStringList({ "outer" }));
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
    EXPECT_EQ(outer.assertions(), 0);
}

TEST(ExpectAssertions, AnEarlyReturnLeavesNothingBehind)
{
    // The failed assertion returns early, and the object is still destroyed on the way out. Its
    // matcher accepts any count, so the one failure seen is the one wanted.
    EXPECT_FATAL_FAILURE(
        {
            ExpectAssertions expect(::testing::_);
            ASSERT_TRUE(false) << "stops here";
        },
        "stops here");
    EXPECT_NONFATAL_FAILURE(raise("after it"), "Unannounced assertion in");
}

} // namespace
