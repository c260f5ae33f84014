#pragma once

#include "guide/TSSectionTableViewCell.h"

#include <memory>

namespace platform {
class View;
}

// The row of one section found by search, each kind drawn in its own way: a plain section or a
// person's profile with a round 40-point picture, a magazine beside its 72 × 96 cover with the text
// at the cover's top, a topic as an upper-cased title in a framed box without picture or summary. In
// a search for people a profile's title can be followed by its service's small icon. It runs the
// section row's layout and then moves what differs. Main thread.
class TSSearchSectionTableViewCell : public TSSectionTableViewCell {
public:
    explicit TSSearchSectionTableViewCell(const QString& reuseIdentifier = QString());
    ~TSSearchSectionTableViewCell() override;
    QString className() const override { return QStringLiteral("TSSearchSectionTableViewCell"); }

    enum class ItemDisplayType { Section = 0, Topic = 1, Magazine = 2, Profile = 3 };

    static constexpr float kMargin = 14;
    static constexpr float kImageSide = 40;
    static constexpr float kCoverWidth = 72;
    static constexpr float kCoverHeight = 96;
    static constexpr float kTopicBoxInset = 8;
    static constexpr float kTrailingServiceSide = 12;
    static constexpr float kTrailingServiceGap = 6;

    bool serviceImageTrailsTitle() const { return serviceImageTrailsTitle_; }
    void setServiceImageTrailsTitle(bool trails) { serviceImageTrailsTitle_ = trails; }
    bool disableRoundAvatars() const { return disableRoundAvatars_; }
    void setDisableRoundAvatars(bool disable) { disableRoundAvatars_ = disable; }
    ItemDisplayType itemDisplayType() const { return itemDisplayType_; }
    const std::shared_ptr<platform::View>& topicBackground() const { return topicBackground_; }
    const std::shared_ptr<TSImageView>& trailingServiceImageView() const { return trailingServiceImageView_; }

    void setSection(const std::shared_ptr<TSSection>& section) override;

    // The section row's hooks, answered for search.
    float titleFontSize() const override;
    int titleFontWeight() const override { return 2; }
    std::shared_ptr<platform::Font> subtitleFont() const override;
    std::shared_ptr<platform::Font> metadataTitleFont() const override;
    QString title() const override;
    bool shouldShowSectionImageView() const override;
    bool shouldShowSubtitle() const override;
    platform::Color titleLabelTextColor() const override;
    platform::Color subtitleLabelTextColor() const override;
    bool shouldShowSectionType() const override { return false; }
    bool shouldShowServiceImage() const override { return false; }
    bool shouldShowSuffix() const override { return false; }
    bool shouldShowSponsoredBadge() const override { return false; }
    float contentHorizontalMargin() const override { return kMargin; }
    float sectionHorizontalMargin() const override { return kMargin; }
    platform::Rect cellFullImageFrame() const override;
    platform::Rect cellIconImageFrame() const override;

    bool shouldShowTopicBackground() const { return itemDisplayType_ == ItemDisplayType::Topic; }
    bool shouldShowTrailingServiceImage() const;

    void layoutSubviews() override;

private:
    bool serviceImageTrailsTitle_ = false;
    bool disableRoundAvatars_ = false;
    ItemDisplayType itemDisplayType_ = ItemDisplayType::Section;
    std::shared_ptr<platform::View> topicBackground_;
    std::shared_ptr<TSImageView> trailingServiceImageView_;
};
