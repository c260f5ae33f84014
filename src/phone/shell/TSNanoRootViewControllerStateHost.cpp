#include "TSNanoRootViewControllerStateHost.h"

#include "TSNanoDetailViewController.h"
#include "TSNanoNavigationController.h"
#include "TSNanoRootDrawers.h"
#include "TSNanoRootQuickSearch.h"
#include "TSNanoRootTOC.h"
#include "TSNanoRootViewController.h"
#include "TSNanoTOCViewController.h"

#include "flip/TSFlipViewController.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/ui/View.h"

TSNanoRootViewControllerStateHost::TSNanoRootViewControllerStateHost(TSNanoRootViewController& root)
    : stateRoot_(root)
{
}

std::shared_ptr<TSNanoNavigationController>
TSNanoRootViewControllerStateHost::nanoNavigationController() const
{
    return stateRoot_.nanoNavigationController();
}

std::shared_ptr<platform::View> TSNanoRootViewControllerStateHost::rootView() const
{
    return stateRoot_.rootView();
}

std::shared_ptr<platform::View> TSNanoRootViewControllerStateHost::containerView() const
{
    return stateRoot_.containerView();
}

std::shared_ptr<TSItemSource> TSNanoRootViewControllerStateHost::itemSource() const
{
    return stateRoot_.itemSource();
}

std::shared_ptr<TSNanoTimelineViewController>
TSNanoRootViewControllerStateHost::topTimelineViewController() const
{
    return stateRoot_.topTimelineViewController();
}

std::shared_ptr<TSNanoTimelineViewController>
TSNanoRootViewControllerStateHost::selectedTimelineViewController() const
{
    return stateRoot_.selectedTimelineViewController();
}

std::shared_ptr<TSNanoDetailViewController> TSNanoRootViewControllerStateHost::topDetailViewController() const
{
    return stateRoot_.topDetailViewController();
}

std::shared_ptr<TSNanoFirstLaunchViewController>
TSNanoRootViewControllerStateHost::firstLaunchViewController() const
{
    return stateRoot_.firstLaunchViewController();
}

std::shared_ptr<TSNanoTOCViewController> TSNanoRootViewControllerStateHost::contentsViewController() const
{
    return stateRoot_.toc() ? stateRoot_.toc()->contentsViewController() : nullptr;
}

std::shared_ptr<TSFlipViewController> TSNanoRootViewControllerStateHost::topFlipViewController() const
{
    return stateRoot_.topFlipViewController();
}

std::shared_ptr<TSFeed> TSNanoRootViewControllerStateHost::selectedFeed() const
{
    return stateRoot_.selectedFeed();
}

std::shared_ptr<TSSection> TSNanoRootViewControllerStateHost::selectedSection() const
{
    return stateRoot_.selectedSection();
}

std::shared_ptr<TSItem> TSNanoRootViewControllerStateHost::selectedItem() const
{
    return stateRoot_.selectedItem();
}

bool TSNanoRootViewControllerStateHost::isShowingTOCDrawer() const
{
    return stateRoot_.drawers() && stateRoot_.drawers()->isShowingTOCDrawer();
}

bool TSNanoRootViewControllerStateHost::isShowingSearchDrawer() const
{
    return stateRoot_.drawers() && stateRoot_.drawers()->isShowingSearchDrawer();
}

bool TSNanoRootViewControllerStateHost::isPopoverShown() const
{
    return stateRoot_.isPopoverShown();
}

bool TSNanoRootViewControllerStateHost::isQuickSearchPresented() const
{
    return stateRoot_.quickSearch() && stateRoot_.quickSearch()->isPresented();
}

bool TSNanoRootViewControllerStateHost::isRestoringSectionOnLaunch() const
{
    return stateRoot_.isRestoringSectionOnLaunch();
}
