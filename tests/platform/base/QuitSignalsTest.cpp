#include "platform/base/QuitSignals.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

// A caught signal only asks for the quit, which runs on the main loop's next turn, outside the
// handler; each of the two signals is caught once.
TEST(QuitSignals, TermAndInterruptQuitOnTheNextTurnOfTheLoop)
{
    // Kept by the installed callback, which outlives the test.
    static int quits = 0;
    platform::QuitSignals::install([] { ++quits; });
    std::raise(SIGTERM);
    EXPECT_EQ(quits, 0) << "not inside the handler";
    ASSERT_TRUE(testsupport::pumpUntil([] { return quits == 1; }, 10));
    std::raise(SIGINT);
    ASSERT_TRUE(testsupport::pumpUntil([] { return quits == 2; }, 10));
    struct sigaction now { };
    for (int signal : { SIGTERM, SIGINT }) {
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "a second one ends the program at once";
    }
}
