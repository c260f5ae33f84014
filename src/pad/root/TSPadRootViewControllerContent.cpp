// TSPadRootViewController: the content pages of the selected section and the end card after them.
#include "TSPadRootViewController.h"

#include "TSPadRootAdPlacement.h"
#include "TSPadRootFlipping.h"
#include "user/TSFeedSocialActivity.h"

#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"
#include "flip/TSFlipViewController.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/ViewUtility.h"
#include "layout/TSAdPage.h"
#include "layout/TSCoverPage.h"
#include "layout/TSEndCardPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSPageBuilder.h"
#include "layout/TSSectionPreviewPage.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSReachability.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/pages/TSSectionCoverItemView.h"
#include "pad/pages/TSSectionPreviewPageView.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

#include <algorithm>

namespace {

constexpr double kNewItemsBannerDuration = 10.0;

} // namespace

// Lists are compared by page pointer, so a page changed in place does not count as a change and
// its views must be told separately. The flip view is notified after the new list is stored, so
// that it counts the new pages.
void TSPadRootViewController::setContentPages(PageList pages)
{
    if (pages == pages_.contentPages())
        return;
    pages_.setContentPages(std::move(pages));
    if (flipViewController_)
        flipViewController_->noteDataSourceNumberOfViewsChanged();
}

// Made on first use and kept, so the same object serves through style changes. The code relies on
// that identity: it finds the card in the page list and in cached views by pointer.
const std::shared_ptr<TSEndCardPage>& TSPadRootViewController::endCardPage()
{
    if (!endCardPage_)
        endCardPage_ = std::make_shared<TSEndCardPage>();
    return endCardPage_;
}

std::uint32_t TSPadRootViewController::endCardPageStyle()
{
    return endCardPage()->style();
}

// Setting the style also puts the card into the content pages or takes it out, so the style and
// the list stay in step.
void TSPadRootViewController::setEndCardPageStyle(std::uint32_t style)
{
    endCardPage()->setStyle(style);
    updateEndCardPageInContentPages();
}

std::uint32_t TSPadRootViewController::endCardNoContentDisplayStyle()
{
    return endCardPage()->noContentDisplayStyle();
}

void TSPadRootViewController::setEndCardNoContentDisplayStyle(std::uint32_t style)
{
    endCardPage()->setNoContentDisplayStyle(style);
}

// Brings the content pages into line with the card's style, then refreshes the card's view and the
// flip data.
void TSPadRootViewController::updateEndCardPageInContentPages()
{
    const auto& card = endCardPage();
    const std::uint32_t style = card->style();
    PageList pages = pages_.contentPages();
    // The range test relies on the order of the style constants. Erasing before appending keeps
    // the card single and last: [A, card, B] becomes [A, B, card]. A style that is neither in this
    // range nor none leaves the list as it is.
    if (style >= kEndCardStyleNoContent && style <= kEndCardStyleRefresh) {
        std::erase(pages, card);
        pages.push_back(card);
        setContentPages(std::move(pages));
    } else if (style == kEndCardStyleNone) {
        std::erase(pages, card);
        setContentPages(std::move(pages));
    }
    // The end card's view reads the style afresh on its next layout.
    if (auto cached = std::find_if(viewsForItemPageIndexes_.begin(), viewsForItemPageIndexes_.end(),
            [&card](const auto& entry) {
                auto grid = std::dynamic_pointer_cast<TSGridView>(entry.second);
                return grid && grid->page() == card;
            });
        cached != viewsForItemPageIndexes_.end())
        cached->second->setNeedsLayout();
    reloadFlipData(false);
}

// The order of the tests is the priority: no feed, no content, a refresh asked for by the server,
// new content, then loading. The card itself does not count as content, so a list holding just the
// card is treated as empty. Call this after the content pages and items_ are set, since both are
// read here.
void TSPadRootViewController::updateEndCardPageStyle()
{
    std::uint32_t style = kEndCardStyleNone;
    if (!selectedFeed_) {
        style = kEndCardStyleNone;
    } else if (pages_.contentPages().empty()
        || (pages_.contentPages().size() == 1 && pages_.contentPages().front() == endCardPage())) {
        auto section = selectedFeed_->section();
        setEndCardNoContentDisplayStyle(
            section && section->noContentDisplayStyle() == QStringLiteral("sharedWithYou")
                ? kEndCardNoContentDisplayStyleSharedWithYou
                : kEndCardNoContentDisplayStyleDefault);
        style = kEndCardStyleNoContent;
    } else if (selectedFeed_->serverRequestedRefresh()) {
        style = kEndCardStyleRefresh;
    } else if (shouldShowNewContentEndCardForSelectedFeed()) {
        style = kEndCardStyleNewContent;
    } else if (shouldShowLoadingPageForSelectedFeed()) {
        style = kEndCardStyleLoading;
    }
    setEndCardPageStyle(style);
}

// Any difference from the shown items counts, including a removal or a new order, not just added
// stories.
bool TSPadRootViewController::shouldShowNewContentEndCardForSelectedFeed() const
{
    return selectedFeed_ && items_ != selectedFeed_->items();
}

// Loading is promised only when more can come: the feed allows it, it has a page key to go on
// from, and the device is not offline.
bool TSPadRootViewController::shouldShowLoadingPageForSelectedFeed() const
{
    return selectedFeed_ && !selectedFeed_->neverLoadMore() && !selectedFeed_->loadMoreFromPageKey().isEmpty()
        && !TSReachability::isOffline();
}

// Returns the content pages up to and including contentIndex, plus the franchise pages after it.
// With index 2 and six pages of which page 4 is a franchise page, the result is pages 0, 1, 2 and
// 4. An empty index gives just the franchise pages. The exclusions are applied last, so they hold
// for both parts.
TSPadRootViewController::PageList TSPadRootViewController::existingContentPagesToIndex(
    std::optional<Index> contentIndex, bool excludeAdPages, bool excludeEndCardPage) const
{
    const PageList& all = pages_.contentPages();
    // Without a page after the selection inside the content, no page has been seen yet.
    const std::size_t seen
        = contentIndex ? std::min<std::size_t>(all.size(), std::size_t(*contentIndex) + 1) : 0;
    // The count was capped at the list size, so an index past the end takes the whole list instead
    // of running over it.
    PageList result(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(seen));
    for (std::size_t i = seen; i < all.size(); ++i)
        if (std::dynamic_pointer_cast<TSFranchisePage>(all[i]))
            result.push_back(all[i]);
    std::erase_if(result, [&](const PagePtr& page) {
        return (excludeAdPages && std::dynamic_pointer_cast<TSAdPage>(page))
            || (excludeEndCardPage && std::dynamic_pointer_cast<TSEndCardPage>(page));
    });
    return result;
}

// Replaces the shown stories and lays out their pages. Unless a rebuild is due, pages already seen
// are handed to the page builder so that they stay as they are under the reader. The order
// matters: pages first, then the end card and cached views that depend on them, then the
// selection, the flip data and the item to open.
void TSPadRootViewController::setItems(const std::vector<ItemPtr>& newItems)
{
    TS_ASSERT_MAIN_THREAD();
    // The same items normally need no work. The exception is an empty feed with no pages at all:
    // it goes on, so that the end card for no content gets added.
    if (newItems == items_ && !(newItems.empty() && pages_.contentPages().empty() && selectedFeed_))
        return;
    const bool rebuild = shouldResetPageViews_ || newItems.empty();

    PageList kept;
    std::vector<std::pair<std::size_t, PagePtr>> adPages;
    if (!rebuild) {
        // The page after the selection is the last one kept in place. Without one inside the
        // content, k is empty and just franchise pages survive.
        const auto next = nextPageIndex();
        const auto k = next ? pages_.itemPageIndexForIndex(*next) : std::nullopt;
        kept = existingContentPagesToIndex(k, false, true);
        if (k) {
            // Positions are noted before the ads are taken out of the kept list, because the page
            // builder is to be given no ad pages. The limit k leaves out the franchise pages
            // appended from further on, whose positions in kept differ from those in the content.
            for (std::size_t i = 0; i < kept.size() && i <= *k; ++i)
                if (std::dynamic_pointer_cast<TSAdPage>(kept[i]))
                    adPages.emplace_back(i, kept[i]);
        }
        std::erase_if(
            kept, [](const PagePtr& page) { return std::dynamic_pointer_cast<TSAdPage>(page) != nullptr; });
    }

    const bool hadItems = !items_.empty();
    items_ = newItems;
    // Must be read before setContentPages, because the sequence judges the index against its
    // current pages.
    const bool wasOnContent = selectedPageIndex_ && pages_.isContentPageIndex(*selectedPageIndex_);
    // The flag works once: it is cleared as the old views are dropped, so the next update keeps
    // pages again.
    if (shouldResetPageViews_) {
        dropAllItemPageViews();
        shouldResetPageViews_ = false;
        // The section's stories were replaced: its ad bookkeeping starts again with them.
        if (hadItems && !items_.empty()) {
            if (const auto& placement = adPlacement_ ? adPlacement_->sectionAdPlacementController() : nullptr)
                placement->didReloadSection();
            if (const auto manager = TSAdManaging::shared(); manager && selectedFeed_)
                manager->didReloadSection(selectedFeed_->section());
        }
    }

    PageList pages = items_.empty() ? PageList() : TSPageBuilder::pagesFromItems(items_, selectedFeed_, kept);
    // Puts the noted ads back in ascending order, so each insertion already counts the ads before
    // it. With [A, ad, B] kept, the ad is noted at 1; if the builder returns [A, B, C], the result
    // is [A, ad, B, C]. The cap at the list size puts an ad at the end when there are now fewer
    // pages.
    for (const auto& [position, page] : adPages)
        pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(std::min(position, pages.size())), page);
    setContentPages(std::move(pages));
    // Runs on the new pages and items, and may itself change the page list by adding or removing
    // the card, so the cached views are updated after it.
    updateEndCardPageStyle();
    updateCachedPagesPreservingAdjacentPages(true);
    updateLastItemDateString();

    ItemPtr itemToOpen;
    if (selectedFeed_ && !selectedFeed_->itemIdentifierToPreselect().isEmpty()) {
        const QString wanted = selectedFeed_->itemIdentifierToPreselect();
        for (const auto& item : selectedFeed_->items())
            if (item && item->remoteID() == wanted) {
                itemToOpen = item;
                break;
            }
    }
    // The wish is used up here even when no item matched, so a later update does not open the item
    // unasked.
    if (selectedFeed_)
        selectedFeed_->setItemIdentifierToPreselect(QString());

    std::optional<Index> target = selectedPageIndex_;
    if (!target) {
        auto visible = pages_.visiblePageIndexes();
        target = visible.empty() ? TSPadPageSequence::coverPageIndex : visible.front();
    }
    // The new list may be shorter than the old one, so the target is held to the last page.
    target = std::min(*target, pages_.maxPageIndex());
    // Clearing the selection makes the target differ from it, so setSelectedPageIndex runs below
    // even if the index is the same as before; the old page at that index is gone.
    if (rebuild && wasOnContent) {
        selectedPageIndex_.reset();
        target = pages_.firstContentPageIndex();
    }
    if (itemToOpen) {
        // An item on no page opens nothing and leaves the selection where it is.
        const auto& content = pages_.contentPages();
        auto holding = std::find_if(content.begin(), content.end(), [&itemToOpen](const PagePtr& page) {
            const auto& pageItems = page->items();
            return std::find(pageItems.begin(), pageItems.end(), itemToOpen) != pageItems.end();
        });
        if (holding == content.end())
            itemToOpen.reset();
        else
            target = pages_.pageIndexForItemPageIndex(static_cast<Index>(holding - content.begin()));
    }
    // An unchanged index can still stand for a page with new contents, so the selected page is
    // updated in that case too.
    if (target == selectedPageIndex_)
        updateSelectedPage();
    else
        setSelectedPageIndex(*target);

    if (selectedPageIndex_ && pages_.isContentPageIndex(*selectedPageIndex_))
        reloadFlipData(rebuild);
    else
        reloadFlipData(false);

    if (selectedFeed_ && socialActivity_)
        socialActivity_->fetchActivityForFeedIfNeeded(selectedFeed_);

    // Done after the selection has moved, because the item's view is looked up in the page view
    // selected by then.
    if (itemToOpen) {
        if (auto grid = selectedGridView()) {
            if (auto view = grid->viewForItem(itemToOpen))
                grid->setSelectedView(view, false);
        }
    }
    updatePreviewPageItems();
}

// Hands the current items to the first preview page among the content pages. Does nothing without
// a feed or such a page.
void TSPadRootViewController::updatePreviewPageItems()
{
    if (!selectedFeed_)
        return;
    std::shared_ptr<TSSectionPreviewPage> preview;
    for (const auto& page : pages_.contentPages())
        if ((preview = std::dynamic_pointer_cast<TSSectionPreviewPage>(page)))
            break;
    if (!preview)
        return;
    preview->setPreviewItems(items_);
    // The page is a plain record; the views that show it are told that its items changed.
    for (const auto& [index, view] : viewsForItemPageIndexes_)
        if (auto previewView = std::dynamic_pointer_cast<TSSectionPreviewPageView>(view);
            previewView && previewView->page() == preview)
            previewView->previewItemsDidChange();
}

// Decides whether the feed's items are shown now or held back. They are put off during a page
// turn, and held back behind a banner and the end card when the reader is on a content page and
// the top of the list would change. Otherwise they go to setItems.
void TSPadRootViewController::updateItemsFromSource()
{
    // Pages are not rebuilt under a turn; the turn's end asks again.
    const bool turning = flipping_
        && ((flipViewController_ && flipViewController_->isCurrentlyFlipping()) || flipping_->flipView());
    if (turning) {
        flipping_->setNeedsUpdateItemsAfterFlip(true);
        return;
    }
    if (!selectedFeed_)
        return;
    const auto feedItems = selectedFeed_->items();
    // Starts a first load for a feed that never tried one. The method then goes on with the empty
    // list fetched above.
    if (feedItems.empty() && !selectedFeed_->hasAttemptedLoad() && itemSource())
        itemSource()->beginReloadingFeeds({ selectedFeed_ });
    // The cover is refreshed even if the stories are held back below, and the flag is cleared
    // whether or not there was a cover to refresh.
    if (shouldResetSectionCoverView_)
        tryUncachingSectionCoverPageEvenIfViewIsSelected();
    shouldResetSectionCoverView_ = false;

    // With A, B, C shown, a feed of N, A, B, C has changed at the top, and so has the shorter A,
    // B. A feed of A, B, C, D has not: its new story comes after the others and can be laid out at
    // once.
    const bool changedAtTop = !items_.empty()
        && ((feedItems.empty() || feedItems.front() != items_.front()) || feedItems.size() < items_.size());
    const bool onContent = selectedPageIndex_ && *selectedPageIndex_ >= pages_.firstContentPageIndex();
    if (onContent && changedAtTop) {
        // Looks for an item object that is not on show. A feed that just lost or reordered stories
        // has none, so it is held back without a banner.
        const bool hasNew = std::any_of(feedItems.begin(), feedItems.end(), [this](const ItemPtr& item) {
            return std::find(items_.begin(), items_.end(), item) == items_.end();
        });
        if (hasNew && !shouldResetPageViews_) {
            if (environment().showBanner) {
                TSRootEnvironment::Banner banner;
                banner.text = TSLocalizedStringForKey(QStringLiteral("TAP_TO_SHOW_NEW_ITEMS"));
                banner.identifier = selectedFeed_->identifier();
                banner.imageName = QStringLiteral("new-stories-left.png");
                banner.duration = kNewItemsBannerDuration;
                // The banner may still be up after the root is gone, so it holds the root weakly
                // and a late tap does nothing.
                banner.tapBlock = [weak = weakFrom(this)] {
                    if (auto self = weak.lock())
                        self->showNewItemsInFeed();
                };
                environment().showBanner(banner);
            }
            // The card at the end of the pages tells of the new stories as well, also when no
            // banner can be shown.
            setEndCardPageStyle(kEndCardStyleNewContent);
        }
        TS_LOG_INFO(platform::format(QStringLiteral("Didn't update items. Existing count=%u, new count=%d"),
            static_cast<std::uint32_t>(items_.size()), static_cast<std::int32_t>(feedItems.size())));
        return;
    }
    // Nothing was shown yet, so there are no pages to preserve and setItems may rebuild. As there
    // were no items before, it does not report a section reload to the ads.
    if (items_.empty())
        shouldResetPageViews_ = true;
    setItems(feedItems);
}

// Refreshes the section cover without rebuilding the story pages. Nothing happens when the feed
// has no cover or the builder returns no cover page.
void TSPadRootViewController::tryUncachingSectionCoverPageEvenIfViewIsSelected()
{
    const auto cover = selectedFeed_ ? selectedFeed_->sectionCover() : nullptr;
    if (!cover)
        return;
    // The cover page takes the reloaded cover in place, and so does its view, even the one on
    // screen: the view is kept (the flip view holds it) and its cover view is made again from the
    // new cover on its next layout.
    const auto fresh = TSPageBuilder::coverPageFromRemainingItems(items_, selectedFeed_);
    if (!fresh)
        return;
    for (const auto& page : pages_.contentPages())
        if (std::dynamic_pointer_cast<TSCoverPage>(page))
            page->setItems(fresh->items());
    // The view cache is keyed by content index, but the flip view's pictures by overall page
    // index, hence the conversion before one is cleared.
    for (const auto& [contentIndex, view] : viewsForItemPageIndexes_) {
        const auto grid = std::dynamic_pointer_cast<TSGridView>(view);
        if (!grid || !std::dynamic_pointer_cast<TSCoverPage>(grid->page()))
            continue;
        for (auto* coverView : ts_descendantsOfClass<TSSectionCoverItemView>(grid.get()))
            coverView->setSectionCover(cover);
        grid->setNeedsLayout();
        // The flip view's picture of the old cover would stand in for the new one.
        if (flipViewController_)
            flipViewController_->clearSnapshotForIndex(
                static_cast<std::int32_t>(pages_.pageIndexForItemPageIndex(contentIndex)));
    }
    if (flipViewController_)
        flipViewController_->setNeedsReloadData();
}

// Shows the stories that updateItemsFromSource held back; the banner's tap leads here. The page
// view flag is set before setItems so that the pages are rebuilt instead of kept, and the first
// content page is shown after it because its index depends on the new pages. The cover flag is
// read by the next updateItemsFromSource, not by setItems.
void TSPadRootViewController::showNewItemsInFeed()
{
    if (!selectedFeed_)
        return;
    shouldResetSectionCoverView_ = true;
    shouldResetPageViews_ = true;
    setItems(selectedFeed_->items());
    showPageAtIndex(pages_.firstContentPageIndex(), false);
}

// Cleared first, so a list that is empty or whose last item has no posted date leaves no old text
// behind.
void TSPadRootViewController::updateLastItemDateString()
{
    lastItemDateString_.clear();
    if (items_.empty() || !items_.back())
        return;
    if (auto date = items_.back()->primarySourcePostedDate())
        lastItemDateString_ = TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(date, 0);
}
