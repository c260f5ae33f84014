/*
 * Stands between a grid page and its header view and translates in both directions. Settings from
 * the page go down to the header, while the header's questions and taps come up here and go on to
 * the page's delegate with the adapter, not the inner header, named as the sender. The delegate is
 * fetched anew for each call; without one a tap is dropped and a question gets a neutral answer.
 */
#include "pad/items/TSPageHeaderAdapter.h"

#include "items/TSGridTitleButton.h"

std::shared_ptr<TSPageHeaderAdapter> TSPageHeaderAdapter::create()
{
    auto adapter = std::make_shared<TSPageHeaderAdapter>();
    // The header takes a shared pointer to its delegate, and none exists while the constructor
    // runs, so the wiring happens here. An adapter made without this call has a header that is
    // neither in the view tree nor connected to the page.
    adapter->header_->setDelegate(adapter);
    adapter->addSubview(adapter->header_);
    return adapter;
}

void TSPageHeaderAdapter::setHorizontalOuterMargin(float margin)
{
    // The margin sets the x of the back button and the right edge of the sidebar button, so
    // positions worked out with the old value are invalidated after the new one is stored.
    header_->setHorizontalOuterMargin(margin);
    header_->invalidateLayout();
}

void TSPageHeaderAdapter::setAddSectionButtonStyle(int style)
{
    // Negative styles become 0 before the unsigned cast: -3 turns into 0, not a huge number, and
    // gets the default look.
    header_->setAddSectionButtonStyle(static_cast<std::uint32_t>(std::max(style, 0)));
}

void TSPageHeaderAdapter::invalidateLayout()
{
    header_->invalidateLayout();
    header_->setNeedsLayout();
}

std::shared_ptr<TSButton> TSPageHeaderAdapter::sectionTitleButton() const
{
    return header_->sectionTitleButton();
}

void TSPageHeaderAdapter::layoutSubviews()
{
    TSGridPageHeader::layoutSubviews();
    header_->setFrame(bounds());
}

QString TSPageHeaderAdapter::headerViewBackButtonTitle(TSPageHeaderView&)
{
    const auto page = delegate();
    // A null string, unlike an empty one, tells the header to have no back button.
    return page ? page->headerViewBackButtonTitle(*this) : QString();
}

bool TSPageHeaderAdapter::headerViewShouldShowSectionTitleButton(TSPageHeaderView&)
{
    const auto page = delegate();
    return page && page->headerViewShouldShowSectionTitleButton(*this);
}

bool TSPageHeaderAdapter::headerViewShouldEnableSectionTitleButton(TSPageHeaderView&)
{
    const auto page = delegate();
    return page && page->headerViewShouldEnableSectionTitleButton(*this);
}

float TSPageHeaderAdapter::headerViewFocusedSearchBarWidth(TSPageHeaderView&)
{
    const auto page = delegate();
    return page ? page->headerViewFocusedSearchBarWidth(*this) : 0;
}

bool TSPageHeaderAdapter::headerViewIsSlideshowPlaying(TSPageHeaderView&)
{
    const auto page = delegate();
    return page && page->headerViewIsSlideshowPlaying(*this);
}

void TSPageHeaderAdapter::backButtonTapped(TSPageHeaderView&, TSButton& button)
{
    if (const auto page = delegate())
        page->headerViewBackButtonTapped(*this, &button);
}

void TSPageHeaderAdapter::backButtonLongPressed(TSPageHeaderView&, TSButton& button)
{
    if (const auto page = delegate())
        page->headerViewBackButtonLongPressed(*this, &button);
}

void TSPageHeaderAdapter::headerViewSidebarButtonTapped(TSPageHeaderView&)
{
    if (const auto page = delegate())
        page->headerViewSidebarButtonTapped(*this);
}

void TSPageHeaderAdapter::headerViewAddSectionButtonTapped(TSPageHeaderView&)
{
    if (const auto page = delegate())
        page->headerViewAddSectionButtonTapped(*this);
}

void TSPageHeaderAdapter::sectionTitleButtonTapped(TSPageHeaderView&, TSGridTitleButton& button)
{
    if (const auto page = delegate())
        page->headerViewSectionTitleButtonTapped(*this, &button);
}

void TSPageHeaderAdapter::headerViewShoppingCartButtonTapped(TSPageHeaderView&)
{
    if (const auto page = delegate())
        page->headerViewShoppingCartButtonTapped(*this);
}

void TSPageHeaderAdapter::searchButtonTapped(TSPageHeaderView&, TSButton& button)
{
    if (const auto page = delegate())
        page->headerViewSearchButtonTapped(*this, &button);
}
