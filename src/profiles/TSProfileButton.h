#pragma once

#include "ui/TSButton.h"

#include <cstdint>
#include <memory>

class TSAvatarView;
class TSSectionLink;
namespace platform {
class Label;
}

// A person as one button: the picture, the name and, under it, how many magazines the person keeps.
// Its content sits inset by contentInset on every side, so that a caller lines the content up with
// what is beside it by moving the button out by that much. Main thread.
class TSProfileButton : public TSButton {
public:
    static constexpr float kContentInset = 4;
    static constexpr float kAvatarSize = 36;

    static std::shared_ptr<TSProfileButton> profileButtonWithSectionLink(
        const std::shared_ptr<TSSectionLink>& link);
    TSProfileButton();
    ~TSProfileButton() override;
    QString className() const override { return QStringLiteral("TSProfileButton"); }

    const std::shared_ptr<TSSectionLink>& sectionLink() const { return sectionLink_; }
    std::uint32_t magazineCount() const { return magazineCount_; }
    void setMagazineCount(std::uint32_t count);
    float contentInset() const { return kContentInset; }
    // The magazines line: "1 magazine", "%u magazines"; empty for none.
    QString magazineCountText() const;

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }

    // As wide as the longer line needs beside the picture, no wider than the width asked.
    platform::Size sizeThatFits(platform::Size size) const override;
    void sizeToFitInWidth(float width);
    void layoutSubviews() override;

private:
    std::shared_ptr<TSSectionLink> sectionLink_;
    std::uint32_t magazineCount_ = 0;
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> countLabel_;
};
