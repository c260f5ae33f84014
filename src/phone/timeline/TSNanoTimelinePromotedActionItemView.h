#pragma once

#include "ads/TSPromotedActionView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

class TSPromotedActionItem;

// A sponsored call to action on a timeline page: the promoted-action view in the item's content
// frame, its picture reaching both sides of the item. The button's tap is counted by the ad manager
// (with its tracking addresses) and opens the item's address through the outside-link rules; no
// footer, bars, compact rendering or long press. Main thread.
class TSNanoTimelinePromotedActionItemView : public TSNanoTimelineItemView,
                                             public TSPromotedActionViewDelegate {
public:
    TSNanoTimelinePromotedActionItemView();
    ~TSNanoTimelinePromotedActionItemView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelinePromotedActionItemView"); }

    std::shared_ptr<TSPromotedActionItem> promotedActionItem() const;
    TSPromotedActionView* promotedActionView() const { return promotedActionView_.get(); }

    bool shouldUseHighDensityLayout() const override { return false; }
    bool shouldRespondToLongPress() const override { return false; }
    bool shouldShowFooterView() const override { return false; }
    bool shouldShowTopProfileBar() const override { return false; }
    bool shouldShowBottomActionBar() const override { return false; }
    bool shouldShowFooterDividerLine() const override { return false; }
    bool shouldUseFullBleedStyleForHeaderAndFooter() const override { return false; }

    void promotedActionViewDidTapActionButton(TSPromotedActionView& view) override;

protected:
    void layoutLowDensityStyle() override;

private:
    std::shared_ptr<TSPromotedActionView> promotedActionView_;
};
