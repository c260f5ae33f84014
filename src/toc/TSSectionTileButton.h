#pragma once

#include "images/TSImageView.h"
#include "platform/base/ObservationToken.h"
#include "ui/TSButton.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
} // namespace platform
class TSAvatarView;
class TSBadgeButton;
class TSImageReference;
class TSMediaGradientView;
class TSSection;

// The picture tile that stands for one section in the profile's tile grid, in pageboxes and in
// section items: the section's picture fills it, its name, a magazine's author and a metric line sit
// over a darkening gradient, and small marks tell a private magazine, one the user contributes to, a
// sponsored section and whether the user can still add it. The owner sets the section and the flags;
// everything else is worked out at layout, which makes the subviews it needs on first use and hides
// the rest. Main thread only; made with std::make_shared.
class TSSectionTileButton : public TSButton, public TSImageViewDelegate {
public:
    // Below this many points on either side a picture is not stretched over the tile.
    static constexpr float kMinimumPictureSide = 100;

    // A tile of the section pickers' tile rows, on either form: the section's own picture tile,
    // without the author's picture; the row sets its action and label.
    static std::shared_ptr<platform::Control> sectionPickerTile(const std::shared_ptr<TSSection>& section);
    static constexpr float kBottomDescriptionHeight = 40;

    explicit TSSectionTileButton(const platform::Rect& frame = platform::Rect());
    ~TSSectionTileButton() override;

    const std::shared_ptr<TSSection>& section() const { return section_; }
    void setSection(const std::shared_ptr<TSSection>& section);
    // A picture that overrides the section's own; dropped when the section changes.
    const std::shared_ptr<TSImageReference>& tileImage() const { return tileImage_; }
    void setTileImage(std::shared_ptr<TSImageReference> image) { tileImage_ = std::move(image); }

    bool shouldShowDropShadow() const { return shouldShowDropShadow_; }
    void setShouldShowDropShadow(bool on) { shouldShowDropShadow_ = on; }
    bool shouldShowTitle() const { return shouldShowTitle_; }
    void setShouldShowTitle(bool on);
    bool shouldShowAuthor() const { return shouldShowAuthor_; }
    void setShouldShowAuthor(bool on);
    bool shouldShowAuthorImage() const { return shouldShowAuthorImage_; }
    void setShouldShowAuthorImage(bool on) { shouldShowAuthorImage_ = on; }
    bool shouldShowMetricLabel() const { return shouldShowMetricLabel_; }
    void setShouldShowMetricLabel(bool on);
    bool shouldShowBottomDescription() const { return shouldShowBottomDescription_; }
    void setShouldShowBottomDescription(bool on);
    bool canShowAddButton() const { return canShowAddButton_; }
    void setCanShowAddButton(bool on);
    bool canShowSponsoredBadge() const { return canShowSponsoredBadge_; }
    void setCanShowSponsoredBadge(bool on) { canShowSponsoredBadge_ = on; }
    bool allowPrimaryImageColorAsLoadingBackgroundColor() const { return allowPrimaryColor_; }
    void setAllowPrimaryImageColorAsLoadingBackgroundColor(bool on);
    bool shouldPreventImageUpscaling() const { return shouldPreventImageUpscaling_; }
    void setShouldPreventImageUpscaling(bool on) { shouldPreventImageUpscaling_ = on; }
    bool forceCenterCrop() const { return forceCenterCrop_; }
    void setForceCenterCrop(bool on) { forceCenterCrop_ = on; }
    bool forceTopGradient() const { return forceTopGradient_; }
    void setForceTopGradient(bool on);
    bool bottomAlignTitle() const { return bottomAlignTitle_; }
    void setBottomAlignTitle(bool on) { bottomAlignTitle_ = on; }
    // Sizes of 8 or less mean: chosen from the tile's size.
    float titleFontSize() const { return titleFontSize_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    int titleFontWeight() const { return titleFontWeight_; }
    void setTitleFontWeight(int weight) { titleFontWeight_ = weight; }
    float authorFontSize() const { return authorFontSize_; }
    void setAuthorFontSize(float size) { authorFontSize_ = size; }

    // The subviews, once a layout made them.
    const std::shared_ptr<TSImageView>& remoteImageView() const { return remoteImageView_; }
    const std::shared_ptr<TSMediaGradientView>& gradientView() const { return gradientView_; }
    const std::shared_ptr<platform::Label>& sectionTitleLabel() const { return sectionTitleLabel_; }
    const std::shared_ptr<platform::Label>& sectionAuthorLabel() const { return sectionAuthorLabel_; }
    const std::shared_ptr<platform::Label>& metricLabel() const { return metricLabel_; }
    const std::shared_ptr<platform::Label>& bottomDescriptionLabel() const { return bottomDescriptionLabel_; }
    const std::shared_ptr<TSAvatarView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<TSButton>& addButton() const { return addButton_; }
    const std::shared_ptr<platform::ImageView>& lockImageView() const { return lockImageView_; }
    const std::shared_ptr<platform::ImageView>& contributingImageView() const
    {
        return contributingImageView_;
    }
    const std::shared_ptr<TSBadgeButton>& sponsoredBadgeButton() const { return sponsoredBadgeButton_; }

    // The section's row name, else its display name.
    QString title() const;
    QString accessibilityLabelText() const;
    bool canUserAddSection() const;
    void addButtonTapped();
    // The picture shown while the section has none: its service's tile colour for a service's main
    // feed, else one of the tile gradients picked by the section's identifier.
    std::shared_ptr<platform::Image> placeholderImage() const;

    // The areas and sizes layout works from.
    platform::Rect imageRect() const;
    platform::EdgeInsets effectiveInsets() const;
    float titlePointSize() const;
    float authorPointSize() const;

    void layoutSubviews() override;

    // TSImageViewDelegate
    std::optional<std::shared_ptr<platform::Object>> imageToShowForImage(
        TSImageView& view, const std::shared_ptr<platform::Object>& image) override;
    std::optional<float> maxScaleFactorForImageView(TSImageView& view, float suggestedScaleFactor) override;
    std::optional<float> preferredCropCenterRatioForImage(TSImageView& view,
        const std::shared_ptr<platform::Object>& image, const std::shared_ptr<TSRemoteImage>& remoteImage,
        float existingRatio) override;

private:
    void changeFlag(bool& flag, bool on);
    std::shared_ptr<platform::Label> makeLabel();
    void styleLabel(platform::Label& label) const;

    std::shared_ptr<TSSection> section_;
    std::shared_ptr<TSImageReference> tileImage_;
    bool shouldShowDropShadow_ = true;
    bool shouldShowTitle_ = true;
    bool shouldShowAuthor_ = true;
    bool shouldShowAuthorImage_ = true;
    bool shouldShowMetricLabel_ = false;
    bool shouldShowBottomDescription_ = false;
    bool canShowAddButton_ = true;
    bool canShowSponsoredBadge_ = true;
    bool allowPrimaryColor_ = false;
    bool shouldPreventImageUpscaling_ = false;
    bool forceCenterCrop_ = false;
    bool forceTopGradient_ = false;
    bool bottomAlignTitle_ = false;
    float titleFontSize_ = 0;
    int titleFontWeight_ = 2;
    float authorFontSize_ = 0;
    // Set while the add button fades out after a tap.
    bool addButtonFading_ = false;

    std::shared_ptr<TSImageView> remoteImageView_;
    std::shared_ptr<TSMediaGradientView> gradientView_;
    std::shared_ptr<platform::Label> sectionTitleLabel_;
    std::shared_ptr<platform::Label> sectionAuthorLabel_;
    std::shared_ptr<platform::Label> metricLabel_;
    std::shared_ptr<platform::Label> bottomDescriptionLabel_;
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<TSButton> addButton_;
    std::shared_ptr<platform::ImageView> lockImageView_;
    std::shared_ptr<platform::ImageView> contributingImageView_;
    std::shared_ptr<TSBadgeButton> sponsoredBadgeButton_;
    platform::ObservationToken activityToken_;
};
