#pragma once

#include "platform/base/Action.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "ui/TSView.h"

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

// Posted with the item as sender when the user marks it inappropriate.
inline const QString kTSItemMarkedInappropriateNotification
    = QStringLiteral("TSItemMarkedInappropriateNotification");
// Posted by whoever removed an item from its feed, with the item object under "item" in the user info.
inline const QString kTSItemRemovedFromFeedNotification = QStringLiteral("TSItemRemovedFromFeedNotification");

// Sent up the responder chain from an item view; the root controller handles them.
inline constexpr platform::Action<void(std::shared_ptr<TSItem>)> kTSMarkItemReadIfNeeded {
    "markItemReadIfNeeded:"
};
inline constexpr platform::Action<void(std::shared_ptr<TSItem>)> kTSShowSectionForAuthorOfItem {
    "showSectionForAuthorOfItem:"
};
inline constexpr platform::Action<void(platform::URL)> kTSDisplayWebViewWithURL { "displayWebViewWithURL:" };
inline constexpr platform::Action<void(std::shared_ptr<TSItem>)> kTSFollowAuthorOfItem {
    "followAuthorOfItem:"
};
inline constexpr platform::Action<void(std::shared_ptr<TSItem>, std::shared_ptr<TSSection>)>
    kTSConfirmMuteAuthorOfItem { "confirmMuteAuthorOfItem:inSection:" };
inline constexpr platform::Action<void(std::shared_ptr<TSItem>)> kTSConfirmReportAuthorOfItem {
    "confirmReportAuthorOfItem:"
};
inline constexpr platform::Action<void(std::shared_ptr<TSItem>)> kTSOpenAuthorOfItemInThirdPartyApp {
    "openAuthorOfItemInThirdPartyApp:"
};

// The base of every tablet item view: one item in one box of a laid-out page, enlarged by its grid
// into the item's full-page detail when selected. The class questions below are asked by the page
// builders before any view exists (through TSItemViewSizeMetrics); the instance questions by the
// grid while it lays the page out. Main thread only.
//
// Size classes: 1 small, 2 medium, 3 large. The page builders and layout templates compare them;
// nothing else is encoded in them.
class TSItemView : public TSView {
public:
    static constexpr std::uint32_t kSmall = 1;
    static constexpr std::uint32_t kMedium = 2;
    static constexpr std::uint32_t kLarge = 3;
    static constexpr float kSelectedContentInset = 36;
    static constexpr float kSelectedTopExtra = 24;
    static constexpr float kSocialCardHeight = 54;
    static constexpr float kTopStoryPillExtra = 25;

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
    void authorActionControllerDidSelectAction(int code, const std::shared_ptr<TSItem>& item);
    virtual bool isAccessibilityElement() const;
    virtual QString accessibilityLabel() const { return title(); }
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
    virtual bool shouldShowSocialCardView() const { return false; }
    virtual bool shouldShowAsTopStory() const { return shouldShowItemAsTopStory(item_); }
    virtual bool shouldShowTopics() const { return false; }
    virtual void forceUpdateOnNextLayout() { }
    virtual void layoutContentViews() { }
    // The item's notifications; subclasses observe more and call these first.
    virtual void beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item);
    virtual void stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item);
    virtual void itemReadStateChanged() { }

    void sizeDidChange() override;

protected:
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
    std::vector<platform::ObservationToken> itemTokens_;
    std::shared_ptr<TSLabel> hiddenItemLabel_;
    // The subviews the label hid, to show again when it goes; not those hidden already.
    std::vector<std::weak_ptr<platform::View>> subviewsHiddenByLabel_;
};
