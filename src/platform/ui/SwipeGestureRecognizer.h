#pragma once

#include "platform/base/Flags.h"
#include "platform/base/Timer.h"
#include "platform/ui/GestureRecognizer.h"

#include <cstdint>
#include <memory>

namespace platform {

// The directions a swipe may take, as bits of a mask.
enum SwipeDirection : uint32_t {
    SwipeDirectionRight = 1u << 0,
    SwipeDirectionLeft = 1u << 1,
    SwipeDirectionUp = 1u << 2,
    SwipeDirectionDown = 1u << 3,
};
using SwipeDirections = Flags<SwipeDirection>;
TS_DECLARE_FLAGS_OPERATORS(SwipeDirection)

// A discrete gesture: numberOfTouchesRequired fingers moving quickly and fairly straight in one of the
// allowed directions. Recognized as soon as the fingers have travelled kMinimumTravel points in an
// allowed direction while straying sideways at most kMaximumSlope times that; fails when they travel
// that far in any other way, lift first, or take longer than kMaximumDuration from landing.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static constexpr float kMinimumTravel = 50;
    static constexpr float kMaximumSlope = 0.5f;
    static constexpr double kMaximumDuration = 0.5;

    SwipeDirections direction() const { return direction_; }
    void setDirection(SwipeDirections mask) { direction_ = mask; }
    uint32_t numberOfTouchesRequired() const { return numberOfTouchesRequired_; }
    void setNumberOfTouchesRequired(uint32_t touches) { numberOfTouchesRequired_ = touches ? touches : 1; }

protected:
    void handleTouchesBegan(const TouchList& touches, const Event& event) override;
    void handleTouchesMoved(const TouchList& touches, const Event& event) override;
    void handleTouchesEnded(const TouchList& touches, const Event& event) override;
    void reset() override;

private:
    void timedOut();

    SwipeDirections direction_ = SwipeDirectionRight;
    uint32_t numberOfTouchesRequired_ = 1;
    bool started_ = false;
    Point start_; // window coordinates, once all the fingers are down
    std::unique_ptr<Timer> durationTimer_;
};

} // namespace platform
