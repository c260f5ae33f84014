#pragma once

#include <cstdint>
#include <memory>

class TSItem;
class TSNanoTimelineGridView;
class TSNanoTimelineItemView;
class TSNanoTimelinePageView;
class TSSection;
class TSSectionLink;
class TSUsageSectionViewEventV1;
namespace platform {
class Object;
}

// What a timeline page asks and tells of the timeline that shows it. The first argument is always
// the sending page.
class TSNanoTimelineGridViewDelegate {
public:
    virtual ~TSNanoTimelineGridViewDelegate() = default;

    // YES makes the header's left button the back button, NO the menu button.
    virtual bool gridViewShouldShowCloseButton(TSNanoTimelineGridView& gridView) = 0;
    virtual void gridViewDidTapSection(TSNanoTimelineGridView& gridView,
        const std::shared_ptr<TSSection>& section, TSNanoTimelineItemView* fromView)
        = 0;
    virtual void gridViewDidTapItemView(TSNanoTimelineGridView& gridView, TSNanoTimelineItemView& itemView)
        = 0;
    virtual void gridViewDidTapProgressViewShowAllItems(TSNanoTimelineGridView& gridView) = 0;
    virtual void gridViewDidTapProgressViewReloadButton(TSNanoTimelineGridView& gridView) = 0;
    virtual void gridViewDidTapProgressViewShowNewItemsButton(TSNanoTimelineGridView& gridView) = 0;
    virtual bool gridViewIsItemRemovedFromFeed(
        TSNanoTimelineGridView& gridView, const std::shared_ptr<TSItem>& item)
        = 0;
    // Sent by the section preview page with the tapped item.
    virtual void gridViewDidTapShowPageWithItem(
        TSNanoTimelineGridView& gridView, const std::shared_ptr<TSItem>& item)
        = 0;
    virtual void gridViewDidTapFindFriends(TSNanoTimelineGridView& gridView) = 0;
    // A pagebox's profile, or its more button, was tapped in an item view.
    virtual void gridViewDidTapProfileSection(TSNanoTimelineGridView& gridView,
        const std::shared_ptr<TSSectionLink>& link, TSNanoTimelineItemView* fromView)
        = 0;
    virtual void gridViewDidTapPageboxMoreButton(
        TSNanoTimelineGridView& gridView, TSNanoTimelineItemView* fromView)
        = 0;
    // An item's topic button was tapped.
    virtual void gridViewDidTapTopicSection(
        TSNanoTimelineGridView& gridView, const std::shared_ptr<TSSectionLink>& link)
        = 0;
    // The topic an item offers: each topic under at most one item of the timeline.
    virtual std::shared_ptr<TSSectionLink> gridViewTopicSectionLinkForItem(
        TSNanoTimelineGridView& gridView, const std::shared_ptr<TSItem>& item)
        = 0;
    virtual std::shared_ptr<TSUsageSectionViewEventV1> gridViewSectionViewEventV1(
        TSNanoTimelineGridView& gridView)
        = 0;
    // How the timeline is presented (1 after the first launch's new account, 2 an existing account).
    virtual std::uint32_t interstitialPageViewIsPresentedForMode(TSNanoTimelinePageView& pageView) = 0;
};
