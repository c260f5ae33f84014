#pragma once

#include "ui/TSView.h"

#include <memory>

class TSAvatarView;
class TSItem;
namespace platform {
class Label;
}

// The author's profile at the top of the author popover: their picture, name, user name in the
// service's own form ("@bo") and bio. Main thread.
class TSAuthorPopoverProfileView : public TSView {
public:
    static constexpr float kAvatarSize = 56;
    static constexpr float kPadding = 12;

    explicit TSAuthorPopoverProfileView(const std::shared_ptr<TSItem>& item);
    ~TSAuthorPopoverProfileView() override;
    QString className() const override { return QStringLiteral("TSAuthorPopoverProfileView"); }

    // The author's user name as their service writes it in a popover, or empty without one.
    static QString usernameTextForItem(const std::shared_ptr<TSItem>& item);

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& usernameLabel() const { return usernameLabel_; }
    const std::shared_ptr<platform::Label>& bioLabel() const { return bioLabel_; }
    const std::shared_ptr<TSAvatarView>& avatarView() const { return avatarView_; }

    // As tall as the picture or the text, whichever is taller.
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> usernameLabel_;
    std::shared_ptr<platform::Label> bioLabel_;
};
