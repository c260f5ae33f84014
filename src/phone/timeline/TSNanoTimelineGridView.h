#pragma once

#include "phone/timeline/TSNanoTimelineConstants.h"
#include "phone/timeline/TSNanoTimelineItemViewDelegate.h"
#include "phone/timeline/TSNanoTimelinePageView.h"
#include "phone/timeline/TSNanoTimelineProgressView.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TSFeed;
class TSGridLayout;
class TSGridPage;
class TSNanoTimelineGridViewDelegate;
class TSNanoTimelineHeaderView;
class TSNanoTimelineItemView;
class TSNanoTimelineProfilePlaceholderView;
class TSSection;

// The page view of an ordinary timeline page, and the base of the special ones: one item view per
// item stacked from top to bottom, hairlines between them, the timeline header over the top, and
// the progress cell on a page without items. Forwards its item views' requests to its delegate.
class TSNanoTimelineGridView : public TSNanoTimelinePageView,
                               public TSNanoTimelineItemViewDelegate,
                               public TSNanoTimelineProgressViewDelegate {
public:
    TSNanoTimelineGridView();
    ~TSNanoTimelineGridView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineGridView"); }

    void setPage(std::shared_ptr<TSPage> page) override;
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed);
    std::shared_ptr<TSNanoTimelineGridViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSNanoTimelineGridViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    TSNanoTimelineProgressPageStyle progressPageStyle() const { return progressPageStyle_; }
    void setProgressPageStyle(TSNanoTimelineProgressPageStyle style);
    TSNanoTimelineHeaderButtonHidingStyle headerViewHidingStyle() const { return headerViewHidingStyle_; }
    void setHeaderViewHidingStyle(TSNanoTimelineHeaderButtonHidingStyle style);
    bool headerViewTitleButtonEnabled() const { return headerViewTitleButtonEnabled_; }
    void setHeaderViewTitleButtonEnabled(bool enabled);
    std::uint32_t headerViewFollowButtonUnselectedStyle() const
    {
        return headerViewFollowButtonUnselectedStyle_;
    }
    void setHeaderViewFollowButtonUnselectedStyle(std::uint32_t style)
    {
        headerViewFollowButtonUnselectedStyle_ = style;
    }

    const std::shared_ptr<TSNanoTimelineHeaderView>& headerView() const { return headerView_; }
    TSNanoTimelineProgressView* progressView() const { return progressView_.get(); }
    // An empty profile's page shows the profiles' placeholder instead of the progress cell.
    bool shouldShowProfilePlaceholderView() const;
    // Made on first use, and only while it should show; null otherwise until then.
    TSNanoTimelineProfilePlaceholderView* profilePlaceholderView();
    std::shared_ptr<TSGridPage> gridPage() const;
    std::shared_ptr<TSGridLayout> layout() const;
    // Made on the first call (none while the page makes no item views).
    const std::vector<std::shared_ptr<TSNanoTimelineItemView>>& itemViews();
    TSNanoTimelineItemView* zoomedView();
    bool isZoomed() { return zoomedView() != nullptr; }
    // The same, asking only the item views already made (it makes none).
    bool hasZoomedItemView() const;

    // --- What the page shows, asked through the object so special pages can answer otherwise ---
    virtual platform::Color preferredBackgroundColor() const;
    virtual bool shouldPreventLayoutItemView() const { return false; }
    virtual bool shouldUseFullBleedStyleForHeaderAndFooter();
    virtual bool shouldShowHeaderTitleButton() const;
    virtual bool shouldShowHeaderDividerLine() const;
    virtual bool shouldPreventDropshadowsForHeader() const { return false; }
    virtual bool shouldShowProgressView() const;
    virtual QString headerViewSubtitle() const;
    virtual float footerHeight() const { return 0; }
    virtual bool shouldShowItemNumbers() const;
    virtual bool shouldUseFullBleedHeaderForFirstItemView();
    virtual void prepareToDisplayItemView(
        TSNanoTimelineItemView& view, std::size_t index, bool fullBleedHeader);
    virtual bool shouldShowHeaderView();
    virtual bool shouldShowAddButton() const;
    virtual bool shouldShowDividerLineAtIndex(std::size_t index) const { return index > 0; }
    virtual std::int32_t dividerStyleAtIndex(std::size_t index) const
    {
        return shouldShowDividerLineAtIndex(index) ? 1 : 0;
    }
    virtual float dividerLineHorizontalInsetAtIndex(std::size_t index);
    virtual platform::Color dividerLineColorAtIndex(std::size_t index) const;
    virtual std::uint32_t minHighDensityItemCount() const { return 3; }
    static float dividerLineHeight();

    platform::Rect headerFrame();
    platform::Rect gridFrameWithFullBleedHeader(bool fullBleed);
    platform::Rect fullBleedGridFrame() { return gridFrameWithFullBleedHeader(true); }
    platform::Rect nonFullBleedGridFrame() { return gridFrameWithFullBleedHeader(false); }
    platform::Rect nonFullBleedContentFrame();
    platform::Rect flexibleLayoutFrameForUnselectedViewAtIndex(std::size_t index, bool fullBleedHeader);
    platform::Rect unselectedFrameForView(const TSNanoTimelineItemView* view);
    platform::View* dividerLineAtIndex(std::size_t index) const;

    void layoutSubviews() override;
    void layoutHeaderView();
    void layoutItemViewsWithZoomedView(TSNanoTimelineItemView* zoomed);
    void layoutProfilePlaceholderView();
    void layoutProgressView();
    void forceRelayout();

    // Appearance and hints, passed on to the item views (and the hints to the header first, unless
    // an item is zoomed over it).
    virtual void willDisappear();
    virtual void couldAppear();
    virtual void didAppear();
    virtual void tryShowHint();

    // The progress cell's button actions.
    void progressViewShowAllItemsButtonTapped();
    void progressViewReloadButtonTapped();
    void progressViewShowNewItemsInFeedTapped();
    void progressViewDidTapFindFriends(TSNanoTimelineProgressView& view) override;

    float parentHeaderViewOverlapHeightForTimelineItemView(TSNanoTimelineItemView& view) override;
    void timelineItemViewDidTap(TSNanoTimelineItemView& view) override;
    void timelineItemViewDidTapSection(
        TSNanoTimelineItemView& view, const std::shared_ptr<TSSection>& section) override;
    bool isTimelineItemViewItemRemovedFromFeed(TSNanoTimelineItemView& view) override;
    bool parentHeaderViewIsShowingFranchiseSubtitleForTimelineItemView(TSNanoTimelineItemView& view) override;
    void timelineItemViewDidTapProfileSection(
        TSNanoTimelineItemView& view, const std::shared_ptr<TSSectionLink>& link) override;
    void timelineItemViewDidTapPageboxMoreButton(TSNanoTimelineItemView& view) override;
    void timelineItemViewDidTapFindFriends(TSNanoTimelineItemView& view) override;
    void timelineItemViewDidTapTopicSection(
        TSNanoTimelineItemView& view, const std::shared_ptr<TSSectionLink>& link) override;
    std::shared_ptr<TSSectionLink> timelineItemViewTopicSectionLinkForItem(
        TSNanoTimelineItemView& view, const std::shared_ptr<TSItem>& item) override;
    std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1ForItemView(
        TSNanoTimelineItemView& view) override;

protected:
    platform::Size lastLayoutSize_;

private:
    static constexpr double kHeaderFadeInDuration = 0.2;

    const std::unordered_map<const TSNanoTimelineItemView*, platform::Rect>& framesForViews();
    bool isOneOfItemViews(const TSNanoTimelineItemView* view);

    std::shared_ptr<TSFeed> feed_;
    std::weak_ptr<TSNanoTimelineGridViewDelegate> delegate_;
    TSNanoTimelineProgressPageStyle progressPageStyle_ = TSNanoTimelineProgressPageStyle::None;
    TSNanoTimelineHeaderButtonHidingStyle headerViewHidingStyle_
        = TSNanoTimelineHeaderButtonHidingStyle::None;
    bool headerViewTitleButtonEnabled_ = false;
    // From the moment one of this page's stories starts to zoom until it has shrunk back.
    bool headerHiddenForZoom_ = false;
    std::uint32_t headerViewFollowButtonUnselectedStyle_ = 0;
    std::shared_ptr<TSNanoTimelineHeaderView> headerView_;
    std::optional<std::vector<std::shared_ptr<TSNanoTimelineItemView>>> itemViews_;
    std::optional<std::unordered_map<const TSNanoTimelineItemView*, platform::Rect>> framesForViews_;
    std::map<std::size_t, std::shared_ptr<platform::View>> dividerLineForItemIndexes_;
    std::shared_ptr<TSNanoTimelineProgressView> progressView_;
    std::shared_ptr<TSNanoTimelineProfilePlaceholderView> profilePlaceholderView_;
    std::vector<platform::ObservationToken> observations_;
};
