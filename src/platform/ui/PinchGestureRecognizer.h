#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <deque>

namespace platform {

// A continuous gesture of two fingers moving apart or together. It begins once the distance between
// them has changed by kHysteresis points; scale is that distance over the distance when the second
// finger landed (or relative to setScale). When one finger lifts the pinch goes on, reporting changed
// with one touch and an unchanged scale, until the last one lifts; a finger that lands again takes up
// the pinch from the new distance. Fingers beyond two take no part.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    // How much the fingers' distance changes before a pinch begins.
    static constexpr float kHysteresis = 8;
    // The span of recent changes that the velocity is measured over.
    static constexpr double kVelocityWindow = 0.1;

    float scale() const { return scale_; }
    // Makes the scale be scale from here on (the fingers' current distance counts as that scale).
    void setScale(float scale);
    // Scale factor per second.
    float velocity() const;

protected:
    void handleTouchesBegan(const TouchList& touches, const Event& event) override;
    void handleTouchesMoved(const TouchList& touches, const Event& event) override;
    void handleTouchesEnded(const TouchList& touches, const Event& event) override;
    void reset() override;

private:
    struct Sample {
        double time;
        float scale;
    };
    // The distance between the first two tracked touches other than those listed; 0 without two.
    float fingerDistance(const TouchList& leaving = {}) const;
    void addSample();

    float scale_ = 1;
    float initialDistance_ = 0; // when the second finger landed
    float lastDistance_ = 0; // the distance scale_ was last measured at
    std::deque<Sample> samples_;
};

} // namespace platform
