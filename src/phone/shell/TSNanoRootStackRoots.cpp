/*
 * Picks the screen at the bottom of the phone's stack from the interface type in the preferences,
 * and swaps that screen when the type changes. The screens, the feed source and the selected feed
 * are reached through the host, so the class keeps no state beyond that reference. A changed
 * setting leads to a rebuild, which puts the new bottom under the present stack and pops down to
 * it. With the tab bar then on top, the cover stories are pushed over it as a second step.
 */
#include "TSNanoRootStackRoots.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootStackRootsHost.h"
#include "TSNanoTOCViewController.h"
#include "TSNanoTabBarController.h"

#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"

std::shared_ptr<TSNanoRootStackRoots> TSNanoRootStackRoots::create(TSNanoRootStackRootsHost& host)
{
    return std::make_shared<TSNanoRootStackRoots>(Key(), host);
}

TSNanoRootStackRoots::TSNanoRootStackRoots(Key, TSNanoRootStackRootsHost& host)
    : host_(host)
{
}

TSNanoRootStackRoots::~TSNanoRootStackRoots() = default;

TSNanoRootStackRoots::Controller TSNanoRootStackRoots::stackRoot()
{
    // An unfinished first launch wins over any interface type.
    if (auto firstLaunch = host_.firstLaunchStackRoot())
        return firstLaunch;
    const std::int32_t type = TSPreferences::sharedInstance()->interfaceType();
    if (type == 2)
        return host_.nanoTabBarController();
    // The simple interface opens on the cover stories, with the contents in the drawer.
    if (type == 1)
        if (auto cover = coverStoriesTimelineViewController())
            return cover;
    // Type 0 ends here, and so does type 1 when there is no cover stories section or item source
    // to build a timeline from.
    return host_.tocViewController();
}

void TSNanoRootStackRoots::rebuildStackRootForInterfaceType(bool animated)
{
    const auto navigation = host_.nanoNavigationController();
    if (!navigation)
        return;
    // A new bottom for the stack: the contents or the tabs are made again for the interface now set
    // (the simple interface keeps what it has), and the stack goes back to it.
    const std::int32_t type = TSPreferences::sharedInstance()->interfaceType();
    // Stays null when type 1 already stands on the cover stories or no cover timeline could be
    // made; the stack then just pops to the root it has.
    Controller bottom;
    std::shared_ptr<TSFeed> coverFeed;
    if (type == 0 || type == 2) {
        // Must come before the getters below, which would otherwise hand back the old screens.
        host_.dropContentsAndTabBar();
        bottom = type == 0 ? Controller(host_.tocViewController()) : Controller(host_.nanoTabBarController());
    } else if (type == 1
        && !isCoverStoriesTimeline(navigation->stack().empty() ? nullptr : navigation->stack().front())) {
        // The simple interface stands on the cover stories; once there, it keeps them.
        host_.dropContentsAndTabBar();
        auto cover = coverStoriesTimelineViewController();
        coverFeed = cover ? cover->selectedFeed() : nullptr;
        bottom = cover;
    }
    if (bottom) {
        // Works on a copy, put back whole. Going to type 2, a stack of contents and timeline
        // becomes tabs, contents, timeline, and the pop below leaves only the tabs.
        auto controllers = navigation->stack();
        controllers.insert(controllers.begin(), bottom);
        navigation->setViewControllers(std::move(controllers));
    } else if (type == 0) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to show a nil TOC view controller. There may be an issue "
                                            "with the lazy instantiation in -[TSNanoRootViewController "
                                            "tocViewController]"));
    }
    // Read before the pop, because a timeline leaving the stack can itself report another selected
    // feed (see TSNanoRootStack::didPopViewController).
    const auto previous = host_.selectedFeed();
    navigation->popToRootViewControllerAnimated(animated);
    if (coverFeed)
        host_.didSetSelectedFeed(coverFeed, previous);
}

// A null controller, as passed for an empty stack, gives false, so the rebuild goes ahead.
bool TSNanoRootStackRoots::isCoverStoriesTimeline(const Controller& controller) const
{
    const auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(controller);
    return timeline && timeline->selectedFeed() && timeline->selectedFeed()->isCoverStoriesFeed();
}

TSNanoRootStackRoots::TimelinePtr TSNanoRootStackRoots::coverStoriesTimelineViewController()
{
    const auto manager = TSSectionManager::defaultManager();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    const auto source = host_.itemSource();
    if (!cover || !source)
        return nullptr;
    // The flag covers only the making of the timeline and is lowered before the reload. Passing
    // false rules out reusing the last popped timeline.
    host_.setRestoringSectionOnLaunch(true);
    auto timeline = host_.timelineViewControllerForFeed(source->feedForSection(cover), false);
    host_.setRestoringSectionOnLaunch(false);
    // Stored stories at the bottom of the stack are brought up to date once it stands.
    if (timeline && TSItemSource::shouldTryAutomaticReloadAfterReturningToApp())
        timeline->tryAutomaticReloadAfterReturningToApp();
    return timeline;
}

void TSNanoRootStackRoots::settingDidChange(const QString& name)
{
    if (name == QStringLiteral("Hide5UpToc") && platform::UserDefaults::standard()->boolForKey(name))
        host_.addUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("userDidTurnOff5UpToc")));
    // Another interface: its own bottom of the stack, with the cover stories above the tabs.
    if (name == QStringLiteral("DebugInterfaceType") && !host_.firstLaunchViewController()) {
        // The rebuild comes first since it replaces the tab bar; the check after it holds for type
        // 2, where the new tabs are the top.
        rebuildStackRootForInterfaceType(false);
        const auto navigation = host_.nanoNavigationController();
        const Controller tabBar = host_.existingTabBarController();
        if (navigation && tabBar && navigation->top() == tabBar)
            pushCoverStoriesTimelineAboveTabBar();
    }
}

void TSNanoRootStackRoots::pushCoverStoriesTimelineAboveTabBar()
{
    const auto manager = TSSectionManager::defaultManager();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    const auto source = host_.itemSource();
    const auto navigation = host_.nanoNavigationController();
    if (!cover || !source || !navigation)
        return;
    const auto feed = source->feedForSection(cover);
    host_.setRestoringSectionOnLaunch(true);
    auto timeline = host_.timelineViewControllerForFeed(feed, false);
    host_.setRestoringSectionOnLaunch(false);
    navigation->pushViewController(timeline, false);
    // No previous feed is reported here, unlike in the rebuild.
    host_.didSetSelectedFeed(feed, nullptr);
}
