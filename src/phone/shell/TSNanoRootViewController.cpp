/*
 * Builds the phone root in two stages and answers what is on top of its navigation stack. Set-up
 * makes four host adapters and the collaborators that reach the root through them; the view life
 * cycle later asks those collaborators for the bottom screen, puts it on a navigation controller
 * inside a container view, and may put a restored section above it. The collaborators must
 * therefore exist before the view loads. The stack queries read the navigation controller afresh
 * at each call and keep no selection of their own, so they answer null until the view has loaded.
 */
#include "TSNanoRootViewController.h"

#include "TSNanoDetailViewController.h"
#include "TSNanoLightboxes.h"
#include "TSNanoNavigationController.h"
#include "TSNanoProfileScreens.h"
#include "TSNanoRootAccounts.h"
#include "TSNanoRootContentGuide.h"
#include "TSNanoRootDetail.h"
#include "TSNanoRootDrawers.h"
#include "TSNanoRootEscape.h"
#include "TSNanoRootFeedLoading.h"
#include "TSNanoRootFirstLaunch.h"
#include "TSNanoRootFlipping.h"
#include "TSNanoRootItemActions.h"
#include "TSNanoRootMagazines.h"
#include "TSNanoRootQuickSearch.h"
#include "TSNanoRootSections.h"
#include "TSNanoRootSocial.h"
#include "TSNanoRootStack.h"
#include "TSNanoRootStackRoots.h"
#include "TSNanoRootStatus.h"
#include "TSNanoRootSubsections.h"
#include "TSNanoRootTOC.h"
#include "TSNanoRootTabBar.h"
#include "TSNanoRootTimelines.h"
#include "TSNanoRootUsage.h"
#include "TSNanoRootUserChanges.h"
#include "TSNanoRootViewControllerOverlaysHost.h"
#include "TSNanoRootViewControllerPanelsHost.h"
#include "TSNanoRootViewControllerStackHost.h"
#include "TSNanoRootViewControllerTimelinesHost.h"
#include "TSNanoRootWeb.h"
#include "TSNanoTOCViewController.h"
#include "TSNanoTabBarController.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSResponderClasses.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

// Construction only hands the restore state and the environment to the common root. The hosts and
// collaborators stay null until setUp runs, so the accessors of this class that return them give
// null pointers in between.
TSNanoRootViewController::TSNanoRootViewController(
    SectionPtr restoreSection, std::uint32_t restoreContentPageIndex, TSRootEnvironment environment)
    : TSRootViewController(std::move(restoreSection), restoreContentPageIndex, std::move(environment))
{
}

// Defined here rather than in the header because the hosts are held by unique_ptr to classes the
// header only forward-declares; destroying them needs the complete types included above.
TSNanoRootViewController::~TSNanoRootViewController() = default;

std::span<const TSDeclinedAnswer> TSNanoRootViewController::declinedAnswers()
{
    // The phone answers every action and hook of the common root now.
    return {};
}

void TSNanoRootViewController::setUp()
{
    // First, because the life cycle methods below use the collaborators without a null check;
    // whatever the common set-up sets going must find them in place.
    makeCollaborators();
    TSRootViewController::setUp();
    // Features present their screens over the root of the running form.
    TSResponderClasses::registerRootClass<TSNanoRootViewController>(TSResponderClasses::Form::Phone);
    registerNanoRootActions(*this, *this);
    // Observing starts last, when the common set-up is done and every collaborator that an answer
    // might turn to has been made.
    userChanges_->observe();
    status_->observe();
}

// Works in four groups, each host before the collaborators that are given a reference to it. While
// an earlier group is being made the members of the later ones are still null: toc_, for example,
// does not exist yet when stackRoots_ is created. A new collaborator must come after its host, and
// its creation must not reach for members made further down.
void TSNanoRootViewController::makeCollaborators()
{
    stackHost_ = std::make_unique<TSNanoRootViewControllerStackHost>(*this);
    stack_ = TSNanoRootStack::create(*stackHost_);
    sections_ = TSNanoRootSections::create(*stackHost_);
    feedLoading_ = TSNanoRootFeedLoading::create(*stackHost_);
    stackRoots_ = TSNanoRootStackRoots::create(*stackHost_);
    firstLaunch_ = TSNanoRootFirstLaunch::create(*stackHost_);
    overlaysHost_ = std::make_unique<TSNanoRootViewControllerOverlaysHost>(*this);
    drawers_ = TSNanoRootDrawers::create(*overlaysHost_);
    quickSearch_ = TSNanoRootQuickSearch::create(*overlaysHost_);
    contentGuide_ = TSNanoRootContentGuide::create(*overlaysHost_);
    lightboxes_ = TSNanoLightboxes::create(*overlaysHost_);
    escape_ = TSNanoRootEscape::create(*overlaysHost_);
    flipping_ = TSNanoRootFlipping::create(*overlaysHost_);
    status_ = TSNanoRootStatus::create(*overlaysHost_);
    timelinesHost_ = std::make_unique<TSNanoRootViewControllerTimelinesHost>(*this);
    timelines_ = TSNanoRootTimelines::create(*timelinesHost_);
    subsections_ = TSNanoRootSubsections::create(*timelinesHost_);
    detail_ = TSNanoRootDetail::create(*timelinesHost_);
    toc_ = TSNanoRootTOC::create(*timelinesHost_);
    tabBar_ = TSNanoRootTabBar::create(*timelinesHost_);
    profileScreens_ = TSNanoProfileScreens::create(*timelinesHost_);
    panelsHost_ = std::make_unique<TSNanoRootViewControllerPanelsHost>(*this);
    itemActions_ = TSNanoRootItemActions::create(*panelsHost_);
    social_ = TSNanoRootSocial::create(*panelsHost_);
    web_ = TSNanoRootWeb::create(*panelsHost_);
    magazines_ = TSNanoRootMagazines::create(*panelsHost_);
    accounts_ = TSNanoRootAccounts::create(*panelsHost_);
    userChanges_ = TSNanoRootUserChanges::create(*panelsHost_);
    usage_ = TSNanoRootUsage::create(*panelsHost_);
}

// --- Life cycle --------------------------------------------------------------------------------------

void TSNanoRootViewController::loadView()
{
    auto root = platform::View::create(platform::Screen::mainScreen().bounds());
    root->setBackgroundColor(platform::Color());
    root->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    root->setUserInteractionEnabled(true);
    setView(root);
}

// The order matters: first sections, then the bottom of the stack, then the container, then the
// navigation controller, then the restored section on top, and only then the reloads and the
// prefetch. The container and the navigation controller are made only if they are missing.
void TSNanoRootViewController::viewDidLoad()
{
    TSRootViewController::viewDidLoad();
    auto preferences = TSPreferences::sharedInstance();
    // Only the very first launch with the set-up disallowed gets the initial sections, and only
    // for a user who has none: with a launch count of 2 an empty list stays empty. This precedes
    // the request for the stack's bottom, so the sections are already there when that screen is
    // made.
    if (preferences && !preferences->shouldAllowFirstLaunchSetup() && preferences->launchCount() == 1) {
        if (auto user = TSUser::currentUser(); user && user->tocSections().empty())
            addInitialFirstLaunchSectionsWithoutPicker();
    }
    const auto root = stackRoots_->stackRoot();
    // True for any bottom other than the first-launch screen. It holds back the prefetch at the
    // end while the person is still in the first launch.
    const bool finished = !std::dynamic_pointer_cast<TSNanoFirstLaunchViewController>(root);
    sections_->setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("startup"), nullptr, nullptr));

    if (!containerView_) {
        containerView_ = platform::View::create(view()->bounds());
        containerView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        view()->addSubview(containerView_);
    }

    // The last section shown, with its page, comes back above the contents; but not the cover
    // stories when they are about to reload after a long time away: the cover timeline reloads
    // them instead of showing stale ones.
    FeedPtr restored;
    // kNotFound stands for no page, so a restore needs both a section and a page index other than
    // this value.
    std::uint32_t restoredPage = kNotFound;
    const auto restoreManager = TSSectionManager::defaultManager();
    const auto coverSection = restoreManager ? restoreManager->coverStoriesSection() : nullptr;
    // The null tests come first because isEqual takes the cover section by reference. A restore
    // section other than the cover stories makes this false, however long the app was away.
    const bool coverReloads = restoreSection() && coverSection && restoreSection()->isEqual(*coverSection)
        && TSItemSource::shouldTryAutomaticReloadAfterReturningToApp();
    if (!coverReloads && restoreSection() && restoreContentPageIndex() != kNotFound && itemSource()) {
        restored = itemSource()->feedForSection(restoreSection());
        restoredPage = restoreContentPageIndex();
    }
    // Cleared whether or not the restore went ahead, so that a later pass cannot bring the same
    // section back. The feed and page needed below are already held in the two locals.
    setRestoreSection(nullptr);
    setRestoreContentPageIndex(kNotFound);

    if (!navigation_) {
        navigation_ = std::make_shared<TSNanoNavigationController>();
        // The delegate is set before the first push, so that the stack collaborator is in place to
        // hear of the bottom screen too.
        navigation_->setDelegate(std::static_pointer_cast<TSNanoNavigationControllerDelegate>(stack_));
        navigation_->view()->setFrame(containerView_->bounds());
        // A child, so that the root's appearance reaches the stack and the screen on top of it.
        addChildViewController(navigation_);
        containerView_->addSubview(navigation_->view());
        navigation_->didMoveToParentViewController(this);
        navigation_->pushViewController(root, false);
        // The static cast below relies on this check: only a root recognised as the cover stories
        // timeline is treated as a timeline. Its feed is reported as selected here because no
        // showFeed call opened it.
        if (stackRoots_->isCoverStoriesTimeline(root))
            sections_->didSetSelectedFeed(
                std::static_pointer_cast<TSNanoTimelineViewController>(root)->selectedFeed(), nullptr);
        // The tab interface opens on the cover stories above its tabs.
        const std::shared_ptr<TSNanoViewController> tabs = tabBar_->existingTabBarController();
        // Held as the base type so that it can be compared with root. With a restored feed that
        // has items, the cover stories are not pushed, and the restored section goes straight
        // above the tabs instead.
        if (tabs && root == tabs && !(restored && !restored->items().empty()))
            stackRoots_->pushCoverStoriesTimelineAboveTabBar();
    }
    // A feed without items is not opened, which leaves the bottom screen showing. The launch flag
    // is up only during showFeed, so sections opened later do not count as restored. A restored
    // page of 3 is passed on as it is, without animation.
    if (restored && !restored->items().empty()) {
        setRestoringSectionOnLaunch(true);
        sections_->showFeed(restored, false, restoredPage);
        setRestoringSectionOnLaunch(false);
    }
    status_->installDebugImageLoadingLabel();
    reloadAllSections(nullptr);
    tryUpdatingConfig();
    // The simple and tab interfaces open on the cover stories: they and the first sections load now.
    if (finished && TSPreferences::sharedInstance()->interfaceType() != 0 && itemSource()) {
        const auto manager = TSSectionManager::defaultManager();
        const auto cover = manager ? manager->coverStoriesSection() : nullptr;
        const FeedPtr coverFeed = cover ? itemSource()->feedForSection(cover) : nullptr;
        // Holds the cover feed or nothing. The comparison is by pointer, so the cover feed is left
        // out when it is the very feed taken for the restore; the top sections are requested even
        // if the list stays empty.
        std::vector<FeedPtr> feeds;
        if (coverFeed && coverFeed != restored)
            feeds.push_back(coverFeed);
        feedLoading_->prefetchTopTOCFeedsPlusFeeds(feeds);
    }
    drawers_->installNavigationStackPan();
}

void TSNanoRootViewController::viewWillAppear(bool animated)
{
    TSRootViewController::viewWillAppear(animated);
    if (status_->canBleedIntoStatusBar())
        status_->setNeedsStatusBarAppearanceUpdate();
}

void TSNanoRootViewController::viewDidAppear(bool animated)
{
    TSRootViewController::viewDidAppear(animated);
    tryShowTessaryAccountSignInSuccessToastMessage();
}

void TSNanoRootViewController::didReceiveMemoryWarning()
{
    TSRootViewController::didReceiveMemoryWarning();
    // Lets go of the timeline kept for coming back, so its memory can be freed once nothing else
    // holds it.
    stack_->forgetLastPoppedTimelineViewController();
    // The contents may not have been made yet, hence the null test.
    if (const auto contents = toc_->contentsViewController())
        contents->didReceiveMemoryWarning();
}

// --- The stack ---------------------------------------------------------------------------------------

TSNanoRootViewController::TimelinePtr TSNanoRootViewController::topTimelineViewController() const
{
    // Looks at the top screen only: a timeline covered by an opened item gives null here.
    return navigation_ ? std::dynamic_pointer_cast<TSNanoTimelineViewController>(navigation_->top())
                       : nullptr;
}

TSNanoRootViewController::TimelinePtr TSNanoRootViewController::selectedTimelineViewController() const
{
    if (!navigation_)
        return nullptr;
    const auto& stack = navigation_->stack();
    // Searches from the top down, so the uppermost timeline wins. With contents, timeline A and an
    // item detail on the stack, this returns A, while topTimelineViewController returns null.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(*it))
            return timeline;
    return nullptr;
}

std::shared_ptr<TSNanoDetailViewController> TSNanoRootViewController::topDetailViewController() const
{
    return navigation_ ? std::dynamic_pointer_cast<TSNanoDetailViewController>(navigation_->top()) : nullptr;
}

std::shared_ptr<TSNanoFirstLaunchViewController> TSNanoRootViewController::firstLaunchViewController() const
{
    return navigation_ ? std::dynamic_pointer_cast<TSNanoFirstLaunchViewController>(navigation_->top())
                       : nullptr;
}

std::shared_ptr<TSFlipViewController> TSNanoRootViewController::topFlipViewController() const
{
    if (auto firstLaunch = firstLaunchViewController())
        return firstLaunch->flipViewController();
    // An opened item turns its own inner pages, or none: never the timeline hidden under it.
    if (auto detail = topDetailViewController())
        return detail->existingFlipViewController();
    auto timeline = topTimelineViewController();
    return timeline ? timeline->flipViewController() : nullptr;
}

void TSNanoRootViewController::addUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    // An event goes to one receiver only, and the environment's takes precedence. With neither
    // that nor a logger already created, the event is dropped silently; logging an event does not
    // create the logger.
    if (environment().addUsageEvent)
        environment().addUsageEvent(event);
    else if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}
