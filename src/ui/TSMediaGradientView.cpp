/*
 * Draws a gradient as a thin strip image that an image view spreads over the bounds. The gradient
 * and its image are both made on demand: changes to the settings or the height clear the image,
 * and the next layout builds it again. A gradient that was set explicitly is used until one of the
 * two style flags changes.
 */
#include "ui/TSMediaGradientView.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "platform/ui/ImageView.h"
#include "ui/TSDeviceIdiom.h"

using platform::Color;
using platform::Gradient;

TSMediaGradientView::TSMediaGradientView(const platform::Rect& frame)
    : View(frame)
{
    setBackgroundColor(Color::clear());
    setOpaque(false);
    // Lets touches pass to what lies beneath the gradient.
    setUserInteractionEnabled(false);
}

const Gradient& TSMediaGradientView::defaultGradient()
{
    // Built once, on first use, so the returned reference stays valid for later callers.
    static const Gradient gradient({ Color::white(0, 0), Color::white(0, 0.5f) });
    return gradient;
}

const Gradient& TSMediaGradientView::defaultWhiteGradient()
{
    // Both stops have the same white level, so only the opacity changes along the gradient.
    static const Gradient gradient({ Color::white(TSColorPalette::pageColorWhite(), 0),
        Color::white(TSColorPalette::pageColorWhite(), 1) });
    return gradient;
}

const Gradient& TSMediaGradientView::defaultBidirectionalGradient()
{
    // Darker at both ends, at 0.5, and nearly clear in the middle, at 0.1.
    static const Gradient gradient({ Color::white(0, 0.5f), Color::white(0, 0.1f), Color::white(0, 0.5f) });
    return gradient;
}

void TSMediaGradientView::setBidirectional(bool on)
{
    if (on == bidirectional_)
        return;
    bidirectional_ = on;
    setImage(nullptr);
    // Dropping the gradient lets gradient() choose again by the flags; this also discards one
    // given to setGradient.
    gradient_.reset();
}

void TSMediaGradientView::setWhite(bool on)
{
    if (on == white_)
        return;
    white_ = on;
    setImage(nullptr);
    gradient_.reset();
}

void TSMediaGradientView::setImage(std::shared_ptr<platform::Image> image)
{
    if (image == image_)
        return;
    image_ = std::move(image);
    setNeedsLayout();
}

void TSMediaGradientView::setGradient(platform::Gradient gradient)
{
    gradient_ = std::move(gradient);
    setImage(nullptr);
}

const Gradient& TSMediaGradientView::gradient()
{
    // The bidirectional flag is tested first, so it wins when both flags are on.
    if (!gradient_)
        gradient_ = bidirectional_ ? defaultBidirectionalGradient()
            : white_               ? defaultWhiteGradient()
                                   : defaultGradient();
    return *gradient_;
}

void TSMediaGradientView::setFrame(const platform::Rect& frame)
{
    const float oldHeight = this->frame().size.height;
    View::setFrame(frame);
    // Only a new height discards the image; after a change of width alone the existing one is laid
    // over the new bounds.
    if (this->frame().size.height != oldHeight)
        setImage(nullptr);
}

void TSMediaGradientView::setBounds(const platform::Rect& bounds)
{
    const float oldHeight = this->bounds().size.height;
    View::setBounds(bounds);
    if (this->bounds().size.height != oldHeight)
        setImage(nullptr);
}

void TSMediaGradientView::layoutSubviews()
{
    View::layoutSubviews();
    const platform::Size size = bounds().size;
    if (!image_) {
        // Edges 0 and 2 run the gradient along the width. At 320 by 100 they give a strip of 320
        // by 1, and other edges one of 1 by 100, far smaller than a full-size image.
        const bool horizontal = fromEdge_ == 0 || fromEdge_ == 2;
        const platform::Size strip
            = horizontal ? platform::Size(size.width, 1) : platform::Size(1, size.height);
        // Assigned directly, since setImage would ask for another layout from within this one.
        image_ = imageFilledWithGradient(
            gradient(), strip, static_cast<std::int32_t>(fromEdge_), TSMainScreenScale());
    }
    if (!imageView_) {
        imageView_ = std::make_shared<platform::ImageView>(platform::Rect());
        addSubview(imageView_);
    }
    imageView_->setImage(image_);
    imageView_->setFrame(bounds());
}
