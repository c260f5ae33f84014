/*
 * Shows a feed's selected item either as a leafbook of pages in a flip controller, with ad pages
 * placed among them, or as one standalone view; the item's magazine URL decides which. In leafbook
 * mode pages_ is the model: tryRecomputePages() rebuilds it, the ad methods insert and erase
 * entries, and the flip controller reads it by index. Flip events come back as delegate calls that
 * pass the item view its own page number, run rebuilds put off during a turn and keep the ad
 * placement controller informed. Web pages, videos and the reload button start from actions
 * registered in the constructor. Instances come from create(), which sets up what needs a shared
 * pointer to the controller.
 */
#include "phone/shell/TSNanoDetailViewController.h"

#include "phone/shell/TSNanoDetailPostView.h"
#include "phone/shell/TSNanoDetailViewFactory.h"

#include "ads/TSAd.h"
#include "ads/TSAdManager.h"
#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"
#include "app/TSRootViewController.h"
#include "flip/TSFlipContainerView.h"
#include "flip/TSFlipViewController.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "layout/TSAdPage.h"
#include "layout/TSSelectedItemPage.h"
#include "media/TSWebVideoPlayerViewController.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "phone/timeline/TSNanoTimelineAdPageView.h"
#include "platform/base/Clock.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Application.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/WebView.h"
#include "ui/TSContainerViewControllerCallbacks.h"
#include "ui/TSPaperButton.h"
#include "usage/TSUsageEventV1.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::Action<void(bool)> kNanoDetailAddReloadButton { "addReloadButtonAnimated:" };
constexpr platform::ControlAction kNanoDetailReloadPressed { "reloadPressed:" };
constexpr double kNanoDetailReloadButtonDelay = 0.6;
constexpr double kNanoDetailReloadFadeDuration = 0.3;

// Null for a missing page, for an item page and for an ad page whose ad is not a TSAd, so callers
// can test the result without looking at the page type first.
std::shared_ptr<TSAd> nanoDetailAdOfPage(const std::shared_ptr<TSPage>& page)
{
    const auto adPage = std::dynamic_pointer_cast<TSAdPage>(page);
    return adPage ? std::dynamic_pointer_cast<TSAd>(adPage->ad()) : nullptr;
}

// An item named in a log line: its class and identifier, never its texts or addresses.
QString nanoDetailItemName(const std::shared_ptr<TSItem>& item)
{
    return item ? platform::format("%@ %@", item->className(), item->remoteID()) : QStringLiteral("(none)");
}

} // namespace

std::shared_ptr<TSNanoDetailViewController> TSNanoDetailViewController::create()
{
    // Done in two steps because the delegate link and the weak observers need an owning
    // shared_ptr, which does not exist while the constructor runs. Other methods use
    // adPlacementController_ without a null test and rely on it being set here.
    auto controller = std::make_shared<TSNanoDetailViewController>();
    controller->adPlacementController_ = std::make_shared<TSAdPlacementController>();
    controller->adPlacementController_->setDelegate(
        std::static_pointer_cast<TSAdPlacementControllerDelegate>(controller));
    controller->observeAds();
    return controller;
}

TSNanoDetailViewController::TSNanoDetailViewController()
{
    handle(kTSDisplayWebViewWithURL, [this](platform::URL url) { displayWebViewWithURL(url); });
    handle(kTSDisplayFullscreenHTML, [this](QString html) { displayWebViewWithHTML(html); });
    handle(kTSNanoDetailDisplayFullScreenVideoWithURL,
        [this](platform::URL url) { displayFullscreenVideoPlayerWithURL(url); });
    handle(kNanoDetailAddReloadButton, [this](bool animated) { addReloadButtonAnimated(animated); });
    handle(kNanoDetailReloadPressed, [this](platform::Control*) { reloadPressed(); });
}

TSNanoDetailViewController::~TSNanoDetailViewController()
{
    adObservations_.clear();
    tryFinishUsageEventLogging();
    // The navigation stack may still hold the web controller, so it can outlive this object; the
    // link back is cut here.
    if (fullscreenWebViewController_)
        fullscreenWebViewController_->setDelegate(nullptr);
}

void TSNanoDetailViewController::observeAds()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observer blocks capture a weak pointer: a strong one would let the registrations keep
    // this controller alive.
    std::weak_ptr<TSNanoDetailViewController> weak
        = std::static_pointer_cast<TSNanoDetailViewController>(sharedFrom(this));
    adObservations_.push_back(center.addObserver(
        kTSAdManagerNextAdDidBecomeReadyNotification, {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->adDidBecomeReady(n.userInfo());
        }));
    adObservations_.push_back(
        center.addObserver(TSAdImageDidBecomeReadyNotification, {}, [weak](const platform::Notification& n) {
            auto self = weak.lock();
            const auto ad = std::dynamic_pointer_cast<TSAd>(n.sender());
            if (!self || !ad || !self->flipViewController_)
                return;
            const auto ads = self->allAds();
            // A waiting ad page shows once its picture is here.
            if (std::any_of(ads.begin(), ads.end(), [&ad](const auto& a) { return a->isEqual(*ad); }))
                self->flipViewController_->noteDataSourceNumberOfViewsChanged();
        }));
    adObservations_.push_back(center.addObserver(kTSAdManagerWillLogUnplacedImpressionForNextAdNotification,
        {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->tryRemovePageForAd(n.userInfo().value(QStringLiteral("ad")).objectAs<TSAd>());
        }));
}

// --- What it shows ------------------------------------------------------------------------------------

bool TSNanoDetailViewController::shouldShowFlipViewController() const
{
    // The mode switch for the whole class. Without a selected item the answer is false, and since
    // standaloneItemView() needs an item as well, neither kind of view is made until one is set.
    return selectedItem_ && !selectedItem_->sourceMagazineURLString().isEmpty();
}

bool TSNanoDetailViewController::shouldMarkAsRead() const
{
    // Read marks concern one service's items, and just while the preference shows read state. An
    // item already read fails the test, so setSelectedItem() does not set the flag again.
    return selectedItem_ && selectedItem_->canMarkAsUnread() && !selectedItem_->isRead()
        && selectedItem_->serviceName() == QLatin1String("googlereader")
        && TSPreferences::sharedInstance()->shouldShowReadUnreadStateForGoogleReader();
}

void TSNanoDetailViewController::setSelectedItem(const ItemPtr& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (TSObjectsEqual(item, selectedItem_))
        return;
    // The running usage event belongs to the old item, so it is closed while selectedItem_ still
    // names that one. The new event begins at the end of the method, after the page work.
    tryFinishUsageEventLogging();
    selectedItem_ = item;
    // An ad fetched from now on is meant for this item, and placed in it when it is ready.
    tellAdManagerSelectedItem();
    if (shouldMarkAsRead())
        selectedItem_->setIsRead(true, true);
    if (item)
        TSPreferences::sharedInstance()->setLastViewedItem(item->remoteID(), item->sourceURLString());
    if (item && !item->contentServiceName().isEmpty()) {
        if (const auto services = TSServiceManager::defaultManager())
            if (const auto partner
                = services->subscriptionServiceControllerWithId(item->contentServiceName()))
                partner->tryAddViewedItem(item, feed_);
    }
    tryRecomputePages();
    if (const auto flip = flipViewController())
        flip->forceReloadDataImmediatelyWithSelectedIndex(flip->selectedIndex());
    tryBeginUsageEventLogging();
}

void TSNanoDetailViewController::tellAdManagerSelectedItem()
{
    // The second argument turns true once adDidBecomeReady() has accepted an ad for this feed and
    // item.
    if (const auto ads = TSAdManaging::shared())
        ads->didSetSelectedItem(selectedItem_,
            adPlacementController_ && adPlacementController_->hasFetchedNextAdSuccessfullyAtLeastOnce());
}

void TSNanoDetailViewController::setLeafbookItems(const std::vector<ItemPtr>& items)
{
    // The sizes are compared first because this form of std::equal reads as many elements from the
    // second list as the first one has.
    const bool same = items.size() == leafbookItems_.size()
        && std::equal(items.begin(), items.end(), leafbookItems_.begin(),
            [](const ItemPtr& a, const ItemPtr& b) { return TSObjectsEqual(a, b); });
    if (same)
        return;
    leafbookItems_ = items;
    tryRecomputePages();
}

std::shared_ptr<TSFlipViewController> TSNanoDetailViewController::flipViewController()
{
    if (!flipViewController_ && shouldShowFlipViewController()) {
        auto flip = TSFlipViewController::create();
        flip->setOrientation(0);
        flip->setDataSource(std::static_pointer_cast<TSFlipViewDataSource>(
            std::static_pointer_cast<TSNanoDetailViewController>(sharedFrom(this))));
        flip->setDelegate(std::static_pointer_cast<TSFlipViewControllerDelegate>(
            std::static_pointer_cast<TSNanoDetailViewController>(sharedFrom(this))));
        flip->setNumberOfViewsAndSnapshotsToPreloadOnEachSideOfSelectedIndex(1);
        flip->setShouldUseRetinaSnapshots(platform::DeviceInfo::current()->processorCount() > 1
            || TSPreferences::sharedInstance()->shouldAllowSingleCoreLeafbookRetinaSnapshots());
        // Assigned before view() is called: if that call loads the view on demand, loadView()
        // comes back into this method, and the nested call must find this controller instead of
        // building a second one.
        flipViewController_ = flip;
        auto root = view();
        auto flipView = flip->view();
        flipView->setFrame(root->bounds());
        flipView->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        addChildViewController(flip);
        root->addSubview(flipView);
        flip->didMoveToParentViewController(this);
    }
    // A controller left from an earlier leafbook item stays in the member but is withheld while
    // the selected item calls for the standalone view.
    return shouldShowFlipViewController() ? flipViewController_ : nullptr;
}

// Makes the view on first use and adds it to the root view. The result is null in leafbook mode,
// without an item, and when the factory has no view for the item; in that last case a later call
// tries again.
std::shared_ptr<TSNanoDetailItemView> TSNanoDetailViewController::standaloneItemView()
{
    if (!standaloneItemView_ && !shouldShowFlipViewController() && selectedItem_) {
        standaloneItemView_ = makeItemView(selectedItem_);
        if (standaloneItemView_)
            view()->addSubview(standaloneItemView_);
    }
    return shouldShowFlipViewController() ? nullptr : standaloneItemView_;
}

std::shared_ptr<TSNanoDetailItemView> TSNanoDetailViewController::makeItemView(const ItemPtr& item)
{
    auto itemView = TSNanoDetailViewFactory::detailViewWithItem(item, view()->bounds());
    if (!itemView)
        return nullptr;
    // Delegate and feed are in place before setItem(), so whatever the view starts for its item
    // can already reach them.
    itemView->setDelegate(std::static_pointer_cast<TSNanoDetailItemViewDelegate>(
        std::static_pointer_cast<TSNanoDetailViewController>(sharedFrom(this))));
    itemView->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    itemView->setFeed(feed_);
    itemView->setItem(item);
    return itemView;
}

// Creates nothing, unlike flipViewController() and standaloneItemView(), so it can be asked at any
// time. In leafbook mode it is null when the active view is not an item view, as on an ad page.
std::shared_ptr<TSNanoDetailItemView> TSNanoDetailViewController::selectedItemView() const
{
    if (standaloneItemView_ && !shouldShowFlipViewController())
        return standaloneItemView_;
    if (flipViewController_)
        return std::dynamic_pointer_cast<TSNanoDetailItemView>(flipViewController_->activeView());
    return nullptr;
}

std::shared_ptr<platform::Image> TSNanoDetailViewController::shareByEmailImage()
{
    const auto itemView = selectedItemView();
    return itemView ? itemView->shareByEmailImage() : nullptr;
}

// Indexes out of range, negative ones included, give null; the lookups built on this method
// therefore accept whatever index the flip controller passes.
std::shared_ptr<TSPage> TSNanoDetailViewController::pageAtIndex(std::int32_t index) const
{
    return index >= 0 && std::size_t(index) < pages_.size() ? pages_[std::size_t(index)] : nullptr;
}

TSNanoDetailViewController::ItemPtr TSNanoDetailViewController::itemAtPageIndex(std::int32_t index) const
{
    const auto page = std::dynamic_pointer_cast<TSSelectedItemPage>(pageAtIndex(index));
    return page ? page->selectedItem() : nullptr;
}

// Translates a flip index, which counts ad pages, into the item's own page number. With the pages
// A0, ad, A1, index 2 gives 1, and index 1 gives kTSFlipIndexNotFound.
std::int32_t TSNanoDetailViewController::selectedItemPageIndexForIndex(std::int32_t index) const
{
    const auto page = std::dynamic_pointer_cast<TSSelectedItemPage>(pageAtIndex(index));
    return page ? page->selectedItemPageIndex() : kTSFlipIndexNotFound;
}

// An ad page has no item of its own, so while one is on screen selectedItem_ is the answer.
TSNanoDetailViewController::ItemPtr TSNanoDetailViewController::currentItem() const
{
    if (flipViewController_)
        if (auto item = itemAtPageIndex(flipViewController_->selectedIndex()))
            return item;
    return selectedItem_;
}

// Returns the first index and the length of the item's stretch of pages. Ad pages are passed over
// in the search but count in the length: for A0, ad, A1, B0 item A gives { 0, 3 }. An item that
// comes last runs to the end of the list, a trailing ad included. Items are matched by pointer
// here, not with TSObjectsEqual.
std::pair<std::int32_t, std::int32_t> TSNanoDetailViewController::pageRangeForItem(const ItemPtr& item) const
{
    std::int32_t start = kTSFlipIndexNotFound;
    for (std::int32_t i = 0; i < std::int32_t(pages_.size()); ++i) {
        const auto page = std::dynamic_pointer_cast<TSSelectedItemPage>(pages_[std::size_t(i)]);
        if (!page)
            continue;
        if (start == kTSFlipIndexNotFound) {
            if (page->selectedItem() == item)
                start = i;
        } else if (page->selectedItem() != item) {
            return { start, i - start };
        }
    }
    if (start == kTSFlipIndexNotFound)
        return { kTSFlipIndexNotFound, 0 };
    return { start, std::int32_t(pages_.size()) - start };
}

std::shared_ptr<TSNanoDetailItemView> TSNanoDetailViewController::cachedItemView(const ItemPtr& item) const
{
    const auto found = itemViewsForItems_.find(item.get());
    return found == itemViewsForItems_.end() ? nullptr : found->second.second;
}

// --- Pages ----------------------------------------------------------------------------------------------

bool TSNanoDetailViewController::shouldRecomputePages() const
{
    if (!shouldShowFlipViewController())
        return false;
    const auto& flip = flipViewController_;
    // Replacing pages_ during a turn would shift the indexes that the flip controller is working
    // with, so a running flip or a pending index refuses the rebuild. Without a flip controller
    // there is no turn to disturb.
    return !flip || (flip->pendingSelectedIndex() == kTSFlipIndexNotFound && !flip->isCurrentlyFlipping());
}

void TSNanoDetailViewController::tryRecomputePages()
{
    if (!shouldRecomputePages()) {
        // didComeToRestAtIndex() and didReloadDataWithSelectedIndex() pick this flag up and try
        // again.
        needsRecomputePages_ = true;
        return;
    }
    const auto flip = flipViewController();
    // The page on screen and the current item are read before pages_ is replaced, because both
    // lookups apply the flip index to the old list.
    const auto oldPage = flip ? pageAtIndex(flip->selectedIndex()) : nullptr;
    const auto item = currentItem();
    const auto postView = std::dynamic_pointer_cast<TSNanoDetailPostView>(cachedItemView(item));
    // The count comes from the cached post view. Before that view exists, for another kind of
    // view, or when it reports 0 pages, the item still gets one page, so the list does not end up
    // empty.
    const std::int32_t count = std::max(1, postView ? postView->numberOfLeafbookPages() : 0);
    PageList pages;
    for (std::int32_t i = 0; i < count; ++i)
        pages.push_back(TSSelectedItemPage::pageWithSelectedItem(item, i));
    pages_ = std::move(pages);
    // The ad goes in before the selected index is worked out, so that index allows for it. If item
    // page 1 was on screen and an ad now lands at index 1, the search below finds the same page at
    // 2.
    tryInsertNextAd();

    std::int32_t selected = kTSFlipIndexNotFound;
    if (oldPage) {
        for (std::int32_t i = 0; i < std::int32_t(pages_.size()); ++i)
            if (pages_[std::size_t(i)]->isEqual(*oldPage)) {
                selected = i;
                break;
            }
    }
    // The page shown before is no longer in the list, for instance because the leafbook became
    // shorter; the item's first page is selected instead.
    if (selected == kTSFlipIndexNotFound) {
        const auto range = pageRangeForItem(item);
        selected = range.first == kTSFlipIndexNotFound ? 0 : range.first;
    }
    if (flip) {
        flip->noteDataSourceNumberOfViewsChanged();
        flip->setNeedsReloadDataWithSelectedIndex(selected);
    }
}

std::shared_ptr<platform::View> TSNanoDetailViewController::viewForIndex(std::int32_t index)
{
    const auto page = pageAtIndex(index);
    // Tests the page type and not the ad, so an ad page whose ad is not a TSAd still gets an ad
    // view and does not run into the nil-item assertion.
    if (std::dynamic_pointer_cast<TSAdPage>(page))
        return adViewForAdPage(page, index);
    return itemViewAtPageIndex(index);
}

std::shared_ptr<platform::View> TSNanoDetailViewController::adViewForAdPage(
    const std::shared_ptr<TSPage>& page, std::int32_t)
{
    auto adView = std::make_shared<TSNanoTimelineAdPageView>();
    adView->setFrame(view()->bounds());
    adView->setPage(page);
    return adView;
}

// The pages of one item share one view: whichever of its page indexes is asked for, the same
// cached view comes back. The snapshot and flip callbacks then tell it which inner page is meant.
std::shared_ptr<TSNanoDetailItemView> TSNanoDetailViewController::itemViewAtPageIndex(std::int32_t index)
{
    const auto item = itemAtPageIndex(index);
    if (!item) {
        TS_ASSERT(false,
            platform::format("Nil item when flipping iPhone detail view at pageIndex=%d selectedItem=%@.",
                index, nanoDetailItemName(selectedItem_)));
        return nullptr;
    }
    if (auto cached = cachedItemView(item))
        return cached;
    auto itemView = makeItemView(item);
    if (!itemView)
        return nullptr;
    // The key is a bare address. The entry also holds the item itself, so the address cannot pass
    // to another item while the entry exists.
    itemViewsForItems_[item.get()] = { item, itemView };
    if (auto postView = std::dynamic_pointer_cast<TSNanoDetailPostView>(itemView)) {
        // A view made while an ad page is on screen waits with its page unloaded.
        const std::int32_t selected = flipViewController_ ? flipViewController_->selectedIndex() : 0;
        postView->setForceHideAndUncacheWebView(!itemAtPageIndex(selected));
    }
    return itemView;
}

// Leaves out an ad page until its ad is loaded for the present orientation. The remaining pages
// keep their numbers in pages_: of three pages with an unloaded ad at index 1, the set is { 0, 2
// }.
TSFlipIndexSet TSNanoDetailViewController::visibleIndexesForFlipViewController(TSFlipViewController&)
{
    TSFlipIndexSet indexes;
    const auto orientation = platform::Application::shared().statusBarOrientation();
    for (std::int32_t i = 0; i < numberOfPages(); ++i) {
        const auto ad = nanoDetailAdOfPage(pageAtIndex(i));
        if (ad && !ad->isLoadedForInterfaceOrientation(orientation))
            continue;
        indexes.insert(i);
    }
    return indexes;
}

QString TSNanoDetailViewController::uniqueIdentifierForIndex(std::int32_t index)
{
    const auto itemView = selectedItemView();
    return itemView ? itemView->uniqueIdentifierForIndex(index) : QString();
}

QString TSNanoDetailViewController::uniqueSectionIdentifier()
{
    const auto itemView = selectedItemView();
    return itemView ? itemView->uniqueSectionIdentifier() : QString();
}

// --- The flip engine's news ------------------------------------------------------------------------------

bool TSNanoDetailViewController::shouldPreloadSnapshotForView(
    TSFlipViewController&, platform::View&, std::int32_t index)
{
    // True for ad pages, false for item pages.
    return nanoDetailAdOfPage(pageAtIndex(index)) != nullptr;
}

void TSNanoDetailViewController::willSnapshotView(
    TSFlipViewController&, platform::View& view, std::int32_t index)
{
    // Since the view is shared by several pages, it is told which one is about to be drawn. An ad
    // page has no inner number and is passed over. didSnapshotView() makes the same tests, so the
    // two calls pair up as long as pages_ stays the same in between.
    const std::int32_t inner = selectedItemPageIndexForIndex(index);
    if (auto* itemView = dynamic_cast<TSNanoDetailItemView*>(&view);
        itemView && inner != kTSFlipIndexNotFound)
        itemView->willSnapshotAtIndex(inner);
}

void TSNanoDetailViewController::didSnapshotView(
    TSFlipViewController&, platform::View& view, std::int32_t index)
{
    const std::int32_t inner = selectedItemPageIndexForIndex(index);
    if (auto* itemView = dynamic_cast<TSNanoDetailItemView*>(&view);
        itemView && inner != kTSFlipIndexNotFound)
        itemView->didSnapshotAtIndex(inner);
}

void TSNanoDetailViewController::didFlipFromIndex(
    TSFlipViewController& flip, std::int32_t, std::int32_t toIndex, bool)
{
    const std::int32_t inner = selectedItemPageIndexForIndex(toIndex);
    // Takes the view that the flip controller already holds; going through viewForIndex() could
    // build a new one at the end of a turn.
    auto itemView
        = std::dynamic_pointer_cast<TSNanoDetailItemView>(flip.cachedDataSourceViewAtIndex(toIndex));
    if (itemView && inner != kTSFlipIndexNotFound)
        itemView->didFlipToIndex(inner);
}

void TSNanoDetailViewController::didComeToRestAtIndex(
    TSFlipViewController& flip, std::int32_t index, bool finished)
{
    // The item view, the placement controller and the owner are all called below, and one of them
    // may let go of this controller; self keeps it alive to the last line.
    auto self = sharedFrom(this);
    const std::int32_t inner = selectedItemPageIndexForIndex(index);
    auto itemView = std::dynamic_pointer_cast<TSNanoDetailItemView>(flip.cachedDataSourceViewAtIndex(index));
    if (itemView && inner != kTSFlipIndexNotFound)
        itemView->didComeToRestAtIndex(inner);
    // The item at rest is the selected one (the detail shows one item; its pages keep it).
    if (const auto item = currentItem(); item && item != selectedItem_)
        selectedItem_ = item;
    if (finished) {
        if (needsRecomputePages_) {
            // Cleared before the call, so that tryRecomputePages() can set it again if it has to
            // refuse once more.
            needsRecomputePages_ = false;
            tryRecomputePages();
        }
        if (selectedViewEventV1_)
            selectedViewEventV1_->incrementValueForKey(QStringLiteral("itemFlipCount"));
        if (const auto owner = delegate())
            owner->detailViewControllerDidFlip(*this);
    }
    // Stands outside the block above, so the placement controller also hears of a rest that comes
    // with finished false.
    adPlacementController_->didViewPageAtIndex(index);
}

void TSNanoDetailViewController::didReloadDataWithSelectedIndex(TSFlipViewController&, std::int32_t index)
{
    if (needsRecomputePages_) {
        // Clearing the flag first matters here: the rebuild asks for another reload, which leads
        // back into this method, and a flag still set would start the round again.
        needsRecomputePages_ = false;
        tryRecomputePages();
    }
    adPlacementController_->didViewPageAtIndex(index);
}

bool TSNanoDetailViewController::flipViewControllerShouldFlipToTop(TSFlipViewController&)
{
    const auto owner = delegate();
    const auto answer = owner ? owner->detailViewControllerShouldFlipToTop(*this) : std::nullopt;
    // No owner, or an owner that gives no answer, means yes.
    return answer.value_or(true);
}

std::optional<std::uint32_t> TSNanoDetailViewController::flipViewControllerFlipToTopTargetIndex(
    TSFlipViewController&)
{
    // The top is the first page of the current item, which differs from index 0 when an ad page
    // stands before it.
    const auto range = pageRangeForItem(currentItem());
    return std::uint32_t(range.first == kTSFlipIndexNotFound ? 0 : range.first);
}

bool TSNanoDetailViewController::shouldBeginFlippingSimultaneouslyWithRecognizer(
    TSFlipViewController&, platform::GestureRecognizer&, platform::GestureRecognizer& other)
{
    // A long press on the leafbook's page (to select its text) may go along with a turn.
    if (!shouldShowFlipViewController() || !dynamic_cast<platform::LongPressGestureRecognizer*>(&other))
        return false;
    // The recognizer may sit on a view deep inside the web view, so its ancestors are searched as
    // well.
    for (platform::View* v = other.view(); v; v = v->superview())
        if (dynamic_cast<platform::WebView*>(v))
            return true;
    return false;
}

bool TSNanoDetailViewController::canRecognizeAppNavigationGestures() const
{
    return !(flipViewController_ && flipViewController_->isCurrentlyFlipping());
}

// --- Ads --------------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<TSAd>> TSNanoDetailViewController::allAds() const
{
    std::vector<std::shared_ptr<TSAd>> ads;
    for (const auto& page : pages_)
        if (auto ad = nanoDetailAdOfPage(page))
            ads.push_back(std::move(ad));
    return ads;
}

bool TSNanoDetailViewController::isTopOfNavigationStack() const
{
    // A detail outside a navigation stack is not on top of one, and so receives no ads.
    const auto stack = nanoNavigationController();
    return stack && stack->topViewController().get() == this;
}

bool TSNanoDetailViewController::shouldInsertNextAd() const
{
    if (!shouldShowFlipViewController() || pages_.empty())
        return false;
    if (flipViewController_ && flipViewController_->isCurrentlyFlipping())
        return false;
    if (!isTopOfNavigationStack())
        return false;
    const auto manager = TSAdManaging::shared();
    const auto ad = manager ? manager->nextAd() : nullptr;
    if (!ad)
        return false;
    const auto index = adPlacementController_->nextAdPageIndex();
    // Never after the last page.
    if (!index || *index > std::int32_t(pages_.size()) - 1)
        return false;
    const auto placed = allAds();
    // Insertion is tried on several occasions, such as appearing, reading on and an ad becoming
    // ready, and the manager may still offer an ad that has its page already.
    return std::none_of(placed.begin(), placed.end(), [&ad](const auto& p) { return p->isEqual(*ad); });
}

void TSNanoDetailViewController::tryInsertNextAd()
{
    if (!shouldInsertNextAd())
        return;
    // shouldInsertNextAd() has just found the manager, the ad and the index, so they are used here
    // without further tests.
    const auto manager = TSAdManaging::shared();
    const auto ad = manager->nextAd();
    const auto index = std::size_t(*adPlacementController_->nextAdPageIndex());
    auto pages = pages_;
    pages.insert(pages.begin() + std::min(index, pages.size()), TSAdPage::pageWithAd(ad));
    pages_ = std::move(pages);
    manager->prefetchImagesForAd(ad);
    // When tryRecomputePages() is the caller, it follows with a reload of its own that carries the
    // index to select.
    if (flipViewController_) {
        flipViewController_->noteDataSourceNumberOfViewsChanged();
        flipViewController_->setNeedsReloadData();
    }
}

void TSNanoDetailViewController::tryRemovePageForAd(const std::shared_ptr<TSAd>& ad)
{
    if (!ad)
        return;
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) {
        if (const auto shown = nanoDetailAdOfPage(*it); shown && shown->isEqual(*ad)) {
            // A reverse iterator's base() points one element past the one it refers to, hence the
            // std::next() first. Erasing invalidates the loop's iterators, so the method returns
            // at once; shouldInsertNextAd() refuses an ad that is already placed, so one removal
            // is enough.
            pages_.erase(std::next(it).base());
            if (flipViewController_) {
                flipViewController_->noteDataSourceNumberOfViewsChanged();
                flipViewController_->setNeedsReloadData();
            }
            return;
        }
    }
}

void TSNanoDetailViewController::adDidBecomeReady(const platform::Value& userInfo)
{
    const auto section = userInfo.value(QStringLiteral("section")).objectAs<TSSection>();
    const auto item = userInfo.value(QStringLiteral("item")).objectAs<TSItem>();
    // Several details can be alive and hear the same notification. It is taken up where feed
    // section and item both match and the detail is on top of its stack.
    if (!TSObjectsEqual(section, feed_ ? feed_->section() : nullptr) || !TSObjectsEqual(item, selectedItem_)
        || !isTopOfNavigationStack())
        return;
    adPlacementController_->setHasFetchedNextAdSuccessfullyAtLeastOnce(true);
    tryInsertNextAd();
    // tryInsertNextAd() fetches the pictures when it places the ad; this call covers an ad that is
    // still waiting for a place, for instance because its index lies beyond the last page.
    if (const auto manager = TSAdManaging::shared())
        manager->prefetchImagesForAd(manager->nextAd());
}

bool TSNanoDetailViewController::isContentPageAtIndex(std::int32_t index) const
{
    // An index outside pages_ has no ad and therefore counts as content too.
    return !nanoDetailAdOfPage(pageAtIndex(index));
}

std::shared_ptr<TSAd> TSNanoDetailViewController::adOrNilAtPageIndex(
    TSAdPlacementController&, std::int32_t index)
{
    return nanoDetailAdOfPage(pageAtIndex(index));
}

bool TSNanoDetailViewController::canUpdateMaxViewedContentPagedIndexToIndex(
    TSAdPlacementController&, std::int32_t index)
{
    return isContentPageAtIndex(index);
}

void TSNanoDetailViewController::didUpdateMaxViewedContentPagedIndexToIndex(
    TSAdPlacementController&, std::int32_t)
{
    // Having read further, the user may have reached the point where the next ad gets an index, so
    // insertion is tried again.
    tryInsertNextAd();
}

bool TSNanoDetailViewController::canLogContentImpressionForPageAtIndex(TSAdPlacementController&, std::int32_t)
{
    return !(flipViewController_ && flipViewController_->isCurrentlyFlipping());
}

// --- Reload after a failure -----------------------------------------------------------------------------

void TSNanoDetailViewController::addReloadButtonAnimated(bool animated)
{
    // One button at a time: a second failure replaces the button on screen.
    if (reloadButton_)
        reloadButton_->removeFromSuperview();
    auto button = std::make_shared<TSPaperButton>();
    button->setTitle(TSLocString(QStringLiteral("TAP_TO_RELOAD")));
    button->setAccessibilityLabel(TSLocString(QStringLiteral("TAP_TO_RELOAD")));
    button->setStyle(0);
    button->setBordered(false);
    button->setImageMaskName(QStringLiteral("icon-refresh-mask.png"), 0, false);
    button->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kNanoDetailReloadPressed,
        platform::ControlEventTouchUpInside);
    // The button stays transparent until it has been sized and centred.
    button->setAlpha(0);
    auto root = view();
    root->addSubview(button);
    button->sizeToFit();
    const platform::Rect bounds = root->bounds();
    const platform::Size size = button->frame().size;
    // Rounded to whole points: a button 101 wide in a view 320 wide goes to x 110 and not 109.5.
    button->setFrame(platform::Rect(std::round(bounds.origin.x + (bounds.size.width - size.width) / 2),
        std::round(bounds.origin.y + (bounds.size.height - size.height) / 2), size.width, size.height));
    reloadButton_ = button;
    // The block holds the button itself, not the member, so the fade still has a valid target if
    // reloadButton_ is replaced or reset meanwhile.
    if (animated)
        platform::View::animate(kNanoDetailReloadFadeDuration, [button] { button->setAlpha(1); });
    else
        button->setAlpha(1);
}

void TSNanoDetailViewController::handleReload()
{
    auto self = sharedFrom(this);
    if (reloadButton_) {
        reloadButton_->removeFromSuperview();
        reloadButton_.reset();
    }
    // Reloading means building anew. The flip controller and the cached item views go together,
    // because a cached view would otherwise be handed out again by itemViewAtPageIndex();
    // tryRecomputePages() then makes a new controller through flipViewController().
    if (shouldShowFlipViewController()) {
        if (flipViewController_) {
            flipViewController_->view()->removeFromSuperview();
            flipViewController_->removeFromParentViewController();
            flipViewController_.reset();
        }
        itemViewsForItems_.clear();
        tryRecomputePages();
    } else {
        if (standaloneItemView_) {
            standaloneItemView_->removeFromSuperview();
            standaloneItemView_.reset();
        }
        (void)standaloneItemView();
    }
}

// --- The item views' news --------------------------------------------------------------------------------

void TSNanoDetailViewController::itemViewDidPressClose(TSNanoDetailItemView&)
{
    // The owner's answer to this call may be to remove the detail, so it is kept alive until the
    // call has returned.
    auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->closeButtonTappedInDetailViewController(*this);
}

void TSNanoDetailViewController::itemViewDidPressSignIn(TSNanoDetailItemView&, const QString& serviceName)
{
    if (const auto owner = delegate())
        owner->signInButtonTappedInDetailViewController(*this, serviceName);
}

void TSNanoDetailViewController::itemViewNeedsSnapshotAtIndex(TSNanoDetailItemView&, std::int32_t index)
{
    if (flipViewController_)
        flipViewController_->invalidateSnapshotAtIndex(index);
}

void TSNanoDetailViewController::postViewDidFailLoadWithError(
    TSNanoDetailPostView&, const platform::ErrorPtr&)
{
    // Runs addReloadButtonAnimated() 0.6 seconds after the failure, through the action registered
    // in the constructor; the final true is its animated argument.
    platform::performAfterDelay(std::static_pointer_cast<TSNanoDetailViewController>(weakFrom(this).lock()),
        kNanoDetailAddReloadButton, kNanoDetailReloadButtonDelay, true);
}

// --- Web pages and videos ---------------------------------------------------------------------------------

bool TSNanoDetailViewController::isInNavigationStack(const platform::ViewController* controller) const
{
    const auto stack = nanoNavigationController();
    if (!stack || !controller)
        return false;
    const auto controllers = stack->viewControllers();
    return std::any_of(controllers.begin(), controllers.end(),
        [controller](const auto& c) { return c.get() == controller; });
}

TSRootViewController* TSNanoDetailViewController::modalRoot()
{
    // The search climbs the responder chain and comes back null while the detail is not connected
    // to a root controller, so callers test the result.
    for (platform::Responder* r = this; r; r = r->nextResponder())
        if (auto* root = dynamic_cast<TSRootViewController*>(r))
            return root;
    return nullptr;
}

void TSNanoDetailViewController::displayWebViewWithURL(const platform::URL& url, const QString& html)
{
    auto self = sharedFrom(this);
    if (TSPreferences::sharedInstance()->isInStoreDemoMode()) {
        TS_LOG_INFO(QStringLiteral("The in-store demo shows no web pages"));
        return;
    }
    tryBeginWebEventUsageLoggingForItem(selectedItem_, url.absoluteString());
    auto* root = modalRoot();
    // A non-null member does not prove that the page is visible, since the back gesture can take
    // it off the stack without closeWebView() running. The stack and the top modal controller are
    // therefore both asked, and showing the same controller twice is prevented.
    if (fullscreenWebViewController_
        && (isInNavigationStack(fullscreenWebViewController_.get())
            || (root && root->topModalViewController() == fullscreenWebViewController_))) {
        TS_LOG_WARNING(QStringLiteral("Trying to display a web view while a web view is already visible."));
        return;
    }
    // A controller kept from an earlier display is used again for the same URL. For another URL it
    // is let go, and its delegate link is cut first so that it no longer reports here.
    if (fullscreenWebViewController_ && !(fullscreenWebViewController_->url() == url)) {
        if (fullscreenWebViewController_->delegate().get() == this)
            fullscreenWebViewController_->setDelegate(nullptr);
        fullscreenWebViewController_.reset();
    }
    if (!fullscreenWebViewController_) {
        // The earlier setting is saved and put back, so a caller that had switched animations off
        // finds them still off.
        const bool animations = platform::View::areAnimationsEnabled();
        platform::View::setAnimationsEnabled(false);
        preloadFullscreenWebViewWithURL(url, html);
        platform::View::setAnimationsEnabled(animations);
    }
    const auto query = queryDictionary(url).build();
    // HTML content, or a URL with this query key whatever its value, is faded in as a modal over
    // the root; other pages are pushed on the navigation stack. If the root or the stack needed is
    // missing, nothing is shown and the controller stays in the member.
    if (query.contains(QStringLiteral("flipFadeFullscreen")) || !html.isEmpty()) {
        fullscreenWebViewController_->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
        if (root)
            root->presentNestedModalViewController(fullscreenWebViewController_, true);
    } else if (const auto stack = nanoNavigationController()) {
        stack->pushViewController(fullscreenWebViewController_, true);
    }
}

void TSNanoDetailViewController::preloadFullscreenWebViewWithURL(
    const platform::URL& url, const QString& html)
{
    auto web = std::make_shared<TSNanoWebContainerViewController>(url, html);
    // The two settings are opposites: a page from a URL has toolbars and does not close on a tap,
    // while HTML content has no toolbars and closes on a tap.
    web->setShowsToolbars(html.isEmpty());
    web->setShouldCloseOnTap(!html.isEmpty());
    web->setDelegate(std::static_pointer_cast<TSNanoWebContainerViewControllerDelegate>(
        std::static_pointer_cast<TSNanoDetailViewController>(sharedFrom(this))));
    web->beginPreloadingWebContainerView();
    fullscreenWebViewController_ = std::move(web);
}

void TSNanoDetailViewController::closeWebView()
{
    auto self = sharedFrom(this);
    // A reference of its own keeps the web controller valid through the pop or dismissal and the
    // clean-up after it.
    auto web = fullscreenWebViewController_;
    if (!web)
        return;
    tryFinishViewOnWebUsageEvent();
    auto* root = modalRoot();
    if (isInNavigationStack(web.get())) {
        if (const auto stack = nanoNavigationController()) {
            // Back to this detail: everything above it goes.
            while (stack->topViewController() && stack->topViewController().get() != this)
                if (!stack->popViewControllerAnimated(true))
                    break;
        }
    } else if (root && root->topModalViewController() == web) {
        root->dismissNestedModalViewControllerAnimated(true);
    } else {
        TS_ASSERT(false,
            QStringLiteral("Tried to close webview in TSNanoDetailViewController, but it wasn't modally "
                           "presented or pushed on the stack"));
    }
    if (web->delegate().get() == this)
        web->setDelegate(nullptr);
    fullscreenWebViewController_.reset();
}

void TSNanoDetailViewController::displayFullscreenVideoPlayerWithURL(const platform::URL& url)
{
    if (!videoPlayerViewController_) {
        auto player = std::make_shared<TSWebVideoPlayerViewController>();
        player->setDelegate(std::static_pointer_cast<TSWebVideoPlayerViewControllerDelegate>(
            std::static_pointer_cast<TSNanoDetailViewController>(sharedFrom(this))));
        player->setVideoUrl(url);
        player->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
        videoPlayerViewController_ = std::move(player);
    }
    if (auto* root = modalRoot())
        root->presentNestedModalViewController(videoPlayerViewController_, true);
}

void TSNanoDetailViewController::videoPlayerDidTapClose(TSWebVideoPlayerViewController&)
{
    auto self = sharedFrom(this);
    if (auto* root = modalRoot())
        root->dismissNestedModalViewControllerAnimated(true);
    if (videoPlayerViewController_ && videoPlayerViewController_->delegate().get() == this)
        videoPlayerViewController_->setDelegate(nullptr);
    // May destroy the player whose call is still running, so it comes last and the player is not
    // touched afterwards.
    videoPlayerViewController_.reset();
}

void TSNanoDetailViewController::webViewControllerDidFinish(TSNanoWebContainerViewController& controller)
{
    // closeWebView() works on the member and not on the sender, so a report from another web
    // controller must not get through.
    if (&controller == fullscreenWebViewController_.get())
        closeWebView();
}

void TSNanoDetailViewController::webViewControllerActionButtonTapped(
    TSNanoWebContainerViewController& controller, platform::Control* control)
{
    if (const auto owner = delegate())
        owner->detailWebViewControllerActionButtonTapped(controller, control);
}

void TSNanoDetailViewController::webViewControllerPickButtonTapped(
    TSNanoWebContainerViewController& controller, platform::Control* control)
{
    if (const auto owner = delegate())
        owner->detailWebViewControllerPickButtonTapped(controller, control);
}

// --- Life cycle -------------------------------------------------------------------------------------------

void TSNanoDetailViewController::loadView()
{
    // The base class goes first because both makers below add their view to view(). They are
    // called for that effect, and their results are dropped.
    TSNanoViewController::loadView();
    view()->setBackgroundColor(platform::Color::white(1));
    if (shouldShowFlipViewController())
        (void)flipViewController();
    else
        (void)standaloneItemView();
}

void TSNanoDetailViewController::viewWillAppear(bool animated)
{
    TSNanoViewController::viewWillAppear(animated);
    if (flipViewController_)
        ts_tryForwardViewWillAppear(flipViewController_.get(), animated);
    // Zero marks a clock that has not been started, so later appearances leave the start time
    // alone. A first page that was loaded before the detail came on screen is logged with a wait
    // of 0.
    if (viewAppearanceStartTime_ == 0) {
        viewAppearanceStartTime_ = platform::Clock::current()->mediaTime();
        if (leafbookFirstPageLoaded_)
            logLeafbookPerformanceWithDuration(0);
    }
    // A reload button still on screen means the last load failed; coming back to the detail tries
    // again without a tap.
    if (reloadButton_ && reloadButton_->window())
        handleReload();
}

void TSNanoDetailViewController::viewDidAppear(bool animated)
{
    TSNanoViewController::viewDidAppear(animated);
    auto self = sharedFrom(this);
    if (flipViewController_)
        ts_tryForwardViewDidAppear(flipViewController_.get(), animated);
    // A web page taken off the stack by the back gesture, not by its close button, has ended too.
    if (fullscreenWebViewController_ && !isInNavigationStack(fullscreenWebViewController_.get())) {
        auto* root = modalRoot();
        // A page presented as a modal is not in the navigation stack either, so its event is ended
        // just when the root does not show it on top.
        if (!root || root->topModalViewController() != fullscreenWebViewController_)
            tryFinishViewOnWebUsageEvent();
    }
    if (const auto itemView = selectedItemView())
        itemView->tryShowHint();
    // Another detail may have named its own item to the ad manager while this one was covered, so
    // the item is announced again before the placement calls below.
    tellAdManagerSelectedItem();
    adPlacementController_->didViewPageAtIndex(
        flipViewController_ ? flipViewController_->selectedIndex() : 0);
    adPlacementController_->tryUpdateMaxViewedContentPageIndex();
    tryInsertNextAd();
    // viewDidDisappear() either finished the item's events or paused them. The first call begins
    // anew after a finish, the second resumes after a pause.
    tryBeginUsageEventLogging();
    tryUnpauseUsageEvents();
}

void TSNanoDetailViewController::viewWillDisappear(bool animated)
{
    TSNanoViewController::viewWillDisappear(animated);
    if (flipViewController_)
        ts_tryForwardViewWillDisappear(flipViewController_.get(), animated);
}

void TSNanoDetailViewController::viewDidDisappear(bool animated)
{
    TSNanoViewController::viewDidDisappear(animated);
    auto self = sharedFrom(this);
    if (flipViewController_)
        ts_tryForwardViewDidDisappear(flipViewController_.get(), animated);
    adPlacementController_->didNavigateAway();
    // Being off the stack means the detail has been closed, so its events end for good; still
    // being on it means something merely covers it.
    if (!isInNavigationStack(this)) {
        tryFinishUsageEventLogging();
        return;
    }
    // The item's own web page pushed over it keeps both clocks going: the page's time is taken out
    // of the item's when the page closes. Anything else pushed over it stops them.
    const auto stack = nanoNavigationController();
    // The web page must be the top controller: one kept in the member from an earlier display does
    // not count.
    const bool ownWebPage
        = fullscreenWebViewController_ && stack && stack->topViewController() == fullscreenWebViewController_;
    if (!ownWebPage)
        pauseUsageEvents();
}
