/*
 * Shows an image inside a button, with an optional dimming view above it. The image and dimming
 * setters only store their value and ask for layout; layoutSubviews then brings the subviews up to
 * date. The corner radius also goes straight to the layers. The avatar variant derives that radius
 * from its width whenever its size changes.
 */
#include "ui/TSImageButton.h"

#include "images/TSImageView.h"
#include "platform/layers/Layer.h"

#include <cmath>

using platform::Rect;

TSImageButton::TSImageButton(const Rect& frame)
    : TSButton(frame)
{
    setUseHighlightView(true);
    setShowHighlightDelay(0);
}

TSImageButton::TSImageButton(const Rect& frame, std::shared_ptr<platform::Object> image)
    : TSImageButton(frame)
{
    setImage(std::move(image));
}

TSImageButton::~TSImageButton() = default;

void TSImageButton::setImage(std::shared_ptr<platform::Object> image)
{
    // An image equal to the current one causes no new layout.
    if (platform::objectsEqual(image.get(), image_.get()))
        return;
    image_ = std::move(image);
    setNeedsLayout();
}

void TSImageButton::setImageCornerRadius(float radius)
{
    // Differences up to 0.1 are ignored: from 20, a radius of 20.05 changes nothing, while 20.5 is
    // applied.
    if (std::fabs(radius - imageCornerRadius_) <= 0.1f)
        return;
    imageCornerRadius_ = radius;
    setHighlightViewCornerRadius(radius);
    remoteImageView()->layer()->setCornerRadius(radius);
    // The dimming view may not exist yet; layoutSubviews gives it the radius when it makes one.
    if (dimmingView_)
        dimmingView_->layer()->setCornerRadius(radius);
}

void TSImageButton::setDimmingAlpha(float alpha)
{
    if (alpha == dimmingAlpha_)
        return;
    dimmingAlpha_ = alpha;
    setNeedsLayout();
}

const std::shared_ptr<TSImageView>& TSImageButton::remoteImageView()
{
    if (!remoteImageView_) {
        remoteImageView_ = TSImageView::create(bounds());
        // Touches must reach the button, not the image lying on it.
        remoteImageView_->setUserInteractionEnabled(false);
        remoteImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
    }
    return remoteImageView_;
}

void TSImageButton::setBackgroundColor(const platform::Color& color)
{
    TSButton::setBackgroundColor(color);
    remoteImageView()->setBackgroundColor(color);
}

platform::Size TSImageButton::sizeThatFits(platform::Size size) const
{
    // Only a platform image has a size to report here. For other image kinds, or none, the cast
    // gives null and the proposed size is returned.
    if (auto image = std::dynamic_pointer_cast<platform::Image>(image_))
        return image->size();
    return size;
}

void TSImageButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    const auto& imageView = remoteImageView();
    if (image_) {
        imageView->setImage(image_);
        // Read through the virtual accessor, so a subclass can override the stored radius, as the
        // grid sheet button does by returning 0.
        imageView->layer()->setCornerRadius(imageCornerRadius());
        imageView->setBackgroundColor(backgroundColor());
        // For an 80 by 48 grid sheet button the insets are 16 left and right, which gives a frame
        // at 16, 0 of 48 by 48.
        imageView->setFrame(bounds().inset(imageEdgeInsets()).integral());
        // Index 0 keeps the image behind the other subviews, such as the title.
        insertSubview(imageView, 0);
    }
    imageView->setHidden(image_ == nullptr);
    if (dimmingAlpha_ > 0) {
        // Made at the first layout with a positive alpha and then kept. Its autoresizing mask
        // follows the button's size, so later layouts do not set its frame.
        if (!dimmingView_) {
            dimmingView_ = std::make_shared<platform::View>(bounds());
            dimmingView_->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            dimmingView_->setUserInteractionEnabled(false);
            addSubview(dimmingView_);
        }
        dimmingView_->layer()->setCornerRadius(imageCornerRadius());
        dimmingView_->setBackgroundColor(platform::Color::white(0, dimmingAlpha_));
    }
    if (dimmingView_)
        dimmingView_->setHidden(!(dimmingAlpha_ > 0));
}

TSAvatarButton::TSAvatarButton(const Rect& frame)
    : TSImageButton(frame)
{
    // Needed here because virtual calls made during base construction do not reach this class's
    // setFrame or setBounds.
    updateCornerRadius();
}

void TSAvatarButton::setFrame(const Rect& frame)
{
    const Rect old = this->frame();
    TSImageButton::setFrame(frame);
    // Compares the sizes read back after the base call, so a mere move leaves the radius alone.
    if (this->frame().size.width != old.size.width || this->frame().size.height != old.size.height)
        updateCornerRadius();
}

void TSAvatarButton::setBounds(const Rect& bounds)
{
    const Rect old = this->bounds();
    TSImageButton::setBounds(bounds);
    if (this->bounds().size.width != old.size.width || this->bounds().size.height != old.size.height)
        updateCornerRadius();
}

void TSAvatarButton::updateCornerRadius()
{
    // Half the width, rounded down: 40 gives 20, and 41 gives 20 as well.
    setImageCornerRadius(std::floor(bounds().size.width * 0.5f));
}
