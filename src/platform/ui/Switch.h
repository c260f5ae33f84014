#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

#include <memory>
#include <optional>

namespace platform {

// An on/off switch of the platform's size (51 × 31 whatever frame it is given). A tap turns it over
// and sends ValueChanged; setOn does not send it. The knob slides over kAnimationDuration when
// animated.
class Switch : public Control {
public:
    static std::shared_ptr<Switch> create(const Rect& frame = Rect());
    explicit Switch(const Rect& frame = Rect());
    ~Switch() override;

    static constexpr Size kSize { 51, 31 };
    static constexpr double kAnimationDuration = 0.2;

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    // The track's colour while on; green unless set.
    Color onTintColor() const { return onTintColor_; }
    void setOnTintColor(const Color& color);
    std::optional<Color> thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<Color> color);

    void setFrame(const Rect& frame) override;
    Size sizeThatFits(Size size) const override;
    void endTracking(const Touch* touch, const Event* event) override;
    void layoutSubviews() override;

protected:
    void stateDidChange() override { updateLook(); }

private:
    void updateLook();

    bool on_ = false;
    Color onTintColor_ = Color::rgb(0.298f, 0.851f, 0.392f);
    std::optional<Color> thumbTintColor_;
    std::shared_ptr<View> track_;
    std::shared_ptr<View> thumb_;
};

} // namespace platform
