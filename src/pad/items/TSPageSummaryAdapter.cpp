/*
 * Fills the grid page's summary slot with a summary view it owns, and hands that view's taps on to
 * its own delegate.
 */
#include "pad/items/TSPageSummaryAdapter.h"

std::shared_ptr<TSPageSummaryAdapter> TSPageSummaryAdapter::create()
{
    auto adapter = std::make_shared<TSPageSummaryAdapter>();
    // The summary holds its delegate weakly, so adapter and summary form no ownership cycle.
    adapter->summary_->setDelegate(adapter);
    adapter->addSubview(adapter->summary_);
    return adapter;
}

void TSPageSummaryAdapter::layoutSubviews()
{
    TSGridPageSummary::layoutSubviews();
    summary_->setFrame(bounds());
}

void TSPageSummaryAdapter::pageSummaryViewDidTapSocialAttributionView(
    TSPageSummaryView&, platform::View& tappedView, const std::shared_ptr<TSItem>& item)
{
    if (const auto page = delegate())
        page->summaryViewDidTapSocialAttributionView(tappedView, item);
}
