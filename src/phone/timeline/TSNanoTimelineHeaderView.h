#pragma once

#include "items/TSNanoFollowButton.h"
#include "phone/timeline/TSNanoTimelineConstants.h"
#include "platform/base/Notification.h"
#include "platform/base/ObservationToken.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSButton;
class TSFeed;
class TSLabel;
class TSGridTitleButton;
class TSSection;
namespace platform {
class Button;
class Label;
class TapGestureRecognizer;
class LongPressGestureRecognizer;
} // namespace platform

// The bar across the top of every timeline page: the left button (back or menu), the add button,
// the section's title with an optional franchise subtitle, the shopping-cart button and the right
// button (search or menu). Each page owns its copy, so the bar turns with the page. Its taps go up
// the responder chain.
class TSNanoTimelineHeaderView : public TSView,
                                 public platform::GestureRecognizerDelegate,
                                 public TSNanoFollowButtonDelegate {
public:
    TSNanoTimelineHeaderView();
    ~TSNanoTimelineHeaderView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineHeaderView"); }

    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed);
    const QString& subtitle() const { return subtitle_; }
    void setSubtitle(const QString& subtitle) { subtitle_ = subtitle; }
    bool showDividerLine() const { return showDividerLine_; }
    void setShowDividerLine(bool show);
    bool showAddButton() const { return showAddButton_; }
    void setShowAddButton(bool show) { showAddButton_ = show; }
    bool showCloseButton() const { return showCloseButton_; }
    void setShowCloseButton(bool show) { showCloseButton_ = show; }
    bool showTitleButton() const { return showTitleButton_; }
    void setShowTitleButton(bool show) { showTitleButton_ = show; }
    bool titleButtonEnabled() const { return titleButtonEnabled_; }
    void setTitleButtonEnabled(bool enabled);
    bool fullBleedBackgroundImageStyle() const { return fullBleedBackgroundImageStyle_; }
    void setFullBleedBackgroundImageStyle(bool on);
    void setShouldPreventDropshadows(bool on) { shouldPreventDropshadows_ = on; }
    bool isSearching() const { return searching_; }
    void setSearching(bool searching);
    TSNanoTimelineHeaderButtonHidingStyle buttonHidingStyle() const { return buttonHidingStyle_; }
    void setButtonHidingStyle(TSNanoTimelineHeaderButtonHidingStyle style);

    bool shouldShowSidebarButton() const;
    bool shouldShowSubscribeButton() const;
    // A follow button in place of the add button, for the people who test it.
    static bool shouldUseFollowButtonInsteadOfSubscribeButton();
    bool shouldShowFollowButton() const;
    bool shouldShowComposeButton() const;
    void setFollowButtonUnselectedStyle(std::uint32_t style) { followButtonUnselectedStyle_ = style; }
    void followButtonNeedsRelayout(TSNanoFollowButton& button) override;
    bool shouldShowShoppingCartButton() const;
    // While the audio player plays or buffers, for a while after it stopped, and always while the
    // audio drawer shows (hiding style 2); never without the media layer's player.
    bool shouldShowAudioControlsButton() const;
    QString sectionTitle() const;
    bool shouldShowFranchiseStyleTitle() const;
    bool shouldShowDividerLineView() const;
    platform::Color dividerLineColor() const;
    static float dividerLineHeight();
    // The tab interface with the status bar hidden: the header is 10 points taller, its controls 5
    // points lower.
    static bool isHidingStatusBarInTabUI();
    platform::Rect contentFrame() const;
    platform::Rect frameForQuickSearchBar() const { return bounds(); }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;

    void leftButtonTapped(platform::Control* sender);
    void rightButtonTapped(platform::Control* sender);
    void handleBackgroundTap(platform::GestureRecognizer& recognizer);
    void handleCloseButtonLongPress(platform::GestureRecognizer& recognizer);

    // First-run hints on the header's controls; a control never made ignores them.
    bool isShowingMenuButton() const;
    void tryShowHint();
    // The tags the header knows go to their control; any other is shown on the header itself.
    void tryShowHintWithTag(const QString& tag);

    TSButton* closeButton() const { return closeButton_.get(); }
    TSButton* sidebarButton() const { return sidebarButton_.get(); }
    TSButton* subscribeButton() const { return subscribeButton_.get(); }
    TSButton* shoppingCartButton() const { return shoppingCartButton_.get(); }
    TSButton* composeButton() const { return composeButton_.get(); }
    TSButton* audioControlsButton() const { return audioControlsButton_.get(); }
    TSNanoFollowButton* followButton() const { return followButton_.get(); }
    TSGridTitleButton* sectionTitleButton() const { return sectionTitleButton_.get(); }
    TSLabel* subtitleLabel() const { return subtitleLabel_.get(); }
    platform::View* dividerLineView() const { return dividerLineView_.get(); }

private:
    void forceSetNeedsLayout();
    float bandY(float height) const;
    std::uint32_t iconStyle() const;
    void didAddSections(const platform::Notification& notification);
    void didChangeAudioPlayerState();
    void hideAudioControlsButton();

    std::shared_ptr<TSFeed> feed_;
    QString subtitle_;
    bool showDividerLine_ = false;
    bool showAddButton_ = false;
    bool showCloseButton_ = false;
    bool showTitleButton_ = true;
    bool titleButtonEnabled_ = false;
    bool fullBleedBackgroundImageStyle_ = false;
    bool shouldPreventDropshadows_ = false;
    bool searching_ = false;
    TSNanoTimelineHeaderButtonHidingStyle buttonHidingStyle_ = TSNanoTimelineHeaderButtonHidingStyle::None;
    platform::Size lastLayoutSize_;
    bool audioHintPending_ = false;

    std::shared_ptr<TSButton> closeButton_;
    std::shared_ptr<TSButton> sidebarButton_;
    std::shared_ptr<TSButton> subscribeButton_;
    std::shared_ptr<TSButton> shoppingCartButton_;
    std::shared_ptr<TSButton> composeButton_;
    std::shared_ptr<TSButton> audioControlsButton_;
    std::shared_ptr<TSNanoFollowButton> followButton_;
    std::uint32_t followButtonUnselectedStyle_ = 0;
    std::shared_ptr<TSGridTitleButton> sectionTitleButton_;
    std::shared_ptr<TSLabel> subtitleLabel_;
    std::shared_ptr<platform::View> dividerLineView_;
    std::shared_ptr<platform::View> leftSubtitleDividerLine_;
    std::shared_ptr<platform::View> rightSubtitleDividerLine_;
    std::shared_ptr<platform::TapGestureRecognizer> backgroundTapRecognizer_;
    std::shared_ptr<platform::LongPressGestureRecognizer> closeButtonLongPressRecognizer_;
    std::vector<platform::ObservationToken> observations_;
};
