#pragma once

#include "pad/items/TSGridPageSummary.h"
#include "pad/items/TSPageSummaryView.h"

#include <memory>

// The page summary column as the grid page knows it: it fills the adapter's bounds and passes taps
// on a person to the page.
class TSPageSummaryAdapter : public TSGridPageSummary, public TSPageSummaryViewDelegate {
public:
    static std::shared_ptr<TSPageSummaryAdapter> create();

    const std::shared_ptr<TSPageSummaryView>& summaryView() const { return summary_; }

    void setPageItems(const TSItemList& items) override { summary_->setPageItems(items); }
    void setFeed(const std::shared_ptr<TSFeed>& feed) override { summary_->setFeed(feed); }
    void setShouldBottomAlign(bool bottom) override { summary_->setShouldBottomAlign(bottom); }
    void layoutSubviews() override;
    void pageSummaryViewDidTapSocialAttributionView(
        TSPageSummaryView&, platform::View& tappedView, const std::shared_ptr<TSItem>& item) override;

private:
    std::shared_ptr<TSPageSummaryView> summary_ = std::make_shared<TSPageSummaryView>();
};
