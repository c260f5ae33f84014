#pragma once

#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSSocialCardView.h"

#include <memory>

// The tablet's social card as the item view knows the card at the foot of its detail: the card
// fills the adapter's bounds and the adapter is as tall as the card wants to be. Main thread.
class TSSocialCardAdapter : public TSItemSocialCard {
public:
    static std::shared_ptr<TSSocialCardAdapter> create(const platform::Rect& frame);

    explicit TSSocialCardAdapter(const platform::Rect& frame);

    const std::shared_ptr<TSSocialCardView>& cardView() const { return card_; }

    void setMaxStatusLineCount(std::uint32_t lines) override;
    void setFeed(const std::shared_ptr<TSFeed>& feed) override { card_->setFeed(feed); }
    void setItem(const std::shared_ptr<TSItem>& item) override;
    void setUseTranslucentToolbar(bool translucent) override { card_->setUseTranslucentToolbar(translucent); }
    std::shared_ptr<TSItem> authorItem() const override { return card_->authorItem(); }
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        platform::View* subview, platform::Point location) const override;
    platform::View* socialPopoverFromViewForTappedView(
        platform::View* tapped, platform::Point location) override;
    void tryShowHint() override { card_->tryShowHint(); }

    platform::Size sizeThatFits(platform::Size size) const override { return card_->sizeThatFits(size); }
    void layoutSubviews() override;

private:
    // Taps arrive as the item view sees them: the location in the item view's space, and the
    // adapter itself for a tap on its area; the card answers in its own.
    platform::Point toCard(platform::Point location) const;
    platform::View* toCard(platform::View* subview) const;

    std::shared_ptr<TSSocialCardView> card_;
};
