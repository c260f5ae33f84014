#pragma once

#include "foundation/TSRootActions.h"
#include "foundation/TSSnapshotHooks.h"
#include "items/TSGridPopoverContents.h"
#include "layout/TSGridLayout.h"
#include "layout/TSPageEntry.h"
#include "pad/items/TSGridPageHeader.h"
#include "pad/items/TSGridPageSummary.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSPageView.h"
#include "platform/base/Action.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "ui/TSPopoverController.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TSActivityIndicatorView;
class TSButton;
class TSFeed;
class TSGridScrubber;
class TSGridViewDelegate;
class TSItem;
class TSOfflineStatusView;
class TSSection;
class TSUsageEventV1;
class TSUsageEventV2;

namespace platform {
class Notification;
class LongPressGestureRecognizer;
class NavigationController;
class PinchGestureRecognizer;
class TapGestureRecognizer;
} // namespace platform

// Posted with the page view as sender when what it shows changed, so that the tablet root takes a new
// snapshot of it for the flip engine.
inline const QString kTSPageViewDidChangeNotification = QStringLiteral("TSPageViewDidChangeNotification");

// One laid-out page of a section on a tablet: the section's header at the top, a footer of small
// buttons at the bottom and, in between, one item view per item of the page placed in the boxes of
// the page's layout. Tapping an item view selects it: the grid enlarges that same view into the
// item's full-page detail above a dimming layer, and shrinks it back when the detail closes.
//
// The grid makes its item views lazily through the item view factory, keyed by the identity of their
// items, and is the delegate of each. Its own delegate is the tablet root controller. Main thread
// only; made with create().
//
// The class is split over several files: the page and its item views here (TSGridView.cpp), the
// layout pass (TSGridViewLayout.cpp), selection and reading (TSGridViewSelection.cpp), gestures
// (TSGridViewGestures.cpp) and the header, footer and scrubber (TSGridViewHeaderFooter.cpp).
class TSGridView : public TSPageView,
                   public TSItemViewDelegate,
                   public TSGridPageHeaderDelegate,
                   public TSGridSummaryDelegate,
                   public TSGridSocialCardDelegate,
                   public TSPopoverControllerDelegate,
                   public TSSnapshotHooks,
                   public platform::GestureRecognizerDelegate {
protected:
    // Only the class and its subclasses make pages, through create().
    struct Key {
        explicit Key() = default;
    };

public:
    // Geometry of the page (points).
    static constexpr float kSideMargin = 20;
    static constexpr float kBottomMargin = 56;
    static constexpr float kEdgeSnapDistance = 20;
    static constexpr float kFullBleedTopZone = 105;
    static constexpr float kMediaOnlyGutter = 2;
    static constexpr float kMediaOnlyBottomGap = 100;
    static constexpr float kGridMarginOutset = 20;
    static constexpr float kContentInset = 20;
    static constexpr float kMediaOnlyContentInset = 4;
    static constexpr float kInsetEdgeTolerance = 10;
    static constexpr float kGridLineThreshold = 100;
    static constexpr float kVerticalLineBottomClearance = 36;
    static constexpr float kKeyboardClearance = 38;
    static constexpr float kFooterHeight = 48;
    static constexpr float kGrayOverlayAlpha = 0.7f;
    // Pinch.
    static constexpr double kLongPressDuration = 0.75;
    static constexpr float kPinchGrowthDivisor = 3;
    static constexpr float kPinchCloseScale = 0.85f;
    static constexpr float kPinchOpenScale = 1.25f;
    static constexpr double kSelectDuration = 0.5;
    static constexpr double kDeselectDuration = 0.4;

    inline static const QString kSelectItemAnimation = QStringLiteral("kTSGridSelectItemAnimation");
    inline static const QString kCancelPinchAnimation = QStringLiteral("kTSGridViewCancelPinchAnimation");

    // A new page of class T (this class or a subclass), set up.
    template <typename T = TSGridView>
    static std::shared_ptr<T> create(const platform::Rect& frame = platform::Rect())
    {
        auto grid = std::make_shared<T>(Key(), frame);
        grid->setUp();
        return grid;
    }
    TSGridView(Key, const platform::Rect& frame);
    ~TSGridView() override;

    QString className() const override { return QStringLiteral("TSGridView"); }

    // --- Page and feed ----------------------------------------------------------------------------

    std::shared_ptr<TSGridViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSGridViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void setPage(const std::shared_ptr<TSPage>& page) override;
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed);
    bool isSectionCover() const;
    // The page's items; empty without a page.
    TSItemList items() const;
    // The grid page's layout, or null.
    std::shared_ptr<TSGridLayout> layout() const;
    void notifyPageViewDidChange();

    // --- Item views -------------------------------------------------------------------------------

    // The view of an item of the page, made on first request; null for an item not on the page or one
    // the factory has no view for.
    std::shared_ptr<TSItemView> viewForItem(const std::shared_ptr<TSItem>& item);
    void removeViewForItem(const std::shared_ptr<TSItem>& item);
    // The views of all the page's items in page order, made on demand.
    std::vector<std::shared_ptr<TSItemView>> allItemViews();
    // Only those made so far, in no particular order.
    std::vector<std::shared_ptr<TSItemView>> existingItemViews() const;
    virtual bool showItemPrimarySourceAuthorForItem(const std::shared_ptr<TSItem>& item) const;
    virtual bool shouldShowItemNumbers() const;

    // --- Page-wide modes --------------------------------------------------------------------------

    bool isLightweight() const { return lightweight_; }
    void setLightweight(bool lightweight);
    void unsetLightweightIfNeeded();
    void deferredUnsetLightweightIfNeeded();
    bool disableUsageLogging() const { return disableUsageLogging_; }
    void setDisableUsageLogging(bool disable);
    bool isMediaOnlyPage() const;
    bool useMediaOnlyStyle();
    virtual bool useDarkStyle() const;
    bool layoutSupportsFullBleed() const;
    bool hasPageSummary() const;
    bool hasItemSummaries() const;
    bool hasProfileView() const;
    bool hasPageBox() const;
    std::shared_ptr<platform::Object> pageBoxGroup() const;
    std::shared_ptr<platform::View> pageBoxView() const;
    virtual bool showsFeedLoadingProgress() const { return false; }

    // --- Layout -----------------------------------------------------------------------------------

    void layoutSubviews() override;
    void sizeDidChange() override;
    void setNeedsLayoutAllItems(bool all);
    // The unselected frame of every item view, computed on first request.
    const TSFramesForViews& framesForViews();
    void setFramesForViews(std::nullopt_t);
    platform::Rect allItemsFrame();
    virtual platform::Rect gridFrame();
    virtual void layoutAccessoryViews() { }
    platform::Rect unselectedFrameForView(const TSItemView& view);
    void layoutUnselectedItemView(TSItemView& view);
    void layoutGridInFrame(const platform::Rect& frame);
    void layoutSelectedViewInFrame(const platform::Rect& frame);
    platform::Rect fullscreenFrame() const;
    platform::Rect selectedItemFrame();
    virtual bool shouldShowTopGridLine();
    bool shouldShowInnerGridLines();
    void layoutTopGridLineIfNeeded();
    void layoutInnerGridLinesIfNeeded();
    void layoutAnimatedWithID(const QString& animationID, double duration = 0.5);
    bool isAnimatingLayout() const { return animatingLayout_; }
    void willBeginRotationWithInterfaceOrientation(std::int32_t orientation);
    void didFinishRotation();
    float keyboardHeight() const { return keyboardHeight_; }
    bool isFullBleedToTop() const { return fullBleedToTop_; }
    bool isFullBleedToBottom() const { return fullBleedToBottom_; }
    const std::shared_ptr<platform::View>& topGridLine() const { return topGridLine_; }
    const std::vector<std::shared_ptr<platform::View>>& innerGridLines() const { return innerGridLines_; }
    const std::shared_ptr<TSGridPageSummary>& pageSummaryView() const { return pageSummaryView_; }
    const std::vector<std::shared_ptr<TSGridItemSummary>>& itemSummaryViews() const
    {
        return itemSummaryViews_;
    }

    // --- Selection, page turns and reading --------------------------------------------------------

    const std::shared_ptr<TSItemView>& selectedView() const { return selectedView_; }
    // Animated, then the "item" enter event when the selection changed.
    void setSelectedView(const std::shared_ptr<TSItemView>& view);
    void setSelectedView(const std::shared_ptr<TSItemView>& view, bool animated,
        const std::shared_ptr<platform::Object>& itemViewEventToRestore = nullptr);
    void selectItem(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<platform::Object>& itemViewEventToRestore = nullptr);
    const std::shared_ptr<TSItemView>& onDeckView() const { return onDeckView_; }
    void setOnDeckView(const std::shared_ptr<TSItemView>& view);
    void layoutOnDeckViewFrame();
    const std::shared_ptr<platform::View>& grayOverlayView();
    bool hasGrayOverlayView() const { return grayOverlayView_ != nullptr; }
    const std::shared_ptr<TSItemView>& animatedDeselectingView() const { return animatedDeselectingView_; }
    const std::vector<std::shared_ptr<TSItemView>>& viewsOrderedForFlipping();
    std::shared_ptr<TSItemView> firstView();
    std::shared_ptr<TSItemView> lastView();
    std::shared_ptr<TSItemView> nextView();
    std::shared_ptr<TSItemView> previousView();
    bool allItemsOnPageAreEnumerated();

    bool allowsFlipping() const { return !animatingLayout_; }
    bool allowsPreloadedSnapshotView() const;
    bool isFlipping() const { return flipping_; }
    void willBeginFlipping();
    void didEndFlippingOnTop(bool onTop);
    void didBecomeSelectedPageView();
    void willHide();
    void willShow();
    // Names the page in snapshot log lines.
    QString ts_snapshotLogContext() const override;
    bool hasItemsOrPages() const;
    void tryMarkingAllItemsOnPageAsRead();
    void tryMarkLastPageReadAfterDelayIfNeeded();
    void tryLogDisplayedItems();
    const TSItemList& itemsIntentionallyMarkedUnread() const { return itemsIntentionallyMarkedUnread_; }

    // --- Gestures ---------------------------------------------------------------------------------

    const std::shared_ptr<platform::TapGestureRecognizer>& tapRecognizer() const { return tapRecognizer_; }
    const std::shared_ptr<platform::LongPressGestureRecognizer>& longPressRecognizer() const
    {
        return longPressRecognizer_;
    }
    const std::shared_ptr<platform::PinchGestureRecognizer>& pinchRecognizer() const
    {
        return pinchRecognizer_;
    }
    void updateGestureRecognizers();
    bool shouldHandleGesture() const;
    TSItemView* itemViewAtLocation(platform::Point location);
    const std::shared_ptr<TSItemView>& pinchingView() const { return pinchingView_; }
    bool pointInside(platform::Point point, const platform::Event* event) const override;
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;
    void handleTap(platform::GestureRecognizer& recognizer);
    void handleLongPress(platform::GestureRecognizer& recognizer);
    void handlePinch(platform::GestureRecognizer& recognizer);
    void pinchDidBegin(platform::GestureRecognizer& recognizer, platform::Point location);
    void pinchDidChange(platform::Point location, float scale);
    void pinchDidEnd(platform::Point location, float scale);

    // --- Author actions ---------------------------------------------------------------------------

    // The author popover asks the page to present it; the root controller does, up the chain.
    void showPopoverForViewController(const std::shared_ptr<platform::ViewController>& controller,
        const platform::Rect& rect, platform::View* view);
    // The author popover's choice, carried out up the responder chain; codes outside 1…7 do nothing.
    void authorActionControllerDidSelectAction(int code, const std::shared_ptr<TSItem>& item);

    // --- The social card popover ------------------------------------------------------------------

    // The item's social card in a popover pointing at the whole anchor view; nothing while one is
    // open. The rectangle does not take part in placing it.
    void showSocialPopoverFromView(
        const std::shared_ptr<platform::View>& view, const std::shared_ptr<TSItem>& item);
    void showSocialPopoverFromRect(const platform::Rect& rect, const std::shared_ptr<platform::View>& anchor,
        const std::shared_ptr<TSItem>& item);
    bool isSocialPopoverVisible() const;
    bool isAudioPopoverVisible() const;
    bool isPopoverVisible() const;
    // The audio controls in a popover whose arrow points down at the footer's playback button.
    void showPlaybackPopover();
    const std::shared_ptr<TSPopoverController>& playbackPopoverController() const
    {
        return playbackPopoverController_;
    }
    void dismissPopoverAnimated(bool animated);
    const std::shared_ptr<TSPopoverController>& socialPopoverController() const
    {
        return socialPopoverController_;
    }
    const std::shared_ptr<platform::NavigationController>& socialCardNavigationController() const
    {
        return socialCardNavigationController_;
    }
    const std::shared_ptr<platform::View>& socialPopoverAnchorView() const
    {
        return socialPopoverAnchorView_;
    }
    void cleanupSocialPopover();
    void tryBeginSocialCardUsageEventLoggingForItem(const std::shared_ptr<TSItem>& item);
    void finishSocialCardUsageEventLogging();
    bool tsPopoverControllerShouldDismissPopover(TSPopoverController& controller) override;
    void tsPopoverControllerDidDismissPopover(TSPopoverController& controller) override;
    void socialCardDidFinish() override;
    void socialCardShowSectionForAuthorOfItem(const std::shared_ptr<TSItem>& item) override;
    void socialCardDidSelectSection(const std::shared_ptr<TSSection>& section) override;
    void socialCardDidTapShowAllLikesForItem(const std::shared_ptr<TSItem>& item) override;
    void socialCardDidTapShowAllSharesForItem(const std::shared_ptr<TSItem>& item) override;
    // The likes or shares list is done: back to the card.
    void socialListDidFinish();

    // --- Header, footer and scrubber --------------------------------------------------------------

    const std::shared_ptr<TSGridPageHeader>& headerView();
    void layoutHeaderView();
    virtual bool headerViewShouldUseTranslucentStyle();
    virtual QString headerViewSubtitle() const { return QString(); }
    bool shouldShowHeaderSubtitle() const { return !headerViewSubtitle().isEmpty(); }
    std::shared_ptr<TSButton> gridTitleButton();
    void setSearching(bool searching);
    bool isSearching();
    platform::Rect frameForQuickSearchBar();
    void fakeTapOnSearch();
    void tryShowFirstDireDazazinesHint();
    bool shouldShowShoppingCartButton() const;

    // The footer, made on first use; its buttons' state is brought up to date on every call.
    const std::shared_ptr<platform::View>& footerView();
    void layoutFooterView();
    std::uint32_t footerStyle() const;
    std::uint32_t scrubberStyle() const { return footerStyle(); }
    void reloadPressed();
    void composeButtonTapped();
    void sectionActionPressed();
    bool shouldShowSectionActions() const;
    void reachabilityDidChange();
    const std::shared_ptr<TSButton>& reloadButton() const { return reloadButton_; }
    const std::shared_ptr<TSButton>& composeButton() const { return composeButton_; }
    const std::shared_ptr<TSButton>& sectionActionButton() const { return sectionActionButton_; }
    const std::shared_ptr<TSButton>& playbackButton() const { return playbackButton_; }
    // The playback button shows while the audio player has an item; laid out with the footer.
    void updateAudioPlaybackButtonVisibilityLayingOutIfNecessary();
    const std::shared_ptr<TSActivityIndicatorView>& reloadSpinny() const { return reloadSpinny_; }
    const std::shared_ptr<TSOfflineStatusView>& offlineView() const { return offlineView_; }

    TSGridScrubber* scrubberView() const;
    virtual bool shouldShowScrubberView() const { return hasItemsOrPages(); }
    platform::Rect frameForBottomAccessoryView();
    void setupScrubber();
    std::uint32_t displayedPageIndex() const { return displayedPageIndex_; }
    void setDisplayedPageIndex(std::uint32_t index);
    std::uint32_t displayedPageCount() const { return displayedPageCount_; }
    void setDisplayedPageCount(std::uint32_t count);
    void tryShowHint();

    // --- As the item views' delegate --------------------------------------------------------------

    void itemViewDidPressClose(TSItemView& view) override;
    std::optional<bool> allowFullBleedLayoutForItemView(TSItemView& view) override;
    std::optional<bool> forceFullBleedLayoutForItemView(TSItemView& view) override;
    bool itemViewShouldUseDarkStyle(TSItemView&) override { return useDarkStyle(); }
    bool itemViewShouldUseFullPage(TSItemView&) override { return items().size() == 1; }
    platform::Rect itemViewHeaderFrame(TSItemView& view) override;
    platform::Rect itemViewFooterFrame(TSItemView& view) override;
    bool itemViewIsRemovedFromFeed(TSItemView& view) override;
    bool itemViewShouldBeAccessible(TSItemView& view) override;
    void itemViewDidUpdateProvenance(TSItemView& view) override;
    bool itemViewShouldDrawHeaderGradient(TSItemView& view) override;
    bool itemViewShouldDrawFooterGradient(TSItemView& view);
    platform::Rect itemViewHeaderGradientFrame(TSItemView& view) override;
    platform::Rect itemViewFooterGradientFrame(TSItemView& view);
    void itemViewDidPressSignIn(TSItemView& view, const QString& serviceName) override;
    void itemViewWasMarkedUnread(TSItemView& view) override;
    void itemViewDidTapShowSection(TSItemView& view, const std::shared_ptr<TSSection>& section);
    void itemViewDidTapShowProfileSection(TSItemView& view, const std::shared_ptr<TSSection>& section);
    void didTapShowSectionForItem(TSItemView& view, const std::shared_ptr<TSItem>& item) override;
    void itemViewDidTapPromotedActionButtonForItem(
        TSItemView& view, const std::shared_ptr<TSItem>& item) override;
    void didTapShoppingButton(TSItemView& view, platform::View& button) override;
    void itemViewDidTapShowSidebar(TSItemView& view);
    void itemViewDidTapShowFriends(TSItemView& view);
    void selectedCoverItem(TSItemView& view, const std::shared_ptr<TSItem>& item) override;
    void itemViewDidTapSectionCoverItemView(TSItemView& view);
    std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForItemView(TSItemView& view) override;
    void itemViewDidUpdateLeafbookPageCount(TSItemView& view, std::int32_t count);
    void itemViewDidUpdateLeafbookPageIndex(TSItemView& view, std::uint32_t index);
    void didTapCommentButton(
        TSItemView& view, platform::View* button, const std::shared_ptr<TSItem>& item) override;
    void didTapSocialAttributionView(
        TSItemView& view, platform::View& anchor, const std::shared_ptr<TSItem>& item) override;

    // --- As the header's delegate -----------------------------------------------------------------

    bool headerViewShouldEnableSectionTitleButton(TSGridPageHeader&) override;
    bool headerViewShouldShowSectionTitleButton(TSGridPageHeader&) override { return !isSectionCover(); }
    QString headerViewBackButtonTitle(TSGridPageHeader&) override;
    void headerViewBackButtonTapped(TSGridPageHeader&, TSButton* button) override;
    void headerViewBackButtonLongPressed(TSGridPageHeader&, TSButton* button) override;
    void headerViewSidebarButtonTapped(TSGridPageHeader&) override;
    void headerViewAddSectionButtonTapped(TSGridPageHeader&) override;
    void headerViewSectionTitleButtonTapped(TSGridPageHeader&, TSButton* button) override;
    void headerViewShoppingCartButtonTapped(TSGridPageHeader&) override;
    void headerViewSearchButtonTapped(TSGridPageHeader& header, TSButton* button) override;
    float headerViewFocusedSearchBarWidth(TSGridPageHeader&) override;
    void headerViewSignOutButtonTapped(TSGridPageHeader&, const QString& account) override;
    bool headerViewIsSlideshowPlaying(TSGridPageHeader&) override;

protected:
    // Records that the user entered an item's detail (or left it, with no item).
    virtual void logItemEnterEvent(const std::shared_ptr<TSItem>& item);

private:
    void setUp();
    void prepareToDisplayItemView(TSItemView& view, const std::shared_ptr<TSItem>& item);
    void prepareGestureRecognizers();
    void clearGestureRecognizers();
    void feedLoadingDidChange();
    void audioPlayerDidStart(const std::shared_ptr<platform::Object>& item);
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void tryRelayoutForKeyboardChange(const platform::Notification& notification);
    void didBeginLayoutAnimatedWithID(const QString& animationID);
    void didStopLayoutAnimatedWithID(const QString& animationID, bool finished);
    void layoutPageSummaryViewInFrame(const platform::Rect& frame, const platform::Value& attributes);
    void layoutItemSummariesInFrames(
        const std::vector<platform::Rect>& frames, const std::vector<platform::Value>& attributes);
    void summaryViewDidTapSocialAttributionView(
        platform::View& attribution, const std::shared_ptr<TSItem>& item) override;
    bool isPortrait() const;
    std::int32_t pageNumberForFullBleed() const;

    std::weak_ptr<TSGridViewDelegate> delegate_;
    std::shared_ptr<TSFeed> feed_;
    platform::ObservationToken feedLoadingToken_;
    std::vector<platform::ObservationToken> notificationTokens_;

    // The views made so far, keyed by the identity of their items (each view keeps its item alive).
    std::unordered_map<const TSItem*, std::shared_ptr<TSItemView>> viewsForItems_;
    platform::Size lastLayoutSize_;
    std::optional<TSFramesForViews> framesForViews_;
    std::optional<std::vector<std::shared_ptr<TSItemView>>> viewsOrderedForFlipping_;
    bool fullBleedToTop_ = false;
    bool fullBleedToBottom_ = false;
    bool flipping_ = false;
    bool rotating_ = false;
    bool lightweight_ = false;
    bool disableUsageLogging_ = false;
    bool animatingLayout_ = false;
    float keyboardHeight_ = 0;
    std::uint32_t displayedPageIndex_ = 0;
    std::uint32_t displayedPageCount_ = 0;

    std::shared_ptr<TSItemView> selectedView_;
    std::shared_ptr<TSItemView> onDeckView_;
    std::shared_ptr<TSItemView> animatedDeselectingView_;
    std::shared_ptr<TSItemView> pinchingView_;
    std::shared_ptr<platform::View> grayOverlayView_;
    TSItemList itemsIntentionallyMarkedUnread_;

    std::shared_ptr<TSGridPageHeader> headerView_;
    std::shared_ptr<TSGridPageSummary> pageSummaryView_;
    std::vector<std::shared_ptr<TSGridItemSummary>> itemSummaryViews_;
    std::shared_ptr<platform::View> topGridLine_;
    std::vector<std::shared_ptr<platform::View>> innerGridLines_;

    std::shared_ptr<platform::View> footerView_;
    std::shared_ptr<TSButton> reloadButton_;
    std::shared_ptr<TSButton> composeButton_;
    std::shared_ptr<TSButton> sectionActionButton_;
    std::shared_ptr<TSButton> playbackButton_;
    std::shared_ptr<TSPopoverController> playbackPopoverController_;
    std::shared_ptr<TSActivityIndicatorView> reloadSpinny_;
    std::shared_ptr<TSOfflineStatusView> offlineView_;

    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<platform::LongPressGestureRecognizer> longPressRecognizer_;
    std::shared_ptr<platform::PinchGestureRecognizer> pinchRecognizer_;
    std::shared_ptr<TSGridSocialCard> socialCardViewController_;
    std::shared_ptr<platform::NavigationController> socialCardNavigationController_;
    std::shared_ptr<TSPopoverController> socialPopoverController_;
    std::shared_ptr<platform::View> socialPopoverAnchorView_;
    std::shared_ptr<TSUsageEventV2> socialCardViewEventV2_;
    std::shared_ptr<TSUsageEventV1> socialCardViewEventV1_;
    platform::Point originalPinchLocation_;
    platform::Rect originalPinchFrame_;
};
