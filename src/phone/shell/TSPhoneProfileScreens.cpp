/*
 * Turns what happens in the profile and find-friends screens into calls on the phone root. The
 * root is held weakly, so an event that comes after it has gone does nothing, and each handler
 * keeps it alive only for its own call.
 */
#include "TSPhoneProfileScreens.h"

#include "TSNanoNavigationController.h"
#include "TSPhoneRootViewController.h"

void TSPhoneProfileScreens::profileViewControllerDidPickSection(
    TSProfileViewController&, const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    // A null section is dropped here and never reaches the root.
    if (const auto root = root_.lock(); root && section)
        root->didSelectSection(section, searchQuery);
}

void TSPhoneProfileScreens::profileViewControllerDidPressSignIn(TSProfileViewController&)
{
    if (const auto root = root_.lock())
        root->presentTessaryAccountLoginViewWithContextString(QStringLiteral("content-guide"));
}

void TSPhoneProfileScreens::profileViewControllerDidPressCreate(TSProfileViewController&)
{
    if (const auto root = root_.lock())
        root->presentTessaryAccountSetupViewWithContextString(QStringLiteral("content-guide"), QString());
}

void TSPhoneProfileScreens::findFriendsViewControllerDidSelectSection(
    TSFindFriendsViewController&, const std::shared_ptr<TSSection>& section)
{
    if (const auto root = root_.lock(); root && section)
        root->didSelectSection(section, QString());
}

void TSPhoneProfileScreens::findFriendsViewControllerDidFinish(TSFindFriendsViewController&)
{
    // Closing means popping the top screen, which needs a navigation controller; without one
    // nothing happens.
    if (const auto root = root_.lock(); root && root->nanoNavigationController())
        root->nanoNavigationController()->popViewControllerAnimated(true);
}
