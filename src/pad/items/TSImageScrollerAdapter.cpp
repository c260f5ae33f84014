/*
 * Joins the item view's scroller interface to the zooming scroll view: calls go down to the
 * scroller, and the pinch notice comes back up to a weakly held owner.
 */
#include "pad/items/TSImageScrollerAdapter.h"

#include "images/TSImageView.h"

std::shared_ptr<TSImageScrollerAdapter> TSImageScrollerAdapter::create(const platform::Rect& frame)
{
    auto adapter = std::make_shared<TSImageScrollerAdapter>(frame);
    // Needs the finished shared_ptr, so it cannot move into the constructor. The scroller keeps
    // only a weak reference, which avoids an ownership cycle with the adapter that owns it.
    adapter->scroller_->setFullscreenDelegate(adapter);
    adapter->addSubview(adapter->scroller_);
    return adapter;
}

TSImageScrollerAdapter::TSImageScrollerAdapter(const platform::Rect& frame)
    : TSItemImageScroller(frame)
    , scroller_(TSImageScrollView::create(platform::Rect(platform::Point(), frame.size)))
{
    scroller_->setAutoresizingMask(platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
        | platform::AutoresizingFlexibleHeight);
}

void TSImageScrollerAdapter::setImageView(const std::shared_ptr<platform::View>& imageView)
{
    scroller_->setImageView(std::dynamic_pointer_cast<TSImageView>(imageView));
}

void TSImageScrollerAdapter::didPinchClosedImageScrollView(TSImageScrollView&)
{
    if (const auto owner = owner_.lock())
        owner->didPinchClosedImageScrollView();
}
