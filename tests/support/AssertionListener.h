#pragma once

#include "platform/base/Logger.h"

#include <gtest/gtest.h>

#include <thread>

namespace testsupport {

class ExpectAssertions;

// Fails the running test on any non-fatal assertion that no ExpectAssertions announced. An
// assertion on the thread that runs the tests fails the test where it happened; one on another
// thread is reported when the test ends. The test main appends it to GoogleTest's listeners, and
// it installs the logger's assertion hook again before every test, since a test of the logger
// itself may replace it.
class AssertionListener : public ::testing::EmptyTestEventListener {
public:
    AssertionListener();

    // The logger's hook that routes each assertion to the innermost ExpectAssertions or, if there
    // is none, to the running test; tests that replaced the hook call it to put it back.
    static void installHook();

    // The innermost ExpectAssertions while one lives; maintained by ExpectAssertions itself.
    static void push(ExpectAssertions* expectation);
    static void pop(ExpectAssertions* expectation);

    // Reports the assertions other threads raised after the last test ended; answers how many.
    static int reportLeftovers();

    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;
};

} // namespace testsupport
