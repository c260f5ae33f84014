#pragma once

#include "items/TSNanoSharerItems.h"

#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoFollowButton.h"
#include "items/TSNanoMiniSocialButtons.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Color.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSAttributedText;
class TSAttributionProfileBarDelegate;
class TSAvatarView;
class TSFeed;
class TSImageReference;
class TSImageView;
class TSItem;
class TSLabel;
class TSSectionLink;
namespace platform {
class Label;
} // namespace platform

// The strip at the top of a timeline item that says whom it comes from: the author's avatar and
// name, a subtitle (the magazine it was flipped into or from, or why it is shown), the post's age
// and service icon or a follow button, the author's own words, and the small social buttons; above
// them an activity notification's text and a "retweeted" line. When people the reader follows shared
// the item too, their avatars and a line counting them take the place of the name block.
//
// The owner sets the item, feed and flags, asks sizeThatFits for the bar's height at its width and
// places it; taps that land in the bar are handed to handleTap. Texts and the items they come from
// are built once per item and kept. The delegate is held weakly. Main thread.
class TSAttributionProfileBar : public TSView,
                                public TSNanoMiniSocialButtonsHolder,
                                public TSNanoFollowButtonDelegate {
public:
    TSAttributionProfileBar();
    ~TSAttributionProfileBar() override;

    QString className() const override { return QStringLiteral("TSAttributionProfileBar"); }

    // --- What it shows ---
    const std::shared_ptr<TSItem>& item() const { return item_; }
    // Set the feed first: the author depends on it. An equal item changes nothing.
    void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    const platform::EdgeInsets& insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets);
    static platform::EdgeInsets defaultContentInsets() { return platform::EdgeInsets(10, 12, 10, 12); }
    const std::shared_ptr<TSItem>& notificationItem() const { return notificationItem_; }
    void setNotificationItem(std::shared_ptr<TSItem> notification)
    {
        notificationItem_ = std::move(notification);
    }
    void setCanShowDividerLine(bool on) { canShowDividerLine_ = on; }
    void setCanShowFollowButton(bool on) { canShowFollowButton_ = on; }
    void setForceHideAuthorAvatarView(bool on) { forceHideAuthorAvatarView_ = on; }
    void setForceHideCaption(bool on) { forceHideCaption_ = on; }
    void setForceHideTimestamp(bool on) { forceHideTimestamp_ = on; }
    void setForceHideSocialButtonsView(bool on) { forceHideSocialButtonsView_ = on; }
    std::shared_ptr<TSAttributionProfileBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAttributionProfileBarDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // --- Whom it names (worked out on first use, kept until the item changes) ---
    std::shared_ptr<TSItem> sourceItem() const;
    std::shared_ptr<TSItem> authorItem() const;
    // The other service's update that reshared the author's (a retweet), or null.
    std::shared_ptr<TSItem> retweetItem() const;
    const std::vector<std::shared_ptr<TSItem>>& alsoSharedByItems() const;

    // --- What shows ---
    bool shouldShowActivityLabel() const;
    bool shouldShowActivityCaptionLabel() const;
    bool shouldShowActivityDividerLine() const { return shouldShowActivityLabel(); }
    bool shouldShowRetweetLabel() const;
    bool shouldShowTitleLabel() const;
    bool shouldShowSubtitleLabel() const;
    bool shouldShowAuthorAvatarView() const { return !forceHideAuthorAvatarView_; }
    bool shouldShowAlsoPostedByViews() const { return !alsoSharedByItems().empty(); }
    bool shouldShowFollowButton() const;
    bool shouldShowTimestampLabel() const;
    bool shouldShowServiceImage() const;
    bool shouldShowCaptionLabel() const;
    bool shouldShowDividerLine() const { return canShowDividerLine_; }
    bool shouldShowSocialButtonsView() const;
    bool shouldShowMagazineNameForItem(const std::shared_ptr<TSItem>& item) const;
    bool shouldShowOriginalFlipForItem(const std::shared_ptr<TSItem>& item) const;
    bool shouldShowReason() const;
    std::shared_ptr<TSSectionLink> followButtonSectionToFollow() const;
    std::shared_ptr<TSImageReference> serviceImage() const;
    std::shared_ptr<platform::Object> authorAvatarImage() const;

    // --- Texts (built on first use; dropped when the item or the translucency changes) ---
    std::shared_ptr<TSAttributedText> activityAttributedString() const;
    std::shared_ptr<TSAttributedText> activityCaptionAttributedString() const;
    std::shared_ptr<TSAttributedText> retweetAttributedString() const;
    std::shared_ptr<TSAttributedText> titleAttributedString() const;
    std::shared_ptr<TSAttributedText> subtitleAttributedString() const;
    std::shared_ptr<TSAttributedText> captionAttributedString() const;
    QString timestampText() const;
    QString alsoSharedByText() const;
    void clearCachedStrings();

    // --- Metrics ---
    static constexpr float kAuthorAvatarWidthAndHeight = 40;
    static constexpr float kAuthorAvatarViewRightMargin = 8;
    static constexpr std::uint32_t kMaxNumberOfLines = 2;
    static constexpr float kActivityCaptionLabelTopMargin = 6;
    static constexpr float kDividerMargin = 10;
    static constexpr float kRetweetBottomMargin = 6;
    static constexpr float kTitleBottomMargin = 0;
    static constexpr float kSmallMargin = 2;
    static constexpr float kRightItemLeftMargin = 4;
    static constexpr float kServiceImageWidthHeight = 12;
    static constexpr float kDividerLineWidth = 120;
    platform::Color dividerLineColor() const;

    // --- Measuring, layout and taps ---
    platform::Rect contentFrame() const;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    // A tap of the owner's, at a point in the bar's own coordinates.
    void handleTap(platform::Point location);
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* view) const;
    void forceRelayoutAndResnapshot();
    void deferredForceRelayoutAndResnapshot();
    bool isRelayoutPending() const { return deferredRelayout_.isPending(); }

    TSLabel* activityLabel() const { return activityLabel_.get(); }
    TSLabel* retweetLabel() const { return retweetLabel_.get(); }
    TSLabel* titleLabel() const { return titleLabel_.get(); }
    TSLabel* subtitleLabel() const { return subtitleLabel_.get(); }
    TSLabel* captionLabel() const { return captionLabel_.get(); }
    TSAvatarView* authorAvatarView() const { return authorAvatarView_.get(); }
    const std::vector<std::shared_ptr<TSAvatarView>>& alsoSharedByAuthorViews() const
    {
        return alsoSharedByAuthorViews_;
    }
    platform::Label* alsoSharedByLabel() const { return alsoSharedByLabel_.get(); }
    platform::Label* timestampLabel() const { return timestampLabel_.get(); }
    TSImageView* serviceImageView() const { return serviceImageView_.get(); }
    TSNanoFollowButton* followButton() const { return followButton_.get(); }
    TSNanoMiniSocialButtons* socialButtonsView() const { return socialButtonsView_.get(); }
    platform::View* dividerLine() const { return dividerLine_.get(); }

    // TSNanoMiniSocialButtonsDelegate.
    void miniSocialButtonsCommentButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;
    // TSNanoFollowButtonDelegate.
    void followButtonNeedsRelayout(TSNanoFollowButton& button) override;

protected:
    platform::Responder* miniSocialButtonsResponder() override { return this; }

private:
    void observeAuthorItem();
    void authorItemChanged(const platform::Notification& notification);
    std::shared_ptr<TSLabel> makeLabel(std::uint32_t lines);
    void applyLabelBackground(platform::View* label) const;
    platform::Color secondaryColor() const;
    platform::Color linkColor() const;
    float captionHeightForWidth(float width, float top) const;

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<TSItem> notificationItem_;
    std::weak_ptr<TSAttributionProfileBarDelegate> delegate_;
    bool translucent_ = false;
    platform::EdgeInsets insets_ = defaultContentInsets();
    bool canShowDividerLine_ = false;
    bool canShowFollowButton_ = false;
    bool forceHideAuthorAvatarView_ = false;
    bool forceHideCaption_ = false;
    bool forceHideTimestamp_ = false;
    bool forceHideSocialButtonsView_ = false;
    TSNanoDeferredRelayout deferredRelayout_;

    mutable std::shared_ptr<TSItem> sourceItem_;
    mutable std::shared_ptr<TSItem> authorItem_;
    TSNanoSharerItems sharers_;
    mutable std::shared_ptr<TSAttributedText> activityAttributedString_;
    mutable std::shared_ptr<TSAttributedText> activityCaptionAttributedString_;
    mutable std::shared_ptr<TSAttributedText> retweetAttributedString_;
    mutable std::shared_ptr<TSAttributedText> titleAttributedString_;
    mutable std::shared_ptr<TSAttributedText> subtitleAttributedString_;
    mutable std::shared_ptr<TSAttributedText> captionAttributedString_;

    std::shared_ptr<TSLabel> activityLabel_;
    std::shared_ptr<TSLabel> activityCaptionLabel_;
    std::shared_ptr<platform::View> activityDividerLine_;
    std::shared_ptr<TSLabel> retweetLabel_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> subtitleLabel_;
    std::shared_ptr<TSLabel> captionLabel_;
    std::shared_ptr<platform::View> dividerLine_;
    std::shared_ptr<TSAvatarView> authorAvatarView_;
    std::vector<std::shared_ptr<TSAvatarView>> alsoSharedByAuthorViews_;
    std::shared_ptr<platform::Label> alsoSharedByLabel_;
    std::shared_ptr<platform::Label> timestampLabel_;
    std::shared_ptr<TSNanoFollowButton> followButton_;
    std::shared_ptr<TSImageView> serviceImageView_;
    std::shared_ptr<TSNanoMiniSocialButtons> socialButtonsView_;
    std::vector<platform::ObservationToken> observations_;
};
