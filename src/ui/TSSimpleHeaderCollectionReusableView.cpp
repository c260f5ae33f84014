/*
 * Lazily wraps one TSSimpleHeaderView and stretches it over the bounds.
 */
#include "ui/TSSimpleHeaderCollectionReusableView.h"

const std::shared_ptr<TSSimpleHeaderView>& TSSimpleHeaderCollectionReusableView::headerView()
{
    if (!headerView_) {
        headerView_ = std::make_shared<TSSimpleHeaderView>();
        addSubview(headerView_);
    }
    return headerView_;
}

void TSSimpleHeaderCollectionReusableView::layoutSubviews()
{
    CollectionReusableView::layoutSubviews();
    // Going through the accessor creates the header if nobody asked for it before the first
    // layout.
    const auto& header = headerView();
    header->setBackgroundColor(backgroundColor());
    header->setFrame(bounds());
}
