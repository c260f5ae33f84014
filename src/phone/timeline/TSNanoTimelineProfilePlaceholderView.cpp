/*
 * Fills a page with one placeholder view, built lazily from the current feed's section. A feed
 * change throws the old placeholder away and forces a layout, and that layout pass builds,
 * attaches and sizes the next one.
 */
#include "TSNanoTimelineProfilePlaceholderView.h"

#include "model/TSFeed.h"
#include "profiles/TSProfilePlaceholderView.h"

TSNanoTimelineProfilePlaceholderView::TSNanoTimelineProfilePlaceholderView()
{
    setClipsToBounds(true);
}

TSNanoTimelineProfilePlaceholderView::~TSNanoTimelineProfilePlaceholderView() = default;

void TSNanoTimelineProfilePlaceholderView::setFeed(std::shared_ptr<TSFeed> feed)
{
    // Compared before the base call, because the move below empties the argument and the base
    // takes the new feed. Setting the same feed again keeps the existing placeholder.
    const bool changed = feed != this->feed();
    TSNanoTimelineItemView::setFeed(std::move(feed));
    if (!changed)
        return;
    if (profilePlaceholderView_)
        profilePlaceholderView_->removeFromSuperview();
    profilePlaceholderView_.reset();
    forceSetNeedsLayout();
}

const std::shared_ptr<TSProfilePlaceholderView>&
TSNanoTimelineProfilePlaceholderView::profilePlaceholderView()
{
    if (!profilePlaceholderView_ && feed())
        profilePlaceholderView_ = TSProfilePlaceholderView::createWithProfileSection(feed()->section());
    return profilePlaceholderView_;
}

void TSNanoTimelineProfilePlaceholderView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    const auto& placeholder = profilePlaceholderView();
    if (!placeholder)
        return;
    if (placeholder->superview() != this)
        addSubview(placeholder);
    placeholder->setFrame(bounds());
}
