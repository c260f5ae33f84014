#pragma once

#include "platform/ui/ImageView.h"

#include <cstdint>
#include <memory>

namespace platform {
class DisplayLink;
}

class TSAnimatedImage;
class TSAnimatedImageView;

// Watches a view wait for frames that are not predrawn yet (diagnostics only).
class TSAnimatedImageViewDebugDelegate {
public:
    virtual ~TSAnimatedImageViewDebugDelegate() = default;
    virtual void waitingForFrame(TSAnimatedImageView& view, std::uint32_t index, double duration)
    {
        (void)view;
        (void)index;
        (void)duration;
    }
};

// An image view that also plays a TSAnimatedImage: a display link asks the animated image for the
// frame due at the elapsed display time and shows it. It animates only while it has an animated
// image, a window and a superview; a frame that is not predrawn yet is waited for (the waiting time
// does not count), never skipped. Elapsed time is counted in the link's nominal frame durations, so a
// late refresh does not make frames jump.
//
// A finite animation that has played its loops stays on its last frame, also when the view leaves
// its window and comes back: it does not start again and never asks for a frame past the end.
//
// Main thread only.
class TSAnimatedImageView : public platform::ImageView {
public:
    static std::shared_ptr<TSAnimatedImageView> create(const platform::Rect& frame = platform::Rect());
    explicit TSAnimatedImageView(const platform::Rect& frame = platform::Rect());
    ~TSAnimatedImageView() override;

    const std::shared_ptr<TSAnimatedImage>& animatedImage() const { return animatedImage_; }
    void setAnimatedImage(std::shared_ptr<TSAnimatedImage> image);

    // The frame shown while an animated image is set, else the still image.
    std::shared_ptr<platform::Image> image() const;
    // A still image; a non-null one drops the animated image first.
    void setImage(std::shared_ptr<platform::Image> image);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    void didMoveToSuperview() override;
    void didMoveToWindow() override;

    bool shouldAnimate() const { return shouldAnimate_; }
    const std::shared_ptr<platform::Image>& currentFrame() const { return currentFrame_; }
    std::uint32_t currentFrameIndex() const { return currentFrameIndex_; }
    std::uint32_t loopCountdown() const { return loopCountdown_; }
    double accumulator() const { return accumulator_; }
    // Whether a finite animation has played all its loops.
    bool hasFinishedLoops() const { return animatedImage_ && loopCountdown_ == 0; }
    const std::shared_ptr<platform::DisplayLink>& displayLink();

    std::weak_ptr<TSAnimatedImageViewDebugDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TSAnimatedImageViewDebugDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // One display refresh (the link's callback; public for tests that drive it).
    void displayDidRefresh(double linkDuration);

private:
    void updateShouldAnimate();
    void displayCurrentFrame();

    bool shouldAnimate_ = false;
    bool needsDisplayWhenImageBecomesAvailable_ = false;
    std::shared_ptr<platform::DisplayLink> displayLink_;
    std::shared_ptr<TSAnimatedImage> animatedImage_;
    std::shared_ptr<platform::Image> currentFrame_;
    std::uint32_t currentFrameIndex_ = 0;
    std::weak_ptr<TSAnimatedImageViewDebugDelegate> delegate_;
    std::uint32_t loopCountdown_ = 0;
    double accumulator_ = 0;
};
