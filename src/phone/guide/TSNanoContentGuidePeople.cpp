/*
 * Bridges the followed-people list and the friend finder back to the content guide. followingList
 * makes one bridge object and gives it to the list as both context and delegate; tapping find
 * friends hands that same object to the next screen. Picks from either screen end in the guide's
 * didPickSectionFromScreen, and they are dropped once the guide is gone.
 */
#include "phone/guide/TSNanoContentGuidePeople.h"

#include "phone/guide/TSNanoContentGuideViewController.h"
#include "user/TSUser.h"

std::shared_ptr<TSProfileListViewController> TSNanoContentGuidePeople::followingList(
    const std::shared_ptr<TSNanoContentGuideViewController>& guide, const std::shared_ptr<TSSection>& bigTile)
{
    const auto user = TSUser::currentUser();
    // A user id of 0 counts as not signed in. The guide's drill-down then gets null and goes on to
    // its plain friends list.
    if (!guide || !user || user->userId() == 0)
        return nullptr;
    auto people = std::make_shared<TSNanoContentGuidePeople>(guide);
    auto list = std::make_shared<TSProfileListViewController>();
    list->setContext(people);
    list->setRequestType(TSProfileListViewController::Following);
    list->setTargetUserId(QString::number(user->userId()));
    list->setBigTileSection(bigTile);
    list->setDelegate(std::static_pointer_cast<TSProfileListViewControllerDelegate>(people));
    return list;
}

void TSNanoContentGuidePeople::profileListViewControllerDidSelectSection(
    TSProfileListViewController&, const std::shared_ptr<TSSection>& section)
{
    if (const auto guide = guide_.lock())
        guide->didPickSectionFromScreen(section);
}

void TSNanoContentGuidePeople::profileListViewControllerDidTapFindFriends(TSProfileListViewController& list)
{
    // Locked only to check that the guide still exists; the push itself goes to the stack the list
    // is on.
    const auto guide = guide_.lock();
    if (!guide)
        return;
    auto find = std::make_shared<TSFindFriendsViewController>();
    find->setContext(sharedFrom(this));
    find->setDelegate(std::static_pointer_cast<TSFindFriendsViewControllerDelegate>(sharedFrom(this)));
    if (const auto stack = list.nanoNavigationController())
        stack->pushViewController(find, true);
}

void TSNanoContentGuidePeople::findFriendsViewControllerDidSelectSection(
    TSFindFriendsViewController&, const std::shared_ptr<TSSection>& section)
{
    if (const auto guide = guide_.lock())
        guide->didPickSectionFromScreen(section);
}
