#pragma once

#include <memory>

class TSNanoTimelineItemView;
class TSSection;
class TSSectionLink;
class TSItem;
class TSUsageSectionViewEventV1;

// What an item view asks and tells of the page that holds it.
class TSNanoTimelineItemViewDelegate {
public:
    virtual ~TSNanoTimelineItemViewDelegate() = default;
    // How much of the item view the page's header covers.
    virtual float parentHeaderViewOverlapHeightForTimelineItemView(TSNanoTimelineItemView& view) = 0;
    // The item's content was tapped: open it (or, for a picture, go full screen).
    virtual void timelineItemViewDidTap(TSNanoTimelineItemView& view) = 0;
    // A section shown inside the item was chosen.
    virtual void timelineItemViewDidTapSection(
        TSNanoTimelineItemView& view, const std::shared_ptr<TSSection>& section)
        = 0;
    // Whether the item was taken out of the feed since the page was made.
    virtual bool isTimelineItemViewItemRemovedFromFeed(TSNanoTimelineItemView& view) = 0;
    // A pagebox's profile was tapped (the link may be null), its more button, or the find-friends
    // footer of suggested people.
    virtual void timelineItemViewDidTapProfileSection(
        TSNanoTimelineItemView& view, const std::shared_ptr<TSSectionLink>& link)
        = 0;
    virtual void timelineItemViewDidTapPageboxMoreButton(TSNanoTimelineItemView& view) = 0;
    // A box of people to follow asked to find more people.
    virtual void timelineItemViewDidTapFindFriends(TSNanoTimelineItemView& /*view*/) { }
    // Whether the page's header shows a franchise's subtitle over the item (the profile bar then
    // drops its top inset).
    virtual bool parentHeaderViewIsShowingFranchiseSubtitleForTimelineItemView(TSNanoTimelineItemView& view)
        = 0;
    // The topic button under an item was tapped.
    virtual void timelineItemViewDidTapTopicSection(
        TSNanoTimelineItemView& view, const std::shared_ptr<TSSectionLink>& link)
        = 0;
    // The topic offered under an item, or null.
    virtual std::shared_ptr<TSSectionLink> timelineItemViewTopicSectionLinkForItem(
        TSNanoTimelineItemView& view, const std::shared_ptr<TSItem>& item)
        = 0;
    // The timeline's open section view event, whose "from" the item's own event repeats.
    virtual std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1ForItemView(
        TSNanoTimelineItemView& view)
        = 0;
};
