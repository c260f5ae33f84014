/*
 * Wires a summary view into the grid page's summary interface, keeps it filling the adapter, and
 * passes its taps on to the page while the page exists.
 */
#include "pad/items/TSItemSummaryAdapter.h"

#include <algorithm>

std::shared_ptr<TSItemSummaryAdapter> TSItemSummaryAdapter::create()
{
    auto adapter = std::make_shared<TSItemSummaryAdapter>();
    adapter->summary_->setDelegate(adapter);
    adapter->addSubview(adapter->summary_);
    return adapter;
}

void TSItemSummaryAdapter::setAvatarPosition(int position)
{
    // Clamped before the cast, since -1 would otherwise become 4294967295; negative positions act
    // as 0.
    summary_->setAvatarPosition(static_cast<std::uint32_t>(std::max(position, 0)));
}

void TSItemSummaryAdapter::layoutSubviews()
{
    TSGridItemSummary::layoutSubviews();
    summary_->setFrame(bounds());
}

void TSItemSummaryAdapter::itemSummaryViewDidTapSocialAttributionView(
    TSItemSummaryView&, platform::View& tappedView, const std::shared_ptr<TSItem>& item)
{
    if (const auto page = delegate())
        page->summaryViewDidTapSocialAttributionView(tappedView, item);
}
