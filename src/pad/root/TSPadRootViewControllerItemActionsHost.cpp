#include "TSPadRootViewControllerItemActionsHost.h"

#include "TSPadRootFlipping.h"
#include "TSPadRootViewController.h"

#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"

std::shared_ptr<TSFeed> TSPadRootViewControllerItemActionsHost::selectedFeed() const
{
    return root_.selectedFeed();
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
    const std::shared_ptr<TSItem>&, const QString& magazineIdentifier)
{
    // The magazine client has no cover request yet; the promotion is noted and left undone.
    TS_LOG_WARNING(platform::format(
        QStringLiteral("No request to make an item the cover of magazine %@"), magazineIdentifier));
}

void TSPadRootViewControllerItemActionsHost::presentWebViewControllerWithURL(
    const platform::URL& url, const QString&)
{
    root_.displayWebViewWithURL(url);
}
