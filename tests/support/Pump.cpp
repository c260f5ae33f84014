/*
 * Drives the calling thread's events and the installed virtual clock for tests, and reports a
 * missing run loop or virtual clock as a test failure instead of dereferencing null.
 */
#include "support/Pump.h"

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/base/VirtualClock.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

namespace testsupport {

bool pumpUntil(const std::function<bool()>& condition, double boundSeconds)
{
    platform::RunLoop* loop = platform::RunLoop::current();
    if (!loop) {
        ADD_FAILURE() << "pumpUntil on a thread without a run loop";
        // With no loop nothing can be processed, so the condition is checked once as it stands.
        return condition();
    }
    return loop->runUntil(condition, boundSeconds);
}

void pumpEvents(int turns)
{
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void advance(double seconds)
{
    auto clock = std::dynamic_pointer_cast<platform::VirtualClock>(platform::Clock::current());
    if (!clock) {
        ADD_FAILURE() << "advance() needs a VirtualClock installed";
        return;
    }
    clock->advance(seconds);
}

} // namespace testsupport
