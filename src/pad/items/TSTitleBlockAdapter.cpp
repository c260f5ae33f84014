/*
 * Wraps a title view so that it can serve as an item view's title block. Settings go down to the
 * title view, which is asked for a new layout when one changes. Questions and taps come back up
 * through its delegate calls and are forwarded to the owner with this block in place of the title
 * view. The owner is held weakly, so every forwarded call first locks it and copes with its being
 * gone.
 */
#include "pad/items/TSTitleBlockAdapter.h"

#include "ui/TSButton.h"

std::shared_ptr<TSTitleBlockAdapter> TSTitleBlockAdapter::create()
{
    // The title view's delegate is a shared pointer to the adapter, which exists only once
    // make_shared has returned. An adapter constructed directly would skip this wiring, so build
    // it through here.
    auto adapter = std::make_shared<TSTitleBlockAdapter>();
    adapter->title_->setDelegate(adapter);
    adapter->addSubview(adapter->title_);
    return adapter;
}

void TSTitleBlockAdapter::setShouldHyperlinkSiteAttribution(bool hyperlink)
{
    // An unchanged value returns early and so costs no layout; the setters below do the same.
    if (title_->shouldHyperlinkSiteAttribution() == hyperlink)
        return;
    title_->setShouldHyperlinkSiteAttribution(hyperlink);
    // The attribution line is styled at layout.
    title_->setNeedsLayout();
}

void TSTitleBlockAdapter::setTitleMaxLineCount(std::uint32_t lines)
{
    if (title_->titleMaxLineCount() == lines)
        return;
    title_->setTitleMaxLineCount(lines);
    title_->setNeedsLayout();
}

void TSTitleBlockAdapter::setTitleClearance(const platform::Rect& rect)
{
    if (title_->titleClearance() == rect)
        return;
    title_->setTitleClearance(rect);
    title_->setNeedsLayout();
}

bool TSTitleBlockAdapter::showsPrimarySourceWithMiniPickButton() const
{
    if (!title_->shouldShowPrimarySourceView())
        return false;
    // The source view may not exist yet even when it should show; the answer is then false, and
    // asking does not create it.
    const auto& source = title_->existingPrimarySourceView();
    return source && source->shouldShowMiniPickButton();
}

void TSTitleBlockAdapter::setBackgroundColor(const platform::Color& color)
{
    TSItemTitleBlock::setBackgroundColor(color);
    // The title view paints its labels in its own background: it takes the colour the item view
    // gives the block, and its opacity with it at the next layout.
    title_->setBackgroundColor(color);
    // Opacity is copied to the title view in layoutSubviews, so a colour change must schedule this
    // block's layout too.
    setNeedsLayout();
}

void TSTitleBlockAdapter::layoutSubviews()
{
    TSItemTitleBlock::layoutSubviews();
    title_->setOpaque(isOpaque());
    title_->setFrame(bounds());
    // Asked for explicitly, so the title view lays out again even when its frame has not changed.
    title_->setNeedsLayout();
}

std::optional<bool> TSTitleBlockAdapter::shouldShowPrimarySourceForTitleView(TSTitleView&)
{
    const auto owner = owner_.lock();
    // With no owner the answer is nullopt, which the title view can tell apart from an owner's
    // false.
    return owner ? std::optional<bool>(owner->shouldShowPrimarySourceForTitleView(*this)) : std::nullopt;
}

bool TSTitleBlockAdapter::shouldShowPrimarySourceAuthorForTitleView(TSTitleView&)
{
    const auto owner = owner_.lock();
    // A plain bool has no third state, so a missing owner reads as no.
    return owner && owner->shouldShowPrimarySourceAuthorForTitleView(*this);
}

bool TSTitleBlockAdapter::shouldShowDateForTitleView(TSTitleView&)
{
    const auto owner = owner_.lock();
    return owner && owner->shouldShowDateForTitleView(*this);
}

std::optional<bool> TSTitleBlockAdapter::shouldShowSiteAttributionForTitleView(TSTitleView&)
{
    const auto owner = owner_.lock();
    return owner ? std::optional<bool>(owner->shouldShowSiteAttributionForTitleView(*this)) : std::nullopt;
}

std::optional<bool> TSTitleBlockAdapter::shouldShowAuthorAttributionForTitleView(TSTitleView&)
{
    const auto owner = owner_.lock();
    return owner ? std::optional<bool>(owner->shouldShowAuthorAttributionForTitleView(*this)) : std::nullopt;
}

std::optional<bool> TSTitleBlockAdapter::shouldShowVisibilityForTitleView(TSTitleView&)
{
    const auto owner = owner_.lock();
    return owner ? std::optional<bool>(owner->shouldShowVisibilityForTitleView(*this)) : std::nullopt;
}

std::optional<bool> TSTitleBlockAdapter::shouldShowCuratorButtonForTitleView(TSTitleView&)
{
    const auto owner = owner_.lock();
    return owner ? std::optional<bool>(owner->shouldShowCuratorButtonForTitleView(*this)) : std::nullopt;
}

void TSTitleBlockAdapter::showSectionForItem(TSTitleView&, const std::shared_ptr<TSItem>& item)
{
    if (const auto owner = owner_.lock())
        owner->showSectionForItem(*this, item);
}

void TSTitleBlockAdapter::socialAttributionViewTapped(
    TSTitleView&, platform::View* tapped, const std::shared_ptr<TSItem>& item)
{
    // The owner takes the tapped view by reference, so a null one is dropped here before it is
    // dereferenced.
    if (const auto owner = owner_.lock(); owner && tapped)
        owner->socialAttributionViewTapped(*this, *tapped, item);
}

void TSTitleBlockAdapter::shoppingButtonPressed(TSTitleView&, TSButton* button)
{
    if (const auto owner = owner_.lock(); owner && button)
        owner->shoppingButtonPressed(*this, *button);
}
