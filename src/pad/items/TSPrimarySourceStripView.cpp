/*
 * Keeps an attribution block in step with an owning item view that is held weakly. Creation makes
 * the strip the block's delegate and copies in the owner's feed and item; measuring and layout
 * copy them again first. The block's yes or no questions run through one helper to functions given
 * at creation, and taps go on to the owner's delegate. Once the owner is gone the block keeps its
 * last content, questions answer no and taps are dropped.
 */
#include "pad/items/TSPrimarySourceStripView.h"

#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"

std::shared_ptr<TSPrimarySourceStripView> TSPrimarySourceStripView::create(
    TSItemView& owner, Answers answers, bool titleInline)
{
    auto strip = std::make_shared<TSPrimarySourceStripView>();
    strip->owner_ = sharedFrom(&owner);
    strip->answers_ = std::move(answers);
    strip->source_->setDelegate(strip);
    strip->source_->setShowTitleInline(titleInline);
    strip->followOwner();
    strip->addSubview(strip->source_);
    return strip;
}

void TSPrimarySourceStripView::followOwner() const
{
    const auto owner = owner_.lock();
    if (!owner)
        return;
    // The feed goes in before the item, because the block's setItem works out the author and
    // flipper at once, using the feed it holds then. Handing over an unchanged item costs little,
    // as setItem returns early.
    if (source_->feed() != owner->feed())
        source_->setFeed(owner->feed());
    source_->setItem(owner->item());
}

platform::Size TSPrimarySourceStripView::sizeThatFits(platform::Size size) const
{
    followOwner();
    return source_->sizeThatFits(size);
}

void TSPrimarySourceStripView::layoutSubviews()
{
    TSView::layoutSubviews();
    followOwner();
    source_->setFrame(bounds());
}

bool TSPrimarySourceStripView::ask(const std::function<bool(TSItemView&)>& question) const
{
    const auto owner = owner_.lock();
    return owner && question && question(*owner);
}

bool TSPrimarySourceStripView::shouldShowAuthorForPrimarySourceView(TSPrimarySourceView&)
{
    return ask(answers_.showsAuthor);
}

bool TSPrimarySourceStripView::shouldShowDateForPrimarySourceView(TSPrimarySourceView&)
{
    return ask(answers_.showsDate);
}

bool TSPrimarySourceStripView::shouldShowPickButtonForPrimarySourceView(TSPrimarySourceView&)
{
    return ask(answers_.showsPickButton);
}

void TSPrimarySourceStripView::socialAttributionViewTapped(
    TSPrimarySourceView&, platform::View* tapped, const std::shared_ptr<TSItem>& item)
{
    const auto owner = owner_.lock();
    const auto page = owner ? owner->delegate() : nullptr;
    if (page && tapped)
        page->didTapSocialAttributionView(*owner, *tapped, item);
}
