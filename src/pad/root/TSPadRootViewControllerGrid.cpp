// TSPadRootViewController: what the grid pages ask of the root.
#include "TSPadRootViewController.h"

#include "app/TSHistoryController.h"
#include "foundation/StringFormatting.h"
#include "layout/TSPage.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "pad/items/TSGridView.h"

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

QString TSPadRootViewController::gridViewBackButtonTitle(TSGridView&)
{
    if (auto section = TSHistoryController::sharedController()->backButtonSection())
        return section->displayName();
    return TSLocalizedStringForKey(QStringLiteral("GRID_VIEW_BACK_BUTTON_COVER"));
}

void TSPadRootViewController::gridViewDidTapBackButton(TSGridView&, TSButton*)
{
    escapeCurrentFeed();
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
    auto section = TSSection::sectionWithIdentifier(album->remoteID());
    section->setDisplayName(album->title());
    section->setCanAddToTessary(false);
    auto feed = std::make_shared<TSFeed>(album->remoteID());
    feed->setSection(section);
    feed->setItems(album->allItems());
    feed->setSynthetic(true);
    feed->setNeverReload(true);
    feed->setNeverLoadMore(true);
    selectAndFlipToFeed(feed, pages_.firstContentPageIndex(), true);
}

void TSPadRootViewController::gridViewDidTapShowSectionForAuthorOfItem(
    TSGridView&, const std::shared_ptr<TSItem>& item)
{
    showSectionForAuthorOfItem(item);
}

void TSPadRootViewController::gridViewDidRequestNavigationToItem(
    TSGridView&, const std::shared_ptr<TSItem>& item)
{
    multiFlipToItem(item);
}

void TSPadRootViewController::multiFlipToItem(const ItemPtr& item)
{
    // An item on no page is reached by no flip.
    if (auto content = pages_.pageIndexForItem(item))
        showPageAtIndex(pages_.pageIndexForItemPageIndex(*content), true);
}
