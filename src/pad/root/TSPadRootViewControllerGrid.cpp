// TSPadRootViewController: what the grid pages ask of the root.
#include "TSPadRootViewController.h"

#include "TSPadRootBackHistory.h"
#include "TSPadRootGridDelegate.h"
#include "TSPadRootLightboxes.h"
#include "TSPadRootTOCFlow.h"

#include "app/TSHistoryController.h"
#include "foundation/StringFormatting.h"
#include "layout/TSPage.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "pad/items/TSGridView.h"
#include "ui/TSButton.h"

#include <algorithm>

QString TSPadRootViewController::scrubberRightTextForGridView(TSGridView&)
{
    return lastItemDateString_;
}

bool TSPadRootViewController::gridViewIsVisible(TSGridView& grid)
{
    return selectedGridView().get() == &grid;
}

void TSPadRootViewController::gridViewDidTapReloadButton(TSGridView&)
{
    reloadSelectedSection();
}

void TSPadRootViewController::gridViewDidRequestLoadMore(TSGridView&)
{
    if (canLoadMore() && loadMoreAllowedForCurrentItems() && itemSource())
        itemSource()->beginLoadingMoreItemsForSectionPreviewFeed(selectedFeed_);
}

void TSPadRootViewController::gridViewDidTapShowNewStoriesButton(TSGridView&)
{
    showNewItemsInFeed();
}

void TSPadRootViewController::gridViewDidTapShowNextPage(TSGridView&)
{
    flipToNextPage();
}

// The back button belongs to the back history: its title names where a tap leads.
QString TSPadRootViewController::gridViewBackButtonTitle(TSGridView&)
{
    return tocFlow_->backHistory().backButtonTitle();
}

void TSPadRootViewController::gridViewDidTapBackButton(TSGridView&, TSButton*)
{
    tocFlow_->backHistory().didTapBackButton();
}

void TSPadRootViewController::gridViewDidLongPressBackButton(TSGridView&, TSButton* button)
{
    tocFlow_->backHistory().didLongPressBackButton(
        button ? platform::Object::sharedFrom(static_cast<platform::View*>(button)) : nullptr);
}

void TSPadRootViewController::gridViewDidSelectSection(
    TSGridView&, const std::shared_ptr<TSSection>& section, TSItemView*)
{
    platform::Value::Dictionary context;
    context.set(QStringLiteral("source"), QStringLiteral("sectionItem"));
    selectAndFlipToSection(section, true, context.build());
}

void TSPadRootViewController::gridViewDidTapShowAllItemsForSection(
    TSGridView&, const std::shared_ptr<TSSection>& section)
{
    if (!section || !itemSource())
        return;
    platform::Value::Dictionary context;
    context.set(QStringLiteral("source"), QStringLiteral("showAllItemsGoogleReader"));
    usageFromContextDictionary_ = context.build();
    showFeed(itemSource()->feedForSection(section, section->identifier()));
}

void TSPadRootViewController::gridViewDidTapShowSectionForItem(
    TSGridView&, const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    auto source = item->primarySourceItem() ? item->primarySourceItem() : item;
    if (source->fullItemSectionLink()) {
        showSectionForItem(item);
        return;
    }
    auto album = std::dynamic_pointer_cast<TSAlbum>(item);
    if (!album)
        return;
    // An album without a section of its own opens as a section made of its items, which never
    // reloads or grows; the back button returns to the album's page.
    selectAndFlipToFeed(
        album->standaloneFeedOfItems(album->allItems()), pages_.firstContentPageIndex(), true);
}

void TSPadRootViewController::gridViewDidTapShowSectionForAuthorOfItem(
    TSGridView&, const std::shared_ptr<TSItem>& item)
{
    showSectionForAuthorOfItem(item);
}

void TSPadRootViewController::gridViewDidRequestNavigationToItem(
    TSGridView&, const std::shared_ptr<TSItem>& item)
{
    // The back button first returns to the page the jump leaves.
    if (!pages_.pageIndexForItem(item) || !selectedPageIndex_)
        return;
    if (const auto current = pages_.itemPageIndexForIndex(*selectedPageIndex_))
        TSHistoryController::sharedController()->setPageIndexForWithinSectionNavigation(*current);
    multiFlipToItem(item);
}

void TSPadRootViewController::multiFlipToItem(const ItemPtr& item)
{
    // An item on no page is reached by no flip.
    if (auto content = pages_.pageIndexForItem(item))
        showPageAtIndex(pages_.pageIndexForItemPageIndex(*content), true);
}

// -- Answered by the item handling ------------------------------------------------------------------

bool TSPadRootViewController::gridViewShouldSelectItemView(TSGridView& grid, TSItemView* view)
{
    return gridDelegate_->gridViewShouldSelectItemView(grid, view);
}

void TSPadRootViewController::gridViewDidSelectItemView(TSGridView& grid, TSItemView* view, bool animated)
{
    gridDelegate_->gridViewDidSelectItemView(grid, view, animated);
    // The first-flip hint held back while an item was open shows once it closes.
    if (!view && &grid == selectedGridView().get())
        lightboxes_->tryShowFirstFlipMagazinesHint();
}

void TSPadRootViewController::gridViewDidUpdateLayout(TSGridView& grid)
{
    gridDelegate_->gridViewDidUpdateLayout(grid);
}

bool TSPadRootViewController::gridViewItemViewIsRemovedFromFeed(TSGridView& grid, TSItemView& view)
{
    return gridDelegate_->gridViewItemViewIsRemovedFromFeed(grid, view);
}

std::uint32_t TSPadRootViewController::gridViewDisplayedIndexOfItem(
    TSGridView& grid, const std::shared_ptr<TSItem>& item)
{
    return gridDelegate_->gridViewDisplayedIndexOfItem(grid, item);
}

void TSPadRootViewController::gridViewItemViewDidUpdateLeafbookPageCount(
    TSGridView& grid, TSItemView& view, std::int32_t count)
{
    gridDelegate_->gridViewItemViewDidUpdateLeafbookPageCount(grid, view, count);
}

void TSPadRootViewController::gridViewItemViewDidUpdateLeafbookPageIndex(
    TSGridView& grid, TSItemView& view, std::uint32_t index)
{
    gridDelegate_->gridViewItemViewDidUpdateLeafbookPageIndex(grid, view, index);
}

void TSPadRootViewController::gridViewDidBecomeSelected(TSGridView& grid)
{
    gridDelegate_->gridViewDidBecomeSelected(grid);
}

void TSPadRootViewController::gridViewDidTapSidebarButton(TSGridView& grid)
{
    gridDelegate_->gridViewDidTapSidebarButton(grid);
}

void TSPadRootViewController::gridViewDidTapShowFlipHint(TSGridView& grid)
{
    gridDelegate_->gridViewDidTapShowFlipHint(grid);
}

void TSPadRootViewController::gridViewDidDismissSocialPopover(TSGridView& grid)
{
    gridDelegate_->gridViewDidDismissSocialPopover(grid);
}

void TSPadRootViewController::gridViewDidTapSubscribeButton(TSGridView& grid)
{
    gridDelegate_->gridViewDidTapSubscribeButton(grid);
}

void TSPadRootViewController::gridViewDidTapComposeButton(TSGridView& grid)
{
    gridDelegate_->gridViewDidTapComposeButton(grid);
}

void TSPadRootViewController::gridViewDidTapShowFriends(TSGridView& grid)
{
    gridDelegate_->gridViewDidTapShowFriends(grid);
}

void TSPadRootViewController::gridViewDidTapPromotedActionButtonForItem(
    TSGridView& grid, const std::shared_ptr<TSItem>& item)
{
    gridDelegate_->gridViewDidTapPromotedActionButtonForItem(grid, item);
}

void TSPadRootViewController::gridViewSignInButtonTapped(TSGridView& grid, const QString& serviceName)
{
    gridDelegate_->gridViewSignInButtonTapped(grid, serviceName);
}

void TSPadRootViewController::gridViewMarkItemsReadIfNeeded(TSGridView& grid, const TSItemList& items)
{
    gridDelegate_->gridViewMarkItemsReadIfNeeded(grid, items);
}

void TSPadRootViewController::gridViewTryLogDisplayedItems(
    TSGridView& grid, const TSItemList& items, const std::shared_ptr<TSFeed>& feed)
{
    gridDelegate_->gridViewTryLogDisplayedItems(grid, items, feed);
}

std::shared_ptr<TSUsageEventV1> TSPadRootViewController::sectionViewEventV1ForGridView(TSGridView& grid)
{
    return gridDelegate_->sectionViewEventV1ForGridView(grid);
}
