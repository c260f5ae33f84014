#pragma once

#include "images/TSImageView.h"
#include "ui/TSContentTableViewCell.h"

#include "platform/base/Action.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {
class Font;
class Image;
class ImageView;
class Label;
} // namespace platform
class TSBadgeButton;
class TSButton;
class TSRemoteImage;
class TSSection;
class TSSectionTableViewCell;
class TSUnreadCountView;

// Sent up the responder chain when a row turned selected or touched or stopped being so (the picker
// redraws the divider of the row above it).
inline constexpr platform::Action<void(TSSectionTableViewCell*, bool)>
    kTSSectionTableViewCellDidChangeSelectedOrHighlightedState {
        "sectionTableViewCell:didChangeSelectedOrHighlightedState:"
    };

// The row of one section: its picture (or icon) at the left, its title with a suffix and a verified
// mark, below it a line with the service's small icon, a sponsored badge and the summary; at the
// right an add button, the unread count and a type icon, as the section and the row's settings ask.
// The add button follows the section (or adds it to the contents) and plays a short "added" in the
// row. Everything is placed in layoutSubviews; its views are made on the first layout that needs
// them and then only shown, hidden and moved. Subclasses answer the hooks to draw other kinds of row.
// Main thread.
class TSSectionTableViewCell : public TSContentTableViewCell, public TSImageViewDelegate {
public:
    explicit TSSectionTableViewCell(const QString& reuseIdentifier = QString());
    ~TSSectionTableViewCell() override;
    QString className() const override { return QStringLiteral("TSSectionTableViewCell"); }

    static constexpr float kSectionHorizontalMargin = 10;
    static constexpr float kFullImageSide = 38;
    static constexpr float kIconImageSide = 24;
    static constexpr float kServiceImageSide = 12;
    static constexpr float kVerifiedSide = 15;
    static constexpr float kAddButtonHitOutset = 18;
    static constexpr double kAddedFadeOutDuration = 0.2;
    static constexpr double kAddedFadeInDuration = 0.2;
    static constexpr double kAddedHoldDelay = 0.4;
    static constexpr double kAddedFadeAwayDuration = 0.6;

    const std::shared_ptr<TSSection>& section() const { return section_; }
    virtual void setSection(const std::shared_ptr<TSSection>& section);
    bool isDisabled() const { return disabled_; }
    void setDisabled(bool disabled);
    // The property; the badge shows only with a count, and never while editing.
    bool showUnreadCountProperty() const { return showUnreadCount_; }
    void setShowUnreadCount(bool show);
    bool showAddSectionButton() const { return showAddSectionButton_; }
    void setShowAddSectionButton(bool show) { showAddSectionButton_ = show; }
    bool showSectionType() const { return showSectionType_; }
    void setShowSectionType(bool show) { showSectionType_ = show; }
    bool showServiceImage() const { return showServiceImage_; }
    void setShowServiceImage(bool show) { showServiceImage_ = show; }
    bool invertHighlightTextColor() const { return invertHighlightTextColor_; }
    void setInvertHighlightTextColor(bool invert);
    bool useClearBackgroundColorForLabels() const { return useClearBackgroundColorForLabels_; }
    void setUseClearBackgroundColorForLabels(bool clear) { useClearBackgroundColorForLabels_ = clear; }
    // 0 full; 1 compact (no second line's extras, suffix or verified mark); 2 compact without picture.
    std::int32_t displayMode() const { return displayMode_; }
    void setDisplayMode(std::int32_t mode) { displayMode_ = mode; }
    // 0 light, 1 dark.
    std::int32_t displayStyle() const { return displayStyle_; }
    void setDisplayStyle(std::int32_t style) { displayStyle_ = style; }

    // --- Hooks (this class's answers) ----------------------------------------------------------------
    static float defaultTitleFontSize();
    static std::shared_ptr<platform::Font> defaultMetadataTitleFont();
    virtual float titleFontSize() const { return defaultTitleFontSize(); }
    virtual int titleFontWeight() const { return 1; }
    virtual std::shared_ptr<platform::Font> titleFont() const;
    virtual std::shared_ptr<platform::Font> subtitleFont() const;
    virtual std::shared_ptr<platform::Font> metadataTitleFont() const { return defaultMetadataTitleFont(); }
    virtual QString title() const;
    virtual QString subtitle() const;
    virtual QString suffix() const;
    std::uint32_t unreadCount() const;
    virtual std::shared_ptr<platform::Image> sectionTypeImage() const;
    std::shared_ptr<platform::Image> sectionImageFromDisk() const;
    std::shared_ptr<TSRemoteImage> serviceRemoteImage() const;
    bool isFavorite() const;
    bool isAccount() const;
    bool isExpansionRow() const;
    bool isSectionImageFavicon() const;
    virtual bool shouldShowSectionImageView() const;
    bool showVerified() const;
    virtual bool shouldShowSponsoredBadge() const;
    // The getter: the property, a count, and not editing.
    bool showUnreadCount() const;
    virtual bool shouldShowSubtitle() const;
    virtual bool shouldShowServiceImage() const;
    bool shouldShowAddSectionButton() const;
    virtual bool shouldShowSectionType() const { return showSectionType_; }
    bool shouldShowSectionTypeImage() const { return shouldShowSectionType() && sectionTypeImage(); }
    virtual bool shouldShowSuffix() const { return displayMode_ == 0; }
    virtual platform::Color titleLabelTextColor() const;
    virtual platform::Color subtitleLabelTextColor() const;
    virtual float sectionHorizontalMargin() const { return kSectionHorizontalMargin; }
    virtual platform::Rect cellFullImageFrame() const;
    virtual platform::Rect cellIconImageFrame() const;
    float dividerLineLeftInset() const override;
    float dividerLineRightInset() const override;
    platform::Color topDividerLineColor() const override;
    platform::Color bottomDividerLineColor() const override;

    // The views, null until a layout needed them.
    const std::shared_ptr<TSImageView>& sectionImageView() const { return sectionImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& suffixLabel() const { return suffixLabel_; }
    const std::shared_ptr<platform::Label>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<TSImageView>& verifiedImageView() const { return verifiedImageView_; }
    const std::shared_ptr<TSImageView>& serviceImageView() const { return serviceImageView_; }
    const std::shared_ptr<TSUnreadCountView>& unreadCountView() const { return unreadCountView_; }
    const std::shared_ptr<TSButton>& addSectionButton() const { return addSectionButton_; }
    const std::shared_ptr<TSBadgeButton>& sponsoredBadgeButton() const { return sponsoredBadgeButton_; }
    const std::shared_ptr<platform::ImageView>& sectionTypeImageView() const { return sectionTypeImageView_; }
    // The "added" confirmation while it plays.
    const std::shared_ptr<platform::Label>& addedLabel() const { return addedLabel_; }

    // Follows the section unless it is a favourite already, and plays the confirmation.
    void addSectionButtonTapped();

    void setHighlighted(bool highlighted, bool animated) override;
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;
    // TSImageViewDelegate.
    bool shouldUseDarkLoadingBackground(TSImageView&) override { return displayStyle_ == 1; }

protected:
    bool isHighlightedOrSelected() const { return isHighlighted() || isSelected(); }
    // The labels' background: clear when asked or while touched, else the row's colour.
    std::optional<platform::Color> labelBackgroundColor() const;
    void reportSelectedOrHighlightedState();
    float roundedToPixelGrid(float value) const;
    // The width the last layout kept free at the right (the add button, the unread count, the type).
    float layoutRightReserve() const { return layoutRightReserve_; }

private:
    void layoutAddButton(float& rightReserve);
    void playAddedAnimation();

    std::shared_ptr<TSSection> section_;
    bool disabled_ = false;
    bool showUnreadCount_ = false;
    bool showAddSectionButton_ = false;
    bool showSectionType_ = false;
    bool showServiceImage_ = false;
    bool invertHighlightTextColor_ = true;
    bool useClearBackgroundColorForLabels_ = false;
    std::int32_t displayMode_ = 0;
    std::int32_t displayStyle_ = 0;
    float layoutRightReserve_ = kSectionHorizontalMargin;

    std::shared_ptr<TSImageView> sectionImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> suffixLabel_;
    std::shared_ptr<platform::Label> subtitleLabel_;
    std::shared_ptr<TSImageView> verifiedImageView_;
    std::shared_ptr<TSImageView> serviceImageView_;
    std::shared_ptr<TSUnreadCountView> unreadCountView_;
    std::shared_ptr<TSButton> addSectionButton_;
    std::shared_ptr<TSBadgeButton> sponsoredBadgeButton_;
    std::shared_ptr<platform::ImageView> sectionTypeImageView_;
    std::shared_ptr<platform::ImageView> addedCheckmarkView_;
    std::shared_ptr<platform::Label> addedLabel_;
};
