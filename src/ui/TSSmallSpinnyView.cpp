/*
 * Plays a looping frame sequence in an image view that fills the spinner. One flag,
 * shouldStartAnimating_, carries the wish to spin across times without a window: startAnimating
 * sets it when detached, willMoveToWindow sets it when a running spinner moves, and
 * didMoveToWindow consumes it once a window is there. Visibility counts too, since an image view
 * faded to alpha 0 is treated as stopped.
 */
#include "ui/TSSmallSpinnyView.h"

#include "foundation/ImageUtility.h"
#include "platform/ui/ImageView.h"

TSSmallSpinnyView::TSSmallSpinnyView(std::int32_t style)
    : View(platform::Rect())
{
    imageView_ = std::make_shared<platform::ImageView>(bounds());
    imageView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    imageView_->setOpaque(false);
    std::vector<std::shared_ptr<platform::Image>> frames;
    const QString pattern = style == 0 ? QStringLiteral("spinny-white-small-%1.png")
                                       : QStringLiteral("spinny-black-small-%1.png");
    for (int i = 1; i <= 16; ++i) {
        // A frame that fails to load is skipped; with all 16 the one-second cycle shows each for
        // 0.0625 seconds.
        if (auto frame = ts_imageNamed(pattern.arg(i)))
            frames.push_back(frame);
    }
    imageView_->setAnimationImages(std::move(frames));
    imageView_->setAnimationDuration(kCycleDuration);
    addSubview(imageView_);
    // Needs the frames in place, because sizeThatFits takes the size of the last one.
    sizeToFit();
    imageView_->setFrame(bounds());
}

TSSmallSpinnyView::~TSSmallSpinnyView() = default;

platform::Size TSSmallSpinnyView::sizeThatFits(platform::Size size) const
{
    const auto& frames = imageView_->animationImages();
    return frames.empty() ? size : frames.back()->size();
}

void TSSmallSpinnyView::startAnimating()
{
    if (!window()) {
        shouldStartAnimating_ = true;
        return;
    }
    // Undoes the alpha 0 left by an earlier fade.
    imageView_->setAlpha(1);
    imageView_->startAnimating();
}

void TSSmallSpinnyView::stopAnimatingWithFadeOutAnimation(bool fade)
{
    // Also cancels a start still waiting for a window.
    shouldStartAnimating_ = false;
    if (!fade) {
        imageView_->stopAnimating();
        return;
    }
    std::weak_ptr<platform::ImageView> weak = imageView_;
    platform::View::animate(
        kFadeOutDuration, [this] { imageView_->setAlpha(0); },
        [weak](bool finished) {
            // A fade reported as unfinished does not stop the frames, so a restart that interrupts
            // it can keep spinning.
            if (auto imageView = weak.lock(); imageView && finished)
                imageView->stopAnimating();
        });
}

bool TSSmallSpinnyView::isAnimating() const
{
    return (imageView_->isAnimating() && imageView_->alpha() > 0) || shouldStartAnimating_;
}

void TSSmallSpinnyView::willMoveToWindow(platform::Window* window)
{
    View::willMoveToWindow(window);
    if (imageView_->isAnimating() && imageView_->alpha() > 0)
        shouldStartAnimating_ = true;
}

void TSSmallSpinnyView::didMoveToWindow()
{
    View::didMoveToWindow();
    if (window() && shouldStartAnimating_) {
        shouldStartAnimating_ = false;
        startAnimating();
    }
}
