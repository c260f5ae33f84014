/*
 * Connects a promoted-action view to the timeline item that holds it: layout hands it the item,
 * the content frame and this object as delegate, and its button tap returns here to be logged and
 * followed. An item of another type makes promotedActionItem() null, and the tap is then ignored.
 */
#include "TSNanoTimelinePromotedActionItemView.h"

#include "TSNanoOutsideLinks.h"

#include "ads/TSAdManaging.h"
#include "model/TSPromotedActionItem.h"

TSNanoTimelinePromotedActionItemView::TSNanoTimelinePromotedActionItemView() = default;

TSNanoTimelinePromotedActionItemView::~TSNanoTimelinePromotedActionItemView() = default;

std::shared_ptr<TSPromotedActionItem> TSNanoTimelinePromotedActionItemView::promotedActionItem() const
{
    return std::dynamic_pointer_cast<TSPromotedActionItem>(item());
}

void TSNanoTimelinePromotedActionItemView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    TSPromotedActionView::placeInItemView(promotedActionView_, *this, itemContentFrame(),
        promotedActionItem(), std::dynamic_pointer_cast<TSPromotedActionViewDelegate>(sharedFrom(this)));
}

void TSNanoTimelinePromotedActionItemView::promotedActionViewDidTapActionButton(TSPromotedActionView&)
{
    auto self = sharedFrom(this);
    auto item = promotedActionItem();
    if (!item)
        return;
    // Logged before the address is looked at, so a tap on an item without a valid address still
    // counts.
    if (const auto manager = TSAdManaging::shared())
        manager->tryLogPromotedContentClickForItem(item);
    const platform::URL url(item->actionURLString());
    if (url.isValid())
        TSNanoOpenOutsideLink(*this, url, QStringLiteral("a promoted action's"));
}
