#include "support/ui/FrameClockTest.h"

#include "platform/base/RunLoop.h"
#include "platform/layers/Transaction.h"

#include <algorithm>

namespace testsupport {

void FrameClockTest::advance(double seconds)
{
    constexpr double kFrame = 1.0 / 60;
    platform::Transaction::flush();
    while (seconds > 1e-9) {
        const double step = std::min(seconds, kFrame);
        VirtualClockTest::advance(step);
        platform::RunLoop::main().pump();
        platform::Transaction::flush();
        seconds -= step;
    }
}

} // namespace testsupport
