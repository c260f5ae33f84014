#pragma once

#include "images/TSImageView.h"

#include "platform/graphics/Font.h"
#include "platform/ui/CollectionViewCell.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class Label;
}
class TSImageView;
class TSRemoteImage;

// The big cover-stories tile of the phone's tab form: the cover picture under a dimming veil, and
// from the bottom up 16 points of margin, up to two lines naming whose activity made the stories,
// a short divider and the tile's title.
class TSCoverStoriesCollectionViewCell : public platform::CollectionViewCell, public TSImageViewDelegate {
public:
    static constexpr float kBottomMargin = 16;
    static constexpr float kDividerWidth = 50;

    explicit TSCoverStoriesCollectionViewCell(const platform::Rect& frame = platform::Rect());
    ~TSCoverStoriesCollectionViewCell() override;

    static std::shared_ptr<const platform::Font> provenanceFont();
    static float horizontalContentPadding() { return 10; }
    static std::int32_t provenanceMaxNumberOfLines() { return 2; }
    // The room the provenance may take in a cell of this width.
    static platform::Size provenanceConstrainSizeForCellWidth(float width);

    const std::shared_ptr<TSRemoteImage>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const std::shared_ptr<TSRemoteImage>& image);
    const QString& provenanceString() const { return provenanceString_; }
    void setProvenanceString(const QString& provenance);

    const std::shared_ptr<TSImageView>& backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<platform::View>& dimmingView() const { return dimmingView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& dividerView() const { return dividerView_; }
    const std::shared_ptr<platform::Label>& provenanceLabel() const { return provenanceLabel_; }

    void layoutSubviews() override;
    // The picture is cropped about its centre.
    std::optional<float> preferredCropCenterRatioForImage(TSImageView& view,
        const std::shared_ptr<platform::Object>& image, const std::shared_ptr<TSRemoteImage>& remoteImage,
        float existingRatio) override;

private:
    std::shared_ptr<TSRemoteImage> backgroundImage_;
    QString provenanceString_;
    std::shared_ptr<TSImageView> backgroundImageView_;
    std::shared_ptr<platform::View> dimmingView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> dividerView_;
    std::shared_ptr<platform::Label> provenanceLabel_;
};
