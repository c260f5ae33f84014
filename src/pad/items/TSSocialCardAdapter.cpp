/*
 * Puts a TSSocialCardView behind the TSItemSocialCard interface by forwarding calls to it. Taps
 * come in with a view and a point as the item view sees them, and the two toCard overloads
 * translate both before the card is asked. The card is sized from the adapter's bounds in
 * layoutSubviews.
 */
#include "pad/items/TSSocialCardAdapter.h"

std::shared_ptr<TSSocialCardAdapter> TSSocialCardAdapter::create(const platform::Rect& frame)
{
    // The card becomes a subview here and not in the constructor, so an adapter built by the
    // constructor alone does not show it.
    auto adapter = std::make_shared<TSSocialCardAdapter>(frame);
    adapter->addSubview(adapter->card_);
    return adapter;
}

TSSocialCardAdapter::TSSocialCardAdapter(const platform::Rect& frame)
    : TSItemSocialCard(frame)
    , card_(std::make_shared<TSSocialCardView>(platform::Rect(platform::Point(), frame.size)))
{
}

void TSSocialCardAdapter::setMaxStatusLineCount(std::uint32_t lines)
{
    if (card_->maxStatusLineCount() == lines)
        return;
    card_->setMaxStatusLineCount(lines);
    card_->setNeedsLayout();
}

void TSSocialCardAdapter::setItem(const std::shared_ptr<TSItem>& item)
{
    card_->setItem(item);
    card_->setNeedsLayout();
}

std::shared_ptr<TSItem> TSSocialCardAdapter::authoredItemToDisplayForTapOnSubview(
    platform::View* subview, platform::Point location) const
{
    return card_->authoredItemToDisplayForTapOnSubview(toCard(subview), toCard(location));
}

platform::View* TSSocialCardAdapter::socialPopoverFromViewForTappedView(
    platform::View* tapped, platform::Point location)
{
    return card_->socialPopoverFromViewForTappedView(toCard(tapped), toCard(location));
}

void TSSocialCardAdapter::layoutSubviews()
{
    TSItemSocialCard::layoutSubviews();
    card_->setFrame(bounds());
}

platform::Point TSSocialCardAdapter::toCard(platform::Point location) const
{
    // The location is in the superview's space. Without a superview both origins are taken off by
    // hand: (50, 70), with the adapter at (10, 20) and the card at (0, 0), gives (40, 50).
    if (platform::View* owner = superview())
        return card_->convertPointFromView(location, owner);
    const auto origin = card_->frame().origin;
    return platform::Point(
        location.x - frame().origin.x - origin.x, location.y - frame().origin.y - origin.y);
}

platform::View* TSSocialCardAdapter::toCard(platform::View* subview) const
{
    // A tap on the adapter's own area is a tap on the card.
    return subview == this ? card_.get() : subview;
}
