/*
 * Draws the share icon from the mask of the item's social service, tinted by the button style over
 * the background colour. Item, style and background all feed the same redraw, as do the social
 * actions observed on the current item. The spinner side is inherited, with a filter that lets
 * through only notifications about shares.
 */
#include "social/TSShareButton.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "model/TSItem.h"
#include "platform/base/NotificationCenter.h"
#include "social/TSSocialActionObservation.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

TSShareButton::TSShareButton(const platform::Rect& frame)
    : TSSpinnerButton(frame)
{
    addTarget(nullptr, kTSShareButtonTapped, platform::ControlEventTouchUpInside);
    setAccessibilityLabel(TSLocString(QStringLiteral("SHARE_BUTTON")));
    updateImage();
}

TSShareButton::~TSShareButton() = default;

void TSShareButton::setItem(const std::shared_ptr<TSItem>& item)
{
    if (item == item_)
        return;
    // The old item's observations go before the new ones are made, so that only the current item
    // triggers a redraw. The early return above keeps the existing ones when the same item is set
    // again.
    tokens_.clear();
    item_ = item;
    tokens_ = observeSocialActionsOnItem(item_, [this] { updateImage(); });
    updateImage();
}

void TSShareButton::setStyle(std::uint32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    updateImage();
}

void TSShareButton::setBackgroundColor(const platform::Color& color)
{
    TSSpinnerButton::setBackgroundColor(color);
    // The background is an input to the rendered icon, so images made for the old colour would no
    // longer match.
    updateImage();
}

bool TSShareButton::shouldHandleNotification(const platform::Notification& notification) const
{
    return TSSpinnerButton::shouldHandleNotification(notification)
        && notification.userInfo().value(kSocialRequestTypeKey).toInt64() == kShareRequestType;
}

// Returns null when there is no item, no known service or no mask name, which leaves the button
// without an icon. The highlighted image ignores the style and has no shadow; the normal one falls
// back to the highlight colour when the style defines none.
std::shared_ptr<platform::Image> TSShareButton::imageForItem(const std::shared_ptr<TSItem>& item,
    bool highlighted, std::uint32_t style, const platform::Color& backgroundColor)
{
    const QString name = item ? item->socialServiceName() : QString();
    const auto service = name.isEmpty() ? nullptr : TSServiceManager::defaultManager()->service(name);
    const QString mask = service ? service->shareMaskName() : QString();
    if (mask.isEmpty())
        return nullptr;
    if (highlighted)
        return imageWithMaskImageNamed(
            mask, TSColorPalette::buttonHighlightedColor(), std::nullopt, backgroundColor);
    return imageWithMaskImageNamed(mask,
        TSButton::colorForStyle(style).value_or(TSColorPalette::buttonHighlightedColor()),
        TSButton::shadowColorForStyle(style), backgroundColor);
}

void TSShareButton::updateImage()
{
    const platform::Color background = backgroundColor();
    setImage(imageForItem(item_, false, style_, background), platform::ControlStateNormal);
    setImage(imageForItem(item_, true, style_, background), platform::ControlStateHighlighted);
    // Comes after both images are set, so the fit is made with the new icon.
    sizeToFit();
}
