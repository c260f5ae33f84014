/*
 * Keeps a value inside a range, draws it as a thumb on a track and moves it by touch. Touches pass
 * through trackTo to setValue, which clamps and asks for a redraw; the value-changed event is sent
 * from trackTo, so setting the value in code stays silent. Drawing and tracking inset the track by
 * half a thumb, which keeps the thumb under the finger.
 */
#include "settings/TSSettingsSlider.h"

#include "foundation/TSColorPalette.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Touch.h"

#include <algorithm>

TSSettingsSlider::TSSettingsSlider(const platform::Rect& frame)
    : platform::Control(frame)
{
    setOpaque(false);
}

TSSettingsSlider::~TSSettingsSlider() = default;

void TSSettingsSlider::setMinimumValue(float value)
{
    minimumValue_ = value;
    // Pushes the other limit along so that minimum never exceeds maximum, which std::clamp
    // requires. From 0 to 1, a minimum of 10 gives 10 to 10 and moves the value to 10; a maximum
    // of 20 then widens the range.
    maximumValue_ = std::max(maximumValue_, value);
    setValue(value_);
}

void TSSettingsSlider::setMaximumValue(float value)
{
    maximumValue_ = value;
    minimumValue_ = std::min(minimumValue_, value);
    setValue(value_);
}

void TSSettingsSlider::setValue(float value)
{
    value_ = std::clamp(value, minimumValue_, maximumValue_);
    setNeedsDisplay();
}

platform::Size TSSettingsSlider::sizeThatFits(platform::Size size) const
{
    return { std::max(size.width, 2 * kThumbSize), kThumbSize + 6 };
}

void TSSettingsSlider::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    const platform::Rect bounds = this->bounds();
    const float inset = kThumbSize / 2;
    const float span = std::max(0.0f, bounds.width() - 2 * inset);
    const float range = maximumValue_ - minimumValue_;
    // An empty range would divide by zero; the thumb rests at the left end instead. At a width of
    // 128 the span is 100, so a fraction of 0.25 puts the thumb's centre at 39.
    const float fraction = range > 0 ? (value_ - minimumValue_) / range : 0;
    const float thumbX = inset + span * fraction;
    const float midY = bounds.midY();
    context.setFillColor(platform::Color::white(0.8f));
    context.fillPath(platform::Path::roundedRect(platform::Rect(inset, midY - 1, span, 2), 1));
    context.setFillColor(TSColorPalette::tessaryLinkColor());
    context.fillPath(platform::Path::roundedRect(platform::Rect(inset, midY - 1, thumbX - inset, 2), 1));
    const platform::Rect thumb(thumbX - inset, midY - inset, kThumbSize, kThumbSize);
    context.setFillColor(platform::Color::white(0.75f));
    context.fillPath(platform::Path::oval(thumb));
    context.setFillColor(platform::Color::white(1));
    context.fillPath(platform::Path::oval(thumb.insetBy(0.5f, 0.5f)));
}

void TSSettingsSlider::trackTo(float x)
{
    const float inset = kThumbSize / 2;
    // At least 1 here, not 0 as in drawing, because the span is a divisor.
    const float span = std::max(1.0f, bounds().width() - 2 * inset);
    const float fraction = std::clamp((x - inset) / span, 0.0f, 1.0f);
    const float before = value_;
    setValue(minimumValue_ + fraction * (maximumValue_ - minimumValue_));
    // Compared after clamping, so dragging on beyond an end sends nothing more.
    if (value_ != before)
        sendActionsForControlEvents(platform::ControlEventValueChanged);
}

bool TSSettingsSlider::beginTracking(const platform::Touch& touch, const platform::Event*)
{
    trackTo(touch.locationInView(this).x);
    return true;
}

bool TSSettingsSlider::continueTracking(const platform::Touch& touch, const platform::Event*)
{
    trackTo(touch.locationInView(this).x);
    return true;
}
