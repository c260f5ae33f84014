/*
 * Lays a half-transparent dimming and a centred pencil image over the avatar button, adding the
 * pencil on the first layout pass.
 */
#include "accounts/TSAvatarEditButton.h"

#include "foundation/ImageUtility.h"

#include "platform/ui/ImageView.h"

TSAvatarEditButton::TSAvatarEditButton(const platform::Rect& frame)
    : TSAvatarButton(frame)
{
    setDimmingAlpha(0.5f);
}

void TSAvatarEditButton::layoutSubviews()
{
    TSAvatarButton::layoutSubviews();
    // Later passes can stop here, because the four flexible margins set below keep the pencil in
    // the middle as the button resizes.
    if (editImageView_)
        return;
    editImageView_
        = platform::ImageView::createWithImage(ts_imageNamed(QStringLiteral("avatar-edit-pencil.png")));
    editImageView_->sizeToFit();
    editImageView_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
        | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
        | platform::AutoresizingFlexibleBottomMargin);
    // Touches on the pencil must fall through to the button beneath it.
    editImageView_->setUserInteractionEnabled(false);
    addSubview(editImageView_);
    const auto bounds = this->bounds();
    editImageView_->setCenter(platform::Point(bounds.midX(), bounds.midY()));
}
