// TSPhoneRootViewController: the tab interface, whose tab bar is the bottom of the stack.
#include "TSPhoneRootViewController.h"

#include "TSNanoNavigationController.h"
#include "TSNanoTabBarController.h"
#include "TSNanoTabPlaceholderViewController.h"

#include "foundation/TSStringManager.h"
#include "guide/TSNanoSearchViewController.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "profiles/TSProfileViewController.h"

namespace {

// Sets the mask on the controller's own tab item and returns the controller, so the call can stand
// directly in the list of tabs. The controller must not be null.
std::shared_ptr<TSNanoViewController> phoneTabWithMask(
    std::shared_ptr<TSNanoViewController> controller, const QString& maskImageName)
{
    controller->nanoTabBarItem()->setMaskImageName(maskImageName);
    return controller;
}

} // namespace

std::shared_ptr<TSNanoTabBarController> TSPhoneRootViewController::nanoTabBarController()
{
    // Later calls stop here, so the tabs and their state are built once and kept for the life of
    // the root.
    if (tabBar_)
        return tabBar_;
    // The contents, search, notifications and the person's own profile. The notifications screen is
    // not in the reader yet: its tab says so.
    auto search = std::make_shared<TSNanoSearchViewController>();
    // The root keeps the tab bar and the tab bar keeps this search screen, so the callback holds
    // the root weakly to avoid a cycle. Its third argument is not used.
    search->didSelectSection
        = [weak = weakFrom(this)](const SectionPtr& section, const QString& term, const QString&) {
              if (auto root = weak.lock())
                  root->didSelectSection(section, term);
          };
    // The profile tab's grid shows the person's magazines, beside the contents of the first tab.
    auto ownProfile = makeProfileViewController(nullptr);
    ownProfile->setStartInMagazineCategory(true);
    TSNanoTabBarController::Controllers tabs {
        phoneTabWithMask(tocViewController(), QStringLiteral("tab-home-mask.png")),
        phoneTabWithMask(search, QStringLiteral("tab-search-mask.png")),
        phoneTabWithMask(std::make_shared<TSNanoTabPlaceholderViewController>(
                             TSLocString(QStringLiteral("CONTENT_GUIDE_NOTIFICATIONS_SECTION_DISPLAY_NAME")),
                             TSLocString(QStringLiteral("NANO_TAB_NOTIFICATIONS_NOT_YET_MSG"))),
            QStringLiteral("tab-notifications-mask.png")),
        phoneTabWithMask(ownProfile, QStringLiteral("tab-profile-mask.png")),
    };
    tabBar_ = std::make_shared<TSNanoTabBarController>(std::move(tabs));
    tabBar_->setTabStyle(0);
    // The navigation controller may not exist yet when the tab bar is first asked for.
    if (navigation_)
        tabBar_->setNanoNavigationController(navigation_);
    return tabBar_;
}

// Puts the cover stories timeline on the stack, so that popping it uncovers the tab bar.
void TSPhoneRootViewController::pushCoverStoriesTimelineAboveTabBar()
{
    const auto manager = TSSectionManager::defaultManager();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    // If the cover section, the item source or the navigation controller is missing, nothing is
    // pushed and the selected feed stays as it was.
    if (!cover || !itemSource() || !navigation_)
        return;
    const FeedPtr feed = itemSource()->feedForSection(cover);
    // The flag is on only while the timeline is being made. It is cleared before the push and
    // before the feed is recorded, so both of those run as in ordinary navigation.
    setRestoringSectionOnLaunch(true);
    auto timeline = timelineViewControllerForFeed(feed, false);
    setRestoringSectionOnLaunch(false);
    navigation_->pushViewController(timeline, false);
    didSetSelectedFeed(feed, nullptr);
}
