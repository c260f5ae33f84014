/*
 * Builds the find-friends screen, wires its delegate and presents it in a form sheet, then
 * forwards its pick or its end to the root's item actions. One object serves as both context and
 * delegate; nothing in the presenting function keeps it after returning, so it lives on through
 * the screen's context.
 */
#include "pad/root/TSPadFindFriendsScreen.h"

#include "pad/root/TSPadRootItemActions.h"
#include "pad/root/TSPadRootViewController.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<TSFindFriendsViewController> TSPadFindFriendsScreen::presentOn(TSPadRootViewController& root)
{
    auto screen = std::make_shared<TSPadFindFriendsScreen>(root.itemActions());
    auto find = std::make_shared<TSFindFriendsViewController>();
    find->setContext(screen);
    find->setDelegate(std::static_pointer_cast<TSFindFriendsViewControllerDelegate>(screen));
    find->setShowCustomNavBar(true);
    find->setShowCloseButton(true);
    auto navigation = platform::NavigationController::create();
    navigation->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    navigation->pushViewController(find, false);
    root.presentNestedModalViewController(navigation, true);
    return find;
}

void TSPadFindFriendsScreen::findFriendsViewControllerDidSelectSection(
    TSFindFriendsViewController&, const std::shared_ptr<TSSection>& section)
{
    // The actions are held weakly: once they are gone, the pick is dropped silently.
    if (const auto actions = actions_.lock())
        actions->findFriendsViewControllerDidSelectSection(section);
}

void TSPadFindFriendsScreen::findFriendsViewControllerDidFinish(TSFindFriendsViewController&)
{
    if (const auto actions = actions_.lock())
        actions->findFriendsViewControllerDidFinish();
}
