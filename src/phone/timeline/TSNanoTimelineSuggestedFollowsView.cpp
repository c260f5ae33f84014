/*
 * Puts a suggested-follows view inside a timeline item and keeps its group, colour and frame in
 * step on every layout. Its taps come back here as delegate calls and go on to the item view's
 * delegate; without a delegate they do nothing.
 */
#include "TSNanoTimelineSuggestedFollowsView.h"

#include "TSNanoTimelineItemViewDelegate.h"

#include "model/TSSectionGroupItem.h"

TSNanoTimelineSuggestedFollowsView::TSNanoTimelineSuggestedFollowsView() = default;

TSNanoTimelineSuggestedFollowsView::~TSNanoTimelineSuggestedFollowsView() = default;

std::shared_ptr<TSSectionGroup> TSNanoTimelineSuggestedFollowsView::pageboxGroup() const
{
    // An item of another kind gives a null group, which layoutSubviews() passes on as it is.
    const auto groupItem = std::dynamic_pointer_cast<TSSectionGroupItem>(item());
    return groupItem ? groupItem->sectionGroup() : nullptr;
}

void TSNanoTimelineSuggestedFollowsView::layoutSubviews()
{
    TSNanoTimelineItemView::layoutSubviews();
    if (!suggestedFollowsView_) {
        suggestedFollowsView_ = std::make_shared<TSSuggestedFollowsView>();
        suggestedFollowsView_->setDelegate(
            std::dynamic_pointer_cast<TSSuggestedFollowsViewDelegate>(sharedFrom(this)));
        addSubview(suggestedFollowsView_);
    }
    suggestedFollowsView_->setBackgroundColor(backgroundColor());
    suggestedFollowsView_->setPageboxGroup(pageboxGroup());
    // Takes 30 off the top and the bottom: a content frame 400 high leaves 340.
    suggestedFollowsView_->setFrame(itemContentFrame().insetBy(0, 30));
}

void TSNanoTimelineSuggestedFollowsView::suggestedFriendsViewDidSelectSection(
    TSSuggestedFollowsView&, const std::shared_ptr<TSSection>& section)
{
    // Keeps this view alive until the delegate returns, even if the delegate drops the page that
    // holds it.
    auto self = sharedFrom(this);
    if (auto d = delegate(); d && section)
        d->timelineItemViewDidTapSection(*this, section);
}

void TSNanoTimelineSuggestedFollowsView::suggestedFriendsViewDidTapFindFriends(TSSuggestedFollowsView&)
{
    auto self = sharedFrom(this);
    if (auto d = delegate())
        d->timelineItemViewDidTapFindFriends(*this);
}
