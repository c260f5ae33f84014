/*
 * Draws a like button from its item's service and keeps picture, action and label in step with
 * whether the current user likes that item. Changes of item, style or background, and the observed
 * social actions, all end in updateImage, which derives everything anew from the current state.
 * The drawing itself is a static function of its arguments and needs no button.
 */
#include "social/TSLikeButton.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "items/TSSocialFormatter.h"
#include "model/TSCurrentUser.h"
#include "model/TSItem.h"
#include "social/TSSocialActionObservation.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

namespace {

// No item, or an item without a service name, gives null; imageForItem then draws nothing.
std::shared_ptr<TSService> serviceOfItem(const std::shared_ptr<TSItem>& item)
{
    const QString name = item ? item->socialServiceName() : QString();
    return name.isEmpty() ? nullptr : TSServiceManager::defaultManager()->service(name);
}

} // namespace

TSLikeButton::TSLikeButton(const platform::Rect& frame)
    : TSButton(frame)
{
    updateImage();
}

TSLikeButton::~TSLikeButton() = default;

// Setting the same item again returns early and keeps its observation. For another one the old
// tokens are dropped first, so the button holds tokens for its current item only.
void TSLikeButton::setItem(const std::shared_ptr<TSItem>& item)
{
    if (item == item_)
        return;
    tokens_.clear();
    item_ = item;
    // Liked or unliked anywhere: the icon and the action follow.
    tokens_ = observeSocialActionsOnItem(item_, [this] { updateImage(); });
    updateImage();
}

void TSLikeButton::setStyle(std::uint32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    updateImage();
}

void TSLikeButton::setUseOpaqueAsset(bool use)
{
    // Kept for the row; the drawing does not depend on it.
    useOpaqueAsset_ = use;
}

// The background is one of the inputs to the drawn image, so a new colour needs new images as well
// as the base class's own change.
void TSLikeButton::setBackgroundColor(const platform::Color& color)
{
    TSButton::setBackgroundColor(color);
    updateImage();
}

std::shared_ptr<platform::Image> TSLikeButton::imageForItem(const std::shared_ptr<TSItem>& item,
    bool highlighted, bool selected, std::uint32_t style, const platform::Color& backgroundColor)
{
    const auto service = serviceOfItem(item);
    const QString mask = service ? service->likeMaskNameForSelected(selected) : QString();
    if (mask.isEmpty())
        return nullptr;
    // A shadow is drawn only when the button is not highlighted. Liked and pressed takes the
    // selected-highlighted colour, liked at rest the selected colour with the style's shadow, and
    // not liked at rest takes both tint and shadow from the style.
    std::optional<platform::Color> tint;
    std::optional<platform::Color> shadow;
    if (selected) {
        tint = highlighted ? TSColorPalette::buttonSelectedHighlightedColor()
                           : TSColorPalette::buttonSelectedColor();
        if (!highlighted)
            shadow = TSButton::shadowColorForStyle(style);
    } else if (highlighted) {
        tint = TSColorPalette::buttonHighlightedColor();
    } else {
        tint = TSButton::colorForStyle(style);
        shadow = TSButton::shadowColorForStyle(style);
    }
    // If the chosen case left no tint, the highlighted colour stands in.
    return imageWithMaskImageNamed(
        mask, tint.value_or(TSColorPalette::buttonHighlightedColor()), shadow, backgroundColor);
}

bool TSLikeButton::isLiked() const
{
    return item_ && item_->isLikedByUser(TSCurrentUser::current());
}

void TSLikeButton::updateImage()
{
    // The like state is read once, so both images, the action and the label describe the same
    // moment.
    const bool liked = isLiked();
    const platform::Color background = backgroundColor();
    setImage(imageForItem(item_, false, liked, style_, background), platform::ControlStateNormal);
    setImage(imageForItem(item_, true, liked, style_, background), platform::ControlStateHighlighted);
    // One action at a time, always up the responder chain: the root knows who likes.
    removeTarget(nullptr, std::string_view(), platform::ControlEventTouchUpInside);
    addTarget(
        nullptr, liked ? kTSUnlikeButtonTapped : kTSLikeButtonTapped, platform::ControlEventTouchUpInside);
    // Said as what a tap does: the service's own words for like and unlike.
    const auto service = serviceOfItem(item_);
    setAccessibilityLabel(liked ? TSSocialFormatter::unlikeActionStringForService(service.get())
                                : TSSocialFormatter::likeActionStringForService(service.get()));
    // Sizing comes last because it depends on the images just set.
    sizeToFit();
}
