#pragma once

#include "ui/TSButton.h"

#include <memory>

namespace platform {
class SwipeGestureRecognizer;
}

// The content-guide ribbon in the top right corner of a table-of-contents page. It bounces to draw
// attention, slides aside while the content guide opens and, on a tablet, takes a leftward swipe as
// a tap. Its touch area reaches 16 points beyond the picture upwards, leftwards and downwards.
class TSRibbonButton : public TSButton {
public:
    inline static const QString kBounceAnimationKey = QStringLiteral("position.x");
    static constexpr double kBounceDuration = 0.9;

    // On a tablet the ribbon also takes a leftward swipe.
    static std::shared_ptr<TSRibbonButton> create(const platform::Rect& frame, bool opaque);
    TSRibbonButton(const platform::Rect& frame, bool opaque);
    ~TSRibbonButton() override;

    // Two dips, each 0.6 of the one before, back to where it was.
    void bounce();
    void slideRibbon(std::int32_t delta, double duration, bool animated);
    void slideRibbonLeftAnimated(bool animated) { slideRibbon(-6, 0.08, animated); }
    void slideRibbonRightAnimated(bool animated) { slideRibbon(6, 0.1, animated); }
    void handleSwipe();

    const std::shared_ptr<platform::SwipeGestureRecognizer>& swipeGestureRecognizer() const { return swipe_; }

private:
    std::shared_ptr<platform::SwipeGestureRecognizer> swipe_;
};
