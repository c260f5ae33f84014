/*
 * Lets the grid page drive a summary view through its own interface: setters forward straight to
 * the view, and the view's tap reports return through the delegate role.
 */
#pragma once

#include "pad/items/TSGridPageSummary.h"
#include "pad/items/TSItemSummaryView.h"

#include <memory>

// One item's summary as the grid page knows it.
class TSItemSummaryAdapter : public TSGridItemSummary, public TSItemSummaryViewDelegate {
public:
    // Use this rather than the constructor: only here is the summary view added as a subview and
    // given its delegate, which takes a shared_ptr to the adapter.
    static std::shared_ptr<TSItemSummaryAdapter> create();

    const std::shared_ptr<TSItemSummaryView>& summaryView() const { return summary_; }

    void setItem(const std::shared_ptr<TSItem>& item) override { summary_->setItem(item); }
    void setFeed(const std::shared_ptr<TSFeed>& feed) override { summary_->setFeed(feed); }
    void setAlignment(int alignment) override { summary_->setAlignment(alignment); }
    void setAvatarPosition(int position) override;
    void setItemTitleMaxNumberOfLines(std::uint32_t lines) override
    {
        summary_->setItemTitleMaxNumberOfLines(lines);
    }
    void setSharedByLabelMaxNumberOfLines(std::uint32_t lines) override
    {
        summary_->setSharedByLabelMaxNumberOfLines(lines);
    }
    void setSubtitleLabelMaxNumberOfLines(std::uint32_t lines) override
    {
        summary_->setSubtitleLabelMaxNumberOfLines(lines);
    }
    void setFlippedByLabelMaxNumberOfLines(std::uint32_t lines) override
    {
        summary_->setFlippedByLabelMaxNumberOfLines(lines);
    }
    void layoutSubviews() override;
    void itemSummaryViewDidTapSocialAttributionView(
        TSItemSummaryView&, platform::View& tappedView, const std::shared_ptr<TSItem>& item) override;

private:
    // Made together with the adapter and not replaced here, so the forwarding setters can use it
    // without a null check.
    std::shared_ptr<TSItemSummaryView> summary_ = std::make_shared<TSItemSummaryView>();
};
