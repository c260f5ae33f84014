/*
 * Runs the timeline of one selected feed and hands its pages to a flip view controller that turns
 * them. Choosing a feed clears what belonged to the former one, then observers on the new feed
 * bring loading and sidebar changes back into the pages, header and usage records. The appear and
 * disappear calls are passed on to the flip controller by hand and also drive hints, ads and view
 * logging. The flip controller does not exist until loadView, so code that can run earlier tests
 * for it.
 */
#include "TSNanoTimelineViewController.h"

#include "ads/TSAdPlacementController.h"

#include "TSNanoPullToRefreshView.h"
#include "TSNanoTimelineGridView.h"
#include "TSNanoTimelineItemView.h"
#include "TSNanoTimelineViewControllerDelegate.h"

#include "flip/TSFlipViewController.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/SystemInformation.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "items/TSItemNotifications.h"
#include "layout/TSFranchisePage.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "net/TSItemSource.h"
#include "platform/base/Date.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "user/TSFeedSocialActivity.h"
#include "user/TSUser.h"

#include <algorithm>

// Construction is in two steps because the observers need a weak pointer to the controller, which
// exists only once a shared pointer owns it. The constructor alone gives a controller that hears
// no notifications.
std::shared_ptr<TSNanoTimelineViewController> TSNanoTimelineViewController::create(
    std::shared_ptr<TSItemSource> itemSource)
{
    auto controller = std::make_shared<TSNanoTimelineViewController>(Key {}, std::move(itemSource));
    controller->registerActions();
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<TSNanoTimelineViewController> weak = controller;
    // The observer handles live in observations_, and the callbacks hold the controller weakly, so
    // being registered does not keep it alive.
    controller->observations_.push_back(
        center.addObserver(kTSItemRemovedFromFeedNotification, {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->timelineRemoveItem(n);
        }));
    controller->observations_.push_back(
        center.addObserver(kTSUserTessaryAccountProfileDidUpdateNotification, {}, [weak](const auto&) {
            if (auto self = weak.lock())
                self->tessaryAccountProfileDidUpdate();
        }));
    controller->observations_.push_back(center.addObserver(
        platform::kApplicationDidReceiveMemoryWarningNotification, {}, [weak](const auto&) {
            if (auto self = weak.lock())
                self->didReceiveMemoryWarning();
        }));
    controller->observeAds();
    return controller;
}

TSNanoTimelineViewController::TSNanoTimelineViewController(Key, std::shared_ptr<TSItemSource> itemSource)
    : itemSource_(std::move(itemSource))
{
    // A registered default is only a fallback: a stored value wins. The number is in seconds, as
    // setSelectedFeed compares it with an age in seconds.
    platform::UserDefaults::standard()->registerDefaults(
        platform::Value(platform::Value::Dictionary { { "FeedExpirationInterval", 600.0 } }));
}

// The last shared owner is gone by now, so weak pointers to the controller no longer lock, and
// nothing called from here may ask for a shared pointer to it.
TSNanoTimelineViewController::~TSNanoTimelineViewController()
{
    feedObservations_.clear();
    observations_.clear();
    if (statusBarOverlay_)
        statusBarOverlay_->setHidden(true);
    if (flipHintIgnoring_)
        flipHintIgnoring_->end();
    // Closes a visit still open when the controller is destroyed without having left the screen in
    // the usual way.
    tryFinishLoggingViewEvents();
}

// A controller set before loadView is kept by it, but then loadView does not set its orientation,
// data source or delegate.
void TSNanoTimelineViewController::setFlipViewController(std::shared_ptr<TSFlipViewController> controller)
{
    flipViewController_ = std::move(controller);
}

// --- The feed ---

void TSNanoTimelineViewController::setSelectedFeed(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    // An open drawer closes on the next turn, also when the feed stays the same.
    if (showingDrawer_)
        platform::DispatchQueue::main()->after(0, [weak = weakFrom(this)] {
            if (auto timeline = weak.lock())
                timeline->resnapshotLidAndCloseDrawerAnimated(true);
        });
    // Two null feeds count as the same, and so do two objects that compare equal. In both cases
    // the pages, the observers and the feed object already held stay as they are.
    const bool same = feed == selectedFeed_ || (feed && selectedFeed_ && feed->isEqual(*selectedFeed_));
    if (same)
        return;
    // Keeps the controller alive to the end of the method, since the delegate and the feed's
    // observers may release it on the way.
    auto self = sharedFrom(this);
    // Must come before selectedFeed_ changes, so that the visit being closed still belongs to the
    // feed being left.
    tryFinishLoggingViewEvents();
    selectedFeed_ = feed;
    observeFeed();
    pages_.clear();
    pagesInstalled_ = false;
    sourceItems_.clear();
    pageIndexToSelect_ = 0;
    // What was removed from the feed shown before says nothing about this one.
    removedItems_.clear();
    topicSectionLinksByItemID_.clear();
    displayedItems_.clear();
    // A detail turns through the feed it was opened from: another feed's post gets its own.
    cachedDetailViewController_.reset();
    // Each feed counts its pages for ads from nothing.
    makeAdPlacementController();
    updateSelectedSectionAndItemForAdvertising();
    if (feed) {
        auto prefs = TSPreferences::sharedInstance();
        if (prefs->interfaceType() != 0) {
            auto d = delegate();
            // No delegate, or a delegate that gives no answer, counts as no.
            const bool uncache = d && d->timelineViewControllerShouldUncacheFeed(*this, feed).value_or(false);
            const double age
                = platform::Date::now().timeIntervalSince1970() - feed->lastFullFetchCompletionTime();
            // Stale means that the feed asks for a refresh or its last full fetch is older than
            // the interval. With 600 seconds, a feed fetched 700 seconds ago is stale and one
            // fetched 500 seconds ago is not, unless it needs a refresh. A completion time of 0
            // makes the age the whole time since 1970, so such a feed is stale too.
            const bool stale = feed->needsRefresh()
                || age > platform::UserDefaults::standard()->doubleForKey(
                       QStringLiteral("FeedExpirationInterval"));
            // Has to happen before the update below, or the source could answer it from the feeds
            // it had cached.
            if (uncache && stale && feed->section() && itemSource_)
                itemSource_->uncacheFeedsForSections({ feed->section() });
        }
        tryUpdateItemsFromSource();
        applyDeviceFeedSnapshotsWindow();
    }
    if (statusBarOverlay_)
        statusBarOverlay_->setHidden(true);
    statusBarOverlay_.reset();
    // Told last, when the new feed's state is in place, and also when the feed was set to null.
    if (auto d = delegate())
        d->timelineViewControllerDidSetSelectedFeed(*this, feed);
}

// Called from both setSelectedFeed and loadView, since either the feed or the flip controller may
// arrive first; the call that finds both does the work.
void TSNanoTimelineViewController::applyDeviceFeedSnapshotsWindow()
{
    // The device's own photos and music are big pictures read from disk: a device short of memory
    // keeps fewer of their pages ready.
    if (selectedFeed_ && selectedFeed_->isDeviceFeed() && flipViewController_)
        flipViewController_->setPreloadedDiskCacheSnapshotsWindow(TSDeviceMemoryClass() == 1 ? 2 : 3);
}

// Replaces the observers of the former feed with ones on the selected feed, and with no feed just
// removes them. The controller owns the feed and the callbacks are registered on it, so they
// capture the controller weakly to avoid a cycle.
void TSNanoTimelineViewController::observeFeed()
{
    feedObservations_.clear();
    if (!selectedFeed_)
        return;
    std::weak_ptr<TSNanoTimelineViewController> weak = sharedFrom(this);
    feedObservations_.push_back(
        selectedFeed_->addObserver(kTSFeedLoadingKey, [weak](const platform::KeyValueChange&) {
            auto self = weak.lock();
            if (!self || !self->selectedFeed_)
                return;
            // The key changes both when loading starts and when it ends. The end does not tell
            // success from failure, so one handler serves both.
            if (self->selectedFeed_->isLoading())
                self->updateProgressPageWithPages(self->pages_);
            else
                self->feedDidFinishOrFailLoading();
        }));
    feedObservations_.push_back(
        selectedFeed_->addObserver(kTSFeedSidebarKey, [weak](const platform::KeyValueChange&) {
            auto self = weak.lock();
            if (!self)
                return;
            // An empty answer from the delegate leaves the title button as it was.
            if (auto d = self->delegate())
                if (auto enabled = d->timelineViewControllerShouldEnableTitleButton(*self))
                    self->setHeaderViewTitleButtonEnabled(*enabled);
            // The visit's record of the sidebar's groups learns how many sections each now holds.
            if (self->sectionViewEventV1_ && self->selectedFeed_)
                self->sectionViewEventV1_->updateSectionCountsForSidebarSectionGroupList(
                    self->selectedFeed_->sidebarSectionGroupList());
        }));
    // A new list of groups starts their record afresh.
    feedObservations_.push_back(selectedFeed_->addObserver(
        kTSFeedSidebarSectionGroupListKey, [weak](const platform::KeyValueChange&) {
            auto self = weak.lock();
            if (self && self->sectionViewEventV1_ && self->selectedFeed_)
                self->sectionViewEventV1_->beginLoggingSidebarSectionGroupUsageDataForSidebarSectionGroupList(
                    self->selectedFeed_->sidebarSectionGroupList());
        }));
}

// Remembers the state even when no grid is on screen, and passes it to the active grid only.
void TSNanoTimelineViewController::setHeaderViewTitleButtonEnabled(bool enabled)
{
    if (enabled == headerViewTitleButtonEnabled_)
        return;
    headerViewTitleButtonEnabled_ = enabled;
    if (auto grid = selectedGridView())
        grid->setHeaderViewTitleButtonEnabled(enabled);
}

void TSNanoTimelineViewController::setProgressPageStyle(TSNanoTimelineProgressPageStyle style)
{
    if (style == progressPageStyle_)
        return;
    progressPageStyle_ = style;
    // Before loadView only the style is stored. Afterwards the flip controller is told of the new
    // page count before the reload, so that it does not reload against the old one.
    if (flipViewController_) {
        flipViewController_->noteDataSourceNumberOfViewsChanged();
        flipViewController_->setNeedsReloadData();
    }
}

// A feed that is still loading is not empty, even with no items yet; having no feed at all counts
// as empty.
bool TSNanoTimelineViewController::isEmptyFeed() const
{
    return !selectedFeed_ || (!selectedFeed_->isLoading() && selectedFeed_->itemCount() == 0);
}

TSPageList TSNanoTimelineViewController::existingPagesForFranchise(
    const std::shared_ptr<TSFranchise>& franchise) const
{
    TSPageList result;
    if (!franchise)
        return result;
    for (const auto& page : pages_) {
        // The class name stands in for a type check before the static cast, and it has to match
        // exactly: a page that reports any other name is passed over.
        if (page && page->className() == QLatin1String("TSFranchisePage")) {
            auto f = std::static_pointer_cast<TSFranchisePage>(page)->franchise();
            if (f && (f == franchise || f->isEqual(*franchise)))
                result.push_back(page);
        }
    }
    return result;
}

std::uint32_t TSNanoTimelineViewController::interstitialPageViewIsPresentedForMode(TSNanoTimelinePageView&)
{
    return presentationMode_;
}

void TSNanoTimelineViewController::timelinePromoteItemToCover(const std::shared_ptr<TSItem>&)
{
    if (!flipViewController_)
        return;
    // The stored picture of the first page is dropped before the flip starts, so the flip does not
    // turn to an outdated cover.
    flipViewController_->invalidateSnapshotAtIndex(0);
    flipViewController_->flipToTop();
}

void TSNanoTimelineViewController::timelineRemoveItem(const platform::Notification& notification)
{
    const platform::Value info = notification.userInfo();
    auto feed = info.value(QStringLiteral("feed")).objectAs<TSFeed>();
    auto item = info.value(QStringLiteral("item")).objectAs<TSItem>();
    // Removals from other feeds reach this observer as well, since it is registered without a
    // sender; they stop here, as does a notification lacking its feed or item.
    if (!feed || !item || !selectedFeed_ || !feed->isEqual(*selectedFeed_))
        return;
    // The feed may tell of the removal again while it drops the item: answer each item once.
    if (removingItem_ || std::find(removedItems_.begin(), removedItems_.end(), item) != removedItems_.end())
        return;
    // Both marks are set before the feed is touched. The flag stops a notification sent from
    // inside removeItem, and the list stops one that comes later for the same item. Items are
    // matched by pointer, and the list is emptied when the feed changes.
    removedItems_.push_back(item);
    removingItem_ = true;
    selectedFeed_->removeItem(item);
    removingItem_ = false;
}

// Matters only while the current user's own profile section is shown. The cached feed is dropped
// first, then the pages are cleared and the items asked for again, so the old profile is not
// simply read back.
void TSNanoTimelineViewController::tessaryAccountProfileDidUpdate()
{
    TS_ASSERT_MAIN_THREAD();
    const auto section = selectedFeed_ ? selectedFeed_->section() : nullptr;
    if (!section || !TSUser::isTessaryProfileSectionForCurrentUser(section))
        return;
    if (itemSource_)
        itemSource_->uncacheFeedsForSections({ section });
    setPages({}, {});
    updateItemsFromSource();
}

void TSNanoTimelineViewController::fetchActivityForFeedIfNeeded(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    socialActivity_->activity().fetchActivityForFeedIfNeeded(feed);
}

void TSNanoTimelineViewController::invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(
    const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    socialActivity_->activity().invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(feed);
}

// Null before loadView and also while the active page is something other than a grid, so callers
// check it each time.
std::shared_ptr<TSNanoTimelineGridView> TSNanoTimelineViewController::selectedGridView() const
{
    return flipViewController_
        ? std::dynamic_pointer_cast<TSNanoTimelineGridView>(flipViewController_->activeView())
        : nullptr;
}

// The grid is held here only for the length of the call. The pointer returned is good only while
// something else keeps that grid, so use it at once and do not store it.
TSNanoTimelineHeaderView* TSNanoTimelineViewController::headerView() const
{
    auto grid = selectedGridView();
    return grid ? grid->headerView().get() : nullptr;
}

// An item counts as selected only while the grid has a zoomed view; browsing the page gives null.
std::shared_ptr<TSItem> TSNanoTimelineViewController::selectedItem() const
{
    auto grid = selectedGridView();
    auto* zoomed = grid ? grid->zoomedView() : nullptr;
    return zoomed ? zoomed->item() : nullptr;
}

// --- Life cycle ---

void TSNanoTimelineViewController::loadView()
{
    auto root = platform::View::create(platform::Screen::mainScreen().applicationFrame());
    // The application frame can start below the status bar. A frame of 0, 20, 320, 460 becomes 0,
    // 0, 320, 460, because the container positions this view.
    root->setFrame(platform::Rect(0, 0, root->frame().size.width, root->frame().size.height));
    root->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    setView(root);
    // The flip controller outlives the view: if loadView runs again, the same one, with its data
    // source and delegate, is put into the new root.
    if (!flipViewController_) {
        flipViewController_ = TSFlipViewController::create();
        flipViewController_->setOrientation(0);
        flipViewController_->setDataSource(std::static_pointer_cast<TSFlipViewDataSource>(sharedFrom(this)));
        flipViewController_->setDelegate(
            std::static_pointer_cast<TSFlipViewControllerDelegate>(sharedFrom(this)));
        // The feed is usually chosen before the timeline is first shown.
        applyDeviceFeedSnapshotsWindow();
    }
    auto flipView = flipViewController_->view();
    flipView->setFrame(root->bounds());
    flipView->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // Containment goes in this order: the child is added, then its view, and only then is it told
    // that the move is done.
    addChildViewController(flipViewController_);
    root->addSubview(flipView);
    flipViewController_->didMoveToParentViewController(this);
    if (!pullToRefreshView_) {
        pullToRefreshView_ = std::make_shared<TSNanoPullToRefreshView>();
        pullToRefreshView_->setBackgroundColor(TSColorPalette::socialBoxBackgroundColor());
    }
    flipViewController_->setReverseBookendView(pullToRefreshView_);
    installLongPressRecognizer();
}

void TSNanoTimelineViewController::viewWillAppear(bool animated)
{
    // While the screen is being shown in the history stack, none of the four appear and disappear
    // methods does anything, so that display neither starts nor ends a visit.
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewWillAppear(animated);
    // The phone's stack tells its screens by hand; the flip engine inside hears it from here, or it
    // takes no snapshots and turns blank pages.
    if (flipViewController_)
        flipViewController_->viewWillAppear(animated);
    isVisible_ = true;
    // An update put off earlier runs now, after isVisible_ has been set.
    if (itemsNeedDeferredUpdate_)
        tryUpdateItemsFromSource();
    if (auto d = delegate())
        if (auto enabled = d->timelineViewControllerShouldEnableTitleButton(*this))
            setHeaderViewTitleButtonEnabled(*enabled);
}

void TSNanoTimelineViewController::viewDidAppear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewDidAppear(animated);
    // Holds the controller through the hints, logging and ad calls that follow, which may lead to
    // its release.
    auto self = sharedFrom(this);
    if (flipViewController_)
        flipViewController_->viewDidAppear(animated);
    tryLoadMoreFromEnd();
    prioritizeImagesOnPageView(selectedGridView());
    auto defaults = platform::UserDefaults::standard();
    // Written and synchronized only on the first visit; later ones find the flag already set.
    if (!defaults->boolForKey(QStringLiteral("UserHasVisitedAnySection"))) {
        defaults->setBool(QStringLiteral("UserHasVisitedAnySection"), true);
        (void)defaults->synchronize();
    }
    if (selectedFeed_)
        TSPreferences::sharedInstance()->setLastViewedFeed(selectedFeed_->identifier());
    auto grid = selectedGridView();
    // At most one hint per appearance: the grid's own is tried only when the flip hint was not
    // shown.
    if (!tryShowFlipHint() && grid)
        grid->tryShowHint();
    if (grid)
        grid->didAppear();
    tryBeginLoggingSectionViewEvent();
    tryBeginLoggingFranchiseViewEvent();
    tryLogItemDisplayedUsageEvents();
    tryUnpauseUsageEvents();
    if (statusBarOverlay_)
        statusBarOverlay_->setHidden(false);
    // With no pages the selected index points at nothing, so ads are left alone. Otherwise the
    // current page is recorded as viewed and the furthest page updated before an ad is tried, so
    // that placement works from up-to-date counts.
    if (flipViewController_ && !pages_.empty()) {
        didViewPageForAds(flipViewController_->selectedIndex());
        if (adPlacementController_)
            adPlacementController_->tryUpdateMaxViewedContentPageIndex();
        tryInsertNextAd();
    }
}

void TSNanoTimelineViewController::viewWillDisappear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewWillDisappear(animated);
    if (flipViewController_)
        flipViewController_->viewWillDisappear(animated);
    isVisible_ = false;
    if (selectedFeed_)
        if (auto d = delegate())
            d->timelineViewControllerCancelBanner(*this, selectedFeed_->identifier());
    // Only hidden, not released, so viewDidAppear can show it again; setSelectedFeed is what lets
    // it go.
    if (statusBarOverlay_)
        statusBarOverlay_->setHidden(true);
}

void TSNanoTimelineViewController::viewDidDisappear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewDidDisappear(animated);
    if (flipViewController_)
        flipViewController_->viewDidDisappear(animated);
    if (adPlacementController_)
        adPlacementController_->didNavigateAway();
    // A screen pushed over the timeline leaves the visit open; leaving the stack ends it.
    auto stack = nanoNavigationController();
    // Without a navigation controller the screen has already been taken off, so the visit ends
    // here.
    if (!stack) {
        tryFinishLoggingViewEvents();
        return;
    }
    const auto controllers = stack->viewControllers();
    // With a detail pushed on top, this controller is still in the list and the visit goes on;
    // after a pop it is missing and the visit ends.
    const bool onStack = std::any_of(controllers.begin(), controllers.end(),
        [this](const std::shared_ptr<platform::ViewController>& c) { return c.get() == this; });
    if (!onStack)
        tryFinishLoggingViewEvents();
}

// Gives up the cached detail screen unless it is in use. Without a navigation controller the list
// is empty, so the cache is dropped. A detail on the stack is kept, so that the controller goes on
// knowing the one being shown.
void TSNanoTimelineViewController::didReceiveMemoryWarning()
{
    if (!cachedDetailViewController_)
        return;
    const auto stack = nanoNavigationController();
    const auto controllers
        = stack ? stack->viewControllers() : std::vector<std::shared_ptr<platform::ViewController>>();
    const bool onStack = std::any_of(
        controllers.begin(), controllers.end(), [this](const std::shared_ptr<platform::ViewController>& c) {
            return c == cachedDetailViewController_;
        });
    if (!onStack)
        cachedDetailViewController_.reset();
}

void TSNanoTimelineViewController::willShowInHistoryStack()
{
    TSNanoViewController::willShowInHistoryStack();
    // The style is saved before it is overwritten, and didShowInHistoryStack puts it back. The two
    // calls must come in pairs: a second one here without the other between would save AllButTitle
    // as the style to restore.
    existingHeaderButtonHidingStyle_ = headerButtonHidingStyle_;
    headerButtonHidingStyle_ = TSNanoTimelineHeaderButtonHidingStyle::AllButTitle;
    if (auto grid = selectedGridView())
        grid->setHeaderViewHidingStyle(headerButtonHidingStyle_);
}

void TSNanoTimelineViewController::didShowInHistoryStack()
{
    TSNanoViewController::didShowInHistoryStack();
    headerButtonHidingStyle_ = existingHeaderButtonHidingStyle_;
    if (auto grid = selectedGridView())
        grid->setHeaderViewHidingStyle(headerButtonHidingStyle_);
    // Asks for a new snapshot once the header buttons are restored, since one taken in between
    // would show the reduced header. The check avoids asking for a view that has not been loaded.
    if (isViewLoaded())
        setNeedsSnapshot(view().get());
}
