/*
 * Sets a fixed grey look once at construction, then narrows the base class's content rectangle
 * according to the measured title and image widths.
 */
#include "toc/TSTOCAddSectionButton.h"

#include "foundation/ImageUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

TSTOCAddSectionButton::TSTOCAddSectionButton(const platform::Rect& frame)
    : TSTOCButton(frame)
{
    layer()->setBorderColor(platform::Color::white(0.8235294f));
    layer()->setBorderWidth(1);
    setBackgroundColor(platform::Color::white(0.9372549f));
    setTitleColor(platform::Color::white(0.6901961f), platform::ControlStateNormal);
    titleLabel()->setFont(defaultFont());
    // Same grey as the button's own background, so the label doesn't show as a box; change both
    // together.
    titleLabel()->setBackgroundColor(platform::Color::white(0.9372549f));
    setImageOnRight(true);
    setImage(ts_imageNamed(QStringLiteral("nano-disclosure-arrow.png")), platform::ControlStateNormal);
    setImageEdgeInsets(platform::EdgeInsets(3, 0, 0, 0));
    setAdjustsImageWhenHighlighted(false);
    setAdjustsImageWhenDisabled(false);
}

TSTOCAddSectionButton::~TSTOCAddSectionButton() = default;

std::shared_ptr<platform::Font> TSTOCAddSectionButton::defaultFont()
{
    return defaultFontOfSize(TSIsPhoneIdiom() ? 18 : 24, 1);
}

platform::Rect TSTOCAddSectionButton::contentRectForBounds(const platform::Rect& bounds) const
{
    platform::Rect r = TSTOCButton::contentRectForBounds(bounds);
    const float titleWidth = titleRectForContentRect(r).size.width;
    const float imageWidth = imageRectForContentRect(r).size.width;
    // Half the width left over beside title, image and gap: for 200 wide with a 100 title and a 14
    // image, (200 - 120) / 2 = 40. Rounding down keeps the result from being narrower than the
    // group.
    const float inset = std::floor((r.size.width - (imageWidth + titleWidth + kTitleImageGap)) / 2);
    // With no spare width, the base rectangle stays as it is; a negative inset would widen it past
    // its edges.
    if (inset > 0) {
        r.origin.x += inset;
        r.size.width -= 2 * inset;
    }
    return r;
}
