#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class TSAvatarView;
class TSSection;
namespace platform {
class Label;
}

// One magazine of a shares list: the picture, the name and, under it, the magazine's author, with a
// divider at the foot. It stands in for the magazines' own row, which the magazines make above this
// layer; people have the profiles' row. Main thread.
class TSSocialPersonTableViewCell : public platform::TableViewCell {
public:
    static constexpr float kAvatarSize = 40;
    static constexpr float kMargin = 10;

    explicit TSSocialPersonTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSSocialPersonTableViewCell() override;
    QString className() const override { return QStringLiteral("TSSocialPersonTableViewCell"); }

    const std::shared_ptr<TSSection>& section() const { return section_; }
    void setSection(const std::shared_ptr<TSSection>& section);
    void setShowBottomDividerLine(bool show);
    // The height of a row for that section at that width: the avatar's between the margins.
    static float heightForSection(const std::shared_ptr<TSSection>& section, float maxWidth);

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detailLabel_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<TSSection> section_;
    bool showBottomDividerLine_ = true;
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> detailLabel_;
    std::shared_ptr<platform::View> divider_;
};
