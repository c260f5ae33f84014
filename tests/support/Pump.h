#pragma once

#include <functional>

namespace testsupport {

// Processes the calling thread's events until condition holds or boundSeconds of real time pass,
// waiting in the event loop (never sleeping) between checks. Answers whether the condition held.
bool pumpUntil(const std::function<bool()>& condition, double boundSeconds = 30.0);

// Processes the events pending now on the calling thread, a few turns deep, so that blocks posted by
// the blocks it runs also run. Never waits.
void pumpEvents(int turns = 3);

// Advances the installed VirtualClock (see VirtualClock::advance); a test failure when none is installed.
void advance(double seconds);

} // namespace testsupport
