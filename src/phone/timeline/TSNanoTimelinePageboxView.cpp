/*
 * Shows a section group's pagebox inside a timeline item and forwards its taps to the item view's
 * delegate. setItem() hands over the group, layoutSubviews() connects this view as the pagebox's
 * delegate, and the tap methods then pass on sections, profiles and the more button.
 */
#include "TSNanoTimelinePageboxView.h"

#include "TSNanoTimelineItemViewDelegate.h"

#include "model/TSFeed.h"
#include "model/TSSectionGroupItem.h"

TSNanoTimelinePageboxView::TSNanoTimelinePageboxView()
    : pageboxView_(std::make_shared<TSPageboxView>())
{
    addSubview(pageboxView_);
}

TSNanoTimelinePageboxView::~TSNanoTimelinePageboxView() = default;

void TSNanoTimelinePageboxView::setItem(std::shared_ptr<TSItem> item)
{
    TSNanoTimelineItemView::setItem(item);
    // An item of another type, or none, sets a null group instead of leaving the previous one in
    // place.
    auto groupItem = std::dynamic_pointer_cast<TSSectionGroupItem>(item);
    pageboxView_->setSectionGroup(groupItem ? groupItem->sectionGroup() : nullptr);
}

void TSNanoTimelinePageboxView::layoutSubviews()
{
    TSNanoTimelineItemView::layoutSubviews();
    // Made before the view had an owner: the delegate is set once one exists.
    pageboxView_->setDelegate(std::dynamic_pointer_cast<TSPageboxViewDelegate>(sharedFrom(this)));
    pageboxView_->setContentInset(12);
    pageboxView_->setFrame(itemContentFrame());
    pageboxView_->setSelectedSection(feed() ? feed()->section() : nullptr);
}

void TSNanoTimelinePageboxView::didTapShowSection(TSPageboxView&, const std::shared_ptr<TSSection>& section)
{
    // The strong reference keeps this view alive if the delegate lets go of it during the call;
    // the other tap methods do the same. A tap without a section is dropped.
    auto self = sharedFrom(this);
    if (auto d = delegate(); d && section)
        d->timelineItemViewDidTapSection(*this, section);
}

void TSNanoTimelinePageboxView::didTapMoreButton(TSPageboxView&)
{
    auto self = sharedFrom(this);
    if (auto d = delegate())
        d->timelineItemViewDidTapPageboxMoreButton(*this);
}

void TSNanoTimelinePageboxView::didTapShowProfileSection(
    TSPageboxView&, const std::shared_ptr<TSSectionLink>& section)
{
    auto self = sharedFrom(this);
    if (auto d = delegate())
        d->timelineItemViewDidTapProfileSection(*this, section);
}
