/*
 * Sets up the profile list to show suggested follows for the signed-in person, and forwards a pick
 * or a close to the delegate.
 */
#include "profiles/TSFindFriendsViewController.h"

#include "foundation/TSStringManager.h"
#include "user/TSUser.h"

TSFindFriendsViewController::TSFindFriendsViewController()
{
    setRequestType(SuggestedFollows);
    setShowCustomNavBar(true);
}

void TSFindFriendsViewController::viewDidLoad()
{
    // Suggestions are for whoever is signed in when the screen opens.
    const auto user = TSUser::currentUser();
    // Set before the base class's viewDidLoad, so the id is in place for whatever that starts.
    if (user && user->userId() != 0)
        setTargetUserId(QString::number(user->userId()));
    TSProfileListViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("FIND_FRIENDS_TITLE")));
}

void TSFindFriendsViewController::closeButtonTapped()
{
    // Keeps the screen alive if the delegate releases it while handling the call.
    auto self = sharedFrom(this);
    if (const auto delegate = findFriendsDelegate())
        delegate->findFriendsViewControllerDidFinish(*this);
}

void TSFindFriendsViewController::didSelectSection(const std::shared_ptr<TSSection>& section)
{
    auto self = sharedFrom(this);
    if (const auto delegate = findFriendsDelegate())
        delegate->findFriendsViewControllerDidSelectSection(*this, section);
}
