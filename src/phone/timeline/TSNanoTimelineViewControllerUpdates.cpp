// TSNanoTimelineViewController: keeping the pages in step with the feed, reloads and loading more.
#include "TSNanoTimelineViewController.h"

#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"

#include "TSNanoPullToRefreshView.h"
#include "TSNanoTimelineViewControllerDelegate.h"

#include "flip/TSFlipViewController.h"
#include "items/TSNanoTimelineStyle.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSNanoPageBuilder.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "net/TSItemSource.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSUsageSectionViewEventV1.h"

#include <algorithm>
#include <limits>

namespace {

bool nanoIsAdOrPagebox(const std::shared_ptr<TSItem>& item)
{
    const QString name = item ? item->className() : QString();
    return !item || name == QLatin1String("TSAd") || name == QLatin1String("TSSectionGroupItem");
}

bool nanoIsAdPage(const std::shared_ptr<TSPage>& page)
{
    return page && !page->items().empty() && page->items().front()->className() == QLatin1String("TSAd");
}

// Items are the same story when they are equal, whichever load made them.
bool nanoSameItem(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b)
{
    if (!a || !b)
        return !a && !b;
    return a == b || a->isEqual(*b);
}

bool nanoSameItemLists(const TSItemList& a, const TSItemList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), nanoSameItem);
}

bool nanoSameItems(const std::shared_ptr<TSPage>& a, const std::shared_ptr<TSPage>& b)
{
    if (!a || !b)
        return !a && !b;
    return nanoSameItemLists(a->items(), b->items());
}

} // namespace

void TSNanoTimelineViewController::tryUpdateItemsFromSource()
{
    TS_ASSERT_MAIN_THREAD();
    const bool flipping = flipViewController_ && flipViewController_->isCurrentlyFlipping();
    if (!flipping && !isActiveViewFullscreen() && isVisible_)
        updateItemsFromSource();
    else
        itemsNeedDeferredUpdate_ = true;
}

void TSNanoTimelineViewController::updateItemsFromSource()
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    if (automaticReloadAfterBackgroundInProgress_) {
        setPages({}, {});
        return;
    }
    auto feed = selectedFeed_;
    if (!feed)
        return;
    const std::size_t oldCount = pages_.size();
    const std::int32_t selected = flipViewController_ ? flipViewController_->selectedIndex() : 0;
    const TSPageList kept = existingPagesToIndex(std::uint32_t(std::max(selected, 0)), true, true);
    TSPageList prepended, appended;
    const TSPageList newPages = TSNanoPageBuilder::pagesForFeed(feed, kept, &prepended, &appended);
    const TSItemList oldSourceItems = sourceItems_;
    const TSItemList feedItems = feed->items();

    if (newPages.empty() && !feed->hasAttemptedLoad() && !feed->isLoading())
        tryReloadCurrentFeedUserInitiated(false);

    if (!didUserInitiateReload_ && !didUserInitiateLoadMore_ && !prepended.empty() && !pages_.empty()) {
        // Newer items wait behind a banner: the reader stays where they are.
        if (TSPreferences::sharedInstance()->interfaceType() != 0) {
            showNewContentStatusBarOverlay();
        } else if (auto d = delegate()) {
            d->timelineViewControllerShowBanner(*this, TSNanoLocString("TAP_TO_SHOW_NEW_ITEMS"),
                feed->identifier(), 10.0, [weak = weakFrom(this)] {
                    if (auto strong = weak.lock()) {
                        strong->showNewItemsInFeed();
                        strong->logGenericUsageEvent(QStringLiteral("inFeedReloadBannerTapped"));
                    }
                });
        }
        setProgressPageStyle(TSNanoTimelineProgressPageStyle::NewItems);
        logGenericUsageEvent(QStringLiteral("inFeedReloadBannerDidShow"));
        TS_LOG_INFO(
            platform::format("Didn't update to show %u prepended and %u appended items in timeline, feed %@.",
                std::uint32_t(prepended.size()), std::uint32_t(appended.size()), feed->identifier()));
        itemsNeedDeferredUpdate_ = didUserInitiateReload_ = didUserInitiateLoadMore_ = false;
        return;
    }

    updateProgressPageWithPages(newPages);
    const TSItemList newItems = itemsWithoutAdsOrPageboxesForPages(newPages);
    const TSItemList oldItems = itemsWithoutAdsOrPageboxesForPages(pages_);
    if (didUserInitiateReload_ && selected != 0 && !pages_.empty()) {
        enableNeedsFlipToTopWithNewPages(newPages, feedItems);
    } else if (nanoSameItemLists(newItems, oldItems) && pagesInstalled_) {
        if (selected == 0 && prepended.empty())
            repaginateAfterFlipToTop();
    } else if (oldCount > 0 && !prepended.empty()) {
        enableNeedsFlipToTopWithNewPages(newPages, feedItems);
    } else {
        const std::shared_ptr<TSItem> firstFeedItem = feedItems.empty() ? nullptr : feedItems.front();
        const std::shared_ptr<TSItem> firstOldItem
            = oldSourceItems.empty() ? nullptr : oldSourceItems.front();
        if (didUserInitiateReload_ && selected == 0 && !kept.empty() && !newPages.empty()
            && nanoSameItems(kept.front(), newPages.front()) && !nanoSameItem(firstFeedItem, firstOldItem))
            needsFlipForward_ = true;
        setPages(newPages, feedItems);
    }

    if (reloadProgressView_) {
        if (feed->failedToLoad()) {
            // A reload that failed says so, never that there was nothing new.
            reloadProgressView_->stopShowingWithResult(2, TSNanoLocString("REFRESH_FAILED"));
        } else if (prepended.empty() && !needsFlipForward_ && selected == 0) {
            reloadProgressView_->stopShowingWithResult(0, TSNanoLocString("NO_NEW_ITEMS"));
        } else {
            reloadProgressView_->stopShowingImmediately(true);
        }
        reloadProgressView_->setDelegate({});
        reloadProgressView_.reset();
    }
    if (statusBarOverlay_) {
        statusBarOverlay_->setHidden(true);
        statusBarOverlay_.reset();
    }
    if (pullToRefreshView_)
        pullToRefreshView_->setRefreshMode(TSNanoPullToRefreshMode::Pull);
    if (didUserInitiateReload_) {
        // A reload the person asked for starts the section's ad bookkeeping again.
        if (adPlacementController_)
            adPlacementController_->didReloadSection();
        if (const auto manager = TSAdManaging::shared(); manager && feed)
            manager->didReloadSection(feed->section());
    } else if (isVisible_ && !pages_.empty()) {
        // The page on screen counts as viewed among the pages just installed.
        didViewPageForAds(flipViewController_ ? std::max(0, flipViewController_->selectedIndex()) : 0);
        tryInsertNextAd();
    }
    itemsNeedDeferredUpdate_ = didUserInitiateReload_ = didUserInitiateLoadMore_ = false;
}

TSPageList TSNanoTimelineViewController::existingPagesToIndex(
    std::uint32_t index, bool excludeAdPages, bool preserveAdjacentFranchisePages) const
{
    if (index == std::numeric_limits<std::uint32_t>::max())
        return pages_;
    if (pages_.empty())
        return {};
    std::size_t last = std::min<std::size_t>(index, pages_.size() - 1);
    if (preserveAdjacentFranchisePages && pages_[last]->className() == QLatin1String("TSFranchisePage")) {
        const TSPageList franchise
            = existingPagesForFranchise(std::static_pointer_cast<TSFranchisePage>(pages_[last])->franchise());
        if (!franchise.empty()) {
            const std::int32_t end = viewIndexForPage(franchise.back());
            if (end != kTSFlipIndexNotFound)
                last = std::size_t(end);
        }
    }
    TSPageList kept(pages_.begin(), pages_.begin() + std::ptrdiff_t(last + 1));
    if (excludeAdPages) {
        const std::int32_t selected = flipViewController_ ? flipViewController_->selectedIndex() : 0;
        TSPageList filtered;
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (!nanoIsAdPage(kept[i]) || std::int32_t(i) <= selected)
                filtered.push_back(kept[i]);
        kept = std::move(filtered);
    }
    return kept;
}

TSItemList TSNanoTimelineViewController::itemsWithoutAdsOrPageboxesForPages(const TSPageList& pages)
{
    TSItemList items;
    for (const auto& page : pages)
        for (const auto& item : page->items())
            if (!nanoIsAdOrPagebox(item))
                items.push_back(item);
    return items;
}

void TSNanoTimelineViewController::setPages(const TSPageList& pages, const TSItemList& sourceItems, bool)
{
    TS_ASSERT_MAIN_THREAD();
    if (pagesInstalled_ && pages == pages_ && sourceItems == sourceItems_)
        return;
    pages_ = pages;
    pagesInstalled_ = !pages.empty();
    sourceItems_ = sourceItems;

    std::shared_ptr<TSItem> preselected;
    if (selectedFeed_) {
        const QString identifier = selectedFeed_->itemIdentifierToPreselect();
        if (!identifier.isEmpty())
            for (const auto& item : selectedFeed_->items())
                if (item && item->remoteID() == identifier) {
                    preselected = item;
                    break;
                }
        selectedFeed_->setItemIdentifierToPreselect(QString());
    }
    itemToShowDetailsForAfterReload_ = preselected;
    std::int32_t index = preselected ? pageIndexForFlattenedItem(preselected) : kTSFlipIndexNotFound;
    if (index == kTSFlipIndexNotFound)
        index = pageIndexToSelect_;
    pageIndexToSelect_ = kTSFlipIndexNotFound;
    if (flipViewController_) {
        flipViewController_->noteDataSourceNumberOfViewsChanged();
        flipViewController_->setNeedsReloadDataWithSelectedIndex(index);
    }
    fetchActivityForFeedIfNeeded(selectedFeed_);
    tryMarkLastPageReadAfterDelayIfNeeded();
}

void TSNanoTimelineViewController::enableNeedsFlipToTopWithNewPages(
    TSPageList pages, const TSItemList& newSourceItems)
{
    // The reader stays on the page they are reading while the new pages go in front of it.
    const std::int32_t selected = flipViewController_ ? flipViewController_->selectedIndex() : 0;
    auto current = pageForViewIndex(selected);
    if (current) {
        auto found = std::find(pages.begin(), pages.end(), current);
        if (found == pages.end()) {
            pages.push_back(current);
            found = pages.end() - 1;
        }
        pageIndexToSelect_ = std::int32_t(found - pages.begin());
    }
    needsFlipToTop_ = true;
    setPages(pages, newSourceItems);
}

void TSNanoTimelineViewController::repaginateAfterFlipToTop()
{
    if (flipViewController_ && flipViewController_->selectedIndex() != 0) {
        TS_ASSERT(false, QStringLiteral("Trying to repaginate after flip to top, but we're not at the top."));
        return;
    }
    if (!selectedFeed_)
        return;
    TSPageList kept;
    if (!selectedFeed_->isUnreadFeed() && !pages_.empty()) {
        const auto& first = pages_.front();
        if (first->className() == QLatin1String("TSFranchisePage"))
            kept = existingPagesForFranchise(std::static_pointer_cast<TSFranchisePage>(first)->franchise());
        else
            kept = { first };
    }
    const TSPageList newPages = TSNanoPageBuilder::pagesForFeed(selectedFeed_, kept);
    setPages(newPages, selectedFeed_->items(), true);
    updateProgressPageWithPages(newPages);
}

void TSNanoTimelineViewController::updateProgressPageWithPages(const TSPageList& pages)
{
    auto feed = selectedFeed_;
    TSNanoTimelineProgressPageStyle style = TSNanoTimelineProgressPageStyle::None;
    const bool loading = feed && feed->isLoading();
    if (!pages.empty()) {
        if (loading || canLoadMoreWithCurrentItems())
            style = TSNanoTimelineProgressPageStyle::Loading;
        else if (feed && feed->serverRequestedRefresh())
            style = TSNanoTimelineProgressPageStyle::Reload;
    } else if (loading || (feed && !feed->hasAttemptedLoad())) {
        style = TSNanoTimelineProgressPageStyle::Loading;
    } else if (feed) {
        style = feed->isUnreadFeed() ? TSNanoTimelineProgressPageStyle::NoUnreadItems
                                     : TSNanoTimelineProgressPageStyle::NoContent;
    }
    setProgressPageStyle(style);
}

bool TSNanoTimelineViewController::isRefreshingFeed() const
{
    return pullToRefreshView_ && pullToRefreshView_->refreshMode() == TSNanoPullToRefreshMode::Refreshing;
}

void TSNanoTimelineViewController::tryReloadCurrentFeedUserInitiated(bool userInitiated)
{
    TS_ASSERT_MAIN_THREAD();
    auto feed = selectedFeed_;
    const bool canStart = feed && feed->canReload() && !feed->isLoading();
    const bool canJoin = feed && feed->isReloadingFromScratch() && userInitiated && !didUserInitiateReload_;
    if (!canStart && !canJoin) {
        if (pullToRefreshView_)
            pullToRefreshView_->setRefreshMode(TSNanoPullToRefreshMode::Pull);
        return;
    }
    didUserInitiateReload_ = true;
    if (userInitiated && !pages_.empty())
        showModalProgressWithText(TSNanoLocString("LOADING"));
    if (pullToRefreshView_)
        pullToRefreshView_->setRefreshMode(TSNanoPullToRefreshMode::Refreshing);
    if (canStart && itemSource_)
        itemSource_->beginReloadingFeeds({ feed });
}

void TSNanoTimelineViewController::showModalProgressWithText(const QString& text)
{
    if (reloadProgressView_) {
        reloadProgressView_->setDelegate({});
        reloadProgressView_->stopShowingImmediately(true);
    }
    reloadProgressView_ = TSProgressView::create(text, true);
    reloadProgressView_->setDelegate(std::static_pointer_cast<TSProgressViewDelegate>(sharedFrom(this)));
    reloadProgressView_->setFullscreenOverlayBackgroundAlpha(0.2f);
    reloadProgressView_->startShowingInFullscreenOverlayView();
}

void TSNanoTimelineViewController::progressViewDidPressCancel(TSProgressView&)
{
    // The load goes on; its end is then treated as one the reader did not ask for.
    didUserInitiateReload_ = false;
    if (pullToRefreshView_)
        pullToRefreshView_->setRefreshMode(TSNanoPullToRefreshMode::Pull);
    reloadProgressView_.reset();
}

void TSNanoTimelineViewController::feedDidFinishOrFailLoading()
{
    auto self = sharedFrom(this);
    automaticReloadAfterBackgroundInProgress_ = false;
    tryUpdateItemsFromSource();
    tryShowFlipHint();
    if (reloadProgressView_ && selectedFeed_ && selectedFeed_->failedToLoad()) {
        reloadProgressView_->stopShowingWithResult(2, TSNanoLocString("REFRESH_FAILED"));
        reloadProgressView_->setDelegate({});
        reloadProgressView_.reset();
    }
    // The visit records the way the server chose the feed's stories and its groups.
    if (sectionViewEventV1_ && selectedFeed_) {
        sectionViewEventV1_->updateStrategyForSidebarSectionGroupList(
            selectedFeed_->sidebarSectionGroupList());
        if (!selectedFeed_->strategy().isEmpty())
            sectionViewEventV1_->setInteractionDataValue(
                platform::Value(selectedFeed_->strategy()), QStringLiteral("strategy"));
    }
    if (auto d = delegate())
        d->timelineViewControllerDidFinishLoadingFeed(*this, selectedFeed_);
}

void TSNanoTimelineViewController::tryAutomaticReloadAfterReturningToApp()
{
    auto feed = selectedFeed_;
    if (!feed || feed->itemCount() == 0) {
        TS_LOG_VERBOSE(
            QStringLiteral("Bailing from automatic reload because there aren't any cached items."));
        return;
    }
    TS_LOG_VERBOSE(QStringLiteral("Kicking off automatic reload."));
    automaticReloadAfterBackgroundInProgress_ = true;
    if (itemSource_)
        itemSource_->beginReloadingFeeds({ feed });
    scheduleAutomaticReloadTimeout();
    tryUpdateItemsFromSource();
}

void TSNanoTimelineViewController::scheduleAutomaticReloadTimeout()
{
    const std::uint64_t generation = ++automaticReloadGeneration_;
    platform::DispatchQueue::main()->after(
        TSPreferences::sharedInstance()->timeoutIntervalForAutomaticReloadAfterReturningToApp(),
        [weak = weakFrom(this), generation] {
            auto self = weak.lock();
            // A later reload has a timeout of its own.
            if (!self || generation != self->automaticReloadGeneration_
                || !self->automaticReloadAfterBackgroundInProgress_)
                return;
            self->automaticReloadAfterBackgroundInProgress_ = false;
            self->tryUpdateItemsFromSource();
            TS_LOG_VERBOSE(QStringLiteral("Timed out waiting for automatic reload. Showing cached items."));
        });
}

void TSNanoTimelineViewController::showNewItemsInFeed()
{
    auto show = [weak = weakFrom(this)] {
        if (const auto self = weak.lock()) {
            self->didUserInitiateReload_ = true;
            self->updateItemsFromSource();
        }
    };
    // The new pages go in front once an open drawer is out of the way, not under it.
    if (isShowingDrawer())
        closeDrawerAnimated(true, show);
    else
        show();
}

void TSNanoTimelineViewController::showNewContentStatusBarOverlay()
{
    if (!statusBarOverlay_) {
        statusBarOverlay_ = TSStatusBarOverlay::create();
        statusBarOverlay_->setOverlayDelegate(
            std::static_pointer_cast<TSStatusBarOverlayDelegate>(sharedFrom(this)));
    }
    statusBarOverlay_->setHidden(false);
    statusBarOverlay_->setTitle(platform::format(
        TSNanoLocString("NEW_ITEMS_STATUS_BAR_FORMAT"), TSNanoLocString("TAP_TO_SHOW_NEW_ITEMS")));
    auto d = delegate();
    if (!d || !d->timelineViewControllerCanShowNewContentOverlay(*this))
        statusBarOverlay_->setHidden(true);
}

void TSNanoTimelineViewController::statusBarOverlayTapped(TSStatusBarOverlay&)
{
    showNewItemsInFeed();
}

bool TSNanoTimelineViewController::hasLatestItems() const
{
    if (!selectedFeed_)
        return false;
    const TSItemList all
        = itemsWithoutAdsOrPageboxesForPages(TSNanoPageBuilder::pagesForFeed(selectedFeed_, {}));
    const TSItemList installed = itemsWithoutAdsOrPageboxesForPages(pages_);
    // The same stories, as sets.
    auto covers = [](const TSItemList& from, const TSItemList& to) {
        return std::all_of(from.begin(), from.end(), [&](const std::shared_ptr<TSItem>& item) {
            return std::any_of(to.begin(), to.end(),
                [&](const std::shared_ptr<TSItem>& other) { return nanoSameItem(item, other); });
        });
    };
    return covers(all, installed) && covers(installed, all);
}

bool TSNanoTimelineViewController::canLoadMoreWithCurrentItems() const
{
    return selectedFeed_ && !selectedFeed_->isLoading() && selectedFeed_->canLoadMoreItems()
        && hasLatestItems();
}

void TSNanoTimelineViewController::tryLoadMoreFromEnd()
{
    if (!flipViewController_ || !selectedFeed_)
        return;
    const std::int32_t selected = flipViewController_->selectedIndex();
    const std::int32_t remaining = numberOfViews() - 1 - selected;
    auto prefs = TSPreferences::sharedInstance();
    const std::int32_t threshold = prefs->isLowBandwidth() ? 1 : prefs->feedFetchLoadMorePagesFromEndCount();
    if ((selected == 0 && flipViewController_->numberOfDataSourceViews() >= 2) || remaining > threshold)
        return;
    if (canLoadMoreWithCurrentItems()) {
        didUserInitiateLoadMore_ = true;
        if (itemSource_)
            itemSource_->beginLoadingMoreItemsForFeed(selectedFeed_);
    } else {
        TS_LOG_VERBOSE(platform::format("Didn't load more in timeline, hasLatestItems=%d, feed=%@",
            std::int32_t(hasLatestItems()), selectedFeed_->identifier()));
    }
}
