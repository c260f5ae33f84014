// TSNanoRootViewController: the profile screens and people lists on the phone's stack, and the
// profiles' follow button in the timelines.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"
#include "TSNanoProfileScreens.h"

#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "phone/timeline/TSNanoProfileFollowButton.h"
#include "platform/base/Logger.h"
#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileViewController.h"

void TSNanoRootViewController::registerProfileParts()
{
    // The timelines' profile bars and headers follow with the profiles' button.
    TSNanoProfileFollowButton::install();
}

std::shared_ptr<TSProfileViewController> TSNanoRootViewController::makeProfileViewController(
    const SectionPtr& section)
{
    auto screens = std::make_shared<TSNanoProfileScreens>(
        std::static_pointer_cast<TSNanoRootViewController>(sharedFrom(static_cast<platform::Object*>(this))));
    auto screen = std::make_shared<TSProfileViewController>();
    screen->setContext(screens);
    screen->setDelegate(std::static_pointer_cast<TSProfileViewControllerDelegate>(screens));
    screen->setProfileSection(section);
    return screen;
}

void TSNanoRootViewController::showProfileForSection(const SectionPtr& section)
{
    if (!navigation_)
        return;
    navigation_->pushViewController(makeProfileViewController(section), true);
}

void TSNanoRootViewController::showFindFriendsViewController()
{
    if (!navigation_)
        return;
    auto screens = std::make_shared<TSNanoProfileScreens>(
        std::static_pointer_cast<TSNanoRootViewController>(sharedFrom(static_cast<platform::Object*>(this))));
    auto find = std::make_shared<TSFindFriendsViewController>();
    find->setContext(screens);
    find->setDelegate(std::static_pointer_cast<TSFindFriendsViewControllerDelegate>(screens));
    find->setShowCloseButton(true);
    navigation_->pushViewController(find, true);
}

void TSNanoRootViewController::timelineViewControllerDidTapFindFriends(TSNanoTimelineViewController&)
{
    showFindFriendsViewController();
}

void TSNanoRootViewController::answerItemViewDidTapShowProfileSection(
    TSItemView*, std::shared_ptr<TSSectionLink> link)
{
    if (!link) {
        TS_LOG_WARNING(QStringLiteral("A profile was tapped without its section; nothing to show."));
        return;
    }
    // A person of the service has a profile screen; any other author's section opens as a timeline.
    if (link->isTessaryProfile())
        showProfileForSection(link);
    else
        showSectionForLink(link, nullptr);
}
