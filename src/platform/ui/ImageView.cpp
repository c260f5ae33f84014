/*
 * Shows one image at a time as the contents of the view's layer, either a still picture or a frame
 * of a timed sequence. Setters, size changes and timer steps lead to updateContents, which asks
 * displayedImage what to show, lets contentsFor render a resized copy where needed, and hands the
 * result to the layer. startAnimating schedules a repeating timer that calls advanceFrame until
 * the repeat count is reached, no frames remain or the view leaves its window.
 */
#include "platform/ui/ImageView.h"

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/Layer.h"

namespace platform {

std::shared_ptr<ImageView> ImageView::create(const Rect& frame)
{
    return std::make_shared<ImageView>(frame);
}

std::shared_ptr<ImageView> ImageView::createWithImage(
    std::shared_ptr<Image> image, std::shared_ptr<Image> highlightedImage)
{
    // Read before image is moved from below; without an image the view starts with an empty size.
    const Size size = image ? image->size() : Size();
    auto view = std::make_shared<ImageView>(Rect(Point(), size));
    view->setImage(std::move(image));
    view->setHighlightedImage(std::move(highlightedImage));
    return view;
}

ImageView::ImageView(const Rect& frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
    setOpaque(false);
}

ImageView::~ImageView() = default;

void ImageView::setImage(std::shared_ptr<Image> image)
{
    if (image_ == image)
        return;
    image_ = std::move(image);
    updateContents();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image)
{
    if (highlightedImage_ == image)
        return;
    highlightedImage_ = std::move(image);
    updateContents();
}

void ImageView::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    updateContents();
}

void ImageView::setAnimationImages(std::vector<std::shared_ptr<Image>> images)
{
    animationImages_ = std::move(images);
    if (animating_ && frames().empty())
        stopAnimating();
    updateContents();
}

// Explicit animation images win over the frames of an animated image. The last return is reached
// only with an empty list, which gives callers a valid reference to test with empty().
const std::vector<std::shared_ptr<Image>>& ImageView::frames() const
{
    if (!animationImages_.empty())
        return animationImages_;
    if (image_ && image_->isAnimated())
        return image_->images();
    return animationImages_;
}

std::shared_ptr<Image> ImageView::displayedImage() const
{
    const auto& list = frames();
    // The remainder keeps the index in range if a shorter list was set during play: frame 7 with 5
    // images shows index 2.
    if (animating_ && !list.empty())
        return list[std::size_t(frame_) % list.size()];
    if (highlighted_ && highlightedImage_)
        return highlightedImage_;
    if (image_ && image_->isAnimated() && !image_->images().empty())
        return image_->images().front();
    return image_;
}

void ImageView::setFrame(const Rect& frame)
{
    // Only a size change can call for a new stretched copy, so a plain move skips the update.
    const Size old = bounds().size;
    View::setFrame(frame);
    if (bounds().size != old)
        updateContents();
}

void ImageView::setBounds(const Rect& newBounds)
{
    const Size old = bounds().size;
    View::setBounds(newBounds);
    if (bounds().size != old)
        updateContents();
}

// Returns the image itself unless it has cap insets, is scaled to fill a non-empty view and
// differs from it in size. The rendered copy is kept for one source and size; if rendering fails,
// the source is used.
std::shared_ptr<Image> ImageView::contentsFor(const std::shared_ptr<Image>& shown)
{
    const Size size = bounds().size;
    if (!shown || shown->capInsets() == EdgeInsets::zero() || contentMode() != ViewContentMode::ScaleToFill
        || size.width <= 0 || size.height <= 0 || size == shown->size())
        return shown;
    if (stretched_ && stretchedSource_ == shown && stretchedSize_ == size)
        return stretched_;
    auto context = GraphicsContext::createImageContext(size, false, shown->scale());
    if (!context)
        return shown;
    context->drawImage(Rect(Point(), size), *shown);
    stretched_ = context->takeImage();
    if (!stretched_)
        return shown;
    stretchedSource_ = shown;
    stretchedSize_ = size;
    return stretched_;
}

void ImageView::updateContents()
{
    auto shown = contentsFor(displayedImage());
    layer()->setContents(shown);
    if (shown)
        layer()->setContentsScale(shown->scale());
}

void ImageView::startAnimating()
{
    const auto& list = frames();
    if (list.empty())
        return;
    // A positive duration set on the view wins, then the animated image's own if its frames are
    // playing, then 30 frames a second: 15 images last 0.5 s, a step every 1/30 s.
    double duration = animationDuration_;
    if (duration <= 0)
        duration = (image_ && image_->isAnimated() && animationImages_.empty() && image_->duration() > 0)
            ? image_->duration()
            : double(list.size()) / 30.0;
    animating_ = true;
    frame_ = 0;
    loopsDone_ = 0;
    updateContents();
    // The timer holds the view weakly, so a running animation doesn't keep it alive.
    std::weak_ptr<ImageView> weak = sharedFrom(this);
    timer_ = RunLoop::main().scheduleTimer(duration / double(list.size()), true, [weak] {
        if (auto self = weak.lock())
            self->advanceFrame();
    });
}

void ImageView::stopAnimating()
{
    if (timer_)
        timer_->invalidate();
    timer_.reset();
    if (!animating_)
        return;
    // Cleared before the update so that displayedImage falls back to the highlighted or still
    // image.
    animating_ = false;
    updateContents();
}

void ImageView::advanceFrame()
{
    const auto& list = frames();
    if (!animating_ || list.empty()) {
        stopAnimating();
        return;
    }
    // With 3 frames and a repeat count of 2, the step after frame 2 wraps to 0 the first time and
    // stops the second. A count of zero or less repeats until stopped.
    if (frame_ + 1 >= int(list.size())) {
        ++loopsDone_;
        if (animationRepeatCount_ > 0 && loopsDone_ >= animationRepeatCount_) {
            stopAnimating();
            return;
        }
        frame_ = 0;
    } else {
        ++frame_;
    }
    // Nobody sees a step of a view in its window but off the screen or under a hidden or
    // transparent view: the sequence keeps its time and the layer is left as it is, so that the
    // window is not composed again for it. The next step that can be seen shows the frame of then.
    if (window() && !isShownOnScreen())
        return;
    updateContents();
}

void ImageView::didMoveToWindow()
{
    // Frames of a view that left the screen would only cost time; playing stops as it leaves.
    if (!window())
        stopAnimating();
}

Rect ImageView::imageRectForContentMode(ViewContentMode mode, Size imageSize, const Rect& bounds)
{
    const float w = imageSize.width;
    const float h = imageSize.height;
    const Rect b = bounds;
    switch (mode) {
    case ViewContentMode::ScaleToFill:
    case ViewContentMode::Redraw:
        return b;
    case ViewContentMode::ScaleAspectFit:
    case ViewContentMode::ScaleAspectFill: {
        // An image without area would divide by zero below, so it gets an empty rect at the
        // centre.
        if (w <= 0 || h <= 0)
            return Rect(b.midX(), b.midY(), 0, 0);
        const float sx = b.size.width / w;
        const float sy = b.size.height / h;
        // The smaller factor keeps the whole image inside, the larger covers the bounds: 100x50 in
        // 200x200 at the origin gives 2 and 4, so fit is 200x100 at (0, 50) and fill 400x200 at
        // (-100, 0).
        const float s = mode == ViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        const float sw = w * s;
        const float sh = h * s;
        return Rect(b.midX() - sw / 2, b.midY() - sh / 2, sw, sh);
    }
    case ViewContentMode::Center:
        return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h);
    case ViewContentMode::Top:
        return Rect(b.midX() - w / 2, b.minY(), w, h);
    case ViewContentMode::Bottom:
        return Rect(b.midX() - w / 2, b.maxY() - h, w, h);
    case ViewContentMode::Left:
        return Rect(b.minX(), b.midY() - h / 2, w, h);
    case ViewContentMode::Right:
        return Rect(b.maxX() - w, b.midY() - h / 2, w, h);
    case ViewContentMode::TopLeft:
        return Rect(b.minX(), b.minY(), w, h);
    case ViewContentMode::TopRight:
        return Rect(b.maxX() - w, b.minY(), w, h);
    case ViewContentMode::BottomLeft:
        return Rect(b.minX(), b.maxY() - h, w, h);
    case ViewContentMode::BottomRight:
        return Rect(b.maxX() - w, b.maxY() - h, w, h);
    }
    return b;
}

Rect ImageView::displayedImageRect() const
{
    auto shown = displayedImage();
    return imageRectForContentMode(contentMode(), shown ? shown->size() : Size(), bounds());
}

Size ImageView::sizeThatFits(Size /*size*/) const
{
    // The proposed size is ignored. While image_ is set, highlighting or a running sequence
    // doesn't alter the measured size.
    auto shown = image_ ? image_ : displayedImage();
    return shown ? shown->size() : bounds().size;
}

} // namespace platform
