/*
 * Widens the platform button's answers for touches, layout and highlighting, asking the base first
 * and then adjusting what it gave. A change of size, through the frame or the bounds, runs
 * sizeDidChange and refreshes the debug view that paints the touch area. Highlighting is a small
 * timed path: setHighlighted notes the start time and schedules layoutHighlightView, which asks
 * shouldShowHighlightView whether the delay has run out; ending the highlight cancels the send and
 * lays out at once. The overlay and the debug view are made on first need, then shown or hidden.
 */
#include "ui/TSButton.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/Trampolines.h"
#include "platform/base/Clock.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "ui/TSView.h"

using platform::Color;
using platform::Rect;

TSButton::TSButton(const Rect& frame)
    : Button(platform::ButtonType::Custom, frame)
{
    // The delayed send from setHighlighted lands here; the call is virtual, so a subclass's
    // overlay layout runs too.
    handle(kTSButtonLayoutHighlightView, [this] { layoutHighlightView(); });
}

TSButton::~TSButton() = default;

void TSButton::setTitle(const QString& title)
{
    TS_ASSERT_MAIN_THREAD();
    Button::setTitle(title, platform::ControlStateNormal);
    sizeToFit();
}

void TSButton::setHitInsets(const platform::EdgeInsets& insets)
{
    if (insets == hitInsets_)
        return;
    hitInsets_ = insets;
    layoutDebugHitViewIfNecessary();
}

void TSButton::setHitOutset(float outset)
{
    // The sign flips because insets shrink: an outset of 10 on a 40 by 40 button gives a 60 by 60
    // touch area.
    setHitInsets(platform::EdgeInsets(-outset, -outset, -outset, -outset));
}

Rect TSButton::adjustedRect() const
{
    return bounds().inset(hitInsets_);
}

platform::View* TSButton::hitTest(platform::Point point, const platform::Event* event)
{
    if (auto* hit = Button::hitTest(point, event))
        return hit;
    // A null from the base does not say why it refused, so TSViewCanClaimTouches must agree before
    // the wider area counts.
    if (hitInsets_ != platform::EdgeInsets::zero() && TSViewCanClaimTouches(*this)
        && adjustedRect().contains(point))
        return this;
    return nullptr;
}

void TSButton::setFrame(const Rect& frame)
{
    const Rect old = this->frame();
    Button::setFrame(frame);
    // The size is read back after the base call, so the hook follows what the base really kept; a
    // pure move does not fire it.
    const Rect now = this->frame();
    if (now.size.width != old.size.width || now.size.height != old.size.height)
        sizeDidChange();
    // Needed for a pure move, and for a subclass whose sizeDidChange does not call this one.
    layoutDebugHitViewIfNecessary();
}

void TSButton::setBounds(const Rect& bounds)
{
    const Rect old = this->bounds();
    Button::setBounds(bounds);
    const Rect now = this->bounds();
    if (now.size.width != old.size.width || now.size.height != old.size.height)
        sizeDidChange();
    layoutDebugHitViewIfNecessary();
}

void TSButton::sizeDidChange()
{
    layoutDebugHitViewIfNecessary();
}

Rect TSButton::imageRectForContentRect(const Rect& contentRect) const
{
    Rect rect = Button::imageRectForContentRect(contentRect);
    // With a content rect from 0 to 100 and an image 20 wide, the image goes to x 80 and the title
    // starts at 0.
    if (imageOnRight_)
        rect.origin.x = contentRect.maxX() - rect.size.width;
    return rect;
}

Rect TSButton::titleRectForContentRect(const Rect& contentRect) const
{
    Rect rect = Button::titleRectForContentRect(contentRect);
    if (imageOnRight_)
        rect.origin.x = contentRect.origin.x;
    return rect;
}

void TSButton::setHighlighted(bool highlighted)
{
    TS_ASSERT_MAIN_THREAD();
    // Read before the base call, which may change it; a repeated true must not restart the delay.
    const bool was = isHighlighted();
    Button::setHighlighted(highlighted);
    if (!useHighlightView_ || was == highlighted)
        return;
    if (highlighted) {
        highlightStartTime_ = platform::Clock::current()->mediaTime();
        // The start time is already set, since the handler measures from it. A weak reference is
        // passed, so the pending send does not need to own the button.
        ts_afterDelay(weakFrom(this), showHighlightDelay_, kTSButtonLayoutHighlightView);
    } else {
        // A touch shorter than the delay thus never shows the overlay, and a longer one loses it
        // immediately.
        ts_cancelDelayed(this, kTSButtonLayoutHighlightView);
        layoutHighlightView();
    }
}

bool TSButton::shouldShowHighlightView() const
{
    // The delayed send arrives when the delay has just run out; a hair of tolerance keeps the
    // overlay from missing its moment to rounding.
    const double elapsed = platform::Clock::current()->mediaTime() - highlightStartTime_;
    // All conditions are checked again because the flag or the highlight may have changed while
    // the send was pending. With a delay of 0.15, an elapsed 0.10 gives false.
    return useHighlightView_ && isHighlighted() && elapsed > showHighlightDelay_ - 1e-9;
}

void TSButton::layoutHighlightView()
{
    platform::View::performWithoutAnimation([this] {
        const bool show = shouldShowHighlightView();
        if (show) {
            if (!highlightView_) {
                highlightView_ = std::make_shared<platform::View>(bounds());
                // The overlay lies on top of the button and would otherwise take its touches.
                highlightView_->setUserInteractionEnabled(false);
                highlightView_->setAutoresizingMask(
                    platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
                highlightView_->setBackgroundColor(TSColorPalette::buttonGrayOverlayColor());
                highlightView_->setOpaque(false);
                addSubview(highlightView_);
            }
            // Set at each showing, so a radius changed since the last one takes effect.
            highlightView_->layer()->setCornerRadius(highlightViewCornerRadius_);
        }
        if (highlightView_) {
            bringSubviewToFront(highlightView_.get());
            highlightView_->setHidden(!show);
        }
    });
}

std::optional<Color> TSButton::colorForStyle(std::uint32_t style)
{
    switch (style) {
    case 0:
        return TSColorPalette::buttonColor();
    case 1:
    case 2:
        return TSColorPalette::buttonWhiteColor();
    case 3:
        return TSColorPalette::buttonGrayColor();
    default:
        return std::nullopt;
    }
}

std::optional<Color> TSButton::shadowColorForStyle(std::uint32_t style)
{
    if (style == 1)
        return TSColorPalette::buttonTranslucentShadowColor();
    return std::nullopt;
}

void TSButton::setImageMaskName(
    const QString& maskName, std::uint32_t style, bool selectable, std::optional<Color> backgroundColor)
{
    TS_ASSERT_MAIN_THREAD();
    const auto tint = colorForStyle(style);
    const auto shadow = shadowColorForStyle(style);
    // A style without a tint has no normal image.
    setImage(tint ? imageWithMaskImageNamed(maskName, *tint, shadow, backgroundColor) : nullptr,
        platform::ControlStateNormal);
    // The highlighted image is made without a shadow in every style, and also for a style without
    // a tint.
    setImage(imageWithMaskImageNamed(
                 maskName, TSColorPalette::buttonHighlightedColor(), std::nullopt, backgroundColor),
        platform::ControlStateHighlighted);
    if (selectable) {
        setImage(
            imageWithMaskImageNamed(maskName, TSColorPalette::buttonSelectedColor(), shadow, backgroundColor),
            platform::ControlStateSelected);
        setImage(imageWithMaskImageNamed(maskName, TSColorPalette::buttonSelectedHighlightedColor(),
                     std::nullopt, backgroundColor),
            platform::ControlStateSelected | platform::ControlStateHighlighted);
    } else {
        // Clears what an earlier selectable call may have left on this button.
        setImage(nullptr, platform::ControlStateSelected);
        setImage(nullptr, platform::ControlStateSelected | platform::ControlStateHighlighted);
    }
}

void TSButton::layoutDebugHitViewIfNecessary()
{
    // The preference is read at each call, so a change shows at the next frame, bounds or inset
    // change.
    const bool show = TSPreferences::sharedInstance()->shouldShowHitInsets();
    if (show) {
        if (!debugHitView_) {
            debugHitView_ = std::make_shared<platform::View>(Rect());
            debugHitView_->setBackgroundColor(Color::rgb(0, 0, 1, 0.5f));
            debugHitView_->setUserInteractionEnabled(false);
            addSubview(debugHitView_);
        }
        bringSubviewToFront(debugHitView_.get());
        debugHitView_->setFrame(adjustedRect());
    }
    if (debugHitView_)
        debugHitView_->setHidden(!show);
}
