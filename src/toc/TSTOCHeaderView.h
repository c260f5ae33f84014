#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

class TSAvatarButton;
class TSButton;
class TSRemoteImage;
class TSTOCHeaderView;
class TSUnreadCountBubbleLabel;

class TSTOCHeaderViewDelegate {
public:
    virtual ~TSTOCHeaderViewDelegate() = default;
    virtual void didTapShowProfile(TSTOCHeaderView& view) = 0;
    virtual void didTapShowNotifications(TSTOCHeaderView& view) = 0;
    virtual void didTapShowSettings(TSTOCHeaderView& view) = 0;
};

// The row above the profile's tile grid: the user's avatar and name (both open the profile) on the
// left, settings and, where notifications are in use, a notifications button with an unread bubble
// on the right; a second bubble over settings counts unread help-desk replies. The owner sets the
// values. Main thread.
class TSTOCHeaderView : public platform::View {
public:
    static constexpr float kHorizontalInset = 10;
    static constexpr float kTopInset = 10;
    static constexpr float kBottomPadding = 10;
    static constexpr float kAvatarDiameter = 24;
    static constexpr float kButtonToButtonHorizontalPadding = 25;
    static constexpr float preferredHeight() { return kTopInset + kAvatarDiameter + kBottomPadding; }

    explicit TSTOCHeaderView(const platform::Rect& frame = platform::Rect());
    ~TSTOCHeaderView() override;

    const std::shared_ptr<TSRemoteImage>& avatarImage() const { return avatarImage_; }
    void setAvatarImage(const std::shared_ptr<TSRemoteImage>& image);
    const QString& displayName() const { return displayName_; }
    void setDisplayName(const QString& name);
    std::uint32_t notificationsCount() const { return notificationsCount_; }
    void setNotificationsCount(std::uint32_t count);
    std::uint32_t helpDeskCount() const { return helpDeskCount_; }
    void setHelpDeskCount(std::uint32_t count);
    std::weak_ptr<TSTOCHeaderViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TSTOCHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }

    platform::Rect contentFrame() const;
    // Notifications have a tab of their own in the tabbed phone interface.
    static bool shouldShowNotificationsButton();

    const std::shared_ptr<TSAvatarButton>& avatarButton() const { return avatarButton_; }
    const std::shared_ptr<TSButton>& nameButton() const { return nameButton_; }
    const std::shared_ptr<TSButton>& settingsButton() const { return settingsButton_; }
    const std::shared_ptr<TSButton>& notificationsButton() const { return notificationsButton_; }
    const std::shared_ptr<TSUnreadCountBubbleLabel>& unreadCountBubble() const { return unreadCountBubble_; }
    const std::shared_ptr<TSUnreadCountBubbleLabel>& helpDeskCountBubble() const
    {
        return helpDeskCountBubble_;
    }

    void layoutSubviews() override;

private:
    std::shared_ptr<TSUnreadCountBubbleLabel> makeBubble() const;

    std::shared_ptr<TSRemoteImage> avatarImage_;
    QString displayName_;
    std::uint32_t notificationsCount_ = 0;
    std::uint32_t helpDeskCount_ = 0;
    std::weak_ptr<TSTOCHeaderViewDelegate> delegate_;
    std::shared_ptr<TSAvatarButton> avatarButton_;
    std::shared_ptr<TSButton> nameButton_, settingsButton_, notificationsButton_;
    std::shared_ptr<TSUnreadCountBubbleLabel> unreadCountBubble_, helpDeskCountBubble_;
};
