#pragma once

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

    void sizeDidChange() override;

protected:
    void layoutHiddenItemLabel(const QString& text);
    // Takes the label away and shows again the subviews it hid.
    void removeHiddenItemLabel();
    void relayoutForHiddenState();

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
    std::shared_ptr<TSLabel> hiddenItemLabel_;
    // The subviews the label hid, to show again when it goes; not those hidden already.
    std::vector<std::weak_ptr<platform::View>> subviewsHiddenByLabel_;
};
