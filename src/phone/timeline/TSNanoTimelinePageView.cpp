/*
 * Returns the page's items by reference, with a shared static empty list when there is no page.
 */
#include "TSNanoTimelinePageView.h"

TSNanoTimelinePageView::TSNanoTimelinePageView() = default;

TSNanoTimelinePageView::~TSNanoTimelinePageView() = default;

const TSItemList& TSNanoTimelinePageView::items() const
{
    static const TSItemList none;
    return page_ ? page_->items() : none;
}
