#include "TSPadRootViewControllerItemActionsHost.h"

#include "magazines/TSMagazineControlling.h"

#include "TSPadFindFriendsScreen.h"
#include "TSPadRootFlipping.h"
#include "TSPadRootViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSRootSocialFlow.h"
#include "app/TSSocialActions.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

TSPadRootViewControllerItemActionsHost::TSPadRootViewControllerItemActionsHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

TSPadRootUsageEvents& TSPadRootViewControllerItemActionsHost::usageEvents()
{
    return *root_.usageEvents();
}

bool TSPadRootViewControllerItemActionsHost::isPopoverVisible() const
{
    return root_.isPopoverShown();
}

void TSPadRootViewControllerItemActionsHost::dismissPopoverAnimated(bool animated)
{
    root_.dismissPopoverAnimated(animated);
}

bool TSPadRootViewControllerItemActionsHost::isSelectedGridViewPopoverVisible() const
{
    auto grid = root_.selectedGridView();
    return grid && grid->isPopoverVisible();
}

void TSPadRootViewControllerItemActionsHost::dismissSelectedGridViewPopoverAnimated(bool animated)
{
    if (auto grid = root_.selectedGridView())
        grid->dismissPopoverAnimated(animated);
}

std::shared_ptr<TSItem> TSPadRootViewControllerItemActionsHost::selectedGridViewSelectedItem() const
{
    return root_.selectedItem();
}

void TSPadRootViewControllerItemActionsHost::deselectSelectedGridViewItemAnimated(bool animated)
{
    if (auto grid = root_.selectedGridView())
        grid->setSelectedView(nullptr, animated);
}

void TSPadRootViewControllerItemActionsHost::updateSnapshotForSelectedPage()
{
    if (root_.flipping())
        root_.flipping()->updateSnapshotForSelectedPage();
}

void TSPadRootViewControllerItemActionsHost::showFirstContentPageAnimated(bool animated)
{
    root_.showPageAtIndex(root_.pageSequence().firstContentPageIndex(), animated);
}

void TSPadRootViewControllerItemActionsHost::clearSnapshotForFirstContentPage()
{
    if (root_.flipping())
        root_.flipping()->clearSnapshotForPageIndex(root_.pageSequence().firstContentPageIndex());
}

void TSPadRootViewControllerItemActionsHost::updateCachedPagesPreservingAdjacentPages(
    bool preserveAdjacentPages)
{
    root_.updateCachedPagesPreservingAdjacentPages(preserveAdjacentPages);
}

void TSPadRootViewControllerItemActionsHost::setItems(const std::vector<std::shared_ptr<TSItem>>& items)
{
    root_.setItems(items);
}

void TSPadRootViewControllerItemActionsHost::removeItemFromFeed(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed, const QString& feedbackText)
{
    root_.removeItemFromFeed(item, feed, feedbackText);
}

void TSPadRootViewControllerItemActionsHost::promoteItemToCoverOfMagazineWithIdentifier(
    const std::shared_ptr<TSItem>& item, const QString& magazineIdentifier)
{
    if (const auto controller = root_.magazineController())
        controller->promoteItemToCoverOfMagazineWithIdentifier(item, magazineIdentifier);
}

void TSPadRootViewControllerItemActionsHost::presentWebViewControllerWithURL(
    const platform::URL& url, const QString&)
{
    root_.displayWebViewWithURL(url);
}

std::shared_ptr<TSService> TSPadRootViewControllerItemActionsHost::serviceWithId(
    const QString& identifier) const
{
    return TSServiceManager::defaultManager()->service(identifier);
}

bool TSPadRootViewControllerItemActionsHost::isLoggedIntoServiceNamed(const QString& serviceName) const
{
    const auto user = TSUser::currentUser();
    return user && user->isLoggedIntoServiceNamed(serviceName);
}

QString TSPadRootViewControllerItemActionsHost::screenNameOnService(const QString& serviceName) const
{
    const auto user = TSUser::currentUser();
    const auto account = user ? user->accountForServiceID(serviceName) : nullptr;
    return account ? account->screenName() : QString();
}

void TSPadRootViewControllerItemActionsHost::showLoginAlertForSocialAction(
    std::int32_t socialRequestType, const QString& serviceName, const std::shared_ptr<TSItem>& item)
{
    root_.flows().signIn().showLoginAlertForSocialAction(socialRequestType, serviceName, item);
}

void TSPadRootViewControllerItemActionsHost::trySetPendingSocialAction(std::function<void()> replay)
{
    root_.trySetPendingSocialAction(std::move(replay));
}

void TSPadRootViewControllerItemActionsHost::showAlert(const QString& title, const QString& message,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles, AlertCompletion completion)
{
    root_.showAlert(title, message, cancelButtonTitle, otherButtonTitles, std::move(completion));
}

void TSPadRootViewControllerItemActionsHost::followAuthorOfItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    // The tablet's follow carries no usage context.
    if (const auto actions = root_.socialActions())
        actions->followAuthorOfItem(item, feed, QString());
}

void TSPadRootViewControllerItemActionsHost::presentFindFriendsViewController()
{
    TSPadFindFriendsScreen::presentOn(root_);
}

void TSPadRootViewControllerItemActionsHost::dismissModalViewControllerAnimated(
    std::function<void()> completion)
{
    root_.dismissPresentedViewControllers(true, std::move(completion));
}

void TSPadRootViewControllerItemActionsHost::selectAndFlipToSection(
    const std::shared_ptr<TSSection>& section, bool pushBackButtonSection)
{
    root_.selectAndFlipToSection(section, pushBackButtonSection, platform::Value());
}
