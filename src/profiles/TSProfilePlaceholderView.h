#pragma once

#include "profiles/TSFollowButton.h"
#include "ui/TSView.h"

#include <memory>

class TSButton;
class TSSection;
namespace platform {
class Label;
}

// What an empty profile shows in place of its pages: a title and a line saying why it is empty, and
// a way to get started. On the person's own profile that is finding stories in the content guide;
// on another person's, following them. Main thread.
class TSProfilePlaceholderView : public TSView, public TSFollowButtonDelegate {
public:
    // Null without a section.
    static std::shared_ptr<TSProfilePlaceholderView> createWithProfileSection(
        const std::shared_ptr<TSSection>& section);
    explicit TSProfilePlaceholderView(std::shared_ptr<TSSection> section);
    ~TSProfilePlaceholderView() override;
    QString className() const override { return QStringLiteral("TSProfilePlaceholderView"); }

    const std::shared_ptr<TSSection>& profileSection() const { return section_; }
    bool isCurrentUser() const { return currentUser_; }
    // Whether the profile shown is the person's own.
    void setCurrentUser(bool currentUser);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& messageLabel() const { return messageLabel_; }
    // The get-started button: the content guide on the own profile, a follow button on another's.
    const std::shared_ptr<TSButton>& getStartedButton() const { return getStartedButton_; }

    void layoutSubviews() override;
    // The follow button's new title ("Unfollow") takes the width it needs.
    void followButtonNeedsRelayout(TSFollowButton& button) override;

private:
    void rebuild();

    std::shared_ptr<TSSection> section_;
    bool currentUser_ = false;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> messageLabel_;
    std::shared_ptr<TSButton> getStartedButton_;
};
