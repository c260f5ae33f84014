/*
 * Builds the button in its constructor, where a title colour for the normal and the pressed state
 * each brings an arrow image cut from one mask in that colour. The gap between title and arrow is
 * counted once in the image insets and again in the fitted size.
 */
#include "toc/TSPageBoxMoreButton.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "platform/ui/Label.h"

TSPageBoxMoreButton::TSPageBoxMoreButton(const platform::Rect& frame)
    : TSButton(frame)
{
    setTitle(TSLocalizedStringForKey(QStringLiteral("MORE_BUTTON")), platform::ControlStateNormal);
    setImageEdgeInsets({ 0, 0, 0, kImageGap });
    if (auto font = defaultFontOfSize(16, 1))
        titleLabel()->setFont(font);
    setImageOnRight(true);
    setMoreTitleColor(TSColorPalette::pageboxMoreButtonColor(), platform::ControlStateNormal);
    setMoreTitleColor(TSColorPalette::pageboxMoreButtonHighlightedColor(), platform::ControlStateHighlighted);
    // Moves the title up one point; -1 and 1 cancel out, so the height is unaffected.
    setTitleEdgeInsets({ -1, 0, 1, 0 });
}

std::shared_ptr<TSPageBoxMoreButton> TSPageBoxMoreButton::moreButton()
{
    return std::make_shared<TSPageBoxMoreButton>(platform::Rect());
}

void TSPageBoxMoreButton::setMoreTitleColor(const platform::Color& color, platform::ControlStates state)
{
    if (titleColorForState(state) == color)
        return;
    setTitleColor(color, state);
    setImage(imageWithMaskImageNamed(QStringLiteral("pagebox-more-button-mask.png"), color), state);
}

void TSPageBoxMoreButton::setBackgroundColor(const platform::Color& color)
{
    if (backgroundColor() == color)
        return;
    TSButton::setBackgroundColor(color);
    titleLabel()->setBackgroundColor(color);
}

platform::Size TSPageBoxMoreButton::sizeThatFits(platform::Size size) const
{
    platform::Size fitted = TSButton::sizeThatFits(size);
    // Leaves room for the gap: a base width of 60 becomes 66.
    fitted.width += kImageGap;
    return fitted;
}
