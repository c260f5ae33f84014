#pragma once

#include "items/TSNanoTimelineFooterView.h"
#include "phone/timeline/TSAttributionActionBarDelegate.h"
#include "phone/timeline/TSAttributionProfileBarDelegate.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"
#include "ui/TSView.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSAttributionActionBar;
class TSAttributionProfileBar;
class TSButton;
class TSFeed;
class TSItem;
class TSImageView;
class TSNanoControlTouchFilter;
class TSNanoHighDensityView;
class TSRemoteImage;
class TSSection;
class TSSectionLink;
class TSUsageEvent;
class TSUsageEventV1;
class TSUsageEventV2;
class TSNanoTimelineItemViewDelegate;
namespace platform {
class ImageView;
class Control;
class Label;
class TapGestureRecognizer;
} // namespace platform

// The base of every view that shows one item on a timeline page. It owns what all of them share: the
// geometry of a page item (a header strip the page's header overlaps, the footer at the bottom, the
// content between), the choice of the compact high-density rendering when the room is small, the
// attribution footer, tap routing between content and chrome, going full screen, the states that
// hide an item (marked inappropriate, muted author, removed from the feed) and the item's usage
// view events while it is full screen. Subclasses lay out their own content in
// layoutLowDensityStyle and answer the questions below. Main thread.
class TSNanoTimelineItemView : public TSView,
                               public TSNanoTimelineFooterViewDelegate,
                               public TSAttributionProfileBarDelegate,
                               public TSAttributionActionBarDelegate {
public:
    TSNanoTimelineItemView();
    ~TSNanoTimelineItemView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineItemView"); }

    // --- What it shows -------------------------------------------------------------------------------
    const std::shared_ptr<TSItem>& item() const { return item_; }
    virtual void setItem(std::shared_ptr<TSItem> item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    virtual void setFeed(std::shared_ptr<TSFeed> feed);
    // The notification the item is shown for, or null.
    const std::shared_ptr<TSItem>& notificationItem() const { return notificationItem_; }
    void setNotificationItem(std::shared_ptr<TSItem> item) { notificationItem_ = std::move(item); }
    std::shared_ptr<TSNanoTimelineItemViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSNanoTimelineItemViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // Who the item is attributed to: the sharing post, else the picture's album, else the item.
    virtual std::shared_ptr<TSItem> authorItem() const;

    bool isFullPage() const { return fullPage_; }
    void setFullPage(bool fullPage);
    std::int32_t enumerationIndex() const { return enumerationIndex_; }
    void setEnumerationIndex(std::int32_t index);
    virtual void setShouldHideTopGradient(bool /*hide*/) { }
    std::uint32_t viewIndex() const { return viewIndex_; }
    void setViewIndex(std::uint32_t index) { viewIndex_ = index; }

    // --- The page's questions ------------------------------------------------------------------------
    virtual platform::Color preferredBackgroundColor() const;
    virtual bool shouldShowHeaderDividerLine() const { return true; }
    virtual bool shouldShowHeaderTitleButton() const { return true; }
    virtual QString headerViewSubtitle() const { return QString(); }
    virtual bool shouldShowFullBleedImage() const { return false; }
    // Header and footer are drawn over the picture.
    virtual bool shouldUseFullBleedStyleForHeaderAndFooter() const;
    platform::Color headerFooterBackgroundColor() const;

    // --- Geometry (all in the view's own coordinates, derived from the bounds each time) -------------
    // Whether the screen is a phone taller than 480 points: several sizes differ there.
    static bool isTallPhone();
    // Shorter than the compact threshold (460 on a tall phone, else 400).
    bool isCompact() const;
    virtual float fullContentFrameBottomMargin() const { return 12; }
    virtual platform::Rect fullContentFrame() const;
    float headerViewOverlapHeight() const;
    platform::Rect headerFrame() const;
    virtual platform::Rect footerFrame() const;
    virtual platform::Rect itemContentFrame() const;
    platform::Rect highDensityLayoutContentFrame() const;

    // --- Density -------------------------------------------------------------------------------------
    bool canUseHighDensityLayout() const { return canUseHighDensityLayout_; }
    void setCanUseHighDensityLayout(bool on) { canUseHighDensityLayout_ = on; }
    static bool isRectPartialScreenWidth(const platform::Rect& rect) { return rect.size.width <= 200; }
    static constexpr float kHighDensityLayoutMaxHeight = 400;
    static constexpr float kMediumDensityLayoutMinHeight = 200;
    // Asked of the view's own class: a subclass may refuse the compact rendering in every rect.
    virtual bool shouldUseHighDensityLayoutInRect(const platform::Rect& rect) const;
    bool shouldUseMediumDensityLayoutInRect(const platform::Rect& rect) const;
    virtual bool shouldUseHighDensityLayout() const;
    bool shouldUseMediumDensityLayout() const;
    float highDensityLayoutVerticalContentMargin() const { return isTallPhone() ? 12 : 10; }
    virtual std::uint32_t highDensityViewLayoutStyle() const;
    virtual bool shouldForceHideHighDensityFlipButton() const { return false; }
    // Made on first need when the compact rendering is chosen; null otherwise.
    TSNanoHighDensityView* highDensityView();

    // --- Flip indicator: a chevron at the bottom that says the page turns up for more -----------------
    virtual bool shouldShowFlipIndicator() const { return false; }
    virtual bool useDarkFlipIndicator() const { return false; }
    virtual float flipIndicatorBottomMargin() const { return 10; }
    float flipIndicatorHeight() const;
    platform::ImageView* flipIndicatorImageView() const { return flipIndicatorImageView_.get(); }

    // --- Attribution footer --------------------------------------------------------------------------
    virtual bool shouldShowFooterView() const;
    virtual bool shouldShowFooterDividerLine() const { return true; }
    virtual std::int32_t footerViewMaxNumberOfLines() const { return isTallPhone() ? 3 : 2; }
    virtual bool shouldForceShowAuthorTextInFooter() const { return false; }
    virtual bool shouldForceHideAuthorTextInFooter() const { return false; }
    virtual bool shouldShowFooterViewFastActionButton() const { return false; }
    virtual bool shouldShowMiniSocialButtonsInFooter() const { return true; }
    TSNanoTimelineFooterView* footerView() const { return footerView_.get(); }

    // --- The other attribution style: a profile bar over the item, an action bar under it ---------
    virtual bool shouldShowTopProfileBar() const;
    virtual bool shouldShowTopProfileBarDividerLine() const { return false; }
    virtual bool shouldHideTopProfileBarCaption() const { return isCompact(); }
    virtual bool shouldHideTopProfileBarSocialButtonsView() const { return false; }
    virtual bool shouldShowBottomActionBar() const;
    TSAttributionProfileBar* topProfileBar() const { return topProfileBar_.get(); }
    TSAttributionActionBar* bottomActionBar() const { return bottomActionBar_.get(); }
    // Whether pictures may be cropped to fill their frames (a debugging switch turns cropping off).
    virtual bool shouldAvoidImageCrop() const;

    // --- Taps ----------------------------------------------------------------------------------------
    // Whether the view takes single taps at all (asked once, when it first joins a page).
    virtual bool shouldHandleTaps() const { return true; }
    void handleTap();
    // A tap at a point of the view: the content opens the item, the chrome takes its own taps.
    virtual void handleTapAt(platform::Point location);
    virtual bool shouldShowDetailsForTapLocation(platform::Point location, platform::View* view);
    virtual std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* subview);
    void showSectionForAuthorOfItem(const std::shared_ptr<TSItem>& item);
    virtual void singleTapGestureRecognized();
    platform::View* lastTappedView() const { return lastTappedView_; }
    void flipTo();
    void cancelFlipTo() { inFlipToLayout_ = false; }
    bool tapsEnabled() const;
    void footerViewDidTapAuthorView(TSNanoTimelineFooterView& footer, TSAvatarView* avatarView,
        const std::shared_ptr<TSItem>& authorItem) override;
    void footerViewDidTapToShowSocialCardForItem(
        TSNanoTimelineFooterView& footer, const std::shared_ptr<TSItem>& item) override;
    void footerViewDidTapShoppingButton(TSNanoTimelineFooterView& footer, TSButton* button) override;
    void footerViewDidTapShareButton(TSNanoTimelineFooterView& footer, platform::Control* sender) override;
    void footerViewDidTapReadLaterButton(
        TSNanoTimelineFooterView& footer, platform::Control* sender) override;
    void attributionProfileBarDidTapAuthorView(TSAttributionProfileBar& bar, TSAvatarView* avatarView,
        const std::shared_ptr<TSItem>& authorItem) override;
    void attributionProfileBarDidTapToShowSocialCardForItem(
        TSAttributionProfileBar& bar, const std::shared_ptr<TSItem>& item) override;
    void attributionActionBarDidTapToShowSocialCardForItem(
        TSAttributionActionBar& bar, const std::shared_ptr<TSItem>& item) override;
    void attributionActionBarDidTapShoppingButton(TSAttributionActionBar& bar, TSButton* button) override;
    void attributionActionBarDidTapTopicSectionLink(
        TSAttributionActionBar& bar, const std::shared_ptr<TSSectionLink>& link) override;
    std::shared_ptr<TSSectionLink> attributionActionBarTopicSectionLinkForItem(
        TSAttributionActionBar& bar, const std::shared_ptr<TSItem>& item) override;

    // --- Full screen ---------------------------------------------------------------------------------
    virtual bool canZoom() const { return false; }
    bool isZoomed() const { return zoomed_; }
    void setZoomed(bool zoomed) { zoomed_ = zoomed; }
    void setZoomed(bool zoomed, bool animated);
    TSNanoTimelineItemView* zoomedView() { return zoomed_ ? this : nullptr; }
    bool isAnimatingZoom() const { return animatingZoom_; }
    // Also set by a view that fades its chrome back in after leaving full screen.
    void setAnimatingZoom(bool animating) { animatingZoom_ = animating; }
    virtual void willBeginZooming(bool zoomingIn);
    virtual void didFinishZooming(bool zoomedIn);

    // --- Page life -----------------------------------------------------------------------------------
    virtual void willDisappear() { }
    virtual void couldAppear() { }
    virtual void didAppear() { }
    virtual void tryShowHint();

    // --- Item state ----------------------------------------------------------------------------------
    bool isMarkedInappropriate() const { return markedInappropriate_; }
    virtual void setMarkedInappropriate(bool marked);
    bool isAuthorMuted() const { return authorMuted_; }
    void setAuthorMuted(bool muted);
    bool forceShowMutedContent() const { return forceShowMutedContent_; }
    void setForceShowMutedContent(bool show);
    void updateMarkedInappropriate();
    void updateAuthorMuted();
    virtual bool shouldRespondToLongPress() const;
    bool shouldShowUnreadIndicator() const;
    virtual void willRelayoutAfterReadStateChange() { }
    virtual void forceRelayoutAndResnapshot();
    // The message shown over a hidden item, or null while the item shows.
    platform::Label* hiddenItemLabel() const { return hiddenItemLabel_.get(); }
    // A transparent element over the content, made while a screen reader runs, so that the reader
    // finds the story as one place between the header and the footer.
    platform::View* accessibleContentRegionView() const { return accessibleContentRegionView_.get(); }
    bool isShowingHiddenItemLabel() const;

    // --- Usage while full screen ---------------------------------------------------------------------
    void beginUsageEventLogging();
    void finishUsageEventLogging();
    void addViewEventToSelectedViewEvent(const TSUsageEvent& event, const QString& viewType);
    const std::shared_ptr<TSUsageEventV1>& selectedViewEventV1() const { return selectedViewEventV1_; }
    const std::shared_ptr<TSUsageEventV2>& selectedViewEventV2() const { return selectedViewEventV2_; }

    // --- Pictures (asked by subclasses and by page building) -----------------------------------------
    // At least 200 × 150 pixels and no narrower than 0.33.
    static bool shouldShowImage(
        const std::shared_ptr<TSRemoteImage>& image, const std::shared_ptr<TSSection>& section);
    // How much the picture must grow to fill the rect; 0 without a picture.
    static double scaleForFullBleedImage(
        const std::shared_ptr<TSRemoteImage>& image, const platform::Rect& rect);
    // Whether a picture may run under the page's header and footer in a rect.
    static bool shouldShowImageFullBleed(const std::shared_ptr<TSRemoteImage>& image,
        const platform::Rect& rect, const std::shared_ptr<TSSection>& section);
    std::vector<TSImageView*> imageViews();
    // Plays or stops the animated pictures of every image view inside.
    void startAnimatingImageViews();
    void stopAnimatingImageViews();

    void layoutSubviews() override;
    void didMoveToSuperview() override;

protected:
    // The item's own layout, when the compact rendering is not used.
    virtual void layoutLowDensityStyle() { }
    // Makes the accessible content region once, while a screen reader runs; a subclass that says
    // more about its story calls this first, then labels the region.
    virtual void layoutAccessibleContentRegionView();
    virtual void layoutHighDensityStyle();
    void layoutFooterView();
    void layoutFlipIndicator();
    void layoutTopProfileBar();
    void layoutBottomActionBar();
    void forceSetNeedsLayout();
    void layoutHiddenItemLabel(const QString& text);
    virtual void beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item);
    virtual void stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item);

    platform::Size lastLayoutSize_;
    // The page header's overlap, kept for the length of one layout pass.
    std::optional<float> layoutPassOverlap_;
    std::shared_ptr<TSNanoTimelineFooterView> footerView_;

private:
    void didTapAuthorView(
        const std::shared_ptr<TSItem>& authorItem, const std::shared_ptr<TSItem>& socialCardItem);
    void setChromeAlpha(platform::View* view, bool shown);

    QString hiddenItemTextKey() const;
    void restoreHiddenContent();
    void itemReadStateChanged();
    void itemRemovedFromFeed(const platform::Value& userInfo);

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<TSItem> notificationItem_;
    std::weak_ptr<TSNanoTimelineItemViewDelegate> delegate_;
    bool fullPage_ = false;
    bool zoomed_ = false;
    bool animatingZoom_ = false;
    bool inFlipToLayout_ = false;
    bool canUseHighDensityLayout_ = false;
    bool markedInappropriate_ = false;
    bool authorMuted_ = false;
    bool forceShowMutedContent_ = false;
    bool removedFromFeed_ = false;
    std::int32_t enumerationIndex_ = 0;
    std::uint32_t viewIndex_ = 0;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<TSNanoControlTouchFilter> tapTouchFilter_;
    platform::View* lastTappedView_ = nullptr;
    std::shared_ptr<TSNanoHighDensityView> highDensityView_;
    std::shared_ptr<platform::ImageView> flipIndicatorImageView_;
    std::shared_ptr<TSAttributionProfileBar> topProfileBar_;
    std::shared_ptr<TSAttributionActionBar> bottomActionBar_;
    std::shared_ptr<platform::Label> hiddenItemLabel_;
    std::shared_ptr<platform::View> accessibleContentRegionView_;
    // What the hidden-item message covered, to show again when the item may show.
    std::vector<std::weak_ptr<platform::View>> hiddenByLabel_;
    std::shared_ptr<TSUsageEventV1> selectedViewEventV1_;
    std::shared_ptr<TSUsageEventV2> selectedViewEventV2_;
    QMap<QString, platform::Value> secondaryUsageViewEvents_;
    // The observations of any sender are made once for the view's life and look at the current item
    // themselves; only the read state is watched on the item itself.
    std::vector<platform::ObservationToken> observations_;
    platform::ObservationToken readStateObservation_;
};
