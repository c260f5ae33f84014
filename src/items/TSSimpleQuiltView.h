#pragma once

#include "platform/graphics/Geometry.h"
#include "ui/TSView.h"

#include <memory>
#include <unordered_map>
#include <vector>

class TSImageView;
class TSImageViewDelegate;
class TSRemoteImage;

// Up to four remote images as one collage in the bounds: one image fills the view; in a clearly
// oblong view up to three share a strip of equal cells; in a nearly square one they share a 2 x 2
// grid, where the first may span a row or a column. Cells are computed afresh on every layout; the
// image views are kept, by position, and the ones without an image hidden. Main thread.
class TSSimpleQuiltView : public TSView {
public:
    // Each image's cell by the image's identity.
    using FramesForImages = std::unordered_map<const TSRemoteImage*, platform::Rect>;

    explicit TSSimpleQuiltView(const platform::Rect& frame = platform::Rect());
    ~TSSimpleQuiltView() override;

    const std::vector<std::shared_ptr<TSRemoteImage>>& images() const { return images_; }
    void setImages(const std::vector<std::shared_ptr<TSRemoteImage>>& images);
    float innerMargin() const { return innerMargin_; }
    void setInnerMargin(float margin);
    std::weak_ptr<TSImageViewDelegate> imageViewDelegate() const { return imageViewDelegate_; }
    void setImageViewDelegate(std::weak_ptr<TSImageViewDelegate> delegate)
    {
        imageViewDelegate_ = std::move(delegate);
    }
    const std::vector<std::shared_ptr<TSImageView>>& imageViews() const { return imageViews_; }

    // Empty for no images; an image left out of the collage has no entry.
    FramesForImages framesForImages(const std::vector<std::shared_ptr<TSRemoteImage>>& images) const;

    void sizeDidChange() override;
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<TSRemoteImage>> images_;
    float innerMargin_ = 0;
    std::weak_ptr<TSImageViewDelegate> imageViewDelegate_;
    std::vector<std::shared_ptr<TSImageView>> imageViews_;
};
