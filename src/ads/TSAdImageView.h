#pragma once

#include "ads/TSAdView.h"
#include "images/TSImageView.h"
#include "platform/ui/InterfaceOrientation.h"

#include <vector>

class TSButton;

// The full-page picture ad: the ad's picture for the orientation shown, scaled to fill the page
// (centred, cropped at the edges), with a transparent touch area over each hot spot and the ad's
// buttons drawn where the ad puts them. Taps go to the delegate; the view opens nothing itself.
class TSAdImageView : public TSAdView, public TSImageViewDelegate {
public:
    explicit TSAdImageView(const platform::Rect& frame = platform::Rect());
    ~TSAdImageView() override;
    QString className() const override { return QStringLiteral("TSAdImageView"); }

    static constexpr float kButtonHeight = 44;
    static constexpr float kButtonMargin = 24;

    TSImageView* imageView() const { return imageView_.get(); }
    const std::vector<std::shared_ptr<TSButton>>& hotspotButtons() const { return hotspotButtons_; }
    const std::vector<std::shared_ptr<TSButton>>& adButtons() const { return adButtons_; }

    // Picture points to this view's points, for the orientation the view's shape says.
    platform::Rect viewRectForImageRect(const platform::Rect& imageRect) const;

    void layoutSubviews() override;

    void tapHotspotAtIndex(std::size_t index);
    void tapAdButtonAtIndex(std::size_t index);

    // The picture is always cropped about its middle, where the hot spots expect it.
    std::optional<float> preferredCropCenterRatioForImage(TSImageView& view,
        const std::shared_ptr<platform::Object>& image, const std::shared_ptr<TSRemoteImage>& remoteImage,
        float existingRatio) override;
    bool shouldPreventAutomaticCropCenterRatioUpdate(TSImageView& view) override;

protected:
    void adDidChange() override;

private:
    platform::InterfaceOrientation orientationForBounds() const;
    void rebuildControls();

    std::shared_ptr<TSImageView> imageView_;
    std::vector<std::shared_ptr<TSButton>> hotspotButtons_;
    std::vector<std::shared_ptr<TSButton>> adButtons_;
    std::vector<platform::Value> hotspots_;
    bool builtForLandscape_ = false;
};
