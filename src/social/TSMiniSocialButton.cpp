/*
 * Styles a small button from three stored values, the style, the border flag and the title weight,
 * and measures it from its current title, image and font. The setters store a value and run
 * updateAppearance, which applies all three again. sizeThatFits hands the live state to the static
 * sizeForTitle, so callers can get the same measurement without a button. The two rect overrides
 * open the gap between image and title that this measurement counts.
 */
#include "social/TSMiniSocialButton.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

// One colour per state serves both the title and the border mask. An empty shadow means that
// neither is given one.
struct MiniSocialButtonColors {
    platform::Color normal;
    platform::Color highlighted;
    std::optional<platform::Color> shadow;
};

// Style 1 and any unknown value take the default branch, so an unexpected style still gives a
// readable dark title.
MiniSocialButtonColors miniSocialButtonColors(std::int32_t style)
{
    switch (style) {
    case 0:
        return { TSColorPalette::whiteTextColor(), TSColorPalette::buttonHighlightedColor(),
            TSColorPalette::translucentTextShadowColor() };
    case 2:
        return { TSColorPalette::secondaryTextColor(), TSColorPalette::buttonHighlightedColor(),
            TSColorPalette::translucentTextShadowColor() };
    case 3:
        return { TSColorPalette::tessaryLinkColor(), TSColorPalette::tessaryLinkBrightColor(), std::nullopt };
    default:
        return { TSColorPalette::textColor(), TSColorPalette::buttonHighlightedColor(), std::nullopt };
    }
}

// The bordered background: the rounded mask in one colour, stretched from its 5-point caps.
std::shared_ptr<platform::Image> miniSocialButtonBorder(
    const platform::Color& color, const std::optional<platform::Color>& shadow)
{
    auto image = imageWithMaskImageNamed(QStringLiteral("mini-button-mask.png"), color, shadow);
    if (!image)
        return nullptr;
    const platform::Size size = image->size();
    // The far caps are the size less 6, so with the near caps of 5 exactly one point is left to
    // stretch. A mask 20 points high gets 5 at the top and 14 at the bottom, which leaves 20 - 5 -
    // 14 = 1. The max keeps the caps from going negative for a mask under 6 points.
    return image->resizable(
        platform::EdgeInsets(5, 5, std::max(0.f, size.height - 6), std::max(0.f, size.width - 6)),
        platform::Image::ResizingMode::Stretch);
}

} // namespace

TSMiniSocialButton::TSMiniSocialButton(const platform::Rect& frame)
    : TSButton(frame)
{
    setAdjustsImageWhenHighlighted(false);
    setAdjustsImageWhenDisabled(false);
    // Negative insets let touches count 4 points above and below the button and 8 points to each
    // side.
    setHitInsets(platform::EdgeInsets(-4, -8, -4, -8));
    updateAppearance();
}

void TSMiniSocialButton::setStyle(std::int32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    updateAppearance();
}

void TSMiniSocialButton::setBordered(bool bordered)
{
    if (bordered == bordered_)
        return;
    bordered_ = bordered;
    updateAppearance();
}

void TSMiniSocialButton::setTitleFontWeight(std::int32_t weight)
{
    if (weight == titleFontWeight_)
        return;
    titleFontWeight_ = weight;
    updateAppearance();
}

std::shared_ptr<const platform::Font> TSMiniSocialButton::titleFontWithWeight(std::int32_t weight)
{
    return defaultFontOfSize(textFontSize(), weight);
}

std::shared_ptr<const platform::Font> TSMiniSocialButton::defaultTitleFont()
{
    return titleFontWithWeight(defaultTitleFontWeight());
}

platform::Size TSMiniSocialButton::sizeForTitle(const QString& title, bool bordered)
{
    return sizeForTitle(title, bordered, defaultTitleFontWeight());
}

platform::Size TSMiniSocialButton::sizeForTitle(const QString& title, bool bordered, std::int32_t weight)
{
    return sizeForTitle(title, titleFontWithWeight(weight), nullptr, bordered);
}

platform::Size TSMiniSocialButton::sizeForTitle(const QString& title,
    const std::shared_ptr<const platform::Font>& font, const std::shared_ptr<platform::Image>& image,
    bool bordered)
{
    // An empty title or a missing font measures as zero, so the text is not measured without a
    // font.
    const platform::Size titleSize
        = title.isEmpty() || !font ? platform::Size() : ts_integralSizeWithFont(title, font);
    const platform::Size imageSize = image ? image->size() : platform::Size();
    platform::Size size;
    // The gap depends on there being both an image and text. A 14 by 14 image with a 20 by 12
    // title gives 14 + 6 + 20 = 40 by 14, and a border makes that 56 by 22.
    if (image && !title.isEmpty())
        size.width = imageSize.width + 6 + titleSize.width;
    else
        size.width = image ? imageSize.width : titleSize.width;
    size.height = std::max(imageSize.height, titleSize.height);
    if (bordered) {
        size.width += 16;
        size.height += 8;
    }
    return size;
}

// Writes every value again on each call, whichever setter made the change. Images set on the
// button are left alone.
void TSMiniSocialButton::updateAppearance()
{
    const MiniSocialButtonColors colors = miniSocialButtonColors(style_);
    setTitleColor(colors.normal, platform::ControlStateNormal);
    setTitleColor(colors.highlighted, platform::ControlStateHighlighted);
    setTitleColor(TSColorPalette::buttonSelectedColor(), platform::ControlStateSelected);
    // Selected and highlighted together is a state of its own, so a pressed button that is already
    // selected needs this separate entry.
    setTitleColor(TSColorPalette::buttonSelectedHighlightedColor(),
        platform::ControlStateSelected | platform::ControlStateHighlighted);
    setTitleShadowColor(colors.shadow, platform::ControlStateNormal);
    titleLabel()->setShadowOffset(platform::Size(0, 1));
    // sizeThatFits reads the font back from the label, so a new weight changes the measured size
    // only once it is set here.
    titleLabel()->setFont(titleFontWithWeight(titleFontWeight_));
    if (bordered_) {
        setBackgroundImage(
            miniSocialButtonBorder(colors.normal, colors.shadow), platform::ControlStateNormal);
        setBackgroundImage(
            miniSocialButtonBorder(colors.highlighted, colors.shadow), platform::ControlStateHighlighted);
        setContentEdgeInsets(platform::EdgeInsets(0, 0, 1, 0));
    } else {
        // The same button can lose its border, so the images and insets of the bordered look have
        // to be cleared explicitly.
        setBackgroundImage(nullptr, platform::ControlStateNormal);
        setBackgroundImage(nullptr, platform::ControlStateHighlighted);
        setContentEdgeInsets(platform::EdgeInsets());
    }
}

void TSMiniSocialButton::setImageMaskName(
    const QString& maskName, bool selectable, std::optional<platform::Color> backgroundColor)
{
    // Style 1 maps to 0, style 2 to 3, and styles 0 and 3 both to 1. The style is read at the time
    // of the call and setStyle does not repeat it, so set the style before the mask.
    const std::uint32_t kitStyle = style_ == 1 ? 0 : style_ == 2 ? 3 : 1;
    TSButton::setImageMaskName(maskName, kitStyle, selectable, backgroundColor);
}

bool TSMiniSocialButton::hasImageAndText() const
{
    return currentImage() && !currentTitle().isEmpty();
}

platform::Size TSMiniSocialButton::sizeThatFits(platform::Size) const
{
    return sizeForTitle(currentTitle(), titleLabel()->font(), currentImage(), bordered_);
}

// With both parts present the image moves 3 points left and the title 3 points right. Together
// that makes the 6 points sizeForTitle adds to the width, so all three numbers must change
// together. A button with only one part keeps the base position.
platform::Rect TSMiniSocialButton::imageRectForContentRect(const platform::Rect& contentRect) const
{
    platform::Rect rect = TSButton::imageRectForContentRect(contentRect);
    if (hasImageAndText())
        rect.origin.x -= 3;
    return rect;
}

platform::Rect TSMiniSocialButton::titleRectForContentRect(const platform::Rect& contentRect) const
{
    platform::Rect rect = TSButton::titleRectForContentRect(contentRect);
    if (hasImageAndText())
        rect.origin.x += 3;
    return rect;
}
