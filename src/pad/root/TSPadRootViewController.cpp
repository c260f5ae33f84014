/*
 * Assembles the tablet's root screen from its collaborators and passes the platform's lifecycle,
 * rotation, memory and request callbacks on to them. setUp must come first: it makes the page
 * turning, paging, ads, web and compose objects that viewDidLoad and the forwarding methods use.
 * viewDidLoad then builds the container and the flip engine, settles the first-launch state and
 * chooses the first page, by restoring a section or showing the cover. From then on
 * selectedPageIndex_ and the page sequence are the shared state. Whatever changes the pages'
 * number or shape must end in reloadFlipData, so that the engine asks for them again.
 */
#include "TSPadRootViewController.h"

#include "TSPadComposeOverlay.h"
#include "TSPadFullscreenWeb.h"
#include "TSPadItemPaging.h"
#include "TSPadRootAdPlacement.h"
#include "TSPadRootFlipping.h"
#include "TSPadRootGridDelegate.h"
#include "TSPadRootItemActions.h"
#include "TSPadRootPanGestures.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootUsageEvents.h"
#include "TSPadRootViewControllerActivityHost.h"
#include "TSPadRootViewControllerAdsHost.h"
#include "TSPadRootViewControllerComposeHost.h"
#include "TSPadRootViewControllerFlippingHost.h"
#include "TSPadRootViewControllerItemActionsHost.h"
#include "TSPadRootViewControllerItemsHost.h"
#include "TSPadRootViewControllerTOCHost.h"
#include "TSPadRootViewControllerWebHost.h"
#include "user/TSFeedSocialActivity.h"
// Account setup, the item sheet, popovers, search and the content guide, lightboxes.
#include "TSPadAccountSetup.h"
#include "TSPadItemActionSheet.h"
#include "TSPadRootLightboxes.h"
#include "TSPadRootPopovers.h"
#include "TSPadRootViewControllerAccountHost.h"
#include "TSPadRootViewControllerActionSheetHost.h"
#include "TSPadRootViewControllerLightboxesHost.h"
#include "TSPadRootViewControllerPopoversHost.h"
#include "TSPadRootViewControllerSearchHost.h"
#include "TSPadSearchAndGuide.h"
#include "pad/items/TSEmbeddedWebContainerView.h"

#include "app/TSHistoryController.h"
#include "app/TSRootFlows.h"
#include "app/TSRootLinkFlow.h"
#include "app/TSRootReadMarksFlow.h"
#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSResponderClasses.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "layout/TSEndCardPage.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSReachability.h"
#include "net/TSSectionManager.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "toc/TSCoverView.h"
#include "ui/TSHinting.h"
#include "ui/TSSpinnerButton.h"
#include "usage/TSUsageLogger.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

// The sequence is declared ahead of the root's other members and so is built before them. It may
// store these callbacks but must not call them while it is being constructed, because they read
// containerView_ and adPlacement_.
TSPadRootViewController::TSPadRootViewController(
    SectionPtr restoreSection, std::uint32_t restoreContentPageIndex, TSRootEnvironment environment)
    : TSRootViewController(std::move(restoreSection), restoreContentPageIndex, std::move(environment))
    , pages_(TSPadPageSequence::Environment {
          .tilesOnPage = [this](Index page, bool coverStories, bool live) -> Index {
              // Until viewDidLoad makes the container, the screen's bounds decide the orientation.
              const platform::Rect bounds
                  = containerView_ ? containerView_->bounds() : platform::Screen::mainScreen().bounds();
              // A square area counts as portrait, because the comparison includes equality.
              return maximumNumberOfButtonsForPageIndex(
                  page, coverStories, live, bounds.size.width <= bounds.size.height);
          },
          .isFirstLaunchSetupFinished = [this] { return isFirstLaunchSetupFinished(); },
          .coverStoriesSection = [this]() -> std::shared_ptr<TSSection> {
              // The explicit this is needed: inside the constructor the bare name means the
              // parameter, which has already been handed to the base class by move.
              const auto& manager = this->environment().sectionManager;
              return manager ? manager->coverStoriesSection() : nullptr;
          },
          // Ad pages whose picture is not ready for this orientation are passed over.
          .unreadyAdContentIndexes =
              [this] {
                  // Before setUp creates the ad placement the list is empty, so no page is passed
                  // over.
                  return adPlacement_ ? adPlacement_->unreadySectionAdPageIndexes() : std::vector<Index>();
              },
      })
{
}

// The observation tokens go first, so the root stops listening before its views are taken apart.
// Page views are held by shared pointers and can outlive the root, which is why the grids and the
// picker are made to forget their delegate here. Cached pages that are not grids fail the cast and
// are skipped.
TSPadRootViewController::~TSPadRootViewController()
{
    feedObservations_.clear();
    observations_.clear();
    for (auto& [index, view] : viewsForItemPageIndexes_)
        if (auto grid = std::dynamic_pointer_cast<TSGridView>(view))
            grid->setDelegate({});
    if (firstLaunchPickerView_)
        firstLaunchPickerView_->setDelegate({});
}

// The first contents page is 3 by 3 whatever the other flags say, so it holds 9 tiles. Later pages
// hold 12 with live content and 20 without. Page 0 is relative to the table of contents, not the
// absolute index in the sequence.
TSPadPageSequence::Index TSPadRootViewController::maximumNumberOfButtonsForPageIndex(
    Index relativePage, bool hasCoverStories, bool showsLiveContent, bool portrait)
{
    Index columns = 3, rows = 3;
    if (relativePage != 0) {
        if (showsLiveContent) {
            columns = portrait ? 3 : 4;
            rows = portrait ? 4 : 3;
        } else {
            columns = portrait ? 4 : 5;
            rows = portrait ? 5 : 4;
        }
    }
    // The cover-stories tile spans two cells and counts as one tile.
    constexpr Index coverCells = 2 * 1;
    // One tile takes two cells, so the count drops by one: the first page with cover stories gives
    // 9 + 1 - 2 = 8 tiles. The smallest grid has 9 cells, so the subtraction cannot pass below
    // zero.
    return hasCoverStories ? columns * rows + 1 - coverCells : columns * rows;
}

// Answers false, meaning not handled, while the page turning does not exist yet.
bool TSPadRootViewController::accessibilityPerformEscape()
{
    return flipping_ && flipping_->accessibilityPerformEscape();
}

// Reads the shared preferences on each call and keeps no copy, so a change made during viewDidLoad
// is seen by the page sequence at once.
bool TSPadRootViewController::isFirstLaunchSetupFinished() const
{
    return TSPreferences::sharedInstance()->isFirstLaunchSetupFinished();
}

// Kept out of the constructor because the observers below need a weak pointer to the root, and no
// shared pointer owns an object while its constructor is running. Each host is made just before
// the collaborators that are given a reference to it. The members are declared in the same order,
// so a host is destroyed only after the root has let go of those collaborators. Keep both orders
// when adding a pair.
void TSPadRootViewController::setUp()
{
    TSRootViewController::setUp();
    // Features present their screens over the root of the running form.
    TSResponderClasses::registerRootClass<TSPadRootViewController>(TSResponderClasses::Form::Tablet);
    registerPadRootActions(*this, *this);
    flippingHost_ = std::make_unique<TSPadRootViewControllerFlippingHost>(*this);
    flipping_ = TSPadRootFlipping::create(*flippingHost_);
    itemsHost_ = std::make_unique<TSPadRootViewControllerItemsHost>(*this);
    itemPaging_ = std::make_shared<TSPadItemPaging>(*itemsHost_);
    // Takes the paging object by reference as well, so itemPaging_ has to exist by now.
    gridDelegate_ = std::make_shared<TSPadRootGridDelegate>(*itemsHost_, *itemPaging_);
    panGestures_ = TSPadRootPanGestures::create(*itemsHost_);
    tocHost_ = std::make_unique<TSPadRootViewControllerTOCHost>(*this);
    tocFlow_ = TSPadRootTOCFlow::create(*tocHost_);
    activityHost_ = std::make_unique<TSPadRootViewControllerActivityHost>(*this);
    socialActivity_ = std::make_shared<TSFeedSocialActivity>(*activityHost_);
    usageEvents_ = std::make_shared<TSPadRootUsageEvents>(*activityHost_);
    webHost_ = std::make_unique<TSPadRootViewControllerWebHost>(*this);
    fullscreenWeb_ = TSPadFullscreenWeb::create(*webHost_);
    adsHost_ = std::make_unique<TSPadRootViewControllerAdsHost>(*this);
    adPlacement_ = TSPadRootAdPlacement::create(*adsHost_);
    itemActionsHost_ = std::make_unique<TSPadRootViewControllerItemActionsHost>(*this);
    itemActions_ = TSPadRootItemActions::create(*itemActionsHost_);
    composeHost_ = std::make_unique<TSPadRootViewControllerComposeHost>(*this);
    composeOverlay_ = TSPadComposeOverlay::create(*composeHost_);
    setUpPanels();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Registers a member function for a notification from any sender. The block holds the root
    // weakly, since a strong pointer would let the notification center keep the root alive.
    // Locking it also keeps the root in existence until the handler returns, and a root already
    // gone is passed over.
    auto on = [this, &center](const QString& name,
                  void (TSPadRootViewController::*handler)(const platform::Notification&)) {
        observations_.push_back(center.addObserver(
            name, {}, [weak = weakFrom(this), handler](const platform::Notification& notification) {
                if (auto self = weak.lock())
                    ((*self).*handler)(notification);
            }));
    };
    on(platform::kApplicationDidEnterBackgroundNotification, &TSPadRootViewController::didEnterBackground);
    on(kTSReachabilityChangedNotification, &TSPadRootViewController::reachabilityDidChange);
    on(kTSHistoryControllerWillResetBackButtonStackNotification,
        &TSPadRootViewController::willResetBackButtonStack);
}

platform::Rect TSPadRootViewController::containerFrame()
{
    // This platform draws no status bar over the application, so the container fills the root view.
    return view() ? view()->bounds() : platform::Screen::mainScreen().bounds();
}

// Makes the bare root view at the screen's size. viewDidLoad sizes the container from this view
// and puts everything else inside it.
void TSPadRootViewController::loadView()
{
    auto root = platform::View::create(platform::Screen::mainScreen().bounds());
    root->setBackgroundColor(platform::Color::white(0));
    root->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    root->setUserInteractionEnabled(true);
    setView(root);
}

// Order matters throughout: the container comes before the flip view that fills it, the user's
// state is settled before the contents sections are read from it, and the sections are set before
// a page index is worked out. The flip data is reloaded last, when both the page count and the
// selected page are known.
void TSPadRootViewController::viewDidLoad()
{
    TS_ASSERT_MAIN_THREAD();
    TSRootViewController::viewDidLoad();
    auto root = view();

    containerView_ = TSPadContainerView::create(containerFrame());
    containerView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    containerView_->setBackgroundColor(platform::Color::white(0));
    root->addSubview(containerView_);

    flipViewController_ = TSFlipViewController::create();
    flipViewController_->setOrientation(1);
    flipViewController_->setMinimumFlipGestureDistance(3.0f);
    // One object serves as both the data source and the delegate. Both are set before the engine's
    // view is asked for below.
    flipViewController_->setDataSource(std::static_pointer_cast<TSFlipViewDataSource>(flipping_));
    flipViewController_->setDelegate(std::static_pointer_cast<TSFlipViewControllerDelegate>(flipping_));
    auto flipView = flipViewController_->view();
    // Takes the container's bounds rather than its frame, because the flip view lies in the
    // container's own coordinates.
    flipView->setFrame(containerView_->bounds());
    flipView->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // The engine is a child of the root, so that it hears when the pages come on screen and when
    // they turn with the device: it takes no page pictures until it is shown, and a turn would
    // otherwise fold blank halves, and pictures taken in the other orientation would be kept.
    addChildViewController(flipViewController_);
    containerView_->addSubview(flipView);
    // Completes the step begun by addChildViewController, and comes after the engine's view is in
    // the hierarchy, as view controller containment expects.
    flipViewController_->didMoveToParentViewController(this);
    // A device that reports one processor, or none, works on a single layer at a time; others may
    // have up to ten under way.
    flipViewController_->setMaximumNumberOfInflightLayers(
        platform::DeviceInfo::current()->processorCount() <= 1 ? 1 : 10);
    panGestures_->prepareGestureRecognizers();

    auto preferences = TSPreferences::sharedInstance();
    auto user = TSUser::currentUser();
    // Three outcomes: an unfinished setup with a user who is already set up is marked finished; an
    // unfinished setup without one starts again from a reset user; a finished setup may still need
    // its starting sections.
    if (!preferences->isFirstLaunchSetupFinished()) {
        // Losing the defaults must not wipe a person who set the reader up: a stored user with the
        // own account or chosen sections has finished the first launch whatever the defaults say.
        const bool storedUserIsSetUp = user && (user->tessaryAccount() || !user->tocSections().empty());
        if (storedUserIsSetUp) {
            TS_LOG_WARNING(QStringLiteral("First-launch state lost; keeping the stored user"));
            // Written before the first page is chosen, as the page sequence and the code below ask
            // this preference again.
            preferences->setFirstLaunchSetupFinished(true);
        } else {
            TSUser::resetUserAndTOCSections(true);
            // Fetched again because the pointer taken above is to the user from before the reset.
            user = TSUser::currentUser();
            TSUsageLogger::sharedLogger()->logAndSendEnterEventWithIdentifier(QStringLiteral("first_launch"));
        }
    } else if (!preferences->shouldAllowFirstLaunchSetup() && user && user->tocSections().empty()
        && preferences->launchCount() == 1) {
        // Reached only when setup counts as finished, the picker is not allowed, the user has no
        // sections and this is launch number 1. On a later launch an empty list stays empty, so
        // sections the person removed do not come back.
        addInitialFirstLaunchSectionsWithoutPicker();
    }
    // With no user the list is empty. The contents are not reloaded here, as the first page has
    // not been chosen yet.
    setTocSections(user ? user->tocSectionsWithCoverStories() : SectionList(), false);
    tocIdentifier_ = kFavoritesTOCIdentifier;

    // Stays false if there is nothing to restore, the feed is missing or has no items, or the
    // index is out of range. In each of these cases the normal starting page is shown instead.
    bool restored = false;
    if (restoreSection() && restoreContentPageIndex() != kNotFound) {
        // Raised only around the restore, so that code run by selectFeed can tell it from a
        // section the person opened.
        setRestoringSectionOnLaunch(true);
        auto feed = itemSource() ? itemSource()->feedForSection(restoreSection()) : nullptr;
        if (feed && !feed->items().empty()) {
            const Index first = pages_.firstContentPageIndex();
            // The saved index counts from the section's first page, while the sequence counts from
            // the cover. If content starts at 5 and the saved index is 2, the absolute page is 7.
            // The sum can fall below the first content page only by wrapping round, which the next
            // test catches.
            const Index absolute = first + restoreContentPageIndex();
            if (absolute < first) {
                TS_ASSERTION_FAILURE(platform::format(
                    QStringLiteral("Trying to restore to absolute page index %u"), absolute));
            } else {
                selectFeed(feed, absolute);
                restored = true;
            }
        }
        // The saved place is cleared whether or not it could be used, so it is tried only once.
        setRestoreSection(nullptr);
        setRestoreContentPageIndex(kNotFound);
        setRestoringSectionOnLaunch(false);
    }
    if (!restored) {
        // The debug preference skips the cover: to the first contents page once setup is finished,
        // otherwise to the first-launch page.
        Index initial = TSPadPageSequence::coverPageIndex;
        if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugSkipCover")))
            initial = isFirstLaunchSetupFinished() ? TSPadPageSequence::firstTOCPageIndex
                                                   : TSPadPageSequence::firstLaunchPageIndex;
        showPageAtIndex(initial, false);
    }
    // Loads the sections when the start is the cover. A restored section or a skipped cover does
    // not set this off.
    if (selectedPageIndex_ == TSPadPageSequence::coverPageIndex)
        reloadAllSections(nullptr);
    tryUpdatingConfig();
    reloadFlipData(true);
}

// Placing an ad is first tried here, once the root is on screen, and again after each rotation.
void TSPadRootViewController::viewDidAppear(bool animated)
{
    TSRootViewController::viewDidAppear(animated);
    adPlacement_->tryInsertNextAd();
}

// The deferred form marks the engine as needing a reload and returns. The immediate form rebuilds
// at once around the selected page. Either way the engine is told that the number of views changed
// before it reloads, so that it does not work from the old count.
void TSPadRootViewController::reloadFlipData(bool immediately)
{
    // Before viewDidLoad there is no engine, and nothing to do: viewDidLoad ends with a full
    // reload of its own.
    if (!flipViewController_)
        return;
    if (!immediately) {
        flipViewController_->noteDataSourceNumberOfViewsChanged();
        flipViewController_->setNeedsReloadData();
        return;
    }
    flipViewController_->noteDataSourceNumberOfViewsChanged();
    // The engine takes signed indexes, and no selection is passed as its own not-found value, not
    // as page 0, which would be a real page.
    flipViewController_->forceReloadDataImmediatelyWithSelectedIndex(
        selectedPageIndex_ ? static_cast<std::int32_t>(*selectedPageIndex_) : kTSFlipIndexNotFound);
}

// -- Lifecycle ------------------------------------------------------------------------------------

void TSPadRootViewController::didEnterBackground(const platform::Notification&)
{
    // The page pictures taken in advance go first, then the page views are trimmed to those around
    // the selected page.
    if (flipping_)
        flipping_->clearAllPreloadedSnapshots();
    updateCachedPages();
}

// Releases memory from the front layer backwards: the covered item, the page pictures and views,
// the back-button stack, and last the cached sections.
void TSPadRootViewController::didReceiveMemoryWarning()
{
    TS_ASSERT_MAIN_THREAD();
    TSRootViewController::didReceiveMemoryWarning();
    lastMemoryWarningTimeInterval_ = platform::Clock::current()->mediaTime();
    // The open item hidden under a page shown full screen lets its own page go.
    if (hasFullscreenWebView())
        if (const auto itemView = selectedItemView())
            itemView->didReceiveMemoryWarningWithFullscreenWebView();
    // A flip view here means that the root's own fold is running. Its pages are in use, so they
    // are not trimmed under it.
    if (flipping_ && flipping_->flipView()) {
        // The turn's end trims the pages.
        flipping_->didReceiveMemoryWarning();
    } else {
        if (flipping_) {
            flipping_->clearAllPreloadedSnapshots();
            flipping_->detachOnDeckView();
        }
        // An open item or web page keeps its own page only, and no contents page is made for this.
        const bool calm = !selectedItemView() && !hasFullscreenWebView();
        // The arguments are: keep the neighbouring pages, keep the contents pages, create a
        // contents page. On a plain section page this is true, true, false; with an item or web
        // page open it is false, false, false.
        updateCachedPagesPreservingAdjacentPages(calm, calm, false);
    }
    // The back-button stack keeps the pages of its newest frames only; the rest are laid out again
    // when the person goes back to them.
    TSHistoryController::sharedController()->trimForMemoryWarning();
    uncacheSectionsExceptSelectedAndBackButtonStackAndTOCAndAudio();
}

// Two kinds of page turn block rotation: the root's own fold and the flip engine's. Before the
// engine exists, only the fold is checked.
bool TSPadRootViewController::shouldAutorotate() const
{
    if (flipping_ && flipping_->flipView())
        return false;
    return !(flipViewController_ && flipViewController_->isCurrentlyFlipping());
}

// The flip view controller is a child of the root and hears the rotation from the platform itself.
void TSPadRootViewController::willRotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation, double duration)
{
    TSRootViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Stays set until didRotateFromInterfaceOrientation clears it, so isRotatingInterface() is
    // true for the whole turn.
    isRotatingInterface_ = true;
    // The item kept laid out under the open one would be laid out for the old shape.
    if (flipping_)
        flipping_->detachOnDeckView();
    // Grid pages are told when the turn begins and ends. The cover and other pages fail the cast
    // and get neither call.
    if (auto grid = std::dynamic_pointer_cast<TSGridView>(selectedPageView()))
        grid->willBeginRotationWithInterfaceOrientation(static_cast<std::int32_t>(orientation));
    if (composeOverlay_)
        composeOverlay_->showComposeViewAgainAfterRotation();
    TSHinting::cancelPresentedHintView();
}

void TSPadRootViewController::willAnimateRotationToInterfaceOrientation(
    platform::InterfaceOrientation orientation, double duration)
{
    TSRootViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    // The platform calls this inside the rotation's animation, so the search overlay moves along
    // with the turn.
    if (searchAndGuide_)
        searchAndGuide_->updateQuickSearchLayoutIfNeeded();
}

// Undoes what willRotateToInterfaceOrientation began, then brings the pages to the new shape:
// contents pages first, then ads, then page pictures. The engine is reloaded after all of them, so
// that it reads the final sequence.
void TSPadRootViewController::didRotateFromInterfaceOrientation(
    platform::InterfaceOrientation fromOrientation)
{
    TSRootViewController::didRotateFromInterfaceOrientation(fromOrientation);
    isRotatingInterface_ = false;
    if (auto grid = std::dynamic_pointer_cast<TSGridView>(selectedPageView()))
        grid->didFinishRotation();
    // The table of contents holds another number of tiles in the other orientation.
    pages_.setTocSections(pages_.tocSections());
    updateTOCViews();
    adPlacement_->tryInsertNextAd();
    if (flipping_) {
        // Pictures taken before the turn have the old shape and would show wrongly in the next
        // page turn.
        flipping_->clearAllPreloadedSnapshots();
        // Brings back the on-deck item that was detached when the rotation began. Only an open
        // item has one under it, so a plain grid page skips this.
        if (selectedItemView())
            flipping_->deferredAttachOnDeckView();
    }
    reloadFlipData(true);
    // Once the pages have their new shape the overlay is aimed again: during the turn's animation the
    // selected page may not have been laid out for it yet.
    if (searchAndGuide_)
        searchAndGuide_->updateQuickSearchLayoutIfNeeded();
}

// Looks in the selected grid first. At the grid's last item it crosses to the next page only while
// an item is open, and takes that page's first item. The result is null when there is no next page
// or it is not a grid, such as an ad page of another kind.
std::shared_ptr<TSItemView> TSPadRootViewController::nextItemView()
{
    auto grid = selectedGridView();
    if (!grid)
        return nullptr;
    if (auto next = grid->nextView())
        return next;
    if (!selectedItemView())
        return nullptr;
    // viewAtPageIndex can create the neighbouring page's view, so this lookup is not free of side
    // effects.
    auto index = nextPageIndex();
    auto nextGrid = index ? std::dynamic_pointer_cast<TSGridView>(viewAtPageIndex(*index)) : nullptr;
    return nextGrid ? nextGrid->firstView() : nullptr;
}

// The mirror of nextItemView: it enters the previous page at its last item, so that paging back
// follows the same order in reverse.
std::shared_ptr<TSItemView> TSPadRootViewController::previousItemView()
{
    auto grid = selectedGridView();
    if (!grid)
        return nullptr;
    if (auto previous = grid->previousView())
        return previous;
    if (!selectedItemView())
        return nullptr;
    auto index = previousPageIndex();
    auto previousGrid = index ? std::dynamic_pointer_cast<TSGridView>(viewAtPageIndex(*index)) : nullptr;
    return previousGrid ? previousGrid->lastView() : nullptr;
}

// The open item is tested first, because it lies over a page that stays selected. No selection,
// the cover and the first-launch page all fall through to "layout".
QString TSPadRootViewController::inferredContextForUsage() const
{
    if (selectedItemView())
        return QStringLiteral("detail");
    if (selectedPageIndex_ && pages_.isTOCPageIndex(*selectedPageIndex_))
        return QStringLiteral("toc");
    return QStringLiteral("layout");
}

void TSPadRootViewController::setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard)
{
    usageEvents_->setNavFromValueForUsageWithIsFromPasteboard(fromPasteboard);
}

void TSPadRootViewController::socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    // A message sent from the compose panel ends its posting and sends the panel off; the root's own
    // activity and commentary requests end here; every request then goes the common way.
    if (composeOverlay_)
        composeOverlay_->socialRequestFinished(request);
    if (socialActivity_)
        socialActivity_->socialRequestFinished(request);
    TSRootViewController::socialRequestFinished(request);
}

// The common handling comes first here, while socialRequestFinished leaves it until last. The
// closing notification has the request's context as its sender and names the request type, so a
// control can tell that its own request ended. A null request, or one whose context holds no
// object, posts nothing.
void TSPadRootViewController::socialRequestFailed(
    const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error)
{
    TSRootViewController::socialRequestFailed(request, error);
    // A message that did not go leaves the panel open with its text for another try.
    if (composeOverlay_)
        composeOverlay_->socialRequestFailed(request, error);
    if (socialActivity_)
        socialActivity_->socialRequestFailed(request);
    // The control that started the request stops its spinner.
    if (request)
        if (const auto context = request->context().toObject())
            platform::NotificationCenter::defaultCenter().post(TSStopSpinnerNotification, context,
                platform::Value::Dictionary {
                    { QStringLiteral("socialRequestType"),
                        platform::Value(static_cast<std::int32_t>(request->requestType())) } }
                    .build());
}

void TSPadRootViewController::imageUploadFailed(
    const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error)
{
    TSRootViewController::imageUploadFailed(request, error);
    if (composeOverlay_)
        composeOverlay_->imageUploadFailed(request, error);
}

// An empty keep list spares no page view, the selected one included, so the pages are made again
// from the edited magazine when next asked for.
void TSPadRootViewController::currentlySelectedMagazineDidFinishEditing()
{
    uncachePageViewsExceptViews({});
}

// -- The full-screen web view ---------------------------------------------------------------------

void TSPadRootViewController::displayWebViewWithURL(const platform::URL& url)
{
    fullscreenWeb_->displayWebViewWithURL(url);
}

// Guarded, unlike the neighbouring web calls, so it can be asked before setUp has run. Null then
// means the same as later: no web page is showing.
std::shared_ptr<platform::Object> TSPadRootViewController::displayingFullscreenWebView() const
{
    if (!fullscreenWeb_)
        return nullptr;
    return std::static_pointer_cast<platform::Object>(fullscreenWeb_->displayingFullscreenWebView());
}

TSRootViewController::ImagePtr TSPadRootViewController::shareByEmailImageForCurrentScreen() const
{
    return fullscreenWeb_->shareByEmailImageForCurrentScreen();
}

bool TSPadRootViewController::shouldPresentCoverStyleEmailComposer() const
{
    return fullscreenWeb_->shouldPresentCoverStyleEmailComposer();
}

// -- The compose overlay --------------------------------------------------------------------------

void TSPadRootViewController::showComposeForItem(const ItemPtr& item, std::int32_t type)
{
    composeOverlay_->showComposeForItem(item, type);
}

// Here the service picks where the message goes, in place of the numeric type used by the other
// two forms.
void TSPadRootViewController::showComposeForItemWithService(
    const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service)
{
    composeOverlay_->showComposeForItemWithService(item, service);
}

void TSPadRootViewController::showComposeForItemWithAccount(
    const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account)
{
    // The same overlay call as showComposeForItem, with the account named instead of left to the
    // default argument.
    composeOverlay_->showComposeForItem(item, type, account);
}
