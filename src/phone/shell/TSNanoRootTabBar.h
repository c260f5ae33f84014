#pragma once

#include "notifications/TSNotificationListViewController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <memory>

class TSNanoRootTabBarHost;
class TSNanoTabBarController;
namespace platform {
class ViewController;
}

// The phone's tab interface, whose tab bar is the bottom of the stack: the contents, search, what
// happened around the person (the notifications layer's activity list, of which it is the
// delegate) and the person's own profile. Made with create(); the root owns it. Main thread.
class TSNanoRootTabBar : public platform::Object, public TSNotificationListViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootTabBar>;
    using ItemPtr = std::shared_ptr<TSItem>;

    static std::shared_ptr<TSNanoRootTabBar> create(TSNanoRootTabBarHost& host);
    TSNanoRootTabBar(Key, TSNanoRootTabBarHost& host);
    ~TSNanoRootTabBar() override;
    QString className() const override { return QStringLiteral("TSNanoRootTabBar"); }

    // Made on first use.
    std::shared_ptr<TSNanoTabBarController> nanoTabBarController();
    // The tab bar when made, else null; it is made again on its next use after a drop.
    const std::shared_ptr<TSNanoTabBarController>& existingTabBarController() const { return tabBar_; }
    void dropTabBar() { tabBar_.reset(); }
    // Whether the screen is one of the tab bar's tabs (none made yet: no).
    bool isTabOfTabBar(const platform::ViewController* screen) const;
    // The activity list on display: the top of the stack, or the tab bar's selected tab.
    std::shared_ptr<TSNotificationListViewController> notificationListViewController() const;
    bool isNotificationsListShowing() const { return notificationListViewController() != nullptr; }
    // The activity list comes up: the tab bar's own tab when it has one, else in place of the screen
    // on top.
    void showNotificationList();
    // A new activity list for the stack (a new one each time), with the bar's menu and search.
    std::shared_ptr<TSNotificationListViewController> notificationsViewController();
    void replaceCurrentTimelineWithNotifications();
    // Pushed, animated, unless an activity list is on top already.
    void pushNotificationsViewController();

    void notificationListViewControllerDidSelectNotification(
        TSNotificationListViewController& list, const ItemPtr& notification) override;
    void notificationListViewControllerDidSelectSection(
        TSNotificationListViewController& list, const std::shared_ptr<TSSection>& section) override;
    void notificationListViewControllerDidTapShowAllLikesForItem(
        TSNotificationListViewController& list, const ItemPtr& item) override;

private:
    TSNanoRootTabBarHost& host_;
    std::shared_ptr<TSNanoTabBarController> tabBar_;
};
