#pragma once

#include "model/TSSectionLink.h"
#include "social/TSMagazineRows.h"
#include "ui/TSContentTableViewCell.h"

#include <memory>

namespace platform {
class Label;
}
class TSAvatarView;
class TSMagazineThumbnailButton;
class TSSection;

// One magazine as a list row: its cover on the left, and beside it the owner's picture and byline,
// the description and the metrics. The row takes the tap, not the cover. Main thread.
class TSMagazineThumbnailTableViewCell : public TSContentTableViewCell, public TSMagazineRow {
public:
    static constexpr float kMagazineButtonWidth = 100;

    using TSContentTableViewCell::TSContentTableViewCell;
    QString className() const override { return QStringLiteral("TSMagazineThumbnailTableViewCell"); }

    // 100 ÷ (80 ÷ 100) + 2 × 10.
    static float preferredHeight();

    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }
    void setMagazine(std::shared_ptr<TSSection> magazine);
    // As a row of the shares list.
    void showMagazine(const std::shared_ptr<TSSectionLink>& magazine) override { setMagazine(magazine); }
    const std::shared_ptr<TSMagazineThumbnailButton>& magazineButton() const { return magazineButton_; }
    const std::shared_ptr<TSAvatarView>& authorAvatarView() const { return authorAvatarView_; }
    const std::shared_ptr<platform::Label>& authorLabel() const { return authorLabel_; }
    const std::shared_ptr<platform::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<platform::Label>& metricsLabel() const { return metricsLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<TSSection> magazine_;
    std::shared_ptr<TSMagazineThumbnailButton> magazineButton_;
    std::shared_ptr<TSAvatarView> authorAvatarView_;
    std::shared_ptr<platform::Label> authorLabel_;
    std::shared_ptr<platform::Label> descriptionLabel_;
    std::shared_ptr<platform::Label> metricsLabel_;
};
