#pragma once

#include "platform/graphics/Gradient.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
}

// A gradient laid over a picture or video: transparent at the top darkening to black at alpha 0.5
// at the bottom unless told otherwise. The gradient is rendered once into a one-point strip and
// stretched; it is rendered again only when the height or the kind of gradient changes.
class TSMediaGradientView : public platform::View {
public:
    explicit TSMediaGradientView(const platform::Rect& frame = platform::Rect());

    // 0 left → right, 1 bottom → top, 2 right → left, 3 top → bottom (the default).
    std::uint32_t fromEdge() const { return fromEdge_; }
    void setFromEdge(std::uint32_t edge) { fromEdge_ = edge; }
    bool isBidirectional() const { return bidirectional_; }
    void setBidirectional(bool on);
    bool isWhite() const { return white_; }
    void setWhite(bool on);
    const std::shared_ptr<platform::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<platform::Image> image);
    const platform::Gradient& gradient();
    // A gradient of the caller's own in place of the kinds above.
    void setGradient(platform::Gradient gradient);
    bool hasGradient() const { return gradient_.has_value(); }

    static const platform::Gradient& defaultGradient();
    static const platform::Gradient& defaultWhiteGradient();
    static const platform::Gradient& defaultBidirectionalGradient();

    void setFrame(const platform::Rect& frame) override;
    void setBounds(const platform::Rect& bounds) override;
    void layoutSubviews() override;

private:
    std::uint32_t fromEdge_ = 3;
    bool bidirectional_ = false;
    bool white_ = false;
    std::optional<platform::Gradient> gradient_;
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<platform::ImageView> imageView_;
};
