#pragma once

#include "images/TSImageView.h"

#include <memory>
#include <optional>

namespace platform {
class DisplayLink;
}

// An image view that moves its picture slowly: a zoom (the zoom factor eased from a larger value
// back to 1) or a pan (the crop-centre ratio eased from one side of the centre to the other). The
// motion waits half a second, then runs for its duration on the display link's frames, so it
// follows the media clock; it can be frozen where it stands and resumed as if it had never paused
// (jumping to where it would be by now), and it ends in place when the view starts to load another
// version of its picture. Its end is reported to the delegate when that adopts
// TSKenBurnsImageViewDelegate. Main thread only.
class TSKenBurnsImageView : public TSImageView {
public:
    static constexpr double kMotionDelay = 0.5;

    explicit TSKenBurnsImageView(const platform::Rect& frame = platform::Rect());
    ~TSKenBurnsImageView() override;

    void animateCropCenterRatioTo(float ratio, double duration);
    void animateZoomFactorTo(float factor, double duration);

    bool isAnimating() const { return motion_.has_value(); }
    bool isFrozen() const { return frozen_; }
    void pauseAnimations();
    void resumeAnimations();
    void cancelAnimationsAndNotify(bool notify);
    void cancelAnimations() { cancelAnimationsAndNotify(false); }

protected:
    void willUpdateImage() override;

private:
    struct Motion {
        bool zoom = false;
        float from = 0;
        float to = 0;
        double start = 0;
        double duration = 0;
    };

    void startMotion(bool zoom, float to, double duration);
    void step();
    void apply(const Motion& motion, double now);
    void notifyDelegate(bool completed);

    std::optional<Motion> motion_;
    bool frozen_ = false;
    std::shared_ptr<platform::DisplayLink> link_;
};
