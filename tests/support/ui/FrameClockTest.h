#pragma once

#include "support/VirtualClockTest.h"

namespace testsupport {

// The virtual clock moved on as the running program sees time pass: in frames of 1/60 s, each
// followed by a turn of the run loop and a commit, so that what a timer starts also animates from
// that moment and animations end with the frame that ends them.
class FrameClockTest : public VirtualClockTest {
protected:
    void advance(double seconds);
};

} // namespace testsupport
