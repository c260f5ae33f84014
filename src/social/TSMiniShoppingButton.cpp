/*
 * Draws the price tag by tinting an arrow-shaped mask and stretching it behind the title. Changes
 * of style or opacity end in updateAppearance, which sets the mask, caps, title colour and content
 * insets in one go, so they stay matched to the side that points.
 */
#include "social/TSMiniShoppingButton.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "social/TSMiniSocialButton.h"

TSMiniShoppingButton::TSMiniShoppingButton(const platform::Rect& frame)
    : TSButton(frame)
{
    // Negative insets widen the touch area beyond the small tag, by 12 points above and below and
    // 5 at each side.
    setHitInsets(platform::EdgeInsets(-12, -5, -12, -5));
    titleLabel()->setFont(TSMiniSocialButton::defaultTitleFont());
    updateAppearance();
}

void TSMiniShoppingButton::setStyle(std::uint32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    updateAppearance();
}

void TSMiniShoppingButton::setOpaque(bool opaque)
{
    TSButton::setOpaque(opaque);
    updateAppearance();
}

void TSMiniShoppingButton::updateAppearance()
{
    // The background colour is read only when this runs, so a tag that is not opaque needs another
    // call after its colour changes.
    const platform::Color background = isOpaque() ? TSColorPalette::pageColor() : backgroundColor();
    // The pointed side keeps the wider cap so the tip never stretches.
    const bool right = style_ != 0;
    const QString mask
        = right ? QStringLiteral("icon-price-right-mask.png") : QStringLiteral("icon-price-left-mask.png");
    const platform::EdgeInsets caps
        = right ? platform::EdgeInsets(2, 2, 2, 11) : platform::EdgeInsets(2, 11, 2, 2);
    const auto tag = [&](const platform::Color& tint) -> std::shared_ptr<platform::Image> {
        auto image = imageWithMaskImageNamed(mask, tint, std::nullopt, background);
        return image ? image->resizable(caps, platform::Image::ResizingMode::Stretch) : nullptr;
    };
    setBackgroundImage(tag(platform::Color::rgb(189 / 255.f, 0, 16 / 255.f)), platform::ControlStateNormal);
    setBackgroundImage(
        tag(platform::Color::rgb(169 / 255.f, 0, 3 / 255.f)), platform::ControlStateHighlighted);
    setTitleColor(TSColorPalette::whiteTextColor(), platform::ControlStateNormal);
    const float margin = horizontalInnerMargin();
    // Style 0 gets 11 + 6 = 17 points on the left and 2 + 6 = 8 on the right; other styles get the
    // mirror image.
    setContentEdgeInsets(platform::EdgeInsets(2, caps.left + margin, 2, caps.right + margin));
}
