#pragma once

#include "ads/TSPromotedActionView.h"
#include "pad/items/TSItemView.h"

#include <memory>

class TSPromotedActionItem;

// A sponsored call to action on a tablet page: the promoted-action view fills the item's content
// frame, its picture reaching both sides of the item. The button's tap goes to the item view's
// delegate (the grid, then the root, which counts the click and opens the action's address through
// the outside-link rules); no title block, social card or long press. Main thread.
class TSPromotedActionItemView : public TSItemView, public TSPromotedActionViewDelegate {
public:
    explicit TSPromotedActionItemView(const platform::Rect& frame = platform::Rect());
    ~TSPromotedActionItemView() override;
    QString className() const override { return QStringLiteral("TSPromotedActionItemView"); }

    // Makes the factory build this view for promoted actions.
    static void registerItemViewClass();

    std::shared_ptr<TSPromotedActionItem> promotedActionItem() const;
    TSPromotedActionView* promotedActionView() const { return promotedActionView_.get(); }

    bool shouldShowTitle() const override { return false; }
    bool shouldShowSocialCardView() const override { return false; }
    bool shouldShowCuratorButton() const override { return false; }
    bool shouldRespondToLongPress() const override { return false; }

    void layoutContentViews() override;
    void promotedActionViewDidTapActionButton(TSPromotedActionView& view) override;

private:
    std::shared_ptr<TSPromotedActionView> promotedActionView_;
};
