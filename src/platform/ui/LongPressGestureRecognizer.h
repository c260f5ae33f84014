#pragma once

#include "platform/base/Timer.h"
#include "platform/ui/GestureRecognizer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform {

// A continuous gesture: numberOfTouchesRequired fingers held down for minimumPressDuration without
// moving further than allowableMovement. It begins when the time is up (on the run loop's clock),
// reports changed as the fingers then move (anywhere), and ends when a finger lifts. Lifting or
// wandering earlier fails it.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    double minimumPressDuration() const { return minimumPressDuration_; }
    // Takes effect from the next press.
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds < 0 ? 0 : seconds; }
    float allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(float points) { allowableMovement_ = points; }
    uint32_t numberOfTouchesRequired() const { return numberOfTouchesRequired_; }
    void setNumberOfTouchesRequired(uint32_t touches) { numberOfTouchesRequired_ = touches ? touches : 1; }

protected:
    void handleTouchesBegan(const TouchList& touches, const Event& event) override;
    void handleTouchesMoved(const TouchList& touches, const Event& event) override;
    void handleTouchesEnded(const TouchList& touches, const Event& event) override;
    void reset() override;

private:
    void pressed();

    double minimumPressDuration_ = 0.5;
    float allowableMovement_ = 10;
    uint32_t numberOfTouchesRequired_ = 1;
    std::unordered_map<const Touch*, Point> startLocations_;
    std::unique_ptr<Timer> pressTimer_;
};

} // namespace platform
