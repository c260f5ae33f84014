#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

// Plays a finger on a window through the application's touch dispatch, as the host window does
// with the mouse. A fixture that touches its window derives from it and names the window in SetUp.
// Drags move on the installed virtual clock, so velocities and timeouts come out the same each run.
class TouchDriver {
public:
    void setTouchedWindow(std::shared_ptr<platform::Window> window) { touchedWindow_ = std::move(window); }

    // One touch's phase at a point in window coordinates; several touches that change together.
    void send(std::int64_t id, platform::TouchPhase phase, platform::Point p);
    void send(const std::vector<platform::Application::TouchInput>& inputs);

    void down(platform::Point p, std::int64_t id = 1) { send(id, platform::TouchPhase::Began, p); }
    void move(platform::Point p, std::int64_t id = 1) { send(id, platform::TouchPhase::Moved, p); }
    void up(platform::Point p, std::int64_t id = 1) { send(id, platform::TouchPhase::Ended, p); }
    void tap(platform::Point p, std::int64_t id = 1)
    {
        down(p, id);
        up(p, id);
    }
    // A one-finger drag from a to b in even steps, each `interval` seconds after the one before;
    // the finger lifts at b unless asked to stay.
    void drag(platform::Point a, platform::Point b, int steps = 10, bool lift = true, double interval = 0.01);

private:
    std::shared_ptr<platform::Window> touchedWindow_;
};

} // namespace testsupport
