#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {
class AnimationGroup;
class Font;
class GradientLayer;
class Image;
class ImageView;
class Label;
} // namespace platform

// The small tab at the right edge of a cover that invites a flip: a chevron and the word "FLIP" in
// light grey on a black strip, 48 points high and as wide as they need. While animated, a band of
// light sweeps across it from right to left every 2 seconds. Main thread only.
class TSFlipHintView : public platform::View {
public:
    static constexpr float kHeight = 48;
    static constexpr double kSweepDuration = 2.0;
    inline static const QString kSweepAnimationKey = QStringLiteral("flipHint");

    // The given frame is replaced: the tab sizes itself.
    explicit TSFlipHintView(const platform::Rect& frame = platform::Rect());
    ~TSFlipHintView() override;

    static std::shared_ptr<platform::Image> chevronImage();
    static std::shared_ptr<platform::Font> font();
    bool shouldShowChevronImage() const { return true; }

    void startAnimatingFlipHint();
    void stopAnimatingFlipHint();
    bool isAnimatingFlipHint() const;

    const std::shared_ptr<platform::Label>& flipHintStaticLabel() const { return flipHintStaticLabel_; }
    const std::shared_ptr<platform::GradientLayer>& flipHintGradient() const { return flipHintGradient_; }

private:
    std::shared_ptr<platform::Label> flipHintStaticLabel_;
    std::shared_ptr<platform::GradientLayer> flipHintGradient_;
    std::shared_ptr<platform::AnimationGroup> flipHintAnimation_;
};
