#pragma once

#include "profiles/TSFollowButton.h"

#include "ui/TSView.h"

#include <memory>

class TSAvatarView;
class TSFeed;
class TSSection;
namespace platform {
class Label;
}

// The head of a person's profile: the person's picture, name, user name and bio over the profile
// box colour, and a follow button when the person can be followed. It lays its contents out in the
// content frame it is given (the whole bounds until then). Main thread.
class TSProfileView : public TSView, public TSFollowButtonDelegate {
public:
    static constexpr float kAvatarSize = 72;
    static constexpr float kPadding = 16;

    // Null without a feed. The person's own head never offers to follow (withFollowButton false
    // leaves it out for any other reason too).
    static std::shared_ptr<TSProfileView> createWithFeed(
        const std::shared_ptr<TSFeed>& feed, bool withFollowButton = true);
    explicit TSProfileView(std::shared_ptr<TSFeed> feed);
    ~TSProfileView() override;
    QString className() const override { return QStringLiteral("TSProfileView"); }

    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    std::shared_ptr<TSSection> section() const;
    const platform::Rect& contentFrame() const { return contentFrame_; }
    void setContentFrame(const platform::Rect& frame);

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& usernameLabel() const { return usernameLabel_; }
    const std::shared_ptr<platform::Label>& bioLabel() const { return bioLabel_; }
    const std::shared_ptr<TSAvatarView>& avatarView() const { return avatarView_; }
    // Null for a person who cannot be followed (the person's own profile among them).
    const std::shared_ptr<TSFollowButton>& followButton() const { return followButton_; }

    // As tall as the picture or the text with the follow button under it, whichever is taller.
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    void followButtonNeedsRelayout(TSFollowButton& button) override;

private:
    std::shared_ptr<TSFeed> feed_;
    platform::Rect contentFrame_;
    bool hasContentFrame_ = false;
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> usernameLabel_;
    std::shared_ptr<platform::Label> bioLabel_;
    std::shared_ptr<TSFollowButton> followButton_;
};
