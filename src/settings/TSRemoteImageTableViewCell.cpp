#include "settings/TSRemoteImageTableViewCell.h"

#include "model/TSRemoteImage.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

#include <cmath>

TSRemoteImageTableViewCell::TSRemoteImageTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TSSettingsTableViewCell(style, reuseIdentifier)
{
}

TSRemoteImageTableViewCell::~TSRemoteImageTableViewCell() = default;

void TSRemoteImageTableViewCell::setRemoteImage(std::shared_ptr<TSRemoteImage> image)
{
    remoteImage_ = std::move(image);
    setNeedsLayout();
}

void TSRemoteImageTableViewCell::setImageWidthHeight(float side)
{
    imageWidthHeight_ = side;
    setNeedsLayout();
}

void TSRemoteImageTableViewCell::setShowPlaceholderView(bool show)
{
    showPlaceholderView_ = show;
    setNeedsLayout();
}

platform::Rect TSRemoteImageTableViewCell::cellFullImageFrame() const
{
    const float height = contentView()->bounds().height();
    return platform::Rect(
        10, std::floor((height - imageWidthHeight_) / 2), imageWidthHeight_, imageWidthHeight_);
}

void TSRemoteImageTableViewCell::layoutSubviews()
{
    TSSettingsTableViewCell::layoutSubviews();
    const platform::Rect imageFrame = cellFullImageFrame();
    if (remoteImage_) {
        if (!imageView_) {
            imageView_ = TSImageView::create(imageFrame);
            imageView_->setDelegate(std::static_pointer_cast<TSImageViewDelegate>(
                std::static_pointer_cast<TSRemoteImageTableViewCell>(
                    sharedFrom(static_cast<platform::Object*>(this)))));
            contentView()->addSubview(imageView_);
            shownSinceReuse_ = false;
        }
        if (placeholder_)
            placeholder_->setHidden(true);
    } else if (showPlaceholderView_) {
        if (!placeholder_) {
            placeholder_ = platform::View::create(platform::Rect(imageFrame.origin.x - 1,
                imageFrame.origin.y - 1, imageFrame.width() + 2, imageFrame.height() + 2));
            placeholder_->setBackgroundColor(platform::Color::white(0.667f));
            contentView()->addSubview(placeholder_);
        }
        placeholder_->setHidden(false);
    }
    if (imageView_) {
        imageView_->setRemoteImage(remoteImage_);
        imageView_->setAlpha(remoteImage_ ? 1 : 0);
        imageView_->setFrame(imageFrame);
    }
    const float textOffset = imageFrame.maxX() + imageFrame.origin.x;
    const float limit = std::max(0.0f, contentView()->bounds().maxX() - textOffset - 10);
    const auto& title = textLabel();
    platform::Size fitted = title->sizeThatFits(platform::Size(limit, 10000));
    platform::Rect frame = title->frame();
    frame.origin.x = textOffset;
    frame.size = platform::Size(std::min(fitted.width, limit), fitted.height);
    if (style() == platform::TableViewCellStyle::Subtitle) {
        title->setFrame(frame);
        const auto& detail = detailTextLabel();
        platform::Size detailFit = detail->sizeThatFits(platform::Size(limit, 10000));
        platform::Rect detailFrame = detail->frame();
        detailFrame.origin.x = textOffset;
        detailFrame.size = platform::Size(std::min(detailFit.width, limit), detailFit.height);
        detail->setFrame(detailFrame);
    } else {
        frame.origin.y = centredY(frame.height());
        title->setFrame(frame);
    }
}

void TSRemoteImageTableViewCell::prepareForReuse()
{
    TSSettingsTableViewCell::prepareForReuse();
    shownSinceReuse_ = false;
}

void TSRemoteImageTableViewCell::willShowImage(TSImageView&, const std::shared_ptr<platform::Object>&, bool)
{
    if (shownSinceReuse_)
        return;
    shownSinceReuse_ = true;
    setNeedsLayout();
}
