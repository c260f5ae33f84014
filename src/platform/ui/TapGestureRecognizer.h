#pragma once

#include "platform/base/Timer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform {

// A discrete gesture: numberOfTapsRequired taps, each made with numberOfTouchesRequired fingers that
// are all down together, without any finger wandering, the taps following each other quickly and
// close together. Recognized when the last finger of the last tap lifts.
class TapGestureRecognizer : public GestureRecognizer {
public:
    // How far a finger may move during a tap.
    static constexpr float kAllowableMovement = 10;
    // How long after a tap the next one may begin, and how far from the first tap the later taps
    // of a multiple tap may land: the touches' own tap count follows the same rule.
    static constexpr double kMaximumTapInterval = Touch::kMultipleTapInterval;
    static constexpr float kMaximumTapDistance = Touch::kMultipleTapDistance;

    uint32_t numberOfTapsRequired() const { return numberOfTapsRequired_; }
    void setNumberOfTapsRequired(uint32_t taps) { numberOfTapsRequired_ = taps ? taps : 1; }
    uint32_t numberOfTouchesRequired() const { return numberOfTouchesRequired_; }
    void setNumberOfTouchesRequired(uint32_t touches) { numberOfTouchesRequired_ = touches ? touches : 1; }

protected:
    void handleTouchesBegan(const TouchList& touches, const Event& event) override;
    void handleTouchesMoved(const TouchList& touches, const Event& event) override;
    void handleTouchesEnded(const TouchList& touches, const Event& event) override;
    void reset() override;
    bool waitsForMoreTouches() const override;

private:
    void intervalExpired();

    uint32_t numberOfTapsRequired_ = 1;
    uint32_t numberOfTouchesRequired_ = 1;
    uint32_t tapsCompleted_ = 0;
    uint32_t touchesInTap_ = 0; // the most fingers down at once during the current tap
    bool tapInProgress_ = false;
    Point firstTapLocation_;
    std::unordered_map<const Touch*, Point> startLocations_;
    std::unique_ptr<Timer> intervalTimer_;
};

} // namespace platform
