/*
 * Builds an on/off switch of fixed size from two plain views, a track and a round thumb, and turns
 * it over on a tap. Changes end in updateLook, which derives colours, thumb position and alpha
 * from the fields, so it can run repeatedly, inside an animation or not. Both views refuse
 * touches, which leaves tracking to the control.
 */
#include "platform/ui/Switch.h"

#include "platform/layers/Layer.h"
#include "platform/ui/Touch.h"

namespace platform {

namespace {
constexpr float kThumbInset = 2;
} // namespace

std::shared_ptr<Switch> Switch::create(const Rect& frame)
{
    return std::make_shared<Switch>(frame);
}

Switch::Switch(const Rect& frame)
    : Control(Rect(frame.origin, kSize))
{
    track_ = View::create(Rect(Point(), kSize));
    track_->setUserInteractionEnabled(false);
    track_->layer()->setCornerRadius(kSize.height / 2);
    track_->layer()->setBorderWidth(1.5f);
    addSubview(track_);
    // 31 − 2 × 2 = 27 points across; half of that as corner radius makes the thumb a circle.
    const float d = kSize.height - 2 * kThumbInset;
    thumb_ = View::create(Rect(kThumbInset, kThumbInset, d, d));
    thumb_->setUserInteractionEnabled(false);
    thumb_->layer()->setCornerRadius(d / 2);
    thumb_->layer()->setShadowOpacity(0.25f);
    thumb_->layer()->setShadowRadius(1.5f);
    thumb_->layer()->setShadowOffset(Size(0, 1.5f));
    addSubview(thumb_);
    updateLook();
}

Switch::~Switch() = default;

void Switch::setFrame(const Rect& frame)
{
    // The switch keeps its own size.
    Control::setFrame(Rect(frame.origin, kSize));
}

Size Switch::sizeThatFits(Size /*size*/) const
{
    return kSize;
}

void Switch::setOn(bool on, bool animated)
{
    if (on == on_)
        return;
    on_ = on;
    if (animated)
        View::animate(kAnimationDuration, [this] { updateLook(); });
    else
        View::performWithoutAnimation([this] { updateLook(); });
}

void Switch::setOnTintColor(const Color& color)
{
    onTintColor_ = color;
    updateLook();
}

void Switch::setThumbTintColor(std::optional<Color> color)
{
    thumbTintColor_ = color;
    updateLook();
}

void Switch::layoutSubviews()
{
    updateLook();
}

void Switch::updateLook()
{
    track_->setFrame(Rect(Point(), kSize));
    track_->setBackgroundColor(on_ ? onTintColor_ : Color::white(1, 1));
    track_->layer()->setBorderColor(on_ ? onTintColor_ : Color::white(0.9f, 1));
    const float d = kSize.height - 2 * kThumbInset;
    // The thumb's left edge is at 51 − 2 − 27 = 22 when on and at 2 when off.
    thumb_->setFrame(Rect(on_ ? kSize.width - kThumbInset - d : kThumbInset, kThumbInset, d, d));
    thumb_->setBackgroundColor(thumbTintColor_.value_or(Color::white(1, 1)));
    setAlpha(isEnabled() ? 1 : 0.5f);
}

void Switch::endTracking(const Touch* touch, const Event* event)
{
    Control::endTracking(touch, event);
    if (!touch || !isTouchInside())
        return;
    // An action may drop the last outside reference to the switch.
    auto self = sharedFrom(this);
    setOn(!on_, true);
    // Sent after setOn, so handlers already read the new value from isOn.
    sendActionsForControlEvents(ControlEventValueChanged, event);
}

} // namespace platform
