#include "ui/TSOfflineStatusView.h"

#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/TSDeviceIdiom.h"

TSOfflineStatusView::TSOfflineStatusView(const platform::Rect& frame)
    : View(frame)
{
    setNeedsLayout();
}

TSOfflineStatusView::~TSOfflineStatusView() = default;

void TSOfflineStatusView::setTranslucent(bool translucent)
{
    if (translucent == translucent_)
        return;
    translucent_ = translucent;
    setNeedsLayout();
}

std::shared_ptr<platform::Image> TSOfflineStatusView::offlineImage() const
{
    return ts_imageNamed(
        translucent_ ? QStringLiteral("no-internet-white.png") : QStringLiteral("no-internet.png"));
}

QString TSOfflineStatusView::offlineText()
{
    return TSStringManager::defaultManager()->locStringForKey(QStringLiteral("TOC_NO_INTERNET"));
}

std::shared_ptr<const platform::Font> TSOfflineStatusView::offlineTextFont()
{
    return defaultFontOfSize(14, 2);
}

platform::Size TSOfflineStatusView::sizeThatFits(platform::Size) const
{
    const auto image = offlineImage();
    const platform::Size imageSize = image ? image->size() : platform::Size();
    const platform::Size text = ts_integralSizeWithFont(offlineText(), offlineTextFont());
    return platform::Size(4 + imageSize.width + text.width + 12, std::max(imageSize.height, text.height) + 6);
}

void TSOfflineStatusView::layoutSubviews()
{
    View::layoutSubviews();
    platform::View::performWithoutAnimation([this] {
        setCornerRadius(this, translucent_ ? 2 : 0);
        setBackgroundColor(translucent_ ? platform::Color::white(0, 0.3f) : TSColorPalette::pageColor());
        if (!offlineImageView_) {
            offlineImageView_ = std::make_shared<platform::ImageView>();
            addSubview(offlineImageView_);
        }
        offlineImageView_->setImage(offlineImage());
        offlineImageView_->sizeToFit();
        centerVertically(offlineImageView_.get());
        if (!offlineLabel_) {
            offlineLabel_ = std::make_shared<platform::Label>();
            offlineLabel_->setText(offlineText());
            offlineLabel_->setFont(offlineTextFont());
            offlineLabel_->sizeToFit();
            addSubview(offlineLabel_);
        }
        offlineLabel_->setTextColor(
            translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::veryLightTextColor());
        offlineLabel_->setBackgroundColor(translucent_ ? platform::Color::clear() : backgroundColor());
        offlineLabel_->setOpaque(!translucent_);
        centerVerticallyWith(offlineLabel_.get(), offlineImageView_.get());
        const float imageX = TSRoundToPixelGrid(
            (bounds().size.width
                - (frameWidth(offlineLabel_.get()) + frameWidth(offlineImageView_.get()) + 4))
            / 2);
        setFrameOriginX(offlineImageView_.get(), imageX);
        setFrameOriginX(offlineLabel_.get(), rightEdge(offlineImageView_.get()) + 4);
    });
}
