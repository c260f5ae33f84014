/*
 * Lays out a round picture with a small service icon over its corner. Setters that change the look
 * store the value and ask for layout, and layoutSubviews then creates the image views when first
 * needed and refreshes them from the stored state. When the picture view reports an image as
 * shown, the report is passed on to the avatar's own delegate.
 */
#include "ui/TSAvatarView.h"

#include "foundation/TSColorPalette.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "platform/layers/Layer.h"
#include "user/TSService.h"

#include <cmath>

TSAvatarView::TSAvatarView(const platform::Rect& frame)
    : TSView(frame)
{
}

TSAvatarView::~TSAvatarView() = default;

void TSAvatarView::setImage(std::shared_ptr<platform::Object> image)
{
    if (image == image_)
        return;
    image_ = std::move(image);
    setNeedsLayout();
}

void TSAvatarView::setLightweight(bool lightweight)
{
    if (lightweight == lightweight_)
        return;
    lightweight_ = lightweight;
    setNeedsLayout();
}

std::shared_ptr<platform::Object> TSAvatarView::serviceImage() const
{
    // No service gives null, which is also how shouldShowServiceImageView decides to leave the
    // icon out.
    return service_ ? std::static_pointer_cast<platform::Object>(service_->serviceIconForSize(16)) : nullptr;
}

bool TSAvatarView::useOpaqueAsset() const
{
    return backgroundColor() == TSColorPalette::pageColor() || forceOpaqueBackground_;
}

void TSAvatarView::setBackgroundColor(const platform::Color& color)
{
    if (color == backgroundColor())
        return;
    TSView::setBackgroundColor(color);
    setNeedsLayout();
}

void TSAvatarView::layoutSubviews()
{
    TSView::layoutSubviews();
    // Keeps the picture, frame and corner changes from being animated when layout happens inside
    // an animation.
    platform::View::performWithoutAnimation([this] {
        if (!avatarImageView_) {
            avatarImageView_ = TSImageView::create(platform::Rect());
            avatarImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            // The avatar owns this view, so the link back is weak to avoid a cycle. It is set
            // before the first setImage, so no report is missed.
            avatarImageView_->setDelegate(std::weak_ptr<TSImageViewDelegate>(
                std::static_pointer_cast<TSAvatarView>(sharedFrom(static_cast<platform::Object*>(this)))));
            addSubview(avatarImageView_);
        }
        avatarImageView_->setImage(
            image_ ? image_ : std::static_pointer_cast<platform::Object>(TSAuthor::fallbackAuthorImage()));
        avatarImageView_->setLightweight(lightweight_);
        avatarImageView_->setFrame(bounds());
        // Half the width makes a square picture a circle: 50 points wide gives a radius of 25.
        avatarImageView_->layer()->setCornerRadius(std::floor(avatarImageView_->frame().size.width * 0.5f));
        const bool showService = shouldShowServiceImageView();
        if (showService) {
            if (!serviceImageView_) {
                serviceImageView_ = TSImageView::create(platform::Rect());
                serviceImageView_->setBackgroundColor(backgroundColor());
                serviceImageView_->setUserInteractionEnabled(false);
                addSubview(serviceImageView_);
            }
            serviceImageView_->setImage(serviceImage());
            const platform::Rect picture = avatarImageView_->frame();
            const float side = serviceImageWidth();
            // Sticks out 4 points past the right and bottom edges: in a 50-point picture the
            // 12-point icon starts at 50 - 12 + 4 = 42 and ends at 54.
            serviceImageView_->setFrame(
                platform::Rect(picture.maxX() - side + 4, picture.maxY() - side + 4, side, side));
        }
        // An icon view made for an earlier service is kept and hidden, ready for reuse.
        if (serviceImageView_)
            serviceImageView_->setHidden(!showService);
    });
}

void TSAvatarView::didShowImage(
    TSImageView& view, const std::shared_ptr<platform::Image>& image, bool animated)
{
    // Only the main picture counts as the avatar's image; reports from another view are dropped.
    if (&view != avatarImageView_.get())
        return;
    if (auto delegate = delegate_.lock())
        delegate->avatarViewDidShowImage(*this, image, animated);
}
