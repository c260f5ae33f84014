#include "support/ui/TouchDriver.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

namespace testsupport {

void TouchDriver::send(std::int64_t id, platform::TouchPhase phase, platform::Point p)
{
    send({ { id, phase, p } });
}

void TouchDriver::send(const std::vector<platform::Application::TouchInput>& inputs)
{
    if (!touchedWindow_) {
        ADD_FAILURE() << "touches sent before the fixture named its window";
        return;
    }
    platform::Application::shared().handleTouchInput(*touchedWindow_, inputs);
}

void TouchDriver::drag(platform::Point a, platform::Point b, int steps, bool lift, double interval)
{
    down(a);
    for (int i = 1; i <= steps; ++i) {
        advance(interval);
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        move({ a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f });
    }
    if (lift)
        up(b);
}

} // namespace testsupport
