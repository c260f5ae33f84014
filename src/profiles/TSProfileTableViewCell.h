#pragma once

#include "profiles/TSFollowButton.h"

#include "platform/ui/TableViewCell.h"

#include <memory>

class TSAvatarView;
class TSSectionLink;
namespace platform {
class Label;
}

// One person of a people list: the picture, the name, the user name and the person's bio under it,
// a follow button at the right when the person can be followed, and a divider at the foot. Main
// thread.
class TSProfileTableViewCell : public platform::TableViewCell, public TSFollowButtonDelegate {
public:
    inline static const QString kProfileCellIdentifier = QStringLiteral("kTSProfileCellIdentifier");
    static constexpr float kAvatarSize = 44;
    static constexpr float kMargin = 12;
    static constexpr float kTextLeftMargin = 12;

    explicit TSProfileTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = kProfileCellIdentifier);
    ~TSProfileTableViewCell() override;
    QString className() const override { return QStringLiteral("TSProfileTableViewCell"); }

    const std::shared_ptr<TSSectionLink>& profileSection() const { return profileSection_; }
    void setProfileSection(const std::shared_ptr<TSSectionLink>& link);
    bool showBottomDividerLine() const { return showBottomDividerLine_; }
    void setShowBottomDividerLine(bool show);
    void setForceHideBio(bool hide);

    // The row's height for that person at that width: the name, user name and (unless hidden) bio
    // measured in the text's width, at least the avatar's height, between the top and bottom margins.
    static float heightForProfileSection(
        const std::shared_ptr<TSSectionLink>& link, float maxWidth, bool forceHideBio);

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& usernameLabel() const { return usernameLabel_; }
    const std::shared_ptr<platform::Label>& bioLabel() const { return bioLabel_; }
    // Null until the row shows a person who can be followed.
    const std::shared_ptr<TSFollowButton>& followButton() const { return followButton_; }

    void layoutSubviews() override;
    void followButtonNeedsRelayout(TSFollowButton& button) override;

private:
    std::shared_ptr<TSSectionLink> profileSection_;
    bool showBottomDividerLine_ = true;
    bool forceHideBio_ = false;
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> usernameLabel_;
    std::shared_ptr<platform::Label> bioLabel_;
    std::shared_ptr<TSFollowButton> followButton_;
    std::shared_ptr<platform::View> divider_;
};
