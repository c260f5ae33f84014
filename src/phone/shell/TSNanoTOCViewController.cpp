/*
 * Shows the person's sections as pages of tiles that are turned by a flip engine. The section list
 * is cut into pages on demand, the engine asks for a page by index, and the page views are cached
 * by that index and ask this controller back for their sections, feeds and editing state. Coming
 * to rest on a page, appearing, or an edit of the sections starts loading the feeds that need it,
 * for that page and, if the preference says so, its neighbours. Capacity per page is the shared
 * rule behind paging, overflow and absolute positions, so those calculations have to agree. Main
 * thread.
 */
#include "TSNanoTOCViewController.h"

#include "flip/TSFlipViewController.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "net/TSItemSource.h"
#include "net/TSNetworkRetryQueue.h"
#include "phone/timeline/TSNanoPullToRefreshView.h"
#include "platform/base/Date.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Range.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "ui/TSContainerViewControllerCallbacks.h"
#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

#include <algorithm>
#include <numbers>

namespace {

// These strings are the stored keys, so a changed spelling forgets what was recorded on a device.
// tryShowFlipHint() reads all three; the first two are also written here, the third is just read.
const QString kNanoTOCHasFlippedPastFirstPage = QStringLiteral("NanoTOCHasFlippedPastFirstPage");
const QString kNanoTOCHasShownFlipHint = QStringLiteral("NanoTOCHasShownFlipHint");
const QString kNanoTOCUserHasVisitedAnySection = QStringLiteral("UserHasVisitedAnySection");

// Counts into the running usage statistics. With no logger created yet, or no statistics event,
// the count is dropped.
void nanoTOCIncrementStat(const QString& key)
{
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        if (auto stat = logger->statUsageEvent())
            stat->incrementStatDataValueWithKey(key);
}

} // namespace

TSNanoTOCViewController::TSNanoTOCViewController()
{
    // Subscribed before viewDidLoad() has made any view, which is why the handlers test their
    // views for null.
    observeNotifications();
}

TSNanoTOCViewController::~TSNanoTOCViewController()
{
    // The flip hint's timer may not have fired yet. Without this the application would go on
    // ignoring touches after the contents are gone, since the timer's handler was to end it.
    if (ignoringForFlipHint_)
        platform::Application::shared().endIgnoringInteractionEvents();
    if (longPressRecognizer_)
        longPressRecognizer_->setDelegate(nullptr);
    // Views and recognizer are shared pointers that others may still hold, so they are cut off
    // from this object before it goes.
    for (const auto& [index, view] : viewsForPageIndexes_)
        view->setDelegate({});
}

void TSNanoTOCViewController::observeNotifications()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The handlers capture a bare this, so the subscriptions kept in observations_ must not
    // outlive the object.
    auto reloadKeepingPage = [this](const platform::Notification&) {
        if (flipViewController_)
            flipViewController_->setNeedsReloadData();
    };
    auto reloadAndLoad = [this](const platform::Notification&) {
        if (flipViewController_)
            flipViewController_->setNeedsReloadData();
        loadSectionsIfNeededForSelectedAndAdjacentPages();
    };
    observations_.push_back(center.addObserver(kTSUserDidResetNotification, {}, reloadKeepingPage));
    observations_.push_back(center.addObserver(kTSUserDidSignInAccountNotification, {}, reloadKeepingPage));
    observations_.push_back(center.addObserver(kTSUserDidSignOutAccountNotification, {}, reloadKeepingPage));
    // Adding or removing a section shifts the ones after it across page borders, so the
    // neighbouring pages are checked for feeds as well.
    observations_.push_back(center.addObserver(kTSUserDidAddTOCSectionsNotification, {}, reloadAndLoad));
    observations_.push_back(center.addObserver(kTSUserDidRemoveTOCSectionNotification, {}, reloadAndLoad));
    observations_.push_back(center.addObserver(
        kTSUserDidReorderTOCSectionNotification, {}, [this](const platform::Notification&) {
            if (flipViewController_)
                flipViewController_->setNeedsReloadData();
            loadSectionsIfNeededForSelectedPage();
        }));
    // Reacts to any feed that finishes, not to the last one of a refresh: the first feed to arrive
    // puts the refresh view back.
    observations_.push_back(center.addObserver(
        kTSItemSourceDidFinishLoadingFeedNotification, {}, [this](const platform::Notification&) {
            if (pullToRefreshView_)
                pullToRefreshView_->setRefreshMode(TSNanoPullToRefreshMode::Pull);
        }));
}

// --- Sections and pages ------------------------------------------------------------------------------

void TSNanoTOCViewController::setSectionsAndReloadTOC(SectionList sections, bool reload)
{
    TS_ASSERT_MAIN_THREAD();
    // Same identifiers in the same order count as no change, and the section objects already held
    // stay in use. The sizes are compared first because std::equal would otherwise read past the
    // end of a shorter sections_.
    const bool same = sections.size() == sections_.size()
        && std::equal(sections.begin(), sections.end(), sections_.begin(), [](const auto& a, const auto& b) {
               // Two null entries are equal by the first test; null against a section is a
               // difference.
               return a == b || (a && b && a->identifier() == b->identifier());
           });
    if (same)
        return;
    sections_ = std::move(sections);
    // With reload off, or before the flip engine exists, just the list changes. viewDidLoad()
    // makes the first reload itself.
    if (!reload || !flipViewController_)
        return;
    // An edit of the sections (one removed, added or moved) keeps the page the person is on, or the
    // last one where fewer pages are left.
    const auto pages = std::int32_t(sectionPages().size());
    const std::int32_t current = flipViewController_->selectedIndex();
    // For example, someone on index 3 when three pages are left lands on min(3, 2) = 2. A negative
    // index or platform::NotFound means that no page was selected, and gives page 0.
    const std::int32_t kept = current < 0 || current >= platform::NotFound ? 0 : std::min(current, pages - 1);
    flipViewController_->reloadDataWithSelectedIndex(kept);
    loadSectionsIfNeededForSelectedAndAdjacentPages();
}

bool TSNanoTOCViewController::pageAtIndexHasCoverStories(std::uint32_t index) const
{
    // The cover stories take part in the layout only as the first section on the first page;
    // anywhere else they are counted like an ordinary tile.
    if (index != 0 || sections_.empty() || !sections_.front())
        return false;
    const auto manager = TSSectionManaging::shared();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    return cover && cover->identifier() == sections_.front()->identifier();
}

// Capacity differs from page to page, depending on the index, the cover tile and live content.
// Paging and absoluteTOCIndexForPageIndex() both ask here, and a change in one place alone would
// put tiles at wrong positions.
std::uint32_t TSNanoTOCViewController::maxNumberOfSectionsAtPageIndex(std::uint32_t index) const
{
    return TSTOCView::maximumNumberOfButtonsForPageIndex(
        std::int32_t(index), pageAtIndexHasCoverStories(index), pageAtIndexShowsLiveContent(index));
}

// Worked out again at each call, so the result follows sections_ with nothing to invalidate. If
// the first page held 5 tiles and the others 6, then 13 sections would fall as 5, 6 and 2.
std::vector<TSNanoTOCViewController::SectionList> TSNanoTOCViewController::sectionPages() const
{
    std::vector<SectionList> pages;
    SectionList page;
    std::uint32_t counter = 0;
    for (const auto& section : sections_) {
        page.push_back(section);
        if (page.size() >= maxNumberOfSectionsAtPageIndex(counter)) {
            pages.push_back(std::move(page));
            // A moved-from vector has no promised content, so it is cleared before it is filled
            // again.
            page.clear();
            ++counter;
        }
    }
    // The remainder is added even when empty: with the same capacities, 11 sections give 5, 6 and
    // a blank page. The list thus has at least one page before the limits are applied.
    pages.push_back(std::move(page));
    while (pages.size() < kMinPageCount)
        pages.emplace_back();
    if (pages.size() > kMaxPageCount)
        pages.resize(kMaxPageCount);
    // Counted after the cut to kMaxPageCount, so a difference means that sections were lost. If
    // three pages held 5, 6 and 6 of 20 sections, 17 are placed, the last one is taken off, and
    // overflowCountForTableOfContentsView() then reports 20 - 16 = 4.
    std::size_t placed = 0;
    for (const auto& p : pages)
        placed += p.size();
    // What did not fit: the last slot shows how many more there are instead of a section.
    if (placed != sections_.size() && !pages.back().empty())
        pages.back().pop_back();
    return pages;
}

TSNanoTOCViewController::SectionList TSNanoTOCViewController::sectionsForPageIndex(std::uint32_t index) const
{
    const auto pages = sectionPages();
    // An index past the last page gives an empty list, so callers need no range check.
    return index < pages.size() ? pages[index] : SectionList();
}

std::uint32_t TSNanoTOCViewController::absoluteTOCIndexForPageIndex(
    std::uint32_t pageIndex, std::uint32_t indexWithinPage) const
{
    // Adds the full capacity of the earlier pages, which holds because sectionPages() fills a page
    // before it starts the next. With a cover tile and 5 slots on page 0, slot 2 of page 1 is 2 +
    // 5 - 1 = 6. The cover's own slot stays 0, as an unsigned index must not go below it.
    std::uint32_t index = indexWithinPage;
    for (std::uint32_t page = 0; page < pageIndex; ++page)
        index += maxNumberOfSectionsAtPageIndex(page);
    // The cover-stories tile holds the first slot but is none of the person's own sections.
    if (pageAtIndexHasCoverStories(0) && index > 0)
        --index;
    return index;
}

bool TSNanoTOCViewController::isCoverStoriesFeedIdentifier(const QString& identifier) const
{
    return identifier == TSPreferences::sharedInstance()->coverStoriesFeedIdentifier();
}

// --- Page views --------------------------------------------------------------------------------------

std::int32_t TSNanoTOCViewController::selectedIndex() const
{
    return flipViewController_ ? flipViewController_->selectedIndex() : 0;
}

void TSNanoTOCViewController::setSelectedIndex(std::int32_t index)
{
    // Before the view is loaded there is no engine to tell and the index is dropped; viewDidLoad()
    // starts on page 0.
    if (flipViewController_)
        flipViewController_->reloadDataWithSelectedIndex(index);
}

std::uint32_t TSNanoTOCViewController::indexOfTOCView(const TSTOCView* view) const
{
    // Searched by identity among the cached pages, so a page that was removed from the cache, or
    // null, has no index any more.
    for (const auto& [index, cached] : viewsForPageIndexes_)
        if (view && cached.get() == view)
            return index;
    return TSTOCView::kNotFound;
}

std::shared_ptr<TSTOCView> TSNanoTOCViewController::cachedTOCViewAtIndex(std::uint32_t index) const
{
    const auto found = viewsForPageIndexes_.find(index);
    return found == viewsForPageIndexes_.end() ? nullptr : found->second;
}

std::shared_ptr<TSTOCView> TSNanoTOCViewController::selectedTOCView() const
{
    const std::int32_t index = selectedIndex();
    // The sign is tested before the cast, which would turn -1 into a very large page index.
    return index < 0 ? nullptr : cachedTOCViewAtIndex(std::uint32_t(index));
}

void TSNanoTOCViewController::removeTOCViewsBeyondDistance(std::uint32_t distance)
{
    const std::int32_t selected = selectedIndex();
    for (auto it = viewsForPageIndexes_.begin(); it != viewsForPageIndexes_.end();) {
        // Signed on purpose, since an unsigned difference would wrap for pages before the selected
        // one. With page 2 selected, a distance of 1 keeps pages 1 to 3 and a distance of 0 keeps
        // page 2 alone.
        if (std::abs(std::int32_t(it->first) - selected) > std::int32_t(distance)) {
            // A page that has been given another delegate in the meantime keeps it.
            if (it->second->delegate().get() == this)
                it->second->setDelegate({});
            it = viewsForPageIndexes_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TSNanoTOCViewController::isOnTopOfStack() const
{
    const auto stack = nanoNavigationController();
    if (!stack)
        return false;
    const auto top = stack->topViewController();
    // This controller may sit on the stack directly or inside a container that does. The test of
    // top keeps a null top from matching a null parent.
    return top.get() == this || (top && top.get() == parentViewController());
}

// --- Feeds and reloads -------------------------------------------------------------------------------

void TSNanoTOCViewController::loadSectionsIfNeededForPageAtIndex(std::uint32_t index)
{
    // Contents that are covered by another screen load nothing; viewDidAppear() makes up for it
    // when they come back.
    if (!isOnTopOfStack() || !itemSource_)
        return;
    if (index >= numberOfPages())
        return;
    // A neighbour the flip engine has not made yet still loads, so that it is ready when turned to.
    if (const auto view = cachedTOCViewAtIndex(index))
        view->updateFeeds();
    std::vector<std::shared_ptr<TSFeed>> feeds;
    QStringList identifiers;
    const bool live = pageAtIndexShowsLiveContent(index);
    for (const auto& section : sectionsForPageIndex(index)) {
        if (!section || !section->shouldFetchFeed() || !live)
            continue;
        auto feed = itemSource_->feedForSection(section);
        // A feed is taken if it is stale or was never tried, and is left out while it is loading,
        // so repeated calls for the same page don't start it twice.
        if (feed && (feed->needsRefresh() || !feed->hasAttemptedLoad()) && !feed->isLoading()) {
            feeds.push_back(feed);
            identifiers << section->identifier();
        }
    }
    if (feeds.empty())
        return;
    // The page's feeds go out in one batch, and an empty batch has already returned above.
    itemSource_->beginReloadingFeeds(feeds);
    TS_LOG_VERBOSE(QStringLiteral("Begin reloading feeds for TOC index %1: %2")
                       .arg(index)
                       .arg(identifiers.join(QStringLiteral(", "))));
}

void TSNanoTOCViewController::loadSectionsIfNeededForPageAtIndexAndAdjacentPages(std::uint32_t index)
{
    // The page asked for goes first, so its feeds are requested ahead of its neighbours'.
    loadSectionsIfNeededForPageAtIndex(index);
    if (!TSPreferences::sharedInstance()->shouldFetchAdjacentTOCPages())
        return;
    // Guards the subtraction: the index is unsigned and would wrap below 0.
    if (index > 0)
        loadSectionsIfNeededForPageAtIndex(index - 1);
    if (index + 1 < numberOfPages())
        loadSectionsIfNeededForPageAtIndex(index + 1);
}

void TSNanoTOCViewController::loadSectionsIfNeededForSelectedPage()
{
    loadSectionsIfNeededForPageAtIndex(indexOfSelectedTOCView());
}

void TSNanoTOCViewController::loadSectionsIfNeededForSelectedAndAdjacentPages()
{
    const std::uint32_t index = indexOfSelectedTOCView();
    // Without a selected page there are no neighbours to work out, so nothing is loaded.
    if (index != TSTOCView::kNotFound)
        loadSectionsIfNeededForPageAtIndexAndAdjacentPages(index);
}

void TSNanoTOCViewController::tryReload()
{
    const auto preferences = TSPreferences::sharedInstance();
    const double now = platform::Date::now().timeIntervalSince1970();
    const bool always = platform::UserDefaults::standard()->boolForKey(
        QStringLiteral("DebugAlwaysReloadWhenButtonPressed"));
    // A full reload is allowed once per interval, counted in seconds. With an interval of 60, a
    // second try after 20 seconds falls through to the loading of needed feeds below. The debug
    // default lifts the limit.
    if (always
        || now - preferences->unixTimeOfLastForcedTOCRefresh() > preferences->forcedTOCReloadInterval()) {
        // Stored before the delegate is called, so a second try made while the reload is starting
        // already finds the new time.
        preferences->setUnixTimeOfLastForcedTOCRefresh(now);
        if (auto d = delegate())
            d->tocViewControllerReloadAllSections(*this);
        return;
    }
    // Inside the interval nothing is reloaded for show: the pages on screen load only the feeds
    // that still need it, and only those tiles show a loader.
    loadSectionsIfNeededForSelectedAndAdjacentPages();
    // This path may find no feed to load, and then no notification would come to end the
    // refreshing state; the timer ends it instead.
    setPullToRefreshIdleAfterDelay();
}

void TSNanoTOCViewController::setPullToRefreshIdleAfterDelay()
{
    // Kept in a member so that a later call replaces the earlier timer.
    pullToRefreshResetTimer_
        = platform::RunLoop::main().scheduleTimer(kPullToRefreshResetDelay, false, [this] {
              if (pullToRefreshView_)
                  pullToRefreshView_->setRefreshMode(TSNanoPullToRefreshMode::Pull);
          });
}

// --- Life cycle --------------------------------------------------------------------------------------

void TSNanoTOCViewController::viewDidLoad()
{
    TSNanoViewController::viewDidLoad();
    auto self = sharedFrom(this);
    // The engine, the refresh view and the recognizer are made once and reused if the view is
    // loaded again.
    if (!flipViewController_) {
        flipViewController_ = TSFlipViewController::create();
        flipViewController_->setOrientation(0);
        flipViewController_->setDataSource(std::static_pointer_cast<TSFlipViewDataSource>(self));
        flipViewController_->setDelegate(std::static_pointer_cast<TSFlipViewControllerDelegate>(self));
    }
    auto flipView = flipViewController_->view();
    flipView->setFrame(view()->bounds());
    flipView->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // The order of containment: the child is added, then its view, and it is told of its parent
    // last, when both are in place.
    addChildViewController(flipViewController_);
    view()->addSubview(flipView);
    flipViewController_->didMoveToParentViewController(this);
    if (!pullToRefreshView_) {
        pullToRefreshView_ = std::make_shared<TSNanoPullToRefreshView>();
        pullToRefreshView_->setBackgroundColor(TSColorPalette::socialBoxBackgroundColor());
        flipViewController_->setReverseBookendView(pullToRefreshView_);
    }
    if (!longPressRecognizer_) {
        // The action string joins the handler to the recognizer, so it must be spelled the same
        // here and in addTarget() below.
        handle(platform::GestureAction { "handleLongPress:" },
            [this](platform::GestureRecognizer& recognizer) { handleLongPress(recognizer); });
        longPressRecognizer_ = std::make_shared<platform::LongPressGestureRecognizer>();
        longPressRecognizer_->setMinimumPressDuration(kLongPressDuration);
        longPressRecognizer_->addTarget(std::static_pointer_cast<platform::Responder>(self),
            platform::GestureAction { "handleLongPress:" });
        longPressRecognizer_->setDelegate(
            std::static_pointer_cast<platform::GestureRecognizerDelegate>(self));
        view()->addGestureRecognizer(longPressRecognizer_);
    }
    // Comes last because the reload makes the engine ask this object for pages, which needs the
    // data source and the view's bounds.
    flipViewController_->reloadDataWithSelectedIndex(0);
}

void TSNanoTOCViewController::viewDidLayoutSubviews()
{
    TSNanoViewController::viewDidLayoutSubviews();
    // Goes through all cached pages, including those not on screen, so that a neighbour has the
    // right size when it is turned to. Pages that already fit are left untouched.
    for (const auto& [index, page] : viewsForPageIndexes_)
        if (page->frame().size != view()->bounds().size)
            page->setFrame(view()->bounds());
}

void TSNanoTOCViewController::viewWillAppear(bool animated)
{
    // The four appearance methods make this same test before doing anything, so the base class and
    // the flip engine get matching calls while the screen is shown in the history stack.
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewWillAppear(animated);
    ts_tryForwardViewWillAppear(flipViewController_.get(), animated);
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->logAndSendEnterEventWithIdentifier(QStringLiteral("toc"));
}

void TSNanoTOCViewController::viewDidAppear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewDidAppear(animated);
    ts_tryForwardViewDidAppear(flipViewController_.get(), animated);
    if (auto page = selectedTOCView())
        page->didBecomeSelectedPageView();
    loadSectionsIfNeededForSelectedAndAdjacentPages();
    tryShowFlipHint();
    const auto user = TSUser::currentUser();
    // A missing user is treated like one who hasn't been shown the first-launch lightbox: the page
    // may give its hint.
    if (!user || !user->isFirstLaunchLightboxAlreadyShown())
        if (auto page = std::dynamic_pointer_cast<TSTOCView>(flipViewController_->activeView()))
            page->tryShowHint();
}

void TSNanoTOCViewController::viewWillDisappear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewWillDisappear(animated);
    ts_tryForwardViewWillDisappear(flipViewController_.get(), animated);
    // A screen presented over the root keeps the page's visit open; leaving the page ends it.
    const platform::ViewController* root = this;
    // Climbs to the outermost parent, because that is the controller asked for a presented screen.
    while (root->parentViewController())
        root = root->parentViewController();
    if (auto page = selectedTOCView(); page && !root->presentedViewController())
        page->finishUsageLogging();
    // Drops distant pages while out of sight but keeps the direct neighbours, ready for the first
    // flip after the return.
    removeTOCViewsBeyondDistance(1);
}

void TSNanoTOCViewController::viewDidDisappear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewDidDisappear(animated);
    // Editing doesn't survive leaving the contents, so the person comes back to tiles that open
    // and not to tiles being edited.
    setEditing(false);
    ts_tryForwardViewDidDisappear(flipViewController_.get(), animated);
}

void TSNanoTOCViewController::willRotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation, double duration)
{
    TSNanoViewController::willRotateToInterfaceOrientation(orientation, duration);
    ts_tryForwardWillRotateToInterfaceOrientation(flipViewController_.get(), orientation, duration);
}

void TSNanoTOCViewController::didRotateFromInterfaceOrientation(platform::InterfaceOrientation from)
{
    TSNanoViewController::didRotateFromInterfaceOrientation(from);
    ts_tryForwardDidRotateFromInterfaceOrientation(flipViewController_.get(), from);
}

void TSNanoTOCViewController::didReceiveMemoryWarning()
{
    // Keeps the selected page alone. viewForIndex() builds the others again when the engine asks
    // for them.
    removeTOCViewsBeyondDistance(0);
}

void TSNanoTOCViewController::tryScrollToTop()
{
    if (flipViewController_ && flipViewController_->selectedIndex() > 0
        && !flipViewController_->isCurrentlyFlipping())
        flipViewController_->flipToTop();
}

bool TSNanoTOCViewController::canRecognizeAppNavigationGestures() const
{
    // A swipe between screens would compete with a page being turned or a tile being moved, so
    // both states refuse it.
    return !(flipViewController_ && flipViewController_->isCurrentlyFlipping()) && !editing_;
}

void TSNanoTOCViewController::tryShowFlipHint()
{
    auto defaults = platform::UserDefaults::standard();
    // The hint is for someone who has opened a section but has not yet turned past the first page,
    // and it is given once. The last test keeps a second call from starting another round while
    // the first one waits.
    if (!defaults->boolForKey(kNanoTOCUserHasVisitedAnySection)
        || defaults->boolForKey(kNanoTOCHasFlippedPastFirstPage)
        || defaults->boolForKey(kNanoTOCHasShownFlipHint) || ignoringForFlipHint_)
        return;
    // Recorded before the hint plays, so an application that quits during the delay won't show it
    // again.
    defaults->setBool(kNanoTOCHasShownFlipHint, true);
    (void)defaults->synchronize();
    platform::Application::shared().beginIgnoringInteractionEvents();
    // Remembers that one call to end the ignoring is owed. Either the timer's handler or the
    // destructor makes it, and the counts have to match.
    ignoringForFlipHint_ = true;
    flipHintTimer_
        = platform::RunLoop::main().scheduleTimer(kFlipHintDelay, false, [this] { showAnimatedFlipHint(); });
}

void TSNanoTOCViewController::showAnimatedFlipHint()
{
    // Touches are given back before the animation is started, and also when no engine exists to
    // play it.
    if (ignoringForFlipHint_) {
        ignoringForFlipHint_ = false;
        platform::Application::shared().endIgnoringInteractionEvents();
    }
    if (flipViewController_)
        flipViewController_->showAnimatedFlipHintWithDirection(0);
}

// --- The flip engine's data source and delegate ---------------------------------------------------

std::shared_ptr<platform::View> TSNanoTOCViewController::viewForIndex(std::int32_t index)
{
    if (index < 0 || std::uint32_t(index) >= numberOfPages())
        return nullptr;
    const auto pageIndex = std::uint32_t(index);
    auto page = cachedTOCViewAtIndex(pageIndex);
    if (!page) {
        page = TSTOCView::create(view()->bounds());
        page->setDelegate(std::static_pointer_cast<TSTOCViewDelegate>(sharedFrom(this)));
        // Stored before updateSections(), because questions from the page are answered by finding
        // it in this map; a page not yet in it would be told that it has no sections.
        viewsForPageIndexes_[pageIndex] = page;
    }
    // The page index and the live setting are renewed for a cached page too, since an edit of the
    // sections can change what belongs at that index.
    page->setTocPageIndex(pageIndex);
    page->setShowsLiveContent(pageAtIndexShowsLiveContent(pageIndex));
    page->updateSections();
    page->setFrame(view()->bounds());
    return page;
}

TSFlipIndexSet TSNanoTOCViewController::visibleIndexesForFlipViewController(TSFlipViewController&)
{
    TSFlipIndexSet indexes;
    for (std::uint32_t i = 0; i < numberOfPages(); ++i)
        indexes.insert(std::int32_t(i));
    return indexes;
}

bool TSNanoTOCViewController::flipViewControllerShouldFlipToTop(TSFlipViewController&)
{
    // Jumping to the first page would pull the contents away from under a held tile.
    return !draggingSectionButton_;
}

void TSNanoTOCViewController::willBeginFlippingFromView(
    TSFlipViewController&, platform::View*, std::int32_t, platform::View*, std::int32_t)
{
    // The load scheduled when the page came to rest waits for a page the person stays on.
    restFeedLoadTimer_.reset();
}

void TSNanoTOCViewController::didFlipFromIndex(
    TSFlipViewController&, std::int32_t fromIndex, std::int32_t toIndex, bool finished)
{
    if (fromIndex >= 0)
        if (auto page = cachedTOCViewAtIndex(std::uint32_t(fromIndex)))
            page->finishUsageLogging();
    auto& reader = platform::ScreenReader::shared();
    if (reader.isRunning())
        reader.post(platform::AccessibilityNotification::PageScrolled,
            platform::Value(platform::format(TSLocString(QStringLiteral("TOC_PAGE_N_OF_N_FORMAT")),
                std::int32_t(toIndex + 1), std::int32_t(numberOfPages()))));
    if (auto d = delegate())
        d->tocViewControllerDidFlip(*this, fromIndex, toIndex, finished);
}

void TSNanoTOCViewController::didComeToRestAtIndex(TSFlipViewController&, std::int32_t index, bool)
{
    if (draggingSectionButton_) {
        // A tile let go in mid-flip is put down here, once the page beneath it stands still. The
        // finger's place is the tile's centre less the offset: centre (100, 200) and offset (10,
        // -5) give (90, 205).
        if (shouldEndDraggingAfterFlip_) {
            shouldEndDraggingAfterFlip_ = false;
            auto center = draggingSectionButton_->center();
            endDraggingSectionButtonWithLocation(platform::Point(
                center.x - draggingCenterOffset_.width, center.y - draggingCenterOffset_.height));
        } else {
            // The tile is still held, so another flip may follow from where it is now.
            tryTriggerDragFlip();
        }
    }
    if (index >= 0) {
        const auto page = std::uint32_t(index);
        // Loading waits a little, so that quick flipping through pages starts no loads for those
        // passed on the way. The timer replaces the earlier one, and willBeginFlippingFromView()
        // cancels it.
        restFeedLoadTimer_ = platform::RunLoop::main().scheduleTimer(kRestFeedLoadDelay, false,
            [this, page] { loadSectionsIfNeededForPageAtIndexAndAdjacentPages(page); });
    }
    if (auto page = selectedTOCView())
        page->didBecomeSelectedPageView();
    auto defaults = platform::UserDefaults::standard();
    // Written at the first turn past page 0, after which tryShowFlipHint() has no reason left to
    // show the hint.
    if (index > 0 && !defaults->boolForKey(kNanoTOCHasFlippedPastFirstPage)) {
        defaults->setBool(kNanoTOCHasFlippedPastFirstPage, true);
        (void)defaults->synchronize();
    }
    if (index >= 0)
        if (auto page = cachedTOCViewAtIndex(std::uint32_t(index)))
            page->tryShowHint();
}

void TSNanoTOCViewController::didDragReverseBookendViewToAngle(TSFlipViewController&, float angle)
{
    if (!pullToRefreshView_ || pullToRefreshView_->refreshMode() == TSNanoPullToRefreshMode::Refreshing)
        return;
    // The limit is -pi/3, about -1.05 radians or -60 degrees: -1.2 arms the refresh, and easing
    // back to -0.9 disarms it. A refresh in progress has already returned above.
    pullToRefreshView_->setRefreshMode(angle < -std::numbers::pi_v<float> / 3
            ? TSNanoPullToRefreshMode::Release
            : TSNanoPullToRefreshMode::Pull);
}

void TSNanoTOCViewController::flipViewControllerDidEndDragging(TSFlipViewController&)
{
    // Letting go counts only while armed, so a shorter pull springs back with nothing reloaded.
    if (!pullToRefreshView_ || pullToRefreshView_->refreshMode() != TSNanoPullToRefreshMode::Release)
        return;
    nanoTOCIncrementStat(QStringLiteral("pullToRefreshTOC"));
    // Set before tryReload(), so that whatever the reload starts can put the view back to Pull
    // without being overwritten here.
    pullToRefreshView_->setRefreshMode(TSNanoPullToRefreshMode::Refreshing);
    tryReload();
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->logEventWithIdentifierLocally(QStringLiteral("nanoTOCPullToRefresh"));
}

// --- The pages' questions ----------------------------------------------------------------------------

void TSNanoTOCViewController::tableOfContentsViewWillUpdate(TSTOCView& view)
{
    setNeedsSnapshotLazy(&view);
}

void TSNanoTOCViewController::tableOfContentsViewDidUpdate(TSTOCView& view)
{
    setNeedsSnapshot(&view);
}

bool TSNanoTOCViewController::isTOCViewShown(TSTOCView& view)
{
    // A selected page under another screen does not count as shown.
    return selectedTOCView().get() == &view && isOnTopOfStack();
}

void TSNanoTOCViewController::didSelectFeed(TSTOCView&, const std::shared_ptr<TSFeed>& feed, platform::View*)
{
    if (!feed)
        return;
    if (auto d = delegate())
        d->tocViewControllerDidSelectSection(*this, feed->section());
}

bool TSNanoTOCViewController::isEditingForTableOfContentsView(TSTOCView&)
{
    return editing_;
}

std::uint32_t TSNanoTOCViewController::numberOfPagesForTableOfContentsView(TSTOCView&)
{
    return numberOfPages();
}

void TSNanoTOCViewController::tableOfContentsViewDidEndEditing(TSTOCView&)
{
    setEditing(false);
}

void TSNanoTOCViewController::tableOfContentsViewDidToggleEditing(TSTOCView&)
{
    setEditing(!editing_);
}

std::uint32_t TSNanoTOCViewController::overflowCountForTableOfContentsView(TSTOCView& view)
{
    const auto pages = sectionPages();
    // Just the last page reports an overflow. Its count includes the section that sectionPages()
    // took off to make room for the number.
    if (indexOfTOCView(&view) != pages.size() - 1)
        return 0;
    std::size_t placed = 0;
    for (const auto& page : pages)
        placed += page.size();
    return sections_.size() > placed ? std::uint32_t(sections_.size() - placed) : 0;
}

void TSNanoTOCViewController::tableOfContentsViewDidTapShowOverflow(TSTOCView&)
{
    if (auto d = delegate())
        d->tocViewControllerShowContentGuide(*this, { QStringLiteral("profile") });
}

void TSNanoTOCViewController::tableOfContentsViewDidTapAddSection(TSTOCView&)
{
    if (auto d = delegate())
        d->tocViewControllerDidTapContentGuideButton(*this);
}

void TSNanoTOCViewController::tableOfContentsViewDidTapReload(TSTOCView&)
{
    nanoTOCIncrementStat(QStringLiteral("refreshTOC"));
    // Follows the same interval as the pull, so repeated taps don't reload everything; the two
    // gestures are counted under separate keys.
    tryReload();
}

void TSNanoTOCViewController::tableOfContentsViewDidTapShowSettings(TSTOCView&)
{
    if (auto d = delegate())
        d->tocViewControllerShowSettings(*this);
}

void TSNanoTOCViewController::tableOfContentsViewDidTapSocialLoginPrompt(TSTOCView&)
{
    if (auto d = delegate())
        d->tocViewControllerShowContentGuide(*this, { QStringLiteral("accounts") });
}

void TSNanoTOCViewController::tableOfContentsViewDidTapTessaryAccountButton(TSTOCView&)
{
    if (auto d = delegate())
        d->tocViewControllerDidTapTessaryAccountButton(*this);
}

void TSNanoTOCViewController::tableOfContentsViewDidTapContentGuideButton(TSTOCView&)
{
    if (auto d = delegate())
        d->tocViewControllerDidTapContentGuideButton(*this);
}

void TSNanoTOCViewController::didTapSearchView(TSTOCView&, platform::View* searchView)
{
    if (auto d = delegate())
        d->tocViewControllerDidTapSearchView(*this, searchView);
}

QStringList TSNanoTOCViewController::sectionIdentifiersForTableOfContentsView(TSTOCView& view)
{
    QStringList identifiers;
    // A page that isn't in the cache has no index in range and gets an empty list; null sections
    // are skipped, so the list can be shorter than the page.
    for (const auto& section : sectionsForPageIndex(indexOfTOCView(&view)))
        if (section)
            identifiers << section->identifier();
    return identifiers;
}

std::shared_ptr<TSFeed> TSNanoTOCViewController::feedForSectionIdentifier(
    TSTOCView&, const QString& identifier)
{
    // Looks through the whole list and not just the asking page, so a section dragged in from
    // another page is found too. Without an item source the answer is null and nothing is logged.
    for (const auto& section : sections_)
        if (section && section->identifier() == identifier)
            return itemSource_ ? itemSource_->feedForSection(section) : nullptr;
    TS_LOG_ERROR(QStringLiteral("Couldn't find section for identifier=%1").arg(identifier));
    return nullptr;
}

std::shared_ptr<TSTOCSectionButton> TSNanoTOCViewController::draggingSectionButtonForTableOfContentsView(
    TSTOCView* view)
{
    // Just the page in front learns of the held tile, so two pages don't both lay it out. A null
    // view skips the test and gets the tile as it is.
    if (view && flipViewController_ && flipViewController_->activeView().get() != view)
        return nullptr;
    return draggingSectionButton_;
}

std::int32_t TSNanoTOCViewController::overflowDirectionForTableOfContentsView(TSTOCView& view)
{
    const auto pages = sectionPages();
    const QString dragged = draggingSectionButton_ ? draggingSectionButton_->sectionIdentifier() : QString();
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const auto& section : pages[p])
            if (section && section->identifier() == dragged)
                return indexOfTOCView(&view) < p ? 1 : -1;
    TS_ASSERT(false, QStringLiteral("Page index of drag button is out of bounds"));
    return -1;
}

std::optional<bool> TSNanoTOCViewController::canReorderSectionIdentifier(
    TSTOCView&, const QString& identifier)
{
    // The cover stories must stay first, as pageAtIndexHasCoverStories() looks for them nowhere
    // else. The optional is filled in for every identifier, so the page gets a definite yes or no.
    return !isCoverStoriesFeedIdentifier(identifier);
}

bool TSNanoTOCViewController::canRemoveSectionIdentifier(TSTOCView&, const QString& identifier)
{
    // Removal follows the same rule as moving, so the cover tile can't be taken away by editing.
    return !isCoverStoriesFeedIdentifier(identifier);
}
