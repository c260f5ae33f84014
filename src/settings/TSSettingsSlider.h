#pragma once

#include "platform/ui/Control.h"

// The settings rows' slider: a track with a round thumb between a minimum and a maximum. Dragging
// the thumb (or touching the track) moves the value and sends value-changed at every change.
class TSSettingsSlider : public platform::Control {
public:
    explicit TSSettingsSlider(const platform::Rect& frame = platform::Rect());
    ~TSSettingsSlider() override;

    float minimumValue() const { return minimumValue_; }
    void setMinimumValue(float value);
    float maximumValue() const { return maximumValue_; }
    void setMaximumValue(float value);
    float value() const { return value_; }
    // Clamped between the minimum and the maximum.
    void setValue(float value);

    static constexpr float kThumbSize = 28;

    platform::Size sizeThatFits(platform::Size size) const override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    bool beginTracking(const platform::Touch& touch, const platform::Event* event) override;
    bool continueTracking(const platform::Touch& touch, const platform::Event* event) override;

private:
    void trackTo(float x);

    float minimumValue_ = 0;
    float maximumValue_ = 1;
    float value_ = 0;
};
