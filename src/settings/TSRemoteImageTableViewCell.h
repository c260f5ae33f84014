#pragma once

#include "settings/TSSettingsTableViewCell.h"

#include "images/TSImageView.h"

class TSRemoteImage;

// A settings row with a small remote picture at its left (a service's icon, a section's image, a
// person's avatar): the picture is a square of imageWidthHeight points 10 points in, and the texts
// start 10 points after it. Without a picture it may show a light grey placeholder.
class TSRemoteImageTableViewCell : public TSSettingsTableViewCell, public TSImageViewDelegate {
public:
    explicit TSRemoteImageTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSRemoteImageTableViewCell() override;

    const std::shared_ptr<TSRemoteImage>& remoteImage() const { return remoteImage_; }
    void setRemoteImage(std::shared_ptr<TSRemoteImage> image);
    float imageWidthHeight() const { return imageWidthHeight_; }
    void setImageWidthHeight(float side);
    bool showPlaceholderView() const { return showPlaceholderView_; }
    void setShowPlaceholderView(bool show);
    const std::shared_ptr<TSImageView>& remoteImageView() const { return imageView_; }

    platform::Rect cellFullImageFrame() const;
    void layoutSubviews() override;
    void prepareForReuse() override;
    void willShowImage(
        TSImageView& view, const std::shared_ptr<platform::Object>& image, bool animated) override;

private:
    std::shared_ptr<TSRemoteImage> remoteImage_;
    std::shared_ptr<TSImageView> imageView_;
    std::shared_ptr<platform::View> placeholder_;
    float imageWidthHeight_ = 24;
    bool showPlaceholderView_ = false;
    bool shownSinceReuse_ = false;
};
