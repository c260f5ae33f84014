/*
 * Builds the phone's four-tab bar on first request, keeps it in tabBar_ until it is dropped, and
 * brings the activity list to the screen. The list can live in two places, as a tab of the bar or
 * as a screen of its own on the navigation stack, so the lookups check both before a new one is
 * made. This object is the delegate of both kinds of list and turns their picks into calls on the
 * host, as the search tab's callback does for search. Where a pick carries a usage context, the
 * context is given to the host before the section is opened.
 */
#include "TSNanoRootTabBar.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootTabBarHost.h"
#include "TSNanoTOCViewController.h"
#include "TSNanoTabBarController.h"

#include "model/TSSection.h"
#include "phone/guide/TSNanoSearchViewController.h"
#include "profiles/TSProfileViewController.h"
#include "usage/TSUsageFactoryV1.h"

#include <algorithm>

namespace {

// Gives back the controller it was handed, with the mask set on its tab item, so the calls can
// stand directly in the list of tabs. The controller is used at once and must not be null.
std::shared_ptr<TSNanoViewController> tabBarTabWithMask(
    std::shared_ptr<TSNanoViewController> controller, const QString& maskImageName)
{
    controller->nanoTabBarItem()->setMaskImageName(maskImageName);
    return controller;
}

} // namespace

// The object has to live in a shared_ptr, because weakFrom(this) and sharedFrom(this) are used for
// the search callback and the lists' delegate.
std::shared_ptr<TSNanoRootTabBar> TSNanoRootTabBar::create(TSNanoRootTabBarHost& host)
{
    return std::make_shared<TSNanoRootTabBar>(Key(), host);
}

TSNanoRootTabBar::TSNanoRootTabBar(Key, TSNanoRootTabBarHost& host)
    : host_(host)
{
}

TSNanoRootTabBar::~TSNanoRootTabBar() = default;

bool TSNanoRootTabBar::isTabOfTabBar(const platform::ViewController* screen) const
{
    // Asking does not make the bar: before first use, or after a drop, the answer is no for every
    // screen.
    if (!tabBar_ || !screen)
        return false;
    // Tabs are compared by address, so a screen opened from a tab does not count as one.
    const auto& tabs = tabBar_->viewControllers();
    return std::any_of(tabs.begin(), tabs.end(), [&](const auto& tab) { return tab.get() == screen; });
}

std::shared_ptr<TSNanoTabBarController> TSNanoRootTabBar::nanoTabBarController()
{
    // After dropTabBar() everything below runs again: search, activity list and profile are new
    // objects, while the contents screen is whatever the host hands out.
    if (tabBar_)
        return tabBar_;
    // The contents, search, what happened around the person, and the person's own profile.
    auto search = std::make_shared<TSNanoSearchViewController>();
    // The callback holds this object weakly. The tab bar owns the search screen and this object
    // owns the tab bar, so a strong capture would be a cycle that keeps all three alive.
    search->didSelectSection = [weak = weakFrom(this)](const std::shared_ptr<TSSection>& section,
                                   const QString& term, const QString& exitPath) {
        const auto self = weak.lock();
        if (!self)
            return;
        // A pick in the search tab says where it came from, as one in the quick search does.
        platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("search"), self->host_.selectedSection(), self->host_.selectedItem()));
        // The search term and exit path are optional: an empty one leaves its key out instead of
        // storing an empty string.
        if (!term.isEmpty())
            context.set(QStringLiteral("searchTerm"), term);
        if (!exitPath.isEmpty())
            context.set(QStringLiteral("exitPath"), exitPath);
        self->host_.setUsageFromContextDictionary(std::move(context).build());
        self->host_.didSelectSection(section, term);
    };
    auto notifications = std::make_shared<TSNotificationListViewController>();
    notifications->setShowCustomNavBar(true);
    notifications->setDelegate(
        std::static_pointer_cast<TSNotificationListViewControllerDelegate>(sharedFrom(this)));
    // The profile tab's grid shows the person's magazines, beside the contents of the first tab.
    auto ownProfile = host_.makeProfileViewController(nullptr);
    ownProfile->setStartInMagazineCategory(true);
    TSNanoTabBarController::Controllers tabs {
        tabBarTabWithMask(host_.tocViewController(), QStringLiteral("tab-home-mask.png")),
        tabBarTabWithMask(search, QStringLiteral("tab-search-mask.png")),
        tabBarTabWithMask(notifications, QStringLiteral("tab-notifications-mask.png")),
        tabBarTabWithMask(ownProfile, QStringLiteral("tab-profile-mask.png")),
    };
    // The order of the list gives the tab indexes: 0 contents, 1 search, 2 notifications, 3
    // profile. showNotificationList() finds its tab by type, so it does not depend on that order.
    tabBar_ = std::make_shared<TSNanoTabBarController>(std::move(tabs));
    tabBar_->setTabStyle(0);
    if (const auto navigation = host_.nanoNavigationController())
        tabBar_->setNanoNavigationController(navigation);
    return tabBar_;
}

std::shared_ptr<TSNotificationListViewController> TSNanoRootTabBar::notificationListViewController() const
{
    // The top of the stack is tried first, then the bar's selected tab. A list lower in the stack,
    // in an unselected tab, or in a bar covered by another screen gives null.
    const auto navigation = host_.nanoNavigationController();
    if (navigation)
        if (auto list = std::dynamic_pointer_cast<TSNotificationListViewController>(navigation->top()))
            return list;
    const std::shared_ptr<TSNanoViewController> tabBar = tabBar_;
    if (tabBar_ && navigation && navigation->top() == tabBar)
        return std::dynamic_pointer_cast<TSNotificationListViewController>(tabBar_->selectedViewController());
    return nullptr;
}

void TSNanoRootTabBar::showNotificationList()
{
    const auto navigation = host_.nanoNavigationController();
    if (!navigation || isNotificationsListShowing())
        return;
    // Only a bar that already exists is searched; none is made here just to show the list.
    if (tabBar_) {
        const auto& tabs = tabBar_->viewControllers();
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            if (std::dynamic_pointer_cast<TSNotificationListViewController>(tabs[index])) {
                // Screens above the bar are popped first, otherwise the tab would change
                // underneath them.
                if (navigation->top() != std::static_pointer_cast<TSNanoViewController>(tabBar_))
                    navigation->popToViewController(tabBar_, true);
                tabBar_->setSelectedIndex(std::uint32_t(index), true);
                return;
            }
        }
    }
    // Reached when there is no bar, or when none of its tabs is an activity list.
    replaceCurrentTimelineWithNotifications();
}

std::shared_ptr<TSNotificationListViewController> TSNanoRootTabBar::notificationsViewController()
{
    auto list = std::make_shared<TSNotificationListViewController>();
    list->setDelegate(std::static_pointer_cast<TSNotificationListViewControllerDelegate>(sharedFrom(this)));
    list->setShowCustomNavBar(true);
    list->setShowMenuButtonInCustomNavBar(true);
    list->setShowSearchButtonInCustomNavBar(true);
    return list;
}

void TSNanoRootTabBar::replaceCurrentTimelineWithNotifications()
{
    if (const auto navigation = host_.nanoNavigationController())
        navigation->replaceTopViewControllerWithViewController(notificationsViewController());
}

void TSNanoRootTabBar::pushNotificationsViewController()
{
    const auto navigation = host_.nanoNavigationController();
    // Only the top screen itself is checked. A list selected inside the tab bar does not stop the
    // push, unlike in showNotificationList().
    if (!navigation || std::dynamic_pointer_cast<TSNotificationListViewController>(navigation->top()))
        return;
    navigation->pushViewController(notificationsViewController(), true);
}

// Opens the section with an empty search query and sets no usage context, unlike the section
// handler below. A null notification is treated like one that names no section.
void TSNanoRootTabBar::notificationListViewControllerDidSelectNotification(
    TSNotificationListViewController&, const ItemPtr& notification)
{
    // Said (and nothing opened) when the notification names no section.
    if (const auto section
        = notification ? TSNotificationListViewController::sectionForNotification(*notification) : nullptr)
        host_.didSelectSection(section, QString());
}

void TSNanoRootTabBar::notificationListViewControllerDidSelectSection(
    TSNotificationListViewController&, const std::shared_ptr<TSSection>& section)
{
    // The pick is recorded with the content guide as its source, and the root group tells it apart
    // as coming from notifications.
    platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("contentGuide"), host_.selectedSection(), host_.selectedItem()));
    context.set(QStringLiteral("rootGroupIdentifier"), QStringLiteral("notifications"));
    host_.setUsageFromContextDictionary(std::move(context).build());
    host_.didSelectSection(section, QString());
}

void TSNanoRootTabBar::notificationListViewControllerDidTapShowAllLikesForItem(
    TSNotificationListViewController&, const ItemPtr& item)
{
    host_.showLikes(item);
}
