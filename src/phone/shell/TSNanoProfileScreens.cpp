#include "TSNanoProfileScreens.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootViewController.h"

#include "usage/TSUsageFactoryV1.h"

void TSNanoProfileScreens::profileViewControllerDidPickSection(
    TSProfileViewController& screen, const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    const auto root = root_.lock();
    if (!root || !section)
        return;
    // A pick in the drawer's profile while the drawer closes (or is closed) comes too late.
    const auto stack = screen.nanoNavigationController();
    const auto& drawer = root->tocDrawerNavigationController();
    const bool inDrawer
        = stack && drawer && dynamic_cast<const TSNanoNavigationStack*>(drawer.get()) == stack.get();
    if (inDrawer && !root->isShowingTOCDrawer())
        return;
    if (root->isShowingTOCDrawer() || root->isTabOfTabBar(&screen)) {
        root->setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("user_section_list"), root->selectedSection(), root->selectedItem()));
    } else {
        platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("contentGuide"), root->selectedSection(), root->selectedItem()));
        context.set(QStringLiteral("rootGroupIdentifier"), QStringLiteral("profile"));
        root->setUsageFromContextDictionary(std::move(context).build());
    }
    root->didSelectSection(section, searchQuery);
}

void TSNanoProfileScreens::profileViewControllerDidPressSignIn(TSProfileViewController&)
{
    if (const auto root = root_.lock())
        root->presentTessaryAccountLoginViewWithContextString(QStringLiteral("content-guide"));
}

void TSNanoProfileScreens::profileViewControllerDidPressCreate(TSProfileViewController&)
{
    if (const auto root = root_.lock())
        root->presentTessaryAccountSetupViewWithContextString(QStringLiteral("content-guide"), QString());
}

void TSNanoProfileScreens::findFriendsViewControllerDidSelectSection(
    TSFindFriendsViewController&, const std::shared_ptr<TSSection>& section)
{
    if (const auto root = root_.lock(); root && section)
        root->didSelectSection(section, QString());
}

void TSNanoProfileScreens::findFriendsViewControllerDidFinish(TSFindFriendsViewController&)
{
    if (const auto root = root_.lock(); root && root->nanoNavigationController())
        root->nanoNavigationController()->popViewControllerAnimated(true);
}
