/*
 * Decides when the ad manager's next ad may become a page, inserts it into the pages the host
 * holds, and takes it out again when it is about to be logged as unplaced. The host's selection
 * picks the mode, and the mode picks the page list and placement controller that most methods work
 * on. Page changes go through a copy that is edited and handed back to the host. Notifications and
 * controller callbacks lead to another insertion attempt, while page views feed the controllers
 * first and the ad manager afterwards, because what the manager is told depends on the furthest
 * page viewed.
 */
#include "pad/root/TSPadRootAdPlacement.h"

#include "ads/TSAd.h"
#include "ads/TSAdButtonModel.h"
#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"
#include "ads/TSAdView.h"
#include "app/TSHistoryController.h"
#include "app/TSHistoryControllerStackFrame.h"
#include "app/TSRootLinkFlow.h"
#include "foundation/URLUtility.h"
#include "layout/TSAdPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSSelectedItemPage.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "notifications/TSLinkAllowList.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootAdPlacementHost.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageStringsV2.h"

#include <algorithm>

namespace {

using Pages = std::vector<std::shared_ptr<TSPage>>;

// Ads are compared as objects through objectsEqual rather than by pointer, so two instances that
// count as equal are treated as one ad in the duplicate check, in lookups and in removal.
bool sameAd(const std::shared_ptr<TSAd>& a, const std::shared_ptr<TSAd>& b)
{
    return platform::objectsEqual(a.get(), b.get());
}

bool isPortrait(platform::InterfaceOrientation orientation)
{
    return orientation == platform::InterfaceOrientation::Portrait
        || orientation == platform::InterfaceOrientation::PortraitUpsideDown;
}

// Takes every page showing the ad out of a back-button frame's kept pages.
template <typename Objects> bool removeAdPages(Objects& pages, const std::shared_ptr<TSAd>& ad)
{
    // remove_if keeps the order of the remaining pages and leaves the surplus at the tail for
    // erase to cut off. The result tells callers whether anything went, so they can skip writing
    // unchanged pages back.
    const auto end = std::remove_if(pages.begin(), pages.end(),
        [&ad](const auto& page) { return sameAd(TSPadRootAdPlacement::adOrNilForPage(page), ad); });
    // Must be worked out before the erase, which invalidates the iterator.
    const bool removed = end != pages.end();
    pages.erase(end, pages.end());
    return removed;
}

// Keeps the order of the sequence and drops pages of other kinds, so an ad standing between two
// franchise pages does not count as one of them.
Pages franchisePages(const Pages& pages, const std::shared_ptr<TSFranchise>& franchise)
{
    Pages result;
    for (const auto& page : pages) {
        const auto franchisePage = std::dynamic_pointer_cast<TSFranchisePage>(page);
        if (franchisePage && platform::objectsEqual(franchisePage->franchise().get(), franchise.get()))
            result.push_back(page);
    }
    return result;
}

} // namespace

// Observers are registered here and not in the constructor because they need a weak pointer, which
// exists only once a shared pointer owns the object.
std::shared_ptr<TSPadRootAdPlacement> TSPadRootAdPlacement::create(TSPadRootAdPlacementHost& host)
{
    auto placement = std::make_shared<TSPadRootAdPlacement>(Key(), host);
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::weak_ptr<TSPadRootAdPlacement> weak = placement;
    auto observe
        = [&](const QString& name, void (TSPadRootAdPlacement::*handler)(const platform::Notification&)) {
              // The tokens live in the object itself, so the callback holds it weakly; a strong
              // capture could keep it alive through its own observation. Locking keeps it alive
              // while the handler runs, and a late notification does nothing.
              placement->observations_.push_back(
                  center.addObserver(name, {}, [weak, handler](const platform::Notification& n) {
                      if (const auto strong = weak.lock())
                          ((*strong).*handler)(n);
                  }));
          };
    observe(kTSAdManagerNextAdDidBecomeReadyNotification, &TSPadRootAdPlacement::adDidBecomeReady);
    observe(TSAdImageDidBecomeReadyNotification, &TSPadRootAdPlacement::adImageDidBecomeReady);
    observe(kTSAdManagerWillLogUnplacedImpressionForNextAdNotification,
        &TSPadRootAdPlacement::willLogUnplacedImpressionForNextAd);
    return placement;
}

TSPadRootAdPlacement::TSPadRootAdPlacement(Key, TSPadRootAdPlacementHost& host)
    : host_(host)
{
}

TSPadRootAdPlacement::~TSPadRootAdPlacement() = default;

// Makes this object the delegate of the new controller, so it must already be owned by a shared
// pointer. Passing null clears the controller, and section mode then proposes no page for an ad.
void TSPadRootAdPlacement::setSectionAdPlacementController(
    std::shared_ptr<TSAdPlacementController> controller)
{
    sectionController_ = std::move(controller);
    if (sectionController_)
        sectionController_->setDelegate(
            std::static_pointer_cast<TSAdPlacementControllerDelegate>(sharedFrom(this)));
}

void TSPadRootAdPlacement::setItemAdPlacementController(std::shared_ptr<TSAdPlacementController> controller)
{
    itemController_ = std::move(controller);
    if (itemController_)
        itemController_->setDelegate(
            std::static_pointer_cast<TSAdPlacementControllerDelegate>(sharedFrom(this)));
}

// The feed is tested first: without one the mode is None even if an item is selected. With a feed,
// an open item takes precedence over the section.
TSPadRootAdPlacement::Mode TSPadRootAdPlacement::mode() const
{
    if (!host_.selectedFeed())
        return Mode::None;
    return host_.selectedItem() ? Mode::Item : Mode::Section;
}

std::shared_ptr<TSAd> TSPadRootAdPlacement::nextAd() const
{
    const auto manager = TSAdManaging::shared();
    return manager ? manager->nextAd() : nullptr;
}

// Returns a copy, so a caller can edit it freely; nothing changes on screen until the list is
// handed back to the host.
std::vector<std::shared_ptr<TSPage>> TSPadRootAdPlacement::currentPages() const
{
    switch (mode()) {
    case Mode::Item:
        return host_.itemPages();
    case Mode::Section:
        return host_.pageSequence().contentPages();
    case Mode::None:
        break;
    }
    return {};
}

// A borrowed pointer that is null when the mode has no controller. The members keep ownership, so
// it should not be kept across a change of controller.
TSAdPlacementController* TSPadRootAdPlacement::currentController() const
{
    switch (mode()) {
    case Mode::Item:
        return itemController_.get();
    case Mode::Section:
        return sectionController_.get();
    case Mode::None:
        break;
    }
    return nullptr;
}

std::optional<std::int32_t> TSPadRootAdPlacement::nextAdPageIndex() const
{
    const auto* controller = currentController();
    return controller ? controller->nextAdPageIndex() : std::nullopt;
}

std::optional<std::int32_t> TSPadRootAdPlacement::minAdPageIndex() const
{
    // An ad never goes at or before the page on screen.
    std::optional<std::uint32_t> selected;
    switch (mode()) {
    case Mode::Item:
        selected = host_.selectedItemPageIndex();
        break;
    case Mode::Section:
        selected = host_.selectedContentPageIndex();
        break;
    case Mode::None:
        break;
    }
    if (!selected)
        return std::nullopt;
    // With page 2 on screen the first permitted index is 3. The result is therefore at least 1,
    // which also rules out negative proposals.
    return static_cast<std::int32_t>(*selected) + 1;
}

// The highest index at which an ad may be inserted. Insertion pushes the page already there back
// by one, so an ad placed at the last index lands before that last page, not after it.
std::int32_t TSPadRootAdPlacement::maxAdPageIndex() const
{
    switch (mode()) {
    case Mode::Item: {
        // Item ads go only among the open item's own pages.
        const auto range = host_.itemPageRangeForItem(host_.selectedItem());
        // An empty range is refused here because the subtraction below would otherwise give the
        // index before its first page.
        if (!range || range->second == 0)
            return -1;
        // A range starting at 4 with 3 pages covers 4 to 6, so the maximum is 6.
        return static_cast<std::int32_t>(range->first + range->second) - 1;
    }
    case Mode::Section: {
        const auto count = static_cast<std::int32_t>(host_.pageSequence().contentPages().size());
        // Ten content pages give 9, or 8 when the host has an end card style. An empty sequence
        // gives a negative result, which the placeability check rejects.
        return count - (host_.endCardPageStyle() != 0 ? 2 : 1);
    }
    case Mode::None:
        break;
    }
    return -1;
}

// Both ends are inclusive. With page 2 on screen and a maximum of 9, proposals 3 to 9 pass; a
// missing minimum or proposal fails.
bool TSPadRootAdPlacement::isNextAdPageIndexPlaceable() const
{
    const auto minimum = minAdPageIndex();
    const auto maximum = maxAdPageIndex();
    const auto proposal = nextAdPageIndex();
    return minimum && proposal && maximum >= 0 && *minimum <= *proposal && *proposal <= maximum;
}

// Gathers the conditions that tryInsertNextAd relies on: when this answers true, there is a next
// ad and a proposed index within bounds. Refusal keeps no record, so a later event has to ask
// again.
bool TSPadRootAdPlacement::shouldInsertNextAd() const
{
    if (host_.isCurrentlyFlipping() || host_.isFoldFlipping() || host_.isSelectedGridViewAnimatingLayout()
        || host_.isRotating())
        return false;
    const Mode current = mode();
    if (current == Mode::None)
        return false;
    const auto ad = nextAd();
    if (!ad)
        return false;
    // Item pages must have finished loading before an ad is placed among them; section mode has no
    // such wait.
    if (current == Mode::Item && !host_.hasSelectedItemFinishedLoading())
        return false;
    if (!isNextAdPageIndexPlaceable())
        return false;
    // Looks for duplicates in the current mode's list alone, so an ad among the section's pages
    // does not block the same ad in an open item.
    const auto ads = current == Mode::Item ? itemAds() : sectionAds();
    return std::none_of(ads.begin(), ads.end(), [&ad](const auto& placed) { return sameAd(placed, ad); });
}

void TSPadRootAdPlacement::tryInsertNextAd()
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldInsertNextAd())
        return;
    // Holds the object for the rest of the call, in case the host lets go of it while reacting to
    // the new pages.
    auto self = sharedFrom(this);
    const auto ad = nextAd();
    auto pages = currentPages();
    // The dereference relies on shouldInsertNextAd having just confirmed a proposal of at least 1,
    // so the conversion to unsigned cannot wrap.
    const auto index = static_cast<std::size_t>(*nextAdPageIndex());
    auto page = TSAdPage::pageWithAd(ad);
    // The page at the index and those after it move back by one: inserting at 3 turns the old page
    // 3 into page 4.
    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(std::min(index, pages.size())), page);
    if (mode() == Mode::Item) {
        // The pages are handed over before preloading, because the preload reads the host's list
        // to find ads beside the selected page.
        host_.setItemPages(std::move(pages));
        tryPreloadAdjacentItemAdViews();
    } else {
        host_.setContentPages(std::move(pages));
        // The cached pages are refreshed after the new list is set, and then the flip view is
        // marked for reload, so both follow the sequence that contains the ad.
        host_.updateCachedPagesPreservingAdjacentPages(false);
        host_.setFlipViewControllerNeedsReloadData();
    }
    if (const auto manager = TSAdManaging::shared())
        manager->prefetchImagesForAd(ad);
}

// Doubles as the test for an ad page: null means the page is of another kind or holds something
// other than a TSAd.
std::shared_ptr<TSAd> TSPadRootAdPlacement::adOrNilForPage(const std::shared_ptr<platform::Object>& page)
{
    const auto adPage = std::dynamic_pointer_cast<TSAdPage>(page);
    return adPage ? std::dynamic_pointer_cast<TSAd>(adPage->ad()) : nullptr;
}

std::shared_ptr<TSAd> TSPadRootAdPlacement::adOrNilForLayoutPageIndex(std::int32_t index) const
{
    const auto& pages = host_.pageSequence().contentPages();
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size())
        return nullptr;
    return adOrNilForPage(pages[static_cast<std::size_t>(index)]);
}

std::shared_ptr<TSAd> TSPadRootAdPlacement::adOrNilForItemPageIndex(std::int32_t index) const
{
    const auto pages = host_.itemPages();
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size())
        return nullptr;
    return adOrNilForPage(pages[static_cast<std::size_t>(index)]);
}

// Reads the index against the current mode's list, so the same number can mean a different page
// once an item opens or closes. Out of range gives null.
std::shared_ptr<TSAd> TSPadRootAdPlacement::adOrNilForPageIndex(std::int32_t index) const
{
    switch (mode()) {
    case Mode::Item:
        return adOrNilForItemPageIndex(index);
    case Mode::Section:
        return adOrNilForLayoutPageIndex(index);
    case Mode::None:
        break;
    }
    return nullptr;
}

std::vector<std::shared_ptr<TSAd>> TSPadRootAdPlacement::adsForPages(const Pages& pages)
{
    std::vector<std::shared_ptr<TSAd>> ads;
    for (const auto& page : pages) {
        if (auto ad = adOrNilForPage(page))
            ads.push_back(std::move(ad));
    }
    return ads;
}

std::vector<std::shared_ptr<TSAd>> TSPadRootAdPlacement::sectionAds() const
{
    return adsForPages(host_.pageSequence().contentPages());
}

std::vector<std::shared_ptr<TSAd>> TSPadRootAdPlacement::itemAds() const
{
    return adsForPages(host_.itemPages());
}

std::shared_ptr<TSPage> TSPadRootAdPlacement::existingPageForAd(
    const std::shared_ptr<TSAd>& ad, const Pages& pages)
{
    // Without this check a null ad would be compared with the null that ordinary pages yield.
    if (!ad)
        return nullptr;
    // Searches from the end, so if several pages show the ad, the last of them is returned.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        if (sameAd(adOrNilForPage(*it), ad))
            return *it;
    }
    return nullptr;
}

std::optional<std::int32_t> TSPadRootAdPlacement::pageIndexForAd(const std::shared_ptr<TSAd>& ad) const
{
    // Searches the item pages first, whatever the mode. An ad present in both lists gives its item
    // index, and the result does not say which list it belongs to.
    for (const auto& pages : { host_.itemPages(), host_.pageSequence().contentPages() }) {
        if (const auto page = existingPageForAd(ad, pages)) {
            const auto it = std::find(pages.begin(), pages.end(), page);
            return static_cast<std::int32_t>(it - pages.begin());
        }
    }
    return std::nullopt;
}

// Works on the section's content pages even while an item is open. The indexes ascend: for
// article, ad, article, ad the result is 1 and 3.
std::vector<std::uint32_t> TSPadRootAdPlacement::sectionAdPageIndexes() const
{
    std::vector<std::uint32_t> indexes;
    const auto& pages = host_.pageSequence().contentPages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (adOrNilForPage(pages[i]))
            indexes.push_back(static_cast<std::uint32_t>(i));
    }
    return indexes;
}

std::vector<std::uint32_t> TSPadRootAdPlacement::unreadySectionAdPageIndexes() const
{
    std::vector<std::uint32_t> indexes;
    const auto& pages = host_.pageSequence().contentPages();
    // Readiness is judged for the orientation at the time of the call, so the list must be asked
    // for again after a rotation.
    const auto orientation = host_.statusBarOrientation();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const auto ad = adOrNilForPage(pages[i]);
        if (ad && !ad->isLoadedForInterfaceOrientation(orientation))
            indexes.push_back(static_cast<std::uint32_t>(i));
    }
    return indexes;
}

bool TSPadRootAdPlacement::isAdPageAtIndex(std::int32_t index) const
{
    return adOrNilForPageIndex(index) != nullptr;
}

// The end card test works on indexes of the whole page sequence, so the content index is
// translated first. Negative values are turned away before the conversion to unsigned would make
// them huge.
bool TSPadRootAdPlacement::isProgressPageAtIndex(std::int32_t index) const
{
    if (mode() != Mode::Section || index < 0)
        return false;
    return host_.isEndCardPageViewAtIndex(
        host_.pageSequence().pageIndexForItemPageIndex(static_cast<std::uint32_t>(index)));
}

// Defined by exclusion: an index past the end of the item pages is neither an ad nor a progress
// page, and so also answers true.
bool TSPadRootAdPlacement::isContentPageAtIndex(std::int32_t index) const
{
    return !isAdPageAtIndex(index) && !isProgressPageAtIndex(index);
}

void TSPadRootAdPlacement::tryUpdateMaxViewedContentPageIndex()
{
    if (auto* controller = currentController())
        controller->tryUpdateMaxViewedContentPageIndex();
}

void TSPadRootAdPlacement::tryUpdateItemAdPlacementControllerPageIndex()
{
    TS_ASSERT_MAIN_THREAD();
    const auto selected = host_.selectedItemPageIndex();
    const auto range = host_.itemPageRangeForItem(host_.selectedItem());
    if (!itemController_ || !selected || !range)
        return;
    // The item page list can reach beyond the open item, so a view is reported only inside its own
    // range. With first 4 and length 3, pages 4 to 6 count and page 7 does not.
    if (*selected >= range->first && *selected < range->first + range->second)
        itemController_->didViewPageAtIndex(static_cast<std::int32_t>(*selected));
}

// Does nothing while the ad manager still has a detail item as its current item. Otherwise the
// controller learns of the view before the manager is updated, because the franchise reported to
// the manager is found from the controller's furthest viewed page.
void TSPadRootAdPlacement::tryUpdateSectionAdPlacementControllerPageIndex()
{
    TS_ASSERT_MAIN_THREAD();
    if (isDetailViewItemSelectedForAdvertising())
        return;
    auto self = sharedFrom(this);
    if (sectionController_) {
        if (const auto content = host_.selectedContentPageIndex())
            sectionController_->didViewPageAtIndex(static_cast<std::int32_t>(*content));
        sectionController_->tryUpdateMaxViewedContentPageIndex();
    }
    updateSelectedSectionAndItemForAdvertising();
}

void TSPadRootAdPlacement::updateSelectedSectionAndItemForAdvertising()
{
    const auto manager = TSAdManaging::shared();
    if (!manager)
        return;
    const auto feed = host_.selectedFeed();
    const auto item = selectedItemForAdvertising();
    bool fetched = false;
    // The fetched flag must come from the controller that serves the reported item: the item
    // controller for the open item, the section controller for a franchise in the section. With no
    // item it stays false.
    if (item && item == host_.selectedItem())
        fetched = itemController_ && itemController_->hasFetchedNextAdSuccessfullyAtLeastOnce();
    else if (item && franchiseForAdvertising())
        fetched = sectionController_ && sectionController_->hasFetchedNextAdSuccessfullyAtLeastOnce();
    manager->didSetSelectedSection(
        feed ? feed->section() : nullptr, item, fetched, unviewedFranchiseContentPagesRemaining());
}

// Goes by what the ad manager was last told, not by the host's selection, so the two can differ
// until updateSelectedSectionAndItemForAdvertising runs. A franchise is an item too, but it is
// reported from the section and so does not count.
bool TSPadRootAdPlacement::isDetailViewItemSelectedForAdvertising() const
{
    const auto manager = TSAdManaging::shared();
    const auto item = manager ? manager->currentItem() : nullptr;
    return item && !std::dynamic_pointer_cast<TSFranchise>(item);
}

std::shared_ptr<TSItem> TSPadRootAdPlacement::selectedItemForAdvertising() const
{
    if (auto item = host_.selectedItem())
        return item;
    return franchiseForAdvertising();
}

std::shared_ptr<TSFranchisePage> TSPadRootAdPlacement::franchisePageForAdvertising() const
{
    if (!sectionController_)
        return nullptr;
    // Uses the furthest page viewed, not the page on screen, so paging back does not change which
    // franchise is advertised for.
    const auto max = sectionController_->maxViewedContentPageIndex();
    const auto& pages = host_.pageSequence().contentPages();
    if (!max || *max < 0 || static_cast<std::size_t>(*max) >= pages.size())
        return nullptr;
    return std::dynamic_pointer_cast<TSFranchisePage>(pages[static_cast<std::size_t>(*max)]);
}

std::shared_ptr<TSFranchise> TSPadRootAdPlacement::franchiseForAdvertising() const
{
    // An open item takes the place of any franchise, and while ad state changes are ignored no
    // franchise is reported.
    if (host_.selectedItem() || ignoreAdStateChanges_)
        return nullptr;
    const auto page = franchisePageForAdvertising();
    const auto franchise = page ? page->franchise() : nullptr;
    if (!franchise || !franchise->shouldShowAds())
        return nullptr;
    // The person has read past the franchise's last page.
    const auto& pages = host_.pageSequence().contentPages();
    const auto own = franchisePages(pages, franchise);
    const auto last = std::find(pages.begin(), pages.end(), own.back()) - pages.begin();
    if (last < *sectionController_->maxViewedContentPageIndex())
        return nullptr;
    return franchise;
}

// If a franchise has three pages and the furthest viewed is its second, the position is 1 and the
// answer is 3 - 1 - 1 = 1. On its last page the answer is 0, while -1 means there is no franchise
// to count for.
std::int32_t TSPadRootAdPlacement::unviewedFranchiseContentPagesRemaining() const
{
    const auto franchise = franchiseForAdvertising();
    if (!franchise)
        return -1;
    const auto own = franchisePages(host_.pageSequence().contentPages(), franchise);
    const auto position = std::find(own.begin(), own.end(), franchisePageForAdvertising()) - own.begin();
    return static_cast<std::int32_t>(own.size()) - static_cast<std::int32_t>(position) - 1;
}

void TSPadRootAdPlacement::tryPreloadAdjacentItemAdViews()
{
    const auto selected = host_.selectedItemPageIndex();
    if (!selected)
        return;
    const auto count = host_.itemPages().size();
    // Signed 64-bit arithmetic lets the neighbour before page 0 become -1, which is skipped;
    // unsigned arithmetic would wrap. The following page is tried before the preceding one.
    for (const std::int64_t neighbour : { std::int64_t(*selected) + 1, std::int64_t(*selected) - 1 }) {
        if (neighbour < 0 || static_cast<std::size_t>(neighbour) >= count)
            continue;
        if (adOrNilForItemPageIndex(static_cast<std::int32_t>(neighbour)))
            host_.preloadItemPageViewAtPageIndex(static_cast<std::uint32_t>(neighbour));
    }
}

void TSPadRootAdPlacement::tryBumpFlipCountForCurrentViewEvent()
{
    if (host_.selectedItem()) {
        if (const auto event = host_.selectedItemViewEventV2())
            event->incrementEventDataValueForKey(TSUsageV2::FlipCount);
        // Returns even when the item has no view event, so a flip inside an item is not counted
        // towards the section. The scrubber check below applies to section flips alone.
        return;
    }
    if (host_.isScrubberTracking())
        return;
    if (const auto event = host_.sectionViewEventV2())
        event->incrementEventDataValueForKey(TSUsageV2::FlipCount);
}

void TSPadRootAdPlacement::adDidBecomeReady(const platform::Notification& notification)
{
    TS_ASSERT_MAIN_THREAD();
    TSAdPlacementController* controller = nullptr;
    std::shared_ptr<TSItem> item;
    switch (mode()) {
    case Mode::Item:
        controller = itemController_.get();
        item = host_.selectedItem();
        break;
    case Mode::Section:
        controller = sectionController_.get();
        item = selectedItemForAdvertising();
        break;
    case Mode::None:
        return;
    }
    const auto& info = notification.userInfo();
    const auto section = info.value(QStringLiteral("section")).toObject();
    const auto adItem = info.value(QStringLiteral("item")).toObject();
    const auto feed = host_.selectedFeed();
    const auto selectedSection = feed ? feed->section() : nullptr;
    // The selection may have changed since the ad was requested. An ad fetched for another section
    // or item is ignored and does not set the controller's fetched flag.
    if (!platform::objectsEqual(section.get(), selectedSection.get())
        || !platform::objectsEqual(adItem.get(), item.get()))
        return;
    auto self = sharedFrom(this);
    if (controller)
        controller->setHasFetchedNextAdSuccessfullyAtLeastOnce(true);
    tryInsertNextAd();
    // Runs even if the insertion was refused, for example during a flip, so the pictures can
    // already be loading when the ad is placed later.
    if (const auto manager = TSAdManaging::shared()) {
        if (const auto next = manager->nextAd())
            manager->prefetchImagesForAd(next);
    }
}

void TSPadRootAdPlacement::adImageDidBecomeReady(const platform::Notification& notification)
{
    TS_ASSERT_MAIN_THREAD();
    const auto ad = std::dynamic_pointer_cast<TSAd>(notification.sender());
    const auto orientation = static_cast<platform::InterfaceOrientation>(
        notification.userInfo().value(kTSAdImageOrientationKey).toInt32());
    // Values that are neither portrait nor landscape must be dropped here, since the comparison
    // below would treat them as landscape.
    const bool known = platform::isLandscape(orientation) || isPortrait(orientation);
    // A picture for the other orientation changes nothing on screen.
    if (!ad || !known || isPortrait(orientation) != isPortrait(host_.statusBarOrientation()))
        return;
    const auto section = sectionAds();
    const auto item = itemAds();
    auto has = [&ad](const auto& ads) {
        return std::any_of(ads.begin(), ads.end(), [&ad](const auto& placed) { return sameAd(placed, ad); });
    };
    // A section ad whose picture has arrived can alter the number of views the flip view should
    // offer, so the host is told. For an ad among the item pages, preloading the neighbours is
    // enough.
    if (has(section))
        host_.noteDataSourceNumberOfViewsChanged();
    else if (has(item))
        tryPreloadAdjacentItemAdViews();
}

void TSPadRootAdPlacement::willLogUnplacedImpressionForNextAd(const platform::Notification& notification)
{
    TS_ASSERT_MAIN_THREAD();
    const auto ad = notification.userInfo().value(QStringLiteral("ad")).objectAs<TSAd>();
    const auto manager = TSAdManaging::shared();
    if (!ad || !manager)
        return;
    auto self = sharedFrom(this);
    const auto currentItem = manager->currentItem();
    const auto currentSection = manager->currentSection();
    // The back-button frame is examined before the live pages. Once its item or section matches
    // the manager's current one, the work ends there, even if the ad was not among the kept pages.
    if (const auto frame = TSHistoryController::sharedController()->backButtonStackFrame()) {
        if (currentItem && platform::objectsEqual(currentItem.get(), frame->selectedItem().get())) {
            auto pages = frame->selectedItemPages();
            if (removeAdPages(pages, ad))
                frame->setSelectedItemPages(std::move(pages));
            return;
        }
        if (currentSection && platform::objectsEqual(currentSection.get(), frame->section().get())) {
            auto pages = frame->sectionPages();
            if (removeAdPages(pages, ad))
                frame->setSectionPages(std::move(pages));
            return;
        }
    }
    // From here on the section's live content pages are changed, which must not happen while the
    // manager's current item is a detail item.
    if (!currentSection || isDetailViewItemSelectedForAdvertising())
        return;
    auto pages = host_.pageSequence().contentPages();
    if (!removeAdPages(pages, ad))
        return;
    host_.setContentPages(std::move(pages));
    host_.updateCachedPagesPreservingAdjacentPages(false);
    host_.setFlipViewControllerNeedsReloadData();
}

// The calling controller is not consulted; the index is read in the current mode's list.
std::shared_ptr<TSAd> TSPadRootAdPlacement::adOrNilAtPageIndex(TSAdPlacementController&, std::int32_t index)
{
    return adOrNilForPageIndex(index);
}

// Ad and progress pages do not advance the furthest viewed index, so it tracks content the person
// has reached.
bool TSPadRootAdPlacement::canUpdateMaxViewedContentPagedIndexToIndex(
    TSAdPlacementController&, std::int32_t index)
{
    return isContentPageAtIndex(index);
}

void TSPadRootAdPlacement::didUpdateMaxViewedContentPagedIndexToIndex(TSAdPlacementController&, std::int32_t)
{
    if (const auto manager = TSAdManaging::shared())
        manager->setUnviewedContentPagesRemaining(unviewedFranchiseContentPagesRemaining());
    // Each advance is another chance to place an ad that was refused earlier, for instance while
    // pages were flipping.
    tryInsertNextAd();
}

void TSPadRootAdPlacement::didUpdateLastViewedPageIndexToIndex(TSAdPlacementController&, std::int32_t)
{
    tryBumpFlipCountForCurrentViewEvent();
}

// Outside flipping and scrubbing, each section page may be logged. With an item open, the page
// must show an item with a source magazine address, so an ad page among the item pages fails the
// cast and is not logged.
bool TSPadRootAdPlacement::canLogContentImpressionForPageAtIndex(TSAdPlacementController&, std::int32_t index)
{
    if (host_.isCurrentlyFlipping() || host_.isScrubberTracking())
        return false;
    if (!host_.selectedItem())
        return true;
    const auto pages = host_.itemPages();
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size())
        return false;
    const auto page = std::dynamic_pointer_cast<TSSelectedItemPage>(pages[static_cast<std::size_t>(index)]);
    return page && page->selectedItem() && !page->selectedItem()->sourceMagazineURLString().isEmpty();
}

// The video takes precedence if its address is valid, the tapped element supports video and the
// address is a web one. If any of these fails, the click address is tried: a valid video with
// videoSupported false still leads to clickURL.
void TSPadRootAdPlacement::followTap(
    const std::shared_ptr<TSAd>& ad, bool videoSupported, const QString& clickURL)
{
    const QString videoString = ad ? ad->videoURLString() : QString();
    const auto videoURL = safeURLWithString(videoString);
    if (!videoString.isEmpty() && !videoURL.isValid())
        TS_ASSERTION_FAILURE(
            platform::format("Ad hotspot tapped with invalid video URL string %@", videoString));
    // The player gets web addresses only, like the web view.
    if (videoURL.isValid() && videoSupported && TSRootLinkFlow::isWebURL(videoURL)) {
        didTapNavigateToVideoURL(videoURL, ad);
        return;
    }
    didTapNavigateToURL(safeURLWithString(clickURL));
}

void TSPadRootAdPlacement::adViewDidTapHotspot(
    const std::shared_ptr<TSAd>& ad, const platform::Value& hotspot)
{
    TS_ASSERT_MAIN_THREAD();
    // The manager hears of the tap before any navigation starts, and it does so whether or not an
    // address can be opened.
    if (const auto manager = TSAdManaging::shared())
        manager->didTapHotspot(hotspot, ad);
    followTap(ad, hotspot.value(QStringLiteral("videoSupported")).toBool(),
        hotspot.value(QStringLiteral("clickURL")).toString());
}

void TSPadRootAdPlacement::adViewDidTapAdButton(
    const std::shared_ptr<TSAd>& ad, const TSAdButtonModel& button)
{
    TS_ASSERT_MAIN_THREAD();
    if (const auto manager = TSAdManaging::shared())
        manager->didTapButton(button, ad);
    followTap(ad, button.isVideoSupported, button.clickURL);
}

void TSPadRootAdPlacement::didTapNavigateToVideoURL(const platform::URL& url, const std::shared_ptr<TSAd>& ad)
{
    host_.presentAdVideo(url, ad);
}

// The allow list sorts the address into one of three outcomes: an allowed command goes to the
// host, a web page opens in the web view, and a refused address opens nothing and answers false.
bool TSPadRootAdPlacement::didTapNavigateToURL(const platform::URL& url)
{
    switch (TSLinkAllowList::targetOfOutsideLink(url, QStringLiteral("an ad's"))) {
    case TSLinkAllowList::OutsideLinkTarget::OwnScreen:
        host_.openAllowedOwnCommandURL(url);
        return true;
    case TSLinkAllowList::OutsideLinkTarget::WebPage:
        host_.displayWebViewWithURL(url);
        return true;
    case TSLinkAllowList::OutsideLinkTarget::Refused:
        break;
    }
    return false;
}

// Takes the ad from the view and joins the overload above, so taps are reported and followed the
// same way whichever form is called.
void TSPadRootAdPlacement::adViewDidTapHotspot(TSAdView& view, const platform::Value& hotspot)
{
    adViewDidTapHotspot(view.ad(), hotspot);
}

void TSPadRootAdPlacement::adViewDidTapAdButton(TSAdView& view, const TSAdButtonModel& button)
{
    adViewDidTapAdButton(view.ad(), button);
}
