#pragma once

class TSNanoTimelineItemView;

// What an item view asks and tells of the page that holds it.
class TSNanoTimelineItemViewDelegate {
public:
    virtual ~TSNanoTimelineItemViewDelegate() = default;
    // How much of the item view the page's header covers.
    virtual float parentHeaderViewOverlapHeightForTimelineItemView(TSNanoTimelineItemView& view) = 0;
    virtual void timelineItemViewDidTap(TSNanoTimelineItemView& view) = 0;
};
