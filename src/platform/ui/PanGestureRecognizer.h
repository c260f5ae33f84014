#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <cstdint>
#include <deque>
#include <limits>

namespace platform {

// A continuous gesture: between minimumNumberOfTouches and maximumNumberOfTouches fingers dragging.
// It begins once the fingers' centroid has moved kHysteresis points from where they landed, reports
// changed on every move and ends when the last finger lifts. The translation is measured from where
// the fingers landed (so it already holds the hysteresis when the pan begins); the velocity comes
// from the moves of the last tenth of a second on the media clock.
class PanGestureRecognizer : public GestureRecognizer {
public:
    // How far the fingers travel before a pan begins.
    static constexpr float kHysteresis = 10;
    // The span of recent moves that the velocity is measured over.
    static constexpr double kVelocityWindow = 0.1;

    uint32_t minimumNumberOfTouches() const { return minimumNumberOfTouches_; }
    void setMinimumNumberOfTouches(uint32_t touches) { minimumNumberOfTouches_ = touches ? touches : 1; }
    uint32_t maximumNumberOfTouches() const { return maximumNumberOfTouches_; }
    void setMaximumNumberOfTouches(uint32_t touches) { maximumNumberOfTouches_ = touches; }

    // The travel since the fingers landed (or since setTranslation) in view's coordinates (the
    // window's when null).
    Point translationInView(const View* view) const;
    // Makes the translation in view's coordinates be translation from here on.
    void setTranslation(Point translation, const View* view);
    // Points per second in view's coordinates; zero once the fingers rested for the velocity window.
    Point velocityInView(const View* view) const;

protected:
    void handleTouchesBegan(const TouchList& touches, const Event& event) override;
    void handleTouchesMoved(const TouchList& touches, const Event& event) override;
    void handleTouchesEnded(const TouchList& touches, const Event& event) override;
    void reset() override;

private:
    struct Sample {
        double time;
        Point location; // window coordinates
    };
    // The centroid of the tracked touches other than those listed.
    Point centroidWithout(const TouchList& leaving) const;
    // Keeps the translation steady when fingers join or leave, which moves the centroid.
    void shiftAnchor(Point oldCentroid, Point newCentroid);
    void addSample();
    Point windowVelocity() const;

    uint32_t minimumNumberOfTouches_ = 1;
    uint32_t maximumNumberOfTouches_ = std::numeric_limits<uint32_t>::max();
    bool anchored_ = false;
    Point anchor_; // window coordinates: where the translation is zero
    std::deque<Sample> samples_;
};

} // namespace platform
