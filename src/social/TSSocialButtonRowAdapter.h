#pragma once

#include "items/TSItemViewCollaborators.h"
#include "social/TSSocialButtonView.h"

#include <memory>

// The row of social buttons as the item view knows the row at the foot of its detail: the row fills
// the adapter's bounds, the adapter is as large as the row wants to be, and the buttons' enlarged
// touch areas still reach beyond both. The row's buttons send their actions up the responder chain
// through the adapter, so they reach the item view and the root above it. Main thread.
class TSSocialButtonRowAdapter : public TSItemSocialButtonRow {
public:
    static std::shared_ptr<TSSocialButtonRowAdapter> create();

    TSSocialButtonRowAdapter();

    const std::shared_ptr<TSSocialButtonView>& rowView() const { return row_; }

    // The row makes its buttons for the item and style it has at its first layout, which comes after
    // the item view set both.
    void setItem(const std::shared_ptr<TSItem>& item) override { row_->setItem(item); }
    void setStyle(std::uint32_t style) override { row_->setStyle(style); }
    void setFeed(const std::shared_ptr<TSFeed>& feed) override { row_->setFeed(feed); }
    void setHidePickButton(bool hide) override { row_->vetoes().hidePickButton = hide; }
    bool showsCuratorButton() const override { return row_->shouldShowCuratorButton(); }
    void tryShowHint() override { row_->tryShowHint(); }

    platform::Size sizeThatFits(platform::Size size) const override { return row_->sizeThatFits(size); }
    void layoutSubviews() override;

private:
    std::shared_ptr<TSSocialButtonView> row_ = std::make_shared<TSSocialButtonView>();
};
