// TSNanoRootViewController: the tab interface, whose tab bar is the bottom of the stack.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"
#include "TSNanoTabBarController.h"

#include "foundation/TSPreferences.h"
#include "guide/TSNanoSearchViewController.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "notifications/TSNotificationListViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "profiles/TSProfileViewController.h"
#include "social/TSSocialScreens.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"

#include <algorithm>

namespace {

std::shared_ptr<TSNanoViewController> phoneTabWithMask(
    std::shared_ptr<TSNanoViewController> controller, const QString& maskImageName)
{
    controller->nanoTabBarItem()->setMaskImageName(maskImageName);
    return controller;
}

} // namespace

bool TSNanoRootViewController::isTabOfTabBar(const platform::ViewController* screen) const
{
    if (!tabBar_ || !screen)
        return false;
    const auto& tabs = tabBar_->viewControllers();
    return std::any_of(tabs.begin(), tabs.end(), [&](const auto& tab) { return tab.get() == screen; });
}

std::shared_ptr<TSNanoTabBarController> TSNanoRootViewController::nanoTabBarController()
{
    if (tabBar_)
        return tabBar_;
    // The contents, search, what happened around the person, and the person's own profile.
    auto search = std::make_shared<TSNanoSearchViewController>();
    search->didSelectSection
        = [weak = weakFrom(this)](const SectionPtr& section, const QString& term, const QString&) {
              if (auto root = weak.lock())
                  root->didSelectSection(section, term);
          };
    auto notifications = std::make_shared<TSNotificationListViewController>();
    notifications->setShowCustomNavBar(true);
    notifications->setDelegate(
        std::static_pointer_cast<TSNotificationListViewControllerDelegate>(sharedFrom(this)));
    // The profile tab's grid shows the person's magazines, beside the contents of the first tab.
    auto ownProfile = makeProfileViewController(nullptr);
    ownProfile->setStartInMagazineCategory(true);
    TSNanoTabBarController::Controllers tabs {
        phoneTabWithMask(tocViewController(), QStringLiteral("tab-home-mask.png")),
        phoneTabWithMask(search, QStringLiteral("tab-search-mask.png")),
        phoneTabWithMask(notifications, QStringLiteral("tab-notifications-mask.png")),
        phoneTabWithMask(ownProfile, QStringLiteral("tab-profile-mask.png")),
    };
    tabBar_ = std::make_shared<TSNanoTabBarController>(std::move(tabs));
    tabBar_->setTabStyle(0);
    if (navigation_)
        tabBar_->setNanoNavigationController(navigation_);
    return tabBar_;
}

std::shared_ptr<TSNotificationListViewController>
TSNanoRootViewController::notificationListViewController() const
{
    if (navigation_)
        if (auto list = std::dynamic_pointer_cast<TSNotificationListViewController>(navigation_->top()))
            return list;
    if (tabBar_ && navigation_ && navigation_->top() == tabBar_)
        return std::dynamic_pointer_cast<TSNotificationListViewController>(tabBar_->selectedViewController());
    return nullptr;
}

bool TSNanoRootViewController::isNotificationsListShowing() const
{
    return notificationListViewController() != nullptr;
}

void TSNanoRootViewController::notificationListViewControllerDidSelectNotification(
    TSNotificationListViewController&, const ItemPtr& notification)
{
    // Said (and nothing opened) when the notification names no section.
    if (const auto section
        = notification ? TSNotificationListViewController::sectionForNotification(*notification) : nullptr)
        didSelectSection(section, QString());
}

void TSNanoRootViewController::notificationListViewControllerDidSelectSection(
    TSNotificationListViewController&, const SectionPtr& section)
{
    platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("contentGuide"), selectedSection(), selectedItem()));
    context.set(QStringLiteral("rootGroupIdentifier"), QStringLiteral("notifications"));
    usageFromContextDictionary_ = std::move(context).build();
    didSelectSection(section, QString());
}

void TSNanoRootViewController::notificationListViewControllerDidTapShowAllLikesForItem(
    TSNotificationListViewController&, const ItemPtr& item)
{
    if (item)
        socialScreens().showLikes(item, false);
}

void TSNanoRootViewController::dropStackRoots()
{
    if (contents_) {
        contents_->setDelegate({});
        contents_.reset();
    }
    tabBar_.reset();
}

void TSNanoRootViewController::rebuildStackRootForInterfaceType(bool animated)
{
    if (!navigation_)
        return;
    // A new bottom for the stack: the contents or the tabs are made again for the interface now set
    // (the simple interface keeps what it has), and the stack goes back to it.
    const std::int32_t type = TSPreferences::sharedInstance()->interfaceType();
    Controller bottom;
    FeedPtr coverFeed;
    if (type == 0 || type == 2) {
        dropStackRoots();
        bottom = type == 0 ? Controller(tocViewController()) : Controller(nanoTabBarController());
    } else if (type == 1
        && !isCoverStoriesTimeline(navigation_->stack().empty() ? nullptr : navigation_->stack().front())) {
        // The simple interface stands on the cover stories; once there, it keeps them.
        dropStackRoots();
        auto cover = coverStoriesTimelineViewController();
        coverFeed = cover ? cover->selectedFeed() : nullptr;
        bottom = cover;
    }
    if (bottom) {
        auto controllers = navigation_->stack();
        controllers.insert(controllers.begin(), bottom);
        navigation_->setViewControllers(std::move(controllers));
    } else if (type == 0) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to show a nil TOC view controller. There may be an issue "
                                            "with the lazy instantiation in -[TSNanoRootViewController "
                                            "tocViewController]"));
    }
    const FeedPtr previous = selectedFeed();
    navigation_->popToRootViewControllerAnimated(animated);
    if (coverFeed)
        didSetSelectedFeed(coverFeed, previous);
}

bool TSNanoRootViewController::isCoverStoriesTimeline(const Controller& controller) const
{
    const auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(controller);
    return timeline && timeline->selectedFeed() && timeline->selectedFeed()->isCoverStoriesFeed();
}

TSNanoRootViewController::TimelinePtr TSNanoRootViewController::coverStoriesTimelineViewController()
{
    const auto manager = TSSectionManager::defaultManager();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    if (!cover || !itemSource())
        return nullptr;
    setRestoringSectionOnLaunch(true);
    auto timeline = timelineViewControllerForFeed(itemSource()->feedForSection(cover), false);
    setRestoringSectionOnLaunch(false);
    return timeline;
}

void TSNanoRootViewController::settingDidChange(const platform::Notification& notification)
{
    TSRootViewController::settingDidChange(notification);
    const QString name = notification.userInfo().value(QStringLiteral("settingName")).toString();
    if (name == QStringLiteral("Hide5UpToc") && platform::UserDefaults::standard()->boolForKey(name))
        addPhoneUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("userDidTurnOff5UpToc")));
    // Another interface: its own bottom of the stack, with the cover stories above the tabs.
    if (name == QStringLiteral("DebugInterfaceType") && !firstLaunchViewController()) {
        rebuildStackRootForInterfaceType(false);
        if (navigation_ && tabBar_ && navigation_->top() == tabBar_)
            pushCoverStoriesTimelineAboveTabBar();
    }
}

void TSNanoRootViewController::pushCoverStoriesTimelineAboveTabBar()
{
    const auto manager = TSSectionManager::defaultManager();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    if (!cover || !itemSource() || !navigation_)
        return;
    const FeedPtr feed = itemSource()->feedForSection(cover);
    setRestoringSectionOnLaunch(true);
    auto timeline = timelineViewControllerForFeed(feed, false);
    setRestoringSectionOnLaunch(false);
    navigation_->pushViewController(timeline, false);
    didSetSelectedFeed(feed, nullptr);
}
