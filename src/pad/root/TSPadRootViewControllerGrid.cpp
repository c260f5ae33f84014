// TSPadRootViewController: what the grid pages ask of the root.
#include "TSPadRootViewController.h"

#include "TSPadRootBackHistory.h"
#include "TSPadRootFlipping.h"
#include "TSPadRootGridDelegate.h"
#include "TSPadRootLightboxes.h"
#include "TSPadRootScrubber.h"
#include "TSPadRootSectionChanges.h"
#include "TSPadRootTOCFlow.h"

#include "ads/TSAdManaging.h"
#include "app/TSHistoryController.h"
#include "foundation/StringFormatting.h"
#include "layout/TSGridLayout.h"
#include "layout/TSGridPage.h"
#include "layout/TSPage.h"
#include "layout/TSStaticLayout.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "net/TSItemSource.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSSectionItemView.h"
#include "pad/pages/TSFranchisePageView.h"
#include "pad/pages/TSSectionGroupItemView.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"
#include "toc/TSPageboxView.h"
#include "ui/TSButton.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

#include <algorithm>
#include <optional>

namespace {

// A missing feed or section counts as time ordered, so only a section that declares otherwise
// returns false. Both scrubber labels rely on this one answer and therefore appear or vanish
// together.
bool selectedSectionIsTimeOrdered(const std::shared_ptr<TSFeed>& feed)
{
    const auto section = feed ? feed->section() : nullptr;
    return !section || !section->isNotTimeOrdered();
}

} // namespace

QString TSPadRootViewController::scrubberLeftTextForGridView(TSGridView& grid)
{
    // Testers may read the page's layout there instead.
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShowPageLayoutNames"))) {
        // A page of another kind, or one without a layout yet, falls through to the ordinary label
        // even with the debug setting on.
        if (const auto page = std::dynamic_pointer_cast<TSGridPage>(grid.page()); page && page->layout()) {
            // Static layouts share a class, so the class name wouldn't tell them apart and their
            // own name is used; other layouts are identified by class.
            const auto* fixed = dynamic_cast<const TSStaticLayout*>(page->layout().get());
            return fixed ? fixed->name() : page->layout()->className();
        }
    }
    // An empty string stands for no label: "latest" would mislead at the start of a section that
    // isn't in time order.
    if (!selectedSectionIsTimeOrdered(selectedFeed_))
        return QString();
    return TSLocalizedStringForKey(QStringLiteral("LATEST"));
}

QString TSPadRootViewController::scrubberRightTextForGridView(TSGridView&)
{
    // The far end of the scrubber shows the last item's date, held by the root, under the same
    // condition as the left label.
    return selectedSectionIsTimeOrdered(selectedFeed_) ? lastItemDateString_ : QString();
}

void TSPadRootViewController::gridViewWillSnapshot(TSGridView& grid)
{
    // The scrubber is lent to the grid for the picture and must be returned by
    // gridViewDidSnapshot, so the two calls belong in pairs.
    if (scrubber_)
        scrubber_->lendToGridViewForSnapshot(grid);
}

void TSPadRootViewController::gridViewDidSnapshot(TSGridView&)
{
    // Ends the loan begun in gridViewWillSnapshot. No grid is passed, so the scrubber itself has
    // to know where it was lent.
    if (scrubber_)
        scrubber_->returnAfterSnapshot();
}

void TSPadRootViewController::gridViewDidRemoveOnDeckView(TSGridView&)
{
    if (flipping_)
        flipping_->gridViewDidRemoveOnDeckView();
}

void TSPadRootViewController::gridViewDidSelectProfileSection(
    TSGridView&, const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    // Uses the logger only if one already exists; without it the tap goes uncounted but the
    // section still opens.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(TSUsageFactoryV1::genericEventWithIdentifier(
            QStringLiteral("magazinePageboxProfileButtonTapped")));
    // The source section and item are read now, before the pick below can change what is selected.
    platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("profileButton"), selectedFeed_ ? selectedFeed_->section() : nullptr, selectedItem()));
    // Blank values are left out instead of stored as empty text. A group with an identifier but no
    // strategy adds just sectionGroupIdentifier.
    if (const auto group = section->parentGroup()) {
        if (!group->identifier().isEmpty())
            context.set(QStringLiteral("sectionGroupIdentifier"), group->identifier());
        if (!group->strategy().isEmpty())
            context.set(QStringLiteral("strategy"), group->strategy());
    }
    context.set(QStringLiteral("linkType"), QStringLiteral("profileButton"));
    // The usage context has to be in place before the section is picked, because picking starts
    // the move to that section.
    setUsageFromContextDictionary(context.build());
    tocFlow_->sectionChanges().didPickSection(section, QString());
}

void TSPadRootViewController::gridViewDidTapSignOutForAccount(TSGridView&, const QString& account)
{
    const auto user = TSUser::currentUser();
    // Nothing happens when nobody is signed in or the user has no account for this service.
    if (const auto signedIn = user ? user->accountForServiceID(account) : nullptr)
        showSignOutAlertForAccount(signedIn, {});
}

bool TSPadRootViewController::gridViewIsSlideshowPlaying(TSGridView&)
{
    return flipping_ && flipping_->isSlideshowPlaying();
}

bool TSPadRootViewController::gridViewIsVisible(TSGridView& grid)
{
    // Compares addresses, so only the very grid that is selected counts as visible, not another
    // grid showing the same items.
    return selectedGridView().get() == &grid;
}

void TSPadRootViewController::gridViewDidTapReloadButton(TSGridView&)
{
    reloadSelectedSection();
}

void TSPadRootViewController::gridViewDidRequestLoadMore(TSGridView&)
{
    // The source is reached last, after the root agrees that more can be loaded and that the
    // current items allow it. If a check fails, the request is dropped without an answer to the
    // grid.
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
    // The history takes a shared pointer, so the raw button is turned into one through its View
    // base; a null button stays null.
    tocFlow_->backHistory().didLongPressBackButton(
        button ? platform::Object::sharedFrom(static_cast<platform::View*>(button)) : nullptr);
}

// Works out where the tap came from, records that, logs a promoted click if there is one, and only
// then picks the section. The origin tests run in order and the first match wins: a pagebox tapped
// while a popover is visible is still reported as "pagebox".
void TSPadRootViewController::gridViewDidSelectSection(
    TSGridView& grid, const std::shared_ptr<TSSection>& section, TSItemView* from)
{
    if (!section)
        return;
    // Where the tap came from, for the section's view event.
    const auto fromSection = selectedFeed_ ? selectedFeed_->section() : nullptr;
    // Captures by reference, which is sound because the lambda is called only within this method.
    const auto contextFrom = [&](const char* source) {
        return platform::Value::Dictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QString::fromLatin1(source), fromSection, selectedItem()));
    };
    // Stays empty when no origin matches, and the usage context already stored is then left
    // untouched.
    std::optional<platform::Value::Dictionary> context;
    // A null view fails this cast and the next, so taps without an item view go on to the popover
    // and franchise tests.
    if (const auto* pagebox = dynamic_cast<TSSectionGroupItemView*>(from)) {
        context = contextFrom("pagebox");
        if (const auto group = section->parentGroup()) {
            if (!group->identifier().isEmpty())
                context->set(QStringLiteral("sectionGroupIdentifier"), group->identifier());
            if (!group->strategy().isEmpty())
                context->set(QStringLiteral("strategy"), group->strategy());
        }
        // Only the grid and list styles are reported; with no pagebox or another style,
        // presentationStyle is absent.
        if (const auto& view = pagebox->pagebox(); view && view->style() == TSPageboxView::Grid)
            context->set(QStringLiteral("presentationStyle"), QStringLiteral("grid"));
        else if (view && view->style() == TSPageboxView::List)
            context->set(QStringLiteral("presentationStyle"), QStringLiteral("list"));
    } else if (dynamic_cast<TSSectionItemView*>(from)) {
        context = contextFrom("sectionItem");
    } else if (isPopoverShown() || grid.isPopoverVisible()) {
        // Either the root's popover or the grid's own is enough, and both come before the
        // franchise test, so a popover over a franchise page counts as the popover.
        context = contextFrom("authorPopover");
    } else if (const auto* franchisePage = dynamic_cast<TSFranchisePageView*>(&grid)) {
        context = contextFrom("franchiseMoreLink");
        if (const auto franchise = franchisePage->franchise(); franchise && !franchise->remoteID().isEmpty())
            context->set(QStringLiteral("originFranchiseIdentifier"), franchise->remoteID());
    }
    if (context)
        setUsageFromContextDictionary(std::move(*context).build());
    // Empty text means the section carries no promoted click. The check doesn't depend on the
    // origin found above, so a click is logged even when no context was set.
    if (const QString click = section->sectionInfo().value(QStringLiteral("clickValue")).toString();
        !click.isEmpty()) {
        if (const auto ads = TSAdManaging::shared())
            ads->logPromotedContentClickWithValueString(click);
    }
    tocFlow_->sectionChanges().didPickSection(section, QString());
}

void TSPadRootViewController::gridViewDidTapShowAllItemsForSection(
    TSGridView&, const std::shared_ptr<TSSection>& section)
{
    // Both are needed: the section names the feed and the item source supplies it.
    if (!section || !itemSource())
        return;
    platform::Value::Dictionary context;
    context.set(QStringLiteral("source"), QStringLiteral("showAllItemsGoogleReader"));
    // Assigned before showFeed so that the feed opens with this source as its context. It replaces
    // the whole dictionary, leaving no keys from an earlier tap.
    usageFromContextDictionary_ = context.build();
    showFeed(itemSource()->feedForSection(section, section->identifier()));
}

void TSPadRootViewController::gridViewDidTapShowSectionForItem(
    TSGridView&, const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    // The primary source item, where there is one, decides whether a section link exists, yet
    // showSectionForItem receives the original item.
    auto source = item->primarySourceItem() ? item->primarySourceItem() : item;
    if (source->fullItemSectionLink()) {
        showSectionForItem(item);
        return;
    }
    // Without a section link only an album can go further; a tap on any other item ends here.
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
    // Selected pages and item pages are numbered separately, and history keeps the item page
    // number. A current page with no such number leaves the history as it was, but the jump still
    // goes ahead.
    if (const auto current = pages_.itemPageIndexForIndex(*selectedPageIndex_))
        TSHistoryController::sharedController()->setPageIndexForWithinSectionNavigation(*current);
    // Comes after the history is written, since the flip changes the selected page that the return
    // point is taken from.
    multiFlipToItem(item);
}

// The lookup yields an item page index, which must be converted before showPageAtIndex; passing it
// on directly would mix the two numberings.
void TSPadRootViewController::multiFlipToItem(const ItemPtr& item)
{
    // An item on no page is reached by no flip.
    if (auto content = pages_.pageIndexForItem(item))
        showPageAtIndex(pages_.pageIndexForItemPageIndex(*content), true);
}

// -- Answered by the item handling ------------------------------------------------------------------

bool TSPadRootViewController::gridViewShouldSelectItemView(TSGridView& grid, TSItemView* view)
{
    // The delegate is used without a null test here and in the forwards below, so it must exist
    // before a grid page can call the root.
    return gridDelegate_->gridViewShouldSelectItemView(grid, view);
}

void TSPadRootViewController::gridViewDidSelectItemView(TSGridView& grid, TSItemView* view, bool animated)
{
    // The delegate handles the selection first, so the hint below is tried after the closing has
    // been dealt with. A null view means the selection was cleared; clearing it in a grid that
    // isn't selected brings up no hint.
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
    // The index comes back unsigned, so there is no negative value to signal an item that isn't
    // displayed.
    return gridDelegate_->gridViewDisplayedIndexOfItem(grid, item);
}

void TSPadRootViewController::gridViewItemViewDidUpdateLeafbookPageCount(
    TSGridView& grid, TSItemView& view, std::int32_t count)
{
    // The count is signed while the page index in the next method is unsigned; take care when
    // comparing the two.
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
    // The feed is the one named by the grid, not the root's selectedFeed_, so the log can concern
    // a grid other than the selected one.
    gridDelegate_->gridViewTryLogDisplayedItems(grid, items, feed);
}

std::shared_ptr<TSUsageEventV1> TSPadRootViewController::sectionViewEventV1ForGridView(TSGridView& grid)
{
    // The delegate's event is returned as it is, including a null one.
    return gridDelegate_->sectionViewEventV1ForGridView(grid);
}
