/*
 * Plays an animated image in an image view by turning display link ticks into frame changes. Each
 * tick asks the image for the current frame, adds the tick's duration to an accumulator and moves
 * the index on when the frame's delay is used up; the new frame is drawn on a later tick, once it
 * is decoded. The link runs while the view has an animated image, a superview and a window, and
 * pauses when the loops are used up. Still pictures go to the base class, and setting one removes
 * the animated image.
 */
#include "images/TSAnimatedImageView.h"

#include "images/TSAnimatedImage.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/DisplayLink.h"

#include <limits>

std::shared_ptr<TSAnimatedImageView> TSAnimatedImageView::create(const platform::Rect& frame)
{
    return std::make_shared<TSAnimatedImageView>(frame);
}

TSAnimatedImageView::TSAnimatedImageView(const platform::Rect& frame)
    : platform::ImageView(frame)
{
}

TSAnimatedImageView::~TSAnimatedImageView()
{
    if (displayLink_)
        displayLink_->invalidate();
}

const std::shared_ptr<platform::DisplayLink>& TSAnimatedImageView::displayLink()
{
    if (!displayLink_) {
        std::weak_ptr<TSAnimatedImageView> weak = sharedFrom(this);
        displayLink_ = platform::DisplayLink::create(weak, [weak](platform::DisplayLink& link) {
            if (auto view = weak.lock())
                view->displayDidRefresh(link.duration());
        });
        // Paused before it joins the run loop, so no tick arrives until startAnimating asks for
        // it.
        displayLink_->setPaused(true);
        displayLink_->addToRunLoop();
    }
    return displayLink_;
}

void TSAnimatedImageView::setAnimatedImage(std::shared_ptr<TSAnimatedImage> image)
{
    TS_ASSERT_MAIN_THREAD();
    if (image == animatedImage_)
        return;
    // The stop has to come before animatedImage_ is cleared: stopAnimating checks that member, and
    // with it null it would stop the base class's animation and leave the display link running.
    if (image)
        platform::ImageView::setImage(nullptr);
    else
        stopAnimating();
    animatedImage_ = std::move(image);
    currentFrame_ = animatedImage_ ? animatedImage_->posterImage() : nullptr;
    currentFrameIndex_ = 0;
    loopCountdown_ = animatedImage_ && animatedImage_->loopCount() > 0
        ? animatedImage_->loopCount()
        : std::numeric_limits<std::uint32_t>::max();
    accumulator_ = 0;
    needsDisplayWhenImageBecomesAvailable_ = false;
    // This reads animatedImage_, and startAnimating checks for finished loops, so the new image
    // and its countdown must be in place first.
    updateShouldAnimate();
    if (shouldAnimate_)
        startAnimating();
    displayCurrentFrame();
}

std::shared_ptr<platform::Image> TSAnimatedImageView::image() const
{
    return animatedImage_ ? currentFrame_ : platform::ImageView::image();
}

void TSAnimatedImageView::setImage(std::shared_ptr<platform::Image> image)
{
    TS_ASSERT_MAIN_THREAD();
    if (image)
        setAnimatedImage(nullptr);
    platform::ImageView::setImage(std::move(image));
}

void TSAnimatedImageView::startAnimating()
{
    if (!animatedImage_) {
        platform::ImageView::startAnimating();
        return;
    }
    // A finished finite animation keeps its last frame; restarting it would only ask for frames
    // past the end.
    if (hasFinishedLoops())
        return;
    displayLink()->setPaused(false);
}

void TSAnimatedImageView::stopAnimating()
{
    if (!animatedImage_) {
        platform::ImageView::stopAnimating();
        return;
    }
    if (displayLink_)
        displayLink_->setPaused(true);
}

bool TSAnimatedImageView::isAnimating() const
{
    if (!animatedImage_)
        return platform::ImageView::isAnimating();
    return displayLink_ && !displayLink_->isPaused();
}

void TSAnimatedImageView::didMoveToSuperview()
{
    platform::ImageView::didMoveToSuperview();
    updateShouldAnimate();
    if (shouldAnimate_)
        startAnimating();
    else
        stopAnimating();
}

void TSAnimatedImageView::didMoveToWindow()
{
    platform::ImageView::didMoveToWindow();
    updateShouldAnimate();
    if (shouldAnimate_)
        startAnimating();
    else
        stopAnimating();
}

void TSAnimatedImageView::updateShouldAnimate()
{
    shouldAnimate_ = animatedImage_ && window() && superview();
}

void TSAnimatedImageView::displayCurrentFrame()
{
    // The base setter is named explicitly because this class's setImage takes a picture as a
    // replacement and would clear animatedImage_.
    platform::ImageView::setImage(currentFrame_);
}

void TSAnimatedImageView::displayDidRefresh(double linkDuration)
{
    if (!shouldAnimate_) {
        TS_LOG_WARNING(QStringLiteral("Trying to animate image when we shouldn't: %1").arg(description()));
        return;
    }
    // An animation nobody sees stops where it is (no frame decoded, nothing drawn) and goes on from
    // there once it can be seen again.
    if (!isShownOnScreen())
        return;
    const std::uint32_t frameCount = animatedImage_->frameCount();
    if (currentFrameIndex_ >= frameCount) {
        // Only a finished animation leaves the index at the end; nothing more to show.
        stopAnimating();
        return;
    }
    std::shared_ptr<platform::Image> frame = animatedImage_->imageLazilyCachedAtIndex(currentFrameIndex_);
    // Returning before the accumulator grows stops the animation's clock while a frame is missing,
    // so slow decoding delays playback and doesn't skip frames.
    if (!frame) {
        TS_LOG_VERBOSE(QStringLiteral("Waiting for frame %1 for animated image: %2")
                           .arg(currentFrameIndex_)
                           .arg(animatedImage_->description()));
        if (auto delegate = delegate_.lock())
            delegate->waitingForFrame(*this, currentFrameIndex_, linkDuration);
        return;
    }
    currentFrame_ = frame;
    // The flag limits drawing to ticks that follow an index change. On the first ticks it is
    // false, because setAnimatedImage has already shown the poster.
    if (needsDisplayWhenImageBecomesAvailable_) {
        displayCurrentFrame();
        needsDisplayWhenImageBecomesAvailable_ = false;
    }

    accumulator_ += linkDuration;
    const auto& delays = animatedImage_->delayTimes();
    // One tick can pass several frames. With 0.03 accumulated, a tick of 0.05 and delays of 0.04
    // and 0.03, the total of 0.08 falls to 0.04 and then 0.01, and the index moves by two. The
    // loop ends because setup stores no delay below the minimum.
    while (accumulator_ >= static_cast<double>(static_cast<float>(delays[currentFrameIndex_]))) {
        accumulator_ -= static_cast<double>(static_cast<float>(delays[currentFrameIndex_]));
        ++currentFrameIndex_;
        if (currentFrameIndex_ >= frameCount) {
            // A loop count of 2 goes to 1 after the first pass and to 0 after the second, which
            // ends playback.
            --loopCountdown_;
            if (loopCountdown_ == 0) {
                // The last frame stays on screen; the index stays on it too, so a later refresh
                // never reaches past the end.
                currentFrameIndex_ = frameCount - 1;
                stopAnimating();
                return;
            }
            currentFrameIndex_ = 0;
        }
        needsDisplayWhenImageBecomesAvailable_ = true;
    }
}
