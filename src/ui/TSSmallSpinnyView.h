#pragma once

#include "platform/ui/View.h"

namespace platform {
class ImageView;
}

// A small spinner drawn from 16 frames, white (style 0) or black, that keeps spinning when moved
// between windows and fades out when stopped.
class TSSmallSpinnyView : public platform::View {
public:
    explicit TSSmallSpinnyView(std::int32_t style = 0);
    ~TSSmallSpinnyView() override;

    static constexpr double kCycleDuration = 1.0;
    static constexpr double kFadeOutDuration = 0.6;

    void startAnimating();
    void stopAnimating() { stopAnimatingWithFadeOutAnimation(true); }
    void stopAnimatingWithFadeOutAnimation(bool fade);
    bool isAnimating() const;
    bool shouldStartAnimating() const { return shouldStartAnimating_; }
    platform::ImageView* imageView() const { return imageView_.get(); }

    platform::Size sizeThatFits(platform::Size size) const override;
    void willMoveToWindow(platform::Window* window) override;
    void didMoveToWindow() override;

private:
    std::shared_ptr<platform::ImageView> imageView_;
    bool shouldStartAnimating_ = false;
};
