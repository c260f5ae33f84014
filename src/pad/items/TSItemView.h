#pragma once

#include "foundation/TSRootActions.h"
#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSGridItemViewHooks.h"
#include "platform/base/Action.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "ui/TSView.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSLabel;
class TSRemoteImage;
class TSItemViewDelegate;
class TSSection;
class TSMediaGradientView;
class TSProgressView;
class TSSubscriptionServiceController;
class TSUsageEvent;
class TSUsageEventV1;
class TSUsageEventV2;

namespace platform {
class PanGestureRecognizer;
class TapGestureRecognizer;
class ViewController;
} // namespace platform

// The item view's own actions: its recognizers', its buttons' and its delayed sends.
inline constexpr platform::GestureAction kTSItemViewHandleTap { "handleTap:" };
inline constexpr platform::GestureAction kTSItemViewHandlePan { "handlePan:" };
inline constexpr platform::GestureAction kTSItemViewHandleTwoFingerOrDoubleTap {
    "handleTwoFingerOrDoubleTap:"
};
inline constexpr platform::ControlAction kTSItemViewCloseButtonTapped { "closeButtonTapped:" };
inline constexpr platform::ControlAction kTSItemViewTopicButtonTapped { "topicButtonTapped:" };
inline constexpr platform::Action<void()> kTSItemViewLayoutWebProgressView { "layoutWebProgressView" };

// The base of every tablet item view: one item in one box of a laid-out page, enlarged by its grid
// into the item's full-page detail when selected. The class questions below are asked by the page
// builders before any view exists (through TSItemViewSizeMetrics); the instance questions by the
// grid while it lays the page out. Main thread only.
//
// Size classes: 1 small, 2 medium, 3 large. The page builders and layout templates compare them;
// nothing else is encoded in them.
class TSItemView : public TSView,
                   public TSGridItemViewHooks,
                   public platform::GestureRecognizerDelegate,
                   public TSItemTitleBlockDelegate,
                   public TSItemAuthorActionsDelegate,
                   public TSItemImageScrollerDelegate {
public:
    static constexpr std::uint32_t kSmall = 1;
    static constexpr std::uint32_t kMedium = 2;
    static constexpr std::uint32_t kLarge = 3;
    static constexpr float kSelectedContentInset = 36;
    static constexpr float kSelectedTopExtra = 24;
    static constexpr float kSocialCardHeight = 54;
    static constexpr float kTopStoryPillExtra = 25;
    // Social bar styles.
    static constexpr int kSocialBarCard = 0;
    static constexpr int kSocialBarButtons = 1;
    static constexpr int kSocialBarHidden = 2;
    static constexpr double kWebViewFocusAnimationDuration = 0.4;

    explicit TSItemView(const platform::Rect& frame = platform::Rect());
    ~TSItemView() override;

    // --- Sizing rules, before a view exists ------------------------------------------------------

    static std::uint32_t viewSizeForSize(platform::Size size);
    static std::uint32_t maximumViewSizeForImage(const std::shared_ptr<TSRemoteImage>& image);
    static std::uint32_t minimumViewSizeForItem(const std::shared_ptr<TSItem>& item);
    static std::uint32_t maximumViewSizeForItem(const std::shared_ptr<TSItem>& item);
    static float minimumAspectRatioForItem(const std::shared_ptr<TSItem>& item);
    static float maximumAspectRatioForItem(const std::shared_ptr<TSItem>& item);
    // A top story, or one with a top-story text, that is not a picture of an album and may grow
    // beyond the small size class.
    static bool shouldShowItemAsTopStory(const std::shared_ptr<TSItem>& item);

    // The image tests of the full-bleed decision. The aspect test is the one a view class may
    // tighten (the post view does); the others ask it through fullBleedRules().
    static bool shouldLayoutFullBleedWithImageAspectRatio(
        float imageAspectRatio, platform::Size size, bool isFullPage);
    static bool shouldTryImageForFullBleed(const TSRemoteImage* image, platform::Size size, bool isFullPage);
    static bool shouldTryImageForFullBleed(
        const TSRemoteImage* image, platform::Size cachedOriginalSize, platform::Size size, bool isFullPage);

    // --- Fields ----------------------------------------------------------------------------------

    std::shared_ptr<TSItemViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSItemViewDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<TSItem>& item() const { return item_; }
    virtual void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    // The item's title; empty when it has none.
    QString title() const;

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    // Sent by the grid after it changed the selection: a selected view marks its item read.
    // Nothing happens while a snapshot is taken.
    virtual void gridViewDidSetSelected(bool selected);
    void markItemReadIfNeeded();
    bool isSnapshotting() const { return snapshotting_; }
    void setSnapshotting(bool v) { snapshotting_ = v; }
    bool wasSelectedBeforeSnapshot() const { return wasSelectedBeforeSnapshot_; }
    // Around a picture taken of this view itself (the detail paging takes one of the next item): it
    // is drawn as the detail, then goes back to what it was.
    void willSnapshotView();
    void didSnapshotView();

    // Cheap rendering, handed down to every descendant that has such a mode.
    bool isLightweight() const { return lightweight_; }
    void setLightweight(bool lightweight);
    // Around a pinch of this view by the grid: no touches, a border and clipping meanwhile.
    void willBeginPinching();
    void didEndPinching();
    bool showsBorder() const { return showsBorder_; }
    void setShowsBorder(bool v);
    virtual platform::Color cardColor() const;
    // The author actions' codes, forwarded with the item up the responder chain.
    void authorActionControllerDidSelectAction(int code, const std::shared_ptr<TSItem>& item) override;
    // The author popover for an item, anchored on the tapped view.
    void showAuthorPopoverForTappedView(platform::View* view, const std::shared_ptr<TSItem>& authoredItem);
    // Up the responder chain: the root controller presents it, and closes it.
    void showPopoverForViewController(const std::shared_ptr<platform::ViewController>& controller,
        const platform::Rect& rect, platform::View* view) override;
    void dismissAuthorPopover() override;
    // Not while something is shown fullscreen over the detail.
    bool canDeselect() const override;
    void tryShowHint() override;
    bool isAccessibilityElement() const override;
    // The title block's label, else the title.
    virtual QString accessibilityLabel() const;
    bool accessibilityViewIsModal() const { return selected_; }

    bool showsPrimarySourceAuthor() const { return showsPrimarySourceAuthor_; }
    void setShowsPrimarySourceAuthor(bool v) { showsPrimarySourceAuthor_ = v; }
    bool shouldShowSiteAttribution() const { return shouldShowSiteAttribution_; }
    void setShouldShowSiteAttribution(bool v) { shouldShowSiteAttribution_ = v; }
    bool shouldShowAuthorAttribution() const { return shouldShowAuthorAttribution_; }
    void setShouldShowAuthorAttribution(bool v) { shouldShowAuthorAttribution_ = v; }
    bool forceHideCuratorButton() const { return forceHideCuratorButton_; }
    void setForceHideCuratorButton(bool v) { forceHideCuratorButton_ = v; }
    bool backButtonShouldSkipLayoutView() const { return backButtonShouldSkipLayoutView_; }
    void setBackButtonShouldSkipLayoutView(bool v) { backButtonShouldSkipLayoutView_ = v; }
    bool disableUsageLogging() const { return disableUsageLogging_; }
    void setDisableUsageLogging(bool v) { disableUsageLogging_ = v; }
    // 0 social card at the foot of the detail, 1 social button row, 2 neither.
    int socialBarStyle() const { return socialBarStyle_; }
    void setSocialBarStyle(int style);

    // --- Geometry the grid asks ------------------------------------------------------------------

    std::uint32_t viewSize() const;
    // Bounds width over height; 0 for a zero height.
    float aspectRatio() const;
    platform::EdgeInsets unselectedContentInset() const { return unselectedContentInset_; }
    void setUnselectedContentInset(const platform::EdgeInsets& insets);
    platform::EdgeInsets contentInset() const;
    // The rectangle the subclass lays its content into.
    virtual platform::Rect contentFrame() const;

    bool layoutFullBleedToTopUnselected() const { return layoutFullBleedToTopUnselected_; }
    void setLayoutFullBleedToTopUnselected(bool v) { layoutFullBleedToTopUnselected_ = v; }
    bool layoutFullBleedToBottomUnselected() const { return layoutFullBleedToBottomUnselected_; }
    void setLayoutFullBleedToBottomUnselected(bool v) { layoutFullBleedToBottomUnselected_ = v; }

    // Whether the unselected view lays its image out to the page's top edge, for its box in page
    // coordinates.
    virtual bool shouldLayoutFullBleedToTopWithFrame(const platform::Rect& frame);
    virtual bool shouldLayoutFullBleedToTopAndBottomWithFrame(const platform::Rect&) { return false; }
    virtual bool willHandleGridMarginsInternally() const { return false; }
    virtual bool preferrsTopGridLineHidden() const { return false; }
    bool fullBleedImagePassesGeneralCriteriaForFrame(const platform::Rect& frame, bool isFullPage);
    platform::Size fullBleedImageOriginalSize() const { return fullBleedImageOriginalSize_; }
    bool useDarkStyle() const;

    // --- Hidden states ---------------------------------------------------------------------------
    // An item marked inappropriate, removed from the feed or by a muted author is shown as a label
    // alone, cannot be selected and ignores long presses. The label goes and the content returns
    // when every hidden state has cleared.

    bool isMarkedInappropriate() const { return markedInappropriate_; }
    void setMarkedInappropriate(bool v);
    bool isRemovedFromFeed() const { return removedFromFeed_; }
    virtual void setRemovedFromFeed(bool v);
    bool isAuthorMuted() const { return authorMuted_; }
    void setAuthorMuted(bool v);
    bool forceShowMutedContent() const { return forceShowMutedContent_; }
    void setForceShowMutedContent(bool v);
    // The view's own flag or the owner's answer.
    bool isRemovedFromFeedInternal() const;
    // Recomputed from the current user: the item's source URL hidden; any author of the item muted
    // (in the feed's section or everywhere), unless muted content is shown anyway.
    void updateMarkedInappropriate();
    void updateAuthorMuted();
    // The localization key of the first hidden state that holds, or empty.
    QString hiddenItemTextKey() const;
    const std::shared_ptr<TSLabel>& hiddenItemLabel() const { return hiddenItemLabel_; }
    virtual bool canSelect() const;
    virtual bool shouldRespondToLongPress() const;

    void layoutSubviews() override;

    // --- Hooks -----------------------------------------------------------------------------------

    // The image a subclass may lay out to the page's edge; none in the base.
    virtual std::shared_ptr<TSRemoteImage> fullBleedImage() const { return nullptr; }
    virtual bool shouldAvoidImageCrop() const;
    virtual bool shouldInsetContentFrameForTopStory() const { return false; }
    virtual bool shouldShowSocialCardView() const;
    virtual bool shouldShowAsTopStory() const { return shouldShowItemAsTopStory(item_); }
    // Debug topic pills over an unselected view that is not a top story.
    bool shouldShowTopics() const;
    virtual void forceUpdateOnNextLayout() { }
    virtual void layoutContentViews() { }
    // The item's notifications; subclasses observe more and call these first.
    virtual void beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item);
    virtual void stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item);
    virtual void itemReadStateChanged() { }

    void sizeDidChange() override;

    // --- Partner meter -----------------------------------------------------------------------------

    // The partner controller of the item's content service, or null.
    virtual std::shared_ptr<TSSubscriptionServiceController> subscriptionServiceController() const;

    // --- Usage events while selected ---------------------------------------------------------------

    void tryBeginItemViewEventLoggingForItem(const std::shared_ptr<TSItem>& item);
    void finishLoggingItemViewEvent();
    // The web interaction event, the item-view events, then the roadblock exit when one is showing.
    void finishAllUsageLogging();
    void updateUsageLoggingWithNewOrientation(std::int32_t orientation) override;
    // Time spent on the web page is not time on the item.
    void updateItemViewEventDurationOffset(float seconds);
    // Folds an ended secondary view (time on a page of the web) into the open item's own event: a
    // count and a duration by view type, reported when the item's event ends. Only while it runs.
    void addViewEventToSelectedViewEvent(const TSUsageEvent& event, const QString& viewType);
    const std::shared_ptr<TSUsageEventV1>& selectedViewEventV1() const { return selectedViewEventV1_; }
    const std::shared_ptr<TSUsageEventV2>& selectedViewEventV2() const { return selectedViewEventV2_; }
    // Per secondary view type, its statistics (count, duration); kept across selections.
    QMap<QString, platform::Value>& secondaryUsageViewEvents() { return secondaryUsageViewEvents_; }
    const platform::Value& leafbookUsageEventDictionary() const { return leafbookUsageEventDictionary_; }
    void setLeafbookUsageEventDictionary(const platform::Value& v) { leafbookUsageEventDictionary_ = v; }

    // --- Gestures of the detail --------------------------------------------------------------------

    virtual bool shouldEnableGestures() const { return selected_; }
    // Makes the recognizers while gestures are wanted and enables them only then.
    void updateGestureRecognizers();
    bool itemViewGestureRecognizerShouldReceiveTouch(
        platform::GestureRecognizer& recognizer, const platform::Touch& touch);
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& mine, platform::GestureRecognizer& other) override;
    void handleTap(platform::GestureRecognizer& recognizer);
    void handlePan(platform::GestureRecognizer& recognizer);
    void handleTwoFingerOrDoubleTap(platform::GestureRecognizer& recognizer);
    // Whether the tap on the hit subview (point in the view's coordinates) was handled.
    virtual bool handleTapOnSubview(platform::View* subview, platform::Point location);
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        platform::View* subview, platform::Point location) override;
    virtual std::shared_ptr<TSItem> coverItemToSelectForTapOnSubview(platform::View*) { return nullptr; }
    const std::shared_ptr<platform::TapGestureRecognizer>& tapRecognizer() const { return tapRecognizer_; }
    const std::shared_ptr<platform::PanGestureRecognizer>& panRecognizer() const { return panRecognizer_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& twoFingerTapRecognizer() const
    {
        return twoFingerTapRecognizer_;
    }
    const std::shared_ptr<platform::TapGestureRecognizer>& doubleTapRecognizer() const
    {
        return doubleTapRecognizer_;
    }

    // --- Embedded web view ---------------------------------------------------------------------------
    // The web container lives with the web-capable views; the base asks these questions, whose
    // answers here are those of a view without one.

    // The embedded web container while one exists, as a view.
    virtual platform::View* embeddedWebView() const { return nullptr; }
    virtual bool isWebViewFocused() const { return false; }
    // Focuses or unfocuses over the duration (0: at once).
    virtual void setWebViewFocused(bool /*focused*/, double /*duration*/) { }
    virtual bool isAnimatingWebViewFocused() const { return false; }
    // The web view's scroll view can still scroll up (its content is not at the top).
    virtual bool webViewCanScrollUp() const { return false; }
    virtual bool isShowingMagazine() const { return false; }
    virtual bool hasMagazineURL() const { return false; }
    virtual bool didFinishLoadingFirstLeafbookPage() const { return false; }
    virtual bool leafbookCoverPageImageIsLoaded() const { return false; }
    virtual bool needsWebLoadingProgress() const { return false; }
    virtual bool isPlaceholderViewShown() const { return false; }
    virtual void removePlaceholderView() { }
    virtual void tryRemovePlaceholderView() { }
    virtual bool hasFullscreenWebViewController() const { return false; }
    virtual bool shouldShowEmbeddedWebView() const { return false; }
    virtual platform::Rect webViewFocusPanGestureRect() const;
    virtual bool shouldFocusWebViewForTap() const { return !isWebViewFocused(); }
    virtual bool shouldUseTranslucentSocialToolbar() const { return false; }
    virtual void showFullscreenWebView() { }
    virtual void updateWebViewShadows() { }
    virtual void layoutWebView() { }
    // The web part of the end of the selection animation: unload, or show, the web view.
    virtual void didFinishAnimatingLayoutForWebView() { }
    virtual void finishLoggingWebViewInteractionEvent() { }
    virtual void unloadWebView() { }
    virtual QString usageV1WebViewInteractionContentType() const;
    virtual QString usageV2WebViewInteractionContentType() const;
    // The web-capable views keep these states themselves and answer here; the base keeps its own
    // for views that set them through the setters below.
    virtual bool isWebViewNavigatingInline() const { return webViewNavigatingInline_; }
    void setWebViewNavigatingInline(bool v);
    virtual bool webViewFailedToLoad() const { return webViewFailedToLoad_; }
    // A page that failed shows its error and retry, not the loading progress.
    void setWebViewFailedToLoad(bool v);
    virtual bool canDisplayAddSectionProgressView() const { return canDisplayAddSectionProgressView_; }
    void setCanDisplayAddSectionProgressView(bool v);
    bool unloadedWebViewAfterMemoryWarning() const { return unloadedWebViewAfterMemoryWarning_; }

    // --- Title block, top-story pill and topics ------------------------------------------------------

    // Made while the title shows; null when no title block maker is installed.
    std::shared_ptr<TSItemTitleBlock> titleView();
    const std::shared_ptr<TSItemTitleBlock>& existingTitleView() const { return titleView_; }
    virtual bool shouldShowTitle() const { return selected_; }
    platform::Rect maxTitleFrame() const;
    bool shouldUseLargeTitleFontSize() const;
    virtual float unselectedTitleFontSize() const;
    virtual std::shared_ptr<platform::Font> fontForTitle(
        const QString& title, const platform::Rect& frame) const;
    std::shared_ptr<platform::Font> fontForTitle() const { return fontForTitle(title(), maxTitleFrame()); }
    virtual std::uint32_t titleMaxLineCount() const { return 3; }
    virtual platform::Color titleTextColor() const;
    virtual bool showTranslucentTitle() const { return false; }
    void layoutTitleView() { layoutTitleViewInFrame(maxTitleFrame()); }
    virtual void layoutTitleViewInFrame(const platform::Rect& frame);
    // The part of a title laid out in titleFrame (in the title's coordinates) that the corner flip
    // button covers, widened by the margin its lines keep; the zero rectangle when it covers none.
    platform::Rect titleClearanceForCuratorButton(const platform::Rect& titleFrame) const;

    bool shouldShowPrimarySourceForTitleView(TSItemTitleBlock&) override { return !selected_; }
    bool shouldShowPrimarySourceAuthorForTitleView(TSItemTitleBlock&) override
    {
        return showsPrimarySourceAuthor_;
    }
    bool shouldShowDateForTitleView(TSItemTitleBlock&) override;
    bool shouldShowSiteAttributionForTitleView(TSItemTitleBlock&) override
    {
        return shouldShowSiteAttribution_;
    }
    bool shouldShowAuthorAttributionForTitleView(TSItemTitleBlock&) override
    {
        return shouldShowAuthorAttribution_;
    }
    void showSectionForItem(TSItemTitleBlock&, const std::shared_ptr<TSItem>& item) override;
    void socialAttributionViewTapped(
        TSItemTitleBlock&, platform::View& tapped, const std::shared_ptr<TSItem>& item) override;
    void shoppingButtonPressed(TSItemTitleBlock&, platform::View& button) override;

    // 1 draws the coloured pill, anything else the gray one.
    virtual int topStoriesDisplayStyle() const { return 1; }
    virtual platform::Point topStoryViewOrigin() const;
    void layoutTopStoriesView();
    const std::shared_ptr<TSButton>& topStoryView() const { return topStoryView_; }
    void layoutTopicViews();
    const std::vector<std::shared_ptr<TSButton>>& topicViews() const { return topicViews_; }
    void topicButtonTapped(platform::Control* pill);

    // --- Fullscreen media ----------------------------------------------------------------------------

    void enterFullscreenWithView(const std::shared_ptr<platform::View>& view, bool zoomable = false);
    // Animated; `animated` false puts the view back at once (the item closing under it).
    void exitFullscreen(bool animated = true);
    const std::shared_ptr<platform::View>& fullscreenView() const { return fullscreenView_; }
    const std::shared_ptr<platform::View>& fullscreenBackgroundView() const
    {
        return fullscreenBackgroundView_;
    }
    const std::shared_ptr<TSItemImageScroller>& fullscreenScrollView() const { return fullscreenScrollView_; }
    void didPinchClosedImageScrollView() override { exitFullscreen(); }
    virtual void willEnterFullscreenWithView(platform::View* view);
    virtual void didBeginAnimationEnteringFullscreenWithView(platform::View* view);
    virtual void willHideFullscreenView(platform::View* view);
    virtual void didBeginAnimationHidingFullscreenWithView(platform::View* view);
    virtual void didHideFullscreenView(platform::View* view);
    void layoutFullscreenView();
    bool isVisible() const { return visible_; }
    void willHide() override { visible_ = false; }
    void willShow() override;
    void didReceiveMemoryWarningWithFullscreenWebView();

    // --- Layout and decorations ----------------------------------------------------------------------

    virtual void bringTextViewsToFront() { }
    void didEndFlippingOnTop(bool) override { }
    // Sent by the grid around its selection animation; decorations made meanwhile stay transparent.
    void willBeginAnimatingLayout() override { animatingLayout_ = true; }
    void didFinishAnimatingLayout() override;
    bool isAnimatingLayout() const { return animatingLayout_; }

    bool shouldShowSocialButtonView() const;
    bool shouldSocialCardViewExist() const { return selected_; }
    bool showCloseButton() const;
    virtual bool shouldShowCuratorButton() const;
    virtual bool shouldTemporarilyHideCuratorButton() const { return false; }
    virtual std::uint32_t curatorButtonStyle() const { return showTranslucentTitle() ? 1 : 0; }
    virtual platform::Color curatorButtonBackgroundColor() const { return backgroundColor(); }
    virtual platform::Point curatorButtonOrigin() const;
    virtual bool shouldShowWebProgressView() const;
    bool shouldShowAddingSectionProgressView() const;
    bool shouldLayoutHeaderGradient() const;
    bool shouldShowRoadblockView() const;
    bool isShowingRoadblockView() const;
    std::uint32_t socialCardMaxStatusLineCount() const;
    void hideSocialCardView();
    // Sent by the root controller once the section the web content asked for was added.
    void sectionWasAdded();
    void closeButtonTapped();
    void commentButtonTapped(platform::Control* sender);

    bool shouldShowPageSummaryNumber() const { return shouldShowPageSummaryNumber_; }
    void setShouldShowPageSummaryNumber(bool v) override;
    std::uint32_t pageSummaryNumber() const { return pageSummaryNumber_; }
    void setPageSummaryNumber(std::uint32_t v) override;

    const std::shared_ptr<TSItemSocialCard>& socialCardView() const { return socialCardView_; }
    const std::shared_ptr<TSItemSocialButtonRow>& socialButtonView() const { return socialButtonView_; }
    const std::shared_ptr<TSButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<TSItemCuratorButton>& curatorButton() const { return curatorButton_; }
    const std::shared_ptr<TSProgressView>& webProgressView() const { return webProgressView_; }
    const std::shared_ptr<TSProgressView>& addSectionProgressView() const { return addSectionProgressView_; }
    const std::shared_ptr<TSMediaGradientView>& headerGradientView() const { return headerGradientView_; }
    const std::shared_ptr<TSItemRoadblockView>& roadblockView() const { return roadblockView_; }
    const std::shared_ptr<TSItemCircledNumber>& pageSummaryNumberView() const
    {
        return pageSummaryNumberView_;
    }
    const std::shared_ptr<TSLabel>& debugFeedItemOrderLabel() const { return debugFeedItemOrderLabel_; }

protected:
    // Layout passes set these on every pass; an unchanged value set again would start an animation
    // inside an animation block, and the next pass would cut it short, so its block never finishes.
    static void setAlphaIfChanged(platform::View& view, float alpha);
    static void setFrameIfChanged(platform::View& view, const platform::Rect& frame);

    void layoutSocialCardView();
    void layoutCloseButton();
    void layoutCuratorButton();
    void layoutWebProgressView();
    void layoutWebProgressViewNow(bool fade);
    void layoutAddingProgressView();
    void layoutHeaderGradientView();
    void layoutRoadblockView();
    void layoutPageSummaryNumberView();
    void layoutDebugFeedItemOrderLabel();

    void layoutHiddenItemLabel(const QString& text);
    // Takes the label away and shows again the subviews it hid.
    void removeHiddenItemLabel();
    void relayoutForHiddenState();
    void updateBorder();
    static void setLightweightForSubviewsOfView(platform::View& view, bool lightweight);

    // The aspect test of this view's class; a subclass that tightens it overrides this.
    virtual bool layoutFullBleedWithImageAspectRatio(float ratio, platform::Size size, bool isFullPage) const
    {
        return shouldLayoutFullBleedWithImageAspectRatio(ratio, size, isFullPage);
    }
    bool tryImageForFullBleed(const TSRemoteImage* image, platform::Size cachedOriginalSize,
        platform::Size size, bool isFullPage) const;

private:
    std::weak_ptr<TSItemViewDelegate> delegate_;
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    bool selected_ = false;
    bool showsPrimarySourceAuthor_ = false;
    bool shouldShowSiteAttribution_ = true;
    bool shouldShowAuthorAttribution_ = true;
    bool forceHideCuratorButton_ = false;
    bool backButtonShouldSkipLayoutView_ = false;
    bool disableUsageLogging_ = false;
    int socialBarStyle_ = 0;
    platform::EdgeInsets unselectedContentInset_ { 16, 16, 16, 16 };
    bool layoutFullBleedToTopUnselected_ = false;
    bool layoutFullBleedToBottomUnselected_ = false;
    platform::Size fullBleedImageOriginalSize_;
    bool markedInappropriate_ = false;
    bool removedFromFeed_ = false;
    bool authorMuted_ = false;
    bool forceShowMutedContent_ = false;
    bool snapshotting_ = false;
    bool wasSelectedBeforeSnapshot_ = false;
    bool lightweight_ = false;
    bool showsBorder_ = false;
    platform::ObservationToken muteToken_;
    platform::ObservationToken willSnapshotToken_;
    platform::ObservationToken didSnapshotToken_;
    std::vector<platform::ObservationToken> itemTokens_;
    std::shared_ptr<TSLabel> hiddenItemLabel_;
    // The subviews the label hid, to show again when it goes; not those hidden already.
    std::vector<std::weak_ptr<platform::View>> subviewsHiddenByLabel_;

    void logRoadblockExitEvent();
    std::shared_ptr<TSItemAuthorActions> authorActionController();
    std::shared_ptr<TSButton> makePill(const QString& title);
    void setPillBackground(TSButton& pill) const;

    std::shared_ptr<TSItemAuthorActions> authorActionController_;
    std::shared_ptr<TSUsageEventV1> selectedViewEventV1_;
    std::shared_ptr<TSUsageEventV2> selectedViewEventV2_;
    QMap<QString, platform::Value> secondaryUsageViewEvents_;
    platform::Value leafbookUsageEventDictionary_;

    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<platform::PanGestureRecognizer> panRecognizer_;
    std::shared_ptr<platform::TapGestureRecognizer> twoFingerTapRecognizer_;
    std::shared_ptr<platform::TapGestureRecognizer> doubleTapRecognizer_;

    bool webViewNavigatingInline_ = false;
    bool webViewFailedToLoad_ = false;
    bool canDisplayAddSectionProgressView_ = false;
    bool unloadedWebViewAfterMemoryWarning_ = false;

    std::shared_ptr<TSItemTitleBlock> titleView_;
    std::shared_ptr<TSButton> topStoryView_;
    std::vector<std::shared_ptr<TSButton>> topicViews_;

    bool visible_ = true;
    bool shouldDisplayFullscreenView_ = false;
    std::shared_ptr<platform::View> fullscreenView_;
    std::shared_ptr<platform::View> fullscreenBackgroundView_;
    std::weak_ptr<platform::View> fullscreenViewOriginalSuperview_;
    platform::Rect fullscreenViewOriginalBounds_;
    platform::Point fullscreenViewOriginalCenter_;
    platform::AffineTransform fullscreenViewOriginalTransform_;
    platform::ViewContentMode fullscreenViewOriginalContentMode_ = platform::ViewContentMode::ScaleToFill;
    platform::AutoresizingMasks fullscreenViewOriginalAutoresizing_;
    float fullscreenViewOriginalAlpha_ = 1;
    std::shared_ptr<TSItemImageScroller> fullscreenScrollView_;
    std::shared_ptr<platform::View> fullscreenImageView_;
    std::weak_ptr<platform::View> imageViewOriginalSuperview_;
    platform::Point imageViewOriginalCenter_;
    platform::Rect imageViewOriginalBounds_;
    platform::AffineTransform imageViewOriginalTransform_;
    platform::AutoresizingMasks imageViewOriginalAutoresizingMask_;

    bool animatingLayout_ = false;
    bool shouldShowPageSummaryNumber_ = false;
    std::uint32_t pageSummaryNumber_ = 0;
    std::shared_ptr<TSItemSocialCard> socialCardView_;
    std::shared_ptr<TSItemSocialButtonRow> socialButtonView_;
    std::shared_ptr<TSButton> closeButton_;
    std::shared_ptr<TSItemCuratorButton> curatorButton_;
    std::shared_ptr<TSProgressView> webProgressView_;
    std::shared_ptr<TSProgressView> addSectionProgressView_;
    std::shared_ptr<TSMediaGradientView> headerGradientView_;
    std::shared_ptr<TSItemRoadblockView> roadblockView_;
    std::shared_ptr<TSItemCircledNumber> pageSummaryNumberView_;
    std::shared_ptr<TSLabel> debugFeedItemOrderLabel_;
};
