#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class TSButton;
class TSFeed;
class TSGridTitleButton;
class TSLabel;
class TSPageHeaderView;
class TSPaperButton;
class TSBoundedInteractionIgnoring;

namespace platform {
class GestureRecognizer;
class ImageView;
class LongPressGestureRecognizer;
} // namespace platform

// What the page header asks of its owner, the grid page view, and tells it. Every question has an
// answer for an owner that leaves it out: no back button, no title, a zero-width search bar.
class TSPageHeaderViewDelegate {
public:
    virtual ~TSPageHeaderViewDelegate() = default;

    // The back button's title; a null string means no back button.
    virtual QString headerViewBackButtonTitle(TSPageHeaderView&) { return QString(); }
    virtual bool headerViewShouldShowSectionTitleButton(TSPageHeaderView&) { return false; }
    virtual bool headerViewShouldEnableSectionTitleButton(TSPageHeaderView&) { return false; }
    virtual float headerViewFocusedSearchBarWidth(TSPageHeaderView&) { return 0; }
    // Asked only while the debug slideshow button is shown.
    virtual bool headerViewIsSlideshowPlaying(TSPageHeaderView&) { return false; }

    virtual void backButtonTapped(TSPageHeaderView&, TSButton& /*backButton*/) { }
    virtual void backButtonLongPressed(TSPageHeaderView&, TSButton& /*backButton*/) { }
    virtual void headerViewSidebarButtonTapped(TSPageHeaderView&) { }
    virtual void headerViewAddSectionButtonTapped(TSPageHeaderView&) { }
    virtual void sectionTitleButtonTapped(TSPageHeaderView&, TSGridTitleButton&) { }
    virtual void headerViewShoppingCartButtonTapped(TSPageHeaderView&) { }
    virtual void searchButtonTapped(TSPageHeaderView&, TSButton& /*searchButton*/) { }
};

// The band across the top of a tablet section page: from left to right a back button, an
// add-section button, the section's title button with an optional subtitle under it, and on the
// right a debug slideshow button, a cart button, a search button, a thin divider and the content
// guide ("sidebar") button. It decides which are shown, builds each on first need, places them with
// fixed gaps and hands every tap to its delegate. While searching the right-hand buttons fade out
// and the tablet root's quick-search bar takes their place (frameForQuickSearchBar).
//
// The layout is cached by size: a pass at the size of the last complete pass does nothing, until a
// setter that changes the layout, a change of the feed's sidebar or invalidateLayout. Main thread.
class TSPageHeaderView : public TSView {
public:
    explicit TSPageHeaderView(const platform::Rect& frame = platform::Rect());
    ~TSPageHeaderView() override;

    static constexpr float kBandHeight = 52;
    static constexpr float kHeightWithSubtitle = 64;
    static constexpr float kHeightWithSubtitleAndLogotype = 80;
    static constexpr float kMaximumBackButtonWidth = 180;
    static constexpr float kControlGap = 20;
    static constexpr float kQuickSearchBarRightInset = 12;
    static constexpr double kAnimationDuration = 0.3;

    // Counts a local usage event by identifier; the usage layer installs it. Without one nothing is
    // counted.
    using LocalUsageCounter = std::function<void(const QString& identifier)>;
    static void setLocalUsageCounter(LocalUsageCounter counter);
    // The rule of the follow button for a section (whether it may be followed at all); the profile
    // layer may install its own. By default: the section may be added and is not the current user's
    // own profile.
    using FollowRule = std::function<bool(const std::shared_ptr<class TSSection>&)>;
    static void setFollowRule(FollowRule rule);

    std::shared_ptr<TSPageHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSPageHeaderViewDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed);
    const QString& subtitle() const { return subtitle_; }
    // Plain: a new text shows at the next complete layout pass.
    void setSubtitle(const QString& subtitle) { subtitle_ = subtitle; }
    std::uint32_t addSectionButtonStyle() const { return addSectionButtonStyle_; }
    void setAddSectionButtonStyle(std::uint32_t style);
    bool showShoppingCartButton() const { return showShoppingCartButton_; }
    void setShowShoppingCartButton(bool show);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    bool isSearching() const { return searching_; }
    void setSearching(bool searching);
    bool canShowAddSectionButton() const { return canShowAddSectionButton_; }
    void setCanShowAddSectionButton(bool can);
    float horizontalOuterMargin() const { return horizontalOuterMargin_; }
    void setHorizontalOuterMargin(float margin) { horizontalOuterMargin_ = margin; }

    // The title button, made on first need while the title is to be shown; null otherwise.
    std::shared_ptr<TSGridTitleButton> sectionTitleButton();
    const std::shared_ptr<TSLabel>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<platform::ImageView>& verticalDividerLineView() const
    {
        return verticalDividerLineView_;
    }
    const std::shared_ptr<platform::LongPressGestureRecognizer>& backButtonLongPressRecognizer() const
    {
        return backButtonLongPressRecognizer_;
    }
    const std::shared_ptr<TSPaperButton>& backButton() const { return backButton_; }
    const std::shared_ptr<TSPaperButton>& addSectionButton() const { return addSectionButton_; }
    const std::shared_ptr<TSButton>& sidebarButton() const { return sidebarButton_; }
    const std::shared_ptr<TSButton>& searchButton() const { return searchButton_; }
    const std::shared_ptr<TSButton>& shoppingCartButton() const { return shoppingCartButton_; }
    // The debug slideshow toggle; selected means paused.
    const std::shared_ptr<TSButton>& slideshowButton() const { return slideshowButton_; }

    bool shouldShowSectionTitleButton();
    bool shouldShowSubtitleLabel();
    bool shouldShowSidebarButton() const { return !searching_; }
    bool shouldShowSearchButton() const { return !searching_; }
    bool shouldShowAddSectionButton() const;
    bool shouldShowSubscribeTextInAddSectionButton() const;

    void invalidateLayout() { lastLayoutSize_ = platform::Size(); }
    void relayoutAnimatedWithDuration(double duration);
    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;
    // Where the tablet root puts its focused quick-search bar, in the header's coordinates.
    platform::Rect frameForQuickSearchBar();
    void fakeTapOnSearch();
    void removeAddSectionButton();
    // Hides the header's controls from the screen reader while an item is open over the page.
    void setIsAccessibilityElement(bool accessible);
    bool controlsAreAccessible() const { return controlsAccessible_; }
    void tryShowHint();
    void tryShowFirstFlipHint();

    // Taps, as the controls send them.
    void backButtonTapped();
    void handleBackButtonLongPress(platform::GestureRecognizer& recognizer);
    void sidebarButtonTapped();
    void addSectionButtonTapped();
    void sectionTitleButtonTapped();
    void shoppingCartButtonTapped();
    void searchButtonTapped();
    void slideshowButtonTapped(platform::View* sender);

private:
    float layoutLeftControls();
    bool layoutTitleButtonAndSubtitle();
    float layoutRightControls();
    void placeTitleAndSubtitle(float left, float right, bool showSubtitle);
    void updateAddButtonStyle();
    void didAddSections(const platform::Value& userInfo);

    std::weak_ptr<TSPageHeaderViewDelegate> delegate_;
    std::shared_ptr<TSFeed> feed_;
    QString subtitle_;
    std::uint32_t addSectionButtonStyle_ = 0;
    bool showShoppingCartButton_ = false;
    bool translucent_ = false;
    bool searching_ = false;
    bool canShowAddSectionButton_ = true;
    bool controlsAccessible_ = true;
    float horizontalOuterMargin_ = 0;
    platform::Size lastLayoutSize_;

    std::shared_ptr<TSGridTitleButton> sectionTitleButton_;
    std::shared_ptr<TSLabel> subtitleLabel_;
    std::shared_ptr<platform::ImageView> verticalDividerLineView_;
    std::shared_ptr<platform::LongPressGestureRecognizer> backButtonLongPressRecognizer_;
    std::shared_ptr<TSPaperButton> backButton_;
    std::shared_ptr<TSPaperButton> addSectionButton_;
    std::shared_ptr<TSButton> sidebarButton_;
    std::shared_ptr<TSButton> searchButton_;
    std::shared_ptr<TSButton> shoppingCartButton_;
    std::shared_ptr<TSButton> slideshowButton_;
    std::shared_ptr<TSBoundedInteractionIgnoring> removalIgnoring_;

    platform::ObservationToken sidebarToken_;
    platform::ObservationToken addSectionsToken_;
    platform::ObservationToken followSectionsToken_;
};
