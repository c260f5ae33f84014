#pragma once

#include "platform/ui/View.h"

namespace platform {
class Image;
class ImageView;
class Label;
} // namespace platform

// The flip engine's cached pictures of the previous, current and next pages in one row, and the same
// pages drawn live in the row below, each row named. The pictures are those given before the first
// layout.
class TSDebugFlipSnapshotView : public platform::View {
public:
    using ImagePtr = std::shared_ptr<platform::Image>;
    explicit TSDebugFlipSnapshotView(const platform::Rect& frame = platform::Rect());
    ~TSDebugFlipSnapshotView() override;
    QString className() const override { return QStringLiteral("TSDebugFlipSnapshotView"); }

    ImagePtr previousCachedImage, currentCachedImage, nextCachedImage;
    ImagePtr previousLiveImage, currentLiveImage, nextLiveImage;

    const std::shared_ptr<platform::ImageView>& currentCachedImageView() const { return imageViews_[1]; }
    // Previous, current, next cached; previous, current, next live.
    const std::shared_ptr<platform::ImageView>& imageViewAt(std::size_t index) const
    {
        return imageViews_[index];
    }
    const std::shared_ptr<platform::Label>& cachedLabel() const { return cachedLabel_; }
    const std::shared_ptr<platform::Label>& liveLabel() const { return liveLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> imageViews_[6];
    std::shared_ptr<platform::Label> cachedLabel_;
    std::shared_ptr<platform::Label> liveLabel_;
};
