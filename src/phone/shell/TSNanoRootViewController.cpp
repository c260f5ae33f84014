#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"
#include "TSNanoTabBarController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootSignInFlow.h"
#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSResponderClasses.h"
#include "guide/TSNanoFirstLaunchViewController.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include <algorithm>

TSNanoRootViewController::TSNanoRootViewController(
    SectionPtr restoreSection, std::uint32_t restoreContentPageIndex, TSRootEnvironment environment)
    : TSRootViewController(std::move(restoreSection), restoreContentPageIndex, std::move(environment))
{
}

TSNanoRootViewController::~TSNanoRootViewController()
{
    if (navStackPan_)
        navStackPan_->setDelegate(nullptr);
}

void TSNanoRootViewController::setUp()
{
    TSRootViewController::setUp();
    // Features present their screens over the root of the running form.
    TSResponderClasses::registerRootClass<TSNanoRootViewController>(TSResponderClasses::Form::Phone);
    registerPhoneActions();
    registerAccountParts();
    registerProfileParts();
    registerGuideActions();
    registerTimelineItemActions();
    registerItemActionAnswers();
    observePhoneNotifications();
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

TSNanoRootViewController::Controller TSNanoRootViewController::stackRoot()
{
    if (auto firstLaunch = firstLaunchStackRoot())
        return firstLaunch;
    const std::int32_t type = TSPreferences::sharedInstance()->interfaceType();
    if (type == 2)
        return nanoTabBarController();
    // The simple interface opens on the cover stories, with the contents in the drawer.
    if (type == 1)
        if (auto cover = coverStoriesTimelineViewController())
            return cover;
    return tocViewController();
}

void TSNanoRootViewController::viewDidLoad()
{
    TSRootViewController::viewDidLoad();
    auto self = sharedFrom(this);
    auto preferences = TSPreferences::sharedInstance();
    if (preferences && !preferences->shouldAllowFirstLaunchSetup() && preferences->launchCount() == 1) {
        if (auto user = TSUser::currentUser(); user && user->tocSections().empty())
            addInitialFirstLaunchSectionsWithoutPicker();
    }
    const Controller root = stackRoot();
    const bool finished = !std::dynamic_pointer_cast<TSNanoFirstLaunchViewController>(root);
    usageFromContextDictionary_ = TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("startup"), nullptr, nullptr);

    if (!containerView_) {
        containerView_ = platform::View::create(view()->bounds());
        containerView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        view()->addSubview(containerView_);
    }

    // The last section shown, with its page, comes back above the contents.
    FeedPtr restored;
    std::uint32_t restoredPage = kNotFound;
    if (restoreSection() && restoreContentPageIndex() != kNotFound && itemSource()) {
        restored = itemSource()->feedForSection(restoreSection());
        restoredPage = restoreContentPageIndex();
    }
    setRestoreSection(nullptr);
    setRestoreContentPageIndex(kNotFound);

    if (!navigation_) {
        navigation_ = std::make_shared<TSNanoNavigationController>();
        navigation_->setDelegate(std::static_pointer_cast<TSNanoNavigationControllerDelegate>(self));
        navigation_->view()->setFrame(containerView_->bounds());
        // A child, so that the root's appearance reaches the stack and the screen on top of it.
        addChildViewController(navigation_);
        containerView_->addSubview(navigation_->view());
        navigation_->didMoveToParentViewController(this);
        navigation_->pushViewController(root, false);
        if (isCoverStoriesTimeline(root))
            didSetSelectedFeed(
                std::static_pointer_cast<TSNanoTimelineViewController>(root)->selectedFeed(), nullptr);
        // The tab interface opens on the cover stories above its tabs.
        if (root == tabBar_ && !(restored && !restored->items().empty()))
            pushCoverStoriesTimelineAboveTabBar();
    }
    if (restored && !restored->items().empty()) {
        setRestoringSectionOnLaunch(true);
        showFeed(restored, false, restoredPage);
        setRestoringSectionOnLaunch(false);
    }
    installDebugImageLoadingLabel();
    reloadAllSections(nullptr);
    tryUpdatingConfig();
    // The simple and tab interfaces open on the cover stories: they and the first sections load now.
    if (finished && TSPreferences::sharedInstance()->interfaceType() != 0 && itemSource()) {
        const auto manager = TSSectionManager::defaultManager();
        const auto cover = manager ? manager->coverStoriesSection() : nullptr;
        const FeedPtr coverFeed = cover ? itemSource()->feedForSection(cover) : nullptr;
        std::vector<FeedPtr> feeds;
        if (coverFeed && coverFeed != restored)
            feeds.push_back(coverFeed);
        prefetchTopTOCFeedsPlusFeeds(feeds);
    }
    if (!navStackPan_) {
        handle(platform::GestureAction { "handlePan:" }, [this](platform::GestureRecognizer& recognizer) {
            if (auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&recognizer))
                handlePan(*pan);
        });
        navStackPan_ = std::make_shared<platform::PanGestureRecognizer>();
        navStackPan_->setMaximumNumberOfTouches(1);
        navStackPan_->addTarget(
            std::static_pointer_cast<platform::Responder>(self), platform::GestureAction { "handlePan:" });
        navStackPan_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(self));
        view()->addGestureRecognizer(navStackPan_);
    }
}

void TSNanoRootViewController::viewWillAppear(bool animated)
{
    TSRootViewController::viewWillAppear(animated);
    if (canBleedIntoStatusBar())
        setNeedsStatusBarAppearanceUpdate();
}

void TSNanoRootViewController::viewDidAppear(bool animated)
{
    TSRootViewController::viewDidAppear(animated);
    tryShowTessaryAccountSignInSuccessToastMessage();
}

void TSNanoRootViewController::didReceiveMemoryWarning()
{
    TSRootViewController::didReceiveMemoryWarning();
    lastPoppedTimeline_.reset();
    if (contents_)
        contents_->didReceiveMemoryWarning();
}

// --- The stack ---------------------------------------------------------------------------------------

TSNanoRootViewController::TimelinePtr TSNanoRootViewController::topTimelineViewController() const
{
    return navigation_ ? std::dynamic_pointer_cast<TSNanoTimelineViewController>(navigation_->top())
                       : nullptr;
}

TSNanoRootViewController::TimelinePtr TSNanoRootViewController::selectedTimelineViewController() const
{
    if (!navigation_)
        return nullptr;
    const auto& stack = navigation_->stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(*it))
            return timeline;
    return nullptr;
}

TSRootViewController::FeedPtr TSNanoRootViewController::selectedFeed() const
{
    auto timeline = selectedTimelineViewController();
    return timeline ? timeline->selectedFeed() : nullptr;
}

TSRootViewController::ItemPtr TSNanoRootViewController::selectedItem() const
{
    // The nearest screen from the top that shows an item: an opened item, else a timeline's.
    if (navigation_) {
        const auto& stack = navigation_->stack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (auto detail = std::dynamic_pointer_cast<TSNanoDetailViewController>(*it))
                return detail->selectedItem();
            if (auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(*it))
                return timeline->selectedItem();
        }
    }
    return nullptr;
}

void TSNanoRootViewController::resetNavigationStack()
{
    if (navigation_)
        navigation_->popToRootViewControllerAnimated(false);
}

// --- Feeds and sections ------------------------------------------------------------------------------

TSNanoRootViewController::TimelinePtr TSNanoRootViewController::timelineViewControllerForFeed(
    const FeedPtr& feed, bool reuseLastPoppedTimelineIfPossible)
{
    if (reuseLastPoppedTimelineIfPossible && lastPoppedTimeline_
        && lastPoppedTimeline_->selectedFeed() == feed)
        return lastPoppedTimeline_;
    lastPoppedTimeline_.reset();
    auto timeline = TSNanoTimelineViewController::create(itemSource());
    timeline->setDelegate(std::static_pointer_cast<TSNanoTimelineViewControllerDelegate>(sharedFrom(this)));
    timeline->setSelectedFeed(feed);
    return timeline;
}

void TSNanoRootViewController::showFeed(const FeedPtr& feed, bool animated, std::uint32_t pageIndex)
{
    TS_ASSERT_MAIN_THREAD();
    if (!feed || !navigation_)
        return;
    const FeedPtr previous = selectedFeed();
    if (isPopoverShown())
        dismissPopoverAnimated(animated);
    if (presentedViewController())
        dismissViewController(true);
    auto timeline = timelineViewControllerForFeed(feed, true);
    if (feed->needsRefresh() && !isRestoringSectionOnLaunch() && itemSource() && feed->section())
        itemSource()->uncacheFeedsForSections({ feed->section() });
    if (pageIndex != kNotFound)
        timeline->setPageIndexToSelect(
            std::int32_t(std::min<std::uint32_t>(pageIndex, kTSFlipIndexNotFound)));
    navigation_->pushViewController(timeline, animated);
    didSetSelectedFeed(feed, previous);
}

void TSNanoRootViewController::showFeedForSection(
    const SectionPtr& section, bool animated, const platform::Value& fromContext)
{
    if (!section || !itemSource())
        return;
    if (fromContext.isValid())
        usageFromContextDictionary_ = fromContext;
    showFeed(itemSource()->feedForSection(section), animated);
}

void TSNanoRootViewController::showSectionForItem(const ItemPtr& item)
{
    if (!item)
        return;
    auto link = item->fullItemSectionLink();
    if (!link && item->primarySourceItem())
        link = item->primarySourceItem()->fullItemSectionLink();
    if (!link || !itemSource())
        return;
    if (auto feed = selectedFeed(); feed && feed->section())
        link->setPrivate(feed->section()->isPrivate());
    showFeed(itemSource()->feedForSection(link), true);
}

void TSNanoRootViewController::showSectionForAuthorOfItem(const ItemPtr& item)
{
    if (!item || !item->authorSectionLink() || !itemSource())
        return;
    auto link = item->authorSectionLink();
    link->setDisplayName(item->authorDisplayName());
    if (auto feed = selectedFeed(); feed && feed->section())
        link->setPrivate(feed->section()->isPrivate());
    showFeed(itemSource()->feedForSection(link), true);
}

void TSNanoRootViewController::showSectionForLink(
    const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& fromView)
{
    if (!link)
        return;
    if (auto feed = selectedFeed(); feed && feed->section())
        link->setPrivate(feed->section()->isPrivate());
    std::shared_ptr<TSItem> item;
    for (platform::View* view = fromView.get(); view && !item; view = view->superview())
        if (auto* itemView = dynamic_cast<TSNanoTimelineItemView*>(view))
            item = itemView->item();
    platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("sectionLink"), selectedSection(), item ? item : selectedItem()));
    context.set(QStringLiteral("linkType"), link->typeString());
    context.set(QStringLiteral("linkTargetType"), link->targetTypeString());
    if (item) {
        context.set(QStringLiteral("userIdentifier"), item->authorID());
        context.set(QStringLiteral("serviceName"), item->serviceName());
    }
    showFeedForSection(link, true, std::move(context).build());
}

void TSNanoRootViewController::didSelectSection(const SectionPtr& section, const QString& searchQuery)
{
    TS_ASSERT_MAIN_THREAD();
    if (!section)
        return;
    const QString identifier = section->identifier();
    const auto services = TSServiceManager::defaultManager();
    const auto user = TSUser::currentUser();
    if (services && services->serviceWithId(identifier) && user
        && !user->isLoggedIntoServiceNamed(identifier)) {
        presentAccountSetupControllerWithServiceNamed(identifier);
        return;
    }
    if (identifier == QStringLiteral("tessaryAccountLogin")) {
        presentTessaryAccountLoginViewWithContextString(QStringLiteral("sectionPicker"));
        return;
    }
    // The query belongs to the timeline this pick opens, and to none opened later.
    hideContentGuideAndShowSection(section, searchQuery);
}

void TSNanoRootViewController::hideContentGuideAndShowSection(
    const SectionPtr& section, const QString& searchQuery)
{
    if (!section || !itemSource())
        return;
    const FeedPtr feed = itemSource()->feedForSection(section);
    const FeedPtr previous = selectedFeed();
    if (isShowingTOCDrawer()) {
        replaceTopViewControllerWithNewTimelineViewControllerForFeed(feed, previous, searchQuery);
        hideTOCDrawer();
        return;
    }
    auto timeline = timelineViewControllerForFeed(feed, true);
    timeline->setSearchQueryString(searchQuery);
    if (feed->needsRefresh() && itemSource() && feed->section())
        itemSource()->uncacheFeedsForSections({ feed->section() });
    navigation_->pushViewController(timeline, true);
    didSetSelectedFeed(feed, previous);
}

void TSNanoRootViewController::didSetSelectedFeed(const FeedPtr& feed, const FeedPtr& previousFeed)
{
    const Controller top = navigation_ ? navigation_->top() : nullptr;
    if (top != contents_ && top != lastPoppedTimeline_)
        lastPoppedTimeline_.reset();
    if (feed && feed->isReloadingFromScratch() && !feed->items().empty()) {
        feed->setCancelledReload(true);
        feed->setNeedsRefresh(true);
    }
    // Leaving a service for another drops its sub-section drawer unless the service keeps it.
    if (subsectionNavigationController_
        && !(subsectionNavigationController_->isViewLoaded()
            && subsectionNavigationController_->view()->window())
        && !flows().signIn().shouldPreserveFSSWhenNavigatingFromSection(
            previousFeed ? previousFeed->section() : nullptr, feed ? feed->section() : nullptr))
        subsectionNavigationController_.reset();
    if (auto timeline = topTimelineViewController())
        timeline->setUsageFromContextDict(usageFromContextDictionary_);
    usageFromContextDictionary_ = platform::Value();
}

void TSNanoRootViewController::replaceCurrentTimelineWithFeed(const FeedPtr& feed)
{
    if (!feed || !navigation_)
        return;
    if (auto timeline = topTimelineViewController()) {
        // Everything between the stack's bottom and the timeline goes; the timeline stays.
        const auto stack = navigation_->stack();
        for (std::size_t i = 1; i + 1 < stack.size(); ++i)
            navigation_->removeViewController(stack[i]);
        const FeedPtr previous = timeline->selectedFeed();
        timeline->setSelectedFeed(feed);
        didSetSelectedFeed(feed, previous);
        return;
    }
    navigation_->replaceTopViewControllerWithViewController(timelineViewControllerForFeed(feed, false));
    didSetSelectedFeed(feed, nullptr);
}

void TSNanoRootViewController::replaceTopViewControllerWithNewTimelineViewControllerForFeed(
    const FeedPtr& feed, const FeedPtr& previousFeed, const QString& searchQuery)
{
    if (!feed || !navigation_)
        return;
    auto timeline = timelineViewControllerForFeed(feed, false);
    timeline->setSearchQueryString(searchQuery);
    // The contents stay at the bottom: a timeline picked from the drawer goes above them.
    if (navigation_->top() == contents_)
        navigation_->pushViewController(timeline, false);
    else
        navigation_->replaceTopViewControllerWithViewController(timeline);
    didSetSelectedFeed(feed, previousFeed);
}

void TSNanoRootViewController::contentsViewControllerDidSelectSection(const SectionPtr& section)
{
    if (!section)
        return;
    usageFromContextDictionary_ = TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("toc"), section, nullptr);
    didSelectSection(section, QString());
}

// --- The timelines' callbacks ------------------------------------------------------------------------
