/*
 * Draws the flip button by tinting one mask image according to style, highlight and background
 * colour. Both images are rendered ahead of time, so whatever changes the style or the background
 * has to go through updateImage to show.
 */
#include "social/TSCuratorButton.h"

#include "ui/TSHinting.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"

namespace {

const QString kFlipMask = QStringLiteral("icon-flip-mask.png");

} // namespace

TSCuratorButton::TSCuratorButton(const platform::Rect& frame)
    : TSItemCuratorButton(frame)
{
    setHitOutset(8);
    addTarget(nullptr, kTSShowFlipToMagazineView, platform::ControlEventTouchUpInside);
    setAccessibilityLabel(TSLocString(QStringLiteral("FLIP_UI_TITLE")));
    updateImage();
}

void TSCuratorButton::setStyle(std::uint32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    updateImage();
}

void TSCuratorButton::setBackgroundColor(const platform::Color& color)
{
    // The base class has to store the colour first, because updateImage reads it back through
    // backgroundColor().
    TSItemCuratorButton::setBackgroundColor(color);
    updateImage();
}

std::shared_ptr<platform::Image> TSCuratorButton::imageForStyle(
    std::uint32_t style, bool highlighted, const platform::Color& backgroundColor)
{
    // The highlighted image ignores the style and has no shadow; a style without a colour of its
    // own borrows the same highlight colour below.
    if (highlighted)
        return imageWithMaskImageNamed(
            kFlipMask, TSColorPalette::buttonHighlightedColor(), std::nullopt, backgroundColor);
    return imageWithMaskImageNamed(kFlipMask,
        TSButton::colorForStyle(style).value_or(TSColorPalette::buttonHighlightedColor()),
        TSButton::shadowColorForStyle(style), backgroundColor);
}

void TSCuratorButton::updateImage()
{
    const platform::Color background = backgroundColor();
    setImage(imageForStyle(style_, false, background), platform::ControlStateNormal);
    setImage(imageForStyle(style_, true, background), platform::ControlStateHighlighted);
    // Comes last so that the button takes its size from the images just set.
    sizeToFit();
}

void TSCuratorButton::tryShowHint()
{
    TSHinting::tryShowHintWithTag(this, QStringLiteral("curatorButton"));
}
