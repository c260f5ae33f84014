#pragma once

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace platform {

class Timer;

// A view that shows an image (its layer's contents, placed by the content mode), a highlighted
// image while highlighted, or a sequence of frames played on the run loop. Made with an image, it
// takes the image's size. It takes no touches unless told to.
class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(const Rect& frame = Rect());
    static std::shared_ptr<ImageView> createWithImage(
        std::shared_ptr<Image> image, std::shared_ptr<Image> highlightedImage = nullptr);
    explicit ImageView(const Rect& frame = Rect());
    ~ImageView() override;

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // Frames: played in order, each for animationDuration / count seconds (1/30 s each when the
    // duration is 0), animationRepeatCount times (0: until stopped). An animated image given as
    // image() plays its own frames the same way while the view is animating.
    const std::vector<std::shared_ptr<Image>>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<std::shared_ptr<Image>> images);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    std::int32_t animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(std::int32_t count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The frame shown now while animating (-1 when not).
    int currentFrameIndex() const { return animating_ ? frame_ : -1; }

    // The image on screen now: the animation frame, else the highlighted or plain image.
    std::shared_ptr<Image> displayedImage() const;
    // Where an image of imageSize lands in bounds under a content mode (Redraw fills the bounds).
    static Rect imageRectForContentMode(ViewContentMode mode, Size imageSize, const Rect& bounds);
    // The displayed image's rect in this view's bounds.
    Rect displayedImageRect() const;

    // The image's size; the current bounds size without an image.
    Size sizeThatFits(Size size) const override;
    void didMoveToWindow() override;
    // A resizable image is drawn again at the new size, so that its caps keep theirs.
    void setFrame(const Rect& frame) override;
    void setBounds(const Rect& bounds) override;

private:
    void updateContents();
    // What the layer shows for `shown`: a resizable image that fills the bounds is drawn at the
    // bounds' size with its corners and edges kept (the compositor only scales contents whole).
    std::shared_ptr<Image> contentsFor(const std::shared_ptr<Image>& shown);
    void advanceFrame();
    const std::vector<std::shared_ptr<Image>>& frames() const;

    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
    std::vector<std::shared_ptr<Image>> animationImages_;
    double animationDuration_ = 0;
    std::int32_t animationRepeatCount_ = 0;
    bool animating_ = false;
    int frame_ = 0;
    int loopsDone_ = 0;
    std::unique_ptr<Timer> timer_;
    // The last resizable image drawn at a size, and the drawing, kept while neither changes.
    std::shared_ptr<Image> stretchedSource_;
    Size stretchedSize_;
    std::shared_ptr<Image> stretched_;
};

} // namespace platform
