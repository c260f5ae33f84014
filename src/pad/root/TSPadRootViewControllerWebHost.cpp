#include "TSPadRootViewControllerWebHost.h"

#include "TSPadRootViewController.h"

#include "app/TSPadContainerView.h"
#include "foundation/TSPreferences.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"

std::shared_ptr<platform::View> TSPadRootViewControllerWebHost::view() const
{
    return root_.isViewLoaded() ? root_.view() : nullptr;
}

std::shared_ptr<platform::View> TSPadRootViewControllerWebHost::containerView() const
{
    return root_.containerView();
}

platform::Rect TSPadRootViewControllerWebHost::containerFrame() const
{
    return root_.containerView() ? root_.containerView()->frame() : platform::Rect();
}

bool TSPadRootViewControllerWebHost::isFirstLaunchSetupFinished() const
{
    return TSPreferences::sharedInstance()->isFirstLaunchSetupFinished();
}

std::uint32_t TSPadRootViewControllerWebHost::selectedPageIndex() const
{
    return root_.selectedPageIndex().value_or(TSPadRootViewController::kNotFound);
}

std::shared_ptr<TSFeed> TSPadRootViewControllerWebHost::selectedFeed() const
{
    return root_.selectedFeed();
}

std::shared_ptr<TSItem> TSPadRootViewControllerWebHost::selectedItem() const
{
    return root_.selectedItem();
}

std::shared_ptr<TSItemView> TSPadRootViewControllerWebHost::selectedItemView() const
{
    return root_.selectedItemView();
}

bool TSPadRootViewControllerWebHost::isSelectedPageViewCover() const
{
    return root_.selectedPageIndex() == TSPadPageSequence::coverPageIndex;
}

void TSPadRootViewControllerWebHost::dismissAllPopoversAnimated(bool animated)
{
    // The root popover, the sub-section popover and the page's own.
    root_.dismissAllPopoversAnimated(animated);
}

void TSPadRootViewControllerWebHost::presentFullscreenViewController(
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    root_.presentNestedModalViewController(controller, animated);
}

TSPadRootUsageEvents& TSPadRootViewControllerWebHost::usageEvents()
{
    return *root_.usageEvents();
}
