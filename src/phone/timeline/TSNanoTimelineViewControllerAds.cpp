/*
 * Keeps the ad pages of the timeline in step with what the reader has viewed and what the ad
 * manager has ready. Viewed pages enter through didViewPageForAds, which passes them to the
 * placement controller; that controller calls back through its delegate methods, and progress to a
 * further content page leads to an insertion attempt. Notifications from the ad manager are the
 * other way in: a ready ad is tried at once, an unplaced one loses its page. Both paths meet in
 * pages_, which is shared with the rest of the timeline, so a change here must also reach the flip
 * view and any pending page selection.
 */
#include "TSNanoTimelineViewController.h"

#include "TSNanoTimelineGridView.h"

#include "ads/TSAd.h"
#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"
#include "flip/TSFlipViewController.h"
#include "layout/TSAdPage.h"
#include "layout/TSFranchisePage.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSSection.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageStringsV2.h"

#include <algorithm>
#include <limits>

// Full-page ads go between the content pages: the ad manager fetches one ad at a time, the placement
// controller (one per feed shown) says where the next may go, and the timeline turns a ready ad into
// a page of its own. A placed ad stays until the manager declares it unplaced or the feed changes.

std::shared_ptr<TSAd> TSNanoTimelineViewController::adFromPage(const std::shared_ptr<TSPage>& page)
{
    const auto adPage = std::dynamic_pointer_cast<TSAdPage>(page);
    // A null page, a content page and an ad page whose ad is not a TSAd all end as null, so
    // callers can use the result as the test for an ad page.
    return adPage ? std::dynamic_pointer_cast<TSAd>(adPage->ad()) : nullptr;
}

std::vector<std::shared_ptr<TSAd>> TSNanoTimelineViewController::timelineAds() const
{
    std::vector<std::shared_ptr<TSAd>> ads;
    for (const auto& page : pages_)
        if (auto ad = adFromPage(page))
            ads.push_back(std::move(ad));
    return ads;
}

std::shared_ptr<TSAd> TSNanoTimelineViewController::nextAd() const
{
    const auto manager = TSAdManaging::shared();
    return manager ? manager->nextAd() : nullptr;
}

std::int32_t TSNanoTimelineViewController::nextAdInsertionIndex() const
{
    // The controller's empty answer becomes kTSFlipIndexNotFound, which shouldInsertNextAd checks
    // before it compares the index with the upper limit.
    const auto index = adPlacementController_ ? adPlacementController_->nextAdPageIndex() : std::nullopt;
    return index ? *index : kTSFlipIndexNotFound;
}

// Inserting at an index pushes the page there back by one, so the limit decides how many pages
// still follow the ad. With 5 pages the limit is 4, leaving one page after the ad; with a progress
// page style set it is 3, leaving two. A single page with that style gives -1, which rules out
// every index from 0 up.
std::int32_t TSNanoTimelineViewController::maxAdInsertionIndex() const
{
    const auto count = std::int32_t(pages_.size());
    return progressPageStyle_ == TSNanoTimelineProgressPageStyle::None ? count - 1 : count - 2;
}

// Answers for this moment only. A refused ad is not queued; it gets another chance when the
// furthest viewed content page advances or the manager announces a ready ad.
bool TSNanoTimelineViewController::shouldInsertNextAd() const
{
    if (flipViewController_ && flipViewController_->isCurrentlyFlipping())
        return false;
    if (const auto stack = nanoNavigationController(); stack && stack->topViewController().get() != this)
        return false;
    const auto ad = nextAd();
    if (!ad || pages_.empty())
        return false;
    const std::int32_t index = nextAdInsertionIndex();
    if (index == kTSFlipIndexNotFound || index > maxAdInsertionIndex())
        return false;
    const auto placed = timelineAds();
    // The manager can still offer an ad that already has a page, so equality with the placed ads
    // is what prevents a second page for it.
    return std::none_of(placed.begin(), placed.end(), [&ad](const auto& p) { return p->isEqual(*ad); });
}

void TSNanoTimelineViewController::tryInsertNextAd()
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldInsertNextAd())
        return;
    const auto ad = nextAd();
    const std::int32_t index = nextAdInsertionIndex();
    auto pages = pages_;
    pages.insert(
        pages.begin() + std::min<std::size_t>(std::size_t(index), pages.size()), TSAdPage::pageWithAd(ad));
    // The pending selection must keep pointing at the same page. With 4 pending, an ad inserted at
    // 3 or 4 moves it to 5, while an ad inserted at 5 leaves it at 4.
    if (pageIndexToSelect_ != kTSFlipIndexNotFound && pageIndexToSelect_ >= index)
        ++pageIndexToSelect_;
    // Straight into the pages: the source items, the preselection and the social fetch stay as they are.
    pages_ = std::move(pages);
    if (const auto manager = TSAdManaging::shared())
        manager->prefetchImagesForAd(ad);
    if (flipViewController_) {
        flipViewController_->noteDataSourceNumberOfViewsChanged();
        flipViewController_->setNeedsReloadData();
    }
}

// Searches from the back, so the match nearest the end wins. A null ad yields null, which makes
// tryRemovePageForAd do nothing for it.
std::shared_ptr<TSPage> TSNanoTimelineViewController::existingPageForAd(const std::shared_ptr<TSAd>& ad) const
{
    if (!ad)
        return nullptr;
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
        if (const auto shown = adFromPage(*it); shown && shown->isEqual(*ad))
            return *it;
    return nullptr;
}

void TSNanoTimelineViewController::tryRemovePageForAd(const std::shared_ptr<TSAd>& ad)
{
    const auto page = existingPageForAd(ad);
    if (!page)
        return;
    auto pages = pages_;
    // The page came from pages_ and the copy holds the same pointers, so the search finds it.
    pages.erase(std::find(pages.begin(), pages.end(), page));
    pages_ = std::move(pages);
    if (flipViewController_)
        flipViewController_->setNeedsReloadData();
}

bool TSNanoTimelineViewController::isContentPageAtIndex(std::int32_t index) const
{
    // A progress page is recognised by its view, not by its page object. When no grid view is
    // cached for the index, the ad test below decides alone.
    if (flipViewController_) {
        const auto grid = std::dynamic_pointer_cast<TSNanoTimelineGridView>(
            flipViewController_->cachedDataSourceViewAtIndex(index));
        if (grid && grid->shouldShowProgressView())
            return false;
    }
    return !adFromPage(pageForViewIndex(index));
}

std::shared_ptr<TSFranchise> TSNanoTimelineViewController::franchiseForAdvertising() const
{
    const auto maxViewed
        = adPlacementController_ ? adPlacementController_->maxViewedContentPageIndex() : std::nullopt;
    if (!maxViewed)
        return nullptr;
    const auto page = std::dynamic_pointer_cast<TSFranchisePage>(pageForViewIndex(*maxViewed));
    const auto franchise = page ? page->franchise() : nullptr;
    if (!franchise || !franchise->shouldShowAds())
        return nullptr;
    // Only while the reader has not passed the franchise's last page.
    const auto own = existingPagesForFranchise(franchise);
    if (own.empty() || viewIndexForPage(own.back()) < *maxViewed)
        return nullptr;
    return franchise;
}

// Counts the franchise's pages after the furthest viewed one: with four pages and the second
// reached, the result is 2, and on the last page it is 0. The largest int32 stands for no
// franchise limit.
std::int32_t TSNanoTimelineViewController::unviewedFranchiseContentPagesRemaining() const
{
    const auto franchise = franchiseForAdvertising();
    if (!franchise)
        return std::numeric_limits<std::int32_t>::max();
    const auto own = existingPagesForFranchise(franchise);
    // The dereference relies on franchiseForAdvertising having returned a franchise, which it does
    // only when the controller and its furthest viewed index exist.
    const auto at = pageForViewIndex(*adPlacementController_->maxViewedContentPageIndex());
    const auto found = std::find(own.begin(), own.end(), at);
    if (found == own.end())
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(own.end() - found) - 1;
}

void TSNanoTimelineViewController::updateSelectedSectionAndItemForAdvertising()
{
    const auto manager = TSAdManaging::shared();
    if (!manager || !selectedFeed_ || !adPlacementController_)
        return;
    manager->didSetSelectedSection(selectedFeed_->section(), franchiseForAdvertising(),
        adPlacementController_->hasFetchedNextAdSuccessfullyAtLeastOnce(),
        unviewedFranchiseContentPagesRemaining());
}

void TSNanoTimelineViewController::makeAdPlacementController()
{
    // A new controller replaces the earlier one, so the furthest viewed index and the fetched flag
    // start again with it.
    adPlacementController_ = std::make_shared<TSAdPlacementController>();
    adPlacementController_->setDelegate(
        std::static_pointer_cast<TSAdPlacementControllerDelegate>(sharedFrom(this)));
}

void TSNanoTimelineViewController::didViewPageForAds(std::int32_t index)
{
    if (!adPlacementController_ || index < 0)
        return;
    // The controller takes in the page first, because the update that follows reads the furthest
    // viewed index from it.
    adPlacementController_->didViewPageAtIndex(index);
    updateSelectedSectionAndItemForAdvertising();
}

// --- The placement controller's questions ------------------------------------------------------------

std::shared_ptr<TSAd> TSNanoTimelineViewController::adOrNilAtPageIndex(
    TSAdPlacementController&, std::int32_t index)
{
    return adFromPage(pageForViewIndex(index));
}

bool TSNanoTimelineViewController::canUpdateMaxViewedContentPagedIndexToIndex(
    TSAdPlacementController&, std::int32_t index)
{
    // Ad and progress pages don't advance the furthest viewed index, so they don't count as
    // reading progress.
    return isContentPageAtIndex(index);
}

void TSNanoTimelineViewController::didUpdateMaxViewedContentPagedIndexToIndex(
    TSAdPlacementController&, std::int32_t)
{
    // The manager gets the new remaining count before the insertion attempt asks it for the next
    // ad.
    if (const auto manager = TSAdManaging::shared())
        manager->setUnviewedContentPagesRemaining(unviewedFranchiseContentPagesRemaining());
    tryInsertNextAd();
}

void TSNanoTimelineViewController::didUpdateLastViewedPageIndexToIndex(TSAdPlacementController&, std::int32_t)
{
    // One more page turned in this visit to the section.
    if (sectionViewEventV2_)
        sectionViewEventV2_->incrementEventDataValueForKey(TSUsageV2::FlipCount);
}

bool TSNanoTimelineViewController::canLogContentImpressionForPageAtIndex(
    TSAdPlacementController&, std::int32_t)
{
    return !(flipViewController_ && flipViewController_->isCurrentlyFlipping());
}

// --- The ad manager's news ---------------------------------------------------------------------------

void TSNanoTimelineViewController::observeAds()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The callbacks hold the controller weakly; a strong capture would keep it alive for as long
    // as the callbacks exist.
    std::weak_ptr<TSNanoTimelineViewController> weak
        = std::static_pointer_cast<TSNanoTimelineViewController>(sharedFrom(this));
    observations_.push_back(center.addObserver(
        kTSAdManagerNextAdDidBecomeReadyNotification, {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->adDidBecomeReady(n);
        }));
    observations_.push_back(
        center.addObserver(TSAdImageDidBecomeReadyNotification, {}, [weak](const platform::Notification& n) {
            auto self = weak.lock();
            // Here the ad is the notification's sender, whereas the unplaced notification carries
            // it in its user info.
            const auto ad = std::dynamic_pointer_cast<TSAd>(n.sender());
            // Its page may show now that its picture is here.
            if (self && ad && self->existingPageForAd(ad) && self->flipViewController_)
                self->flipViewController_->noteDataSourceNumberOfViewsChanged();
        }));
    observations_.push_back(center.addObserver(kTSAdManagerWillLogUnplacedImpressionForNextAdNotification, {},
        [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->tryRemovePageForAd(n.userInfo().value(QStringLiteral("ad")).objectAs<TSAd>());
        }));
}

void TSNanoTimelineViewController::adDidBecomeReady(const platform::Notification& notification)
{
    const auto& info = notification.userInfo();
    const auto section = info.value(QStringLiteral("section")).objectAs<TSSection>();
    const auto mine = selectedFeed_ ? selectedFeed_->section() : nullptr;
    // The pointer comparison also matches when both sections are null; isEqual covers separate
    // objects for the same section.
    const bool same = section == mine || (section && mine && section->isEqual(*mine));
    if (!same)
        return;
    const auto item = info.value(QStringLiteral("item"));
    // An absent or null item passes, as does a franchise. News about another kind of item is
    // ignored.
    if (item.isValid() && !item.isNull() && !item.objectAs<TSFranchise>())
        return;
    // The flag records the fetch, not the placement, so it is set even if the insertion below is
    // refused.
    if (adPlacementController_)
        adPlacementController_->setHasFetchedNextAdSuccessfullyAtLeastOnce(true);
    tryInsertNextAd();
    if (const auto manager = TSAdManaging::shared())
        manager->prefetchImagesForAd(manager->nextAd());
}
