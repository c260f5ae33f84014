/*
 * Styles a title with a chevron on its right, in one of two colour pairs chosen by the translucent
 * flag. The constructor and a change of the flag both go through updateTextColorAndImage(), which
 * recolours title and chevron together.
 */
#include "toc/TSFranchiseMoreButton.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSFranchise.h"
#include "platform/ui/Label.h"
#include "ui/TSDeviceIdiom.h"

TSFranchiseMoreButton::TSFranchiseMoreButton(const platform::Rect& frame)
    : TSButton(frame)
{
    updateTextColorAndImage();
    const bool phone = TSIsPhoneIdiom();
    if (auto font = defaultFontOfSize(phone ? 12 : 18, phone ? 2 : 1))
        titleLabel()->setFont(font);
    setImageOnRight(true);
    // Keeps 10 points free on the right for the chevron, which imageRectForContentRect() moves by
    // the same amount: in a button 110 wide the content ends at 100, and a chevron ending there is
    // shifted to end at 110.
    setContentEdgeInsets({ 0, 0, 0, kChevronShift });
    setHitOutset(20);
}

void TSFranchiseMoreButton::setTranslucent(bool translucent)
{
    // An unchanged flag skips tinting the chevron images again.
    if (translucent == translucent_)
        return;
    translucent_ = translucent;
    updateTextColorAndImage();
}

void TSFranchiseMoreButton::updateTextColorAndImage()
{
    const platform::Color normal
        = translucent_ ? TSColorPalette::tessaryLinkBrightColor() : TSColorPalette::buttonSelectedColor();
    const platform::Color highlighted = translucent_ ? TSColorPalette::tessaryLinkColor()
                                                     : TSColorPalette::buttonSelectedHighlightedColor();
    setTitleColor(normal, platform::ControlStateNormal);
    setTitleColor(highlighted, platform::ControlStateHighlighted);
    const QString mask = TSIsPhoneIdiom() ? QStringLiteral("franchise-more-chevron-mask.png")
                                          : QStringLiteral("franchise-more-chevron-pad-mask.png");
    setImage(imageWithMaskImageNamed(mask, normal), platform::ControlStateNormal);
    setImage(imageWithMaskImageNamed(mask, highlighted), platform::ControlStateHighlighted);
}

platform::Rect TSFranchiseMoreButton::imageRectForContentRect(const platform::Rect& contentRect) const
{
    return TSButton::imageRectForContentRect(contentRect).offsetBy(kChevronShift, 0);
}
