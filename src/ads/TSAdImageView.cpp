#include "ads/TSAdImageView.h"

#include "ads/TSAd.h"
#include "ads/TSAdButtonModel.h"
#include "images/TSImageView.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"
#include "ui/TSButton.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kAdImageViewHotspotTapped { "adImageViewHotspotTapped:" };
constexpr platform::ControlAction kAdImageViewButtonTapped { "adImageViewButtonTapped:" };

platform::Rect adImageViewFrame(const platform::Value& hotspot)
{
    const platform::Value frame = hotspot.value(QStringLiteral("frame"));
    return platform::Rect(
        frame.at(0).toFloat(), frame.at(1).toFloat(), frame.at(2).toFloat(), frame.at(3).toFloat());
}

} // namespace

TSAdImageView::TSAdImageView(const platform::Rect& frame)
    : TSAdView(frame)
    , imageView_(TSImageView::create(platform::Rect(platform::Point(), frame.size)))
{
    setClipsToBounds(true);
    imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    addSubview(imageView_);
    // The buttons send up the chain; this view answers before anything above it can.
    handle(kAdImageViewHotspotTapped, [this](platform::Control* control) {
        if (control)
            tapHotspotAtIndex(static_cast<std::size_t>(control->tag()));
    });
    handle(kAdImageViewButtonTapped, [this](platform::Control* control) {
        if (control)
            tapAdButtonAtIndex(static_cast<std::size_t>(control->tag()));
    });
}

TSAdImageView::~TSAdImageView() = default;

platform::InterfaceOrientation TSAdImageView::orientationForBounds() const
{
    const auto size = bounds().size;
    return size.width > size.height ? platform::InterfaceOrientation::LandscapeLeft
                                    : platform::InterfaceOrientation::Portrait;
}

void TSAdImageView::adDidChange()
{
    rebuildControls();
}

void TSAdImageView::rebuildControls()
{
    for (const auto& button : hotspotButtons_)
        button->removeFromSuperview();
    for (const auto& button : adButtons_)
        button->removeFromSuperview();
    hotspotButtons_.clear();
    adButtons_.clear();
    hotspots_.clear();
    imageView_->setDelegate(std::static_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
    imageView_->setCropCenterRatio(0.5f);
    const auto orientation = orientationForBounds();
    builtForLandscape_ = platform::isLandscape(orientation);
    const auto currentAd = ad();
    imageView_->setRemoteImage(
        currentAd ? currentAd->remoteImageForInterfaceOrientation(orientation) : nullptr);
    if (!currentAd)
        return;
    hotspots_ = currentAd->hotspotsForInterfaceOrientation(orientation);
    for (std::size_t index = 0; index < hotspots_.size(); ++index) {
        auto button = std::make_shared<TSButton>();
        button->setTag(static_cast<std::int32_t>(index));
        button->addTarget(nullptr, kAdImageViewHotspotTapped, platform::ControlEventTouchUpInside);
        addSubview(button);
        hotspotButtons_.push_back(std::move(button));
    }
    const auto& models = currentAd->buttons();
    for (std::size_t index = 0; index < models.size(); ++index) {
        auto button = std::make_shared<TSButton>();
        button->setTitle(models[index].title, platform::ControlStateNormal);
        button->setTitleColor(platform::Color::white(1), platform::ControlStateNormal);
        button->setBackgroundColor(platform::Color::white(0.1f, 0.85f));
        button->setContentEdgeInsets(platform::EdgeInsets(0, 16, 0, 16));
        button->setTag(static_cast<std::int32_t>(index));
        button->addTarget(nullptr, kAdImageViewButtonTapped, platform::ControlEventTouchUpInside);
        addSubview(button);
        adButtons_.push_back(std::move(button));
    }
    setNeedsLayout();
}

platform::Rect TSAdImageView::viewRectForImageRect(const platform::Rect& imageRect) const
{
    const auto currentAd = ad();
    const auto size = bounds().size;
    const platform::Size imageSize
        = currentAd ? currentAd->imageSizeForInterfaceOrientation(orientationForBounds()) : platform::Size();
    if (imageSize.width <= 0 || imageSize.height <= 0)
        return imageRect;
    // The picture fills the page, centred: the same scale both ways, cropped at the long side.
    const float scale = std::max(size.width / imageSize.width, size.height / imageSize.height);
    const float left = (size.width - imageSize.width * scale) / 2;
    const float top = (size.height - imageSize.height * scale) / 2;
    return platform::Rect(left + imageRect.origin.x * scale, top + imageRect.origin.y * scale,
        imageRect.size.width * scale, imageRect.size.height * scale);
}

void TSAdImageView::layoutSubviews()
{
    TSAdView::layoutSubviews();
    if (ad() && builtForLandscape_ != platform::isLandscape(orientationForBounds()))
        rebuildControls();
    const auto size = bounds().size;
    imageView_->setFrame(platform::Rect(platform::Point(), size));
    for (std::size_t index = 0; index < hotspotButtons_.size(); ++index)
        hotspotButtons_[index]->setFrame(viewRectForImageRect(adImageViewFrame(hotspots_[index])));
    const auto currentAd = ad();
    if (!currentAd)
        return;
    // Buttons without a place of their own stand in a row at the bottom right.
    float right = size.width - kButtonMargin;
    for (std::size_t index = 0; index < adButtons_.size(); ++index) {
        const auto& model = currentAd->buttons()[index];
        auto& button = adButtons_[index];
        if (!model.frame.isEmpty()) {
            button->setFrame(viewRectForImageRect(model.frame));
            continue;
        }
        button->sizeToFit();
        const float width = button->frame().size.width;
        button->setFrame(
            platform::Rect(right - width, size.height - kButtonMargin - kButtonHeight, width, kButtonHeight));
        right -= width + kButtonMargin / 2;
    }
}

void TSAdImageView::tapHotspotAtIndex(std::size_t index)
{
    if (index >= hotspots_.size())
        return;
    auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->adViewDidTapHotspot(*this, hotspots_[index]);
}

void TSAdImageView::tapAdButtonAtIndex(std::size_t index)
{
    const auto currentAd = ad();
    if (!currentAd || index >= currentAd->buttons().size())
        return;
    auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->adViewDidTapAdButton(*this, currentAd->buttons()[index]);
}

std::optional<float> TSAdImageView::preferredCropCenterRatioForImage(
    TSImageView&, const std::shared_ptr<platform::Object>&, const std::shared_ptr<TSRemoteImage>&, float)
{
    return 0.5f;
}

bool TSAdImageView::shouldPreventAutomaticCropCenterRatioUpdate(TSImageView&)
{
    return true;
}
