/*
 * Answers questions about what the tablet is showing by asking the root afresh at each call, so
 * nothing is cached here. Some answers join two or three objects, and a missing one along the way
 * counts as "no" rather than as an error. First launch and store demo mode are read from the
 * shared preferences instead of the root, and the sign-in test looks only at the controller it is
 * given.
 */
#include "TSPadRootViewControllerStateHost.h"

#include "TSPadRootFlipping.h"
#include "TSPadRootScrubber.h"
#include "TSPadRootViewController.h"

#include "accounts/TSAccountSetupViewController.h"
#include "foundation/TSPreferences.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadContainerView.h"
#include "toc/TSCoverView.h"
#include "toc/TSScrubberView.h"

// Only binds the reference; the root is not owned and has to outlive this object.
TSPadRootViewControllerStateHost::TSPadRootViewControllerStateHost(TSPadRootViewController& root)
    : stateRoot_(root)
{
}

std::shared_ptr<TSSection> TSPadRootViewControllerStateHost::selectedSection() const
{
    return stateRoot_.selectedSection();
}

std::shared_ptr<TSFeed> TSPadRootViewControllerStateHost::selectedFeed() const
{
    return stateRoot_.selectedFeed();
}

std::shared_ptr<TSItem> TSPadRootViewControllerStateHost::selectedItem() const
{
    return stateRoot_.selectedItem();
}

std::shared_ptr<TSItemView> TSPadRootViewControllerStateHost::selectedItemView() const
{
    return stateRoot_.selectedItemView();
}

std::shared_ptr<platform::View> TSPadRootViewControllerStateHost::selectedPageView() const
{
    return stateRoot_.selectedPageView();
}

bool TSPadRootViewControllerStateHost::isCoverSelectedPage() const
{
    return stateRoot_.isShowingCover();
}

bool TSPadRootViewControllerStateHost::isTOCPageSelected() const
{
    // The index is optional, so the first test asks whether a page is selected, not whether its
    // number is nonzero: with page 0 selected the page sequence is still asked.
    const auto index = stateRoot_.selectedPageIndex();
    return index && stateRoot_.pageSequence().isTOCPageIndex(*index);
}

const TSPadPageSequence& TSPadRootViewControllerStateHost::pageSequence() const
{
    return stateRoot_.pageSequence();
}

std::shared_ptr<platform::View> TSPadRootViewControllerStateHost::containerView() const
{
    return stateRoot_.containerView();
}

bool TSPadRootViewControllerStateHost::hasFlipView() const
{
    return stateRoot_.flipping() && stateRoot_.flipping()->flipView();
}

bool TSPadRootViewControllerStateHost::hasFullscreenWebView() const
{
    return stateRoot_.hasFullscreenWebView();
}

bool TSPadRootViewControllerStateHost::isContentGuideVisible() const
{
    return stateRoot_.isContentGuideVisible();
}

bool TSPadRootViewControllerStateHost::isScrubberTracking() const
{
    const auto& scrubber = stateRoot_.scrubber();
    // Each link is tested before the next is followed, so a root without a scrubber, or a scrubber
    // without its view, reports no tracking.
    return scrubber && scrubber->scrubberView() && scrubber->scrubberView()->isTrackingSelection();
}

bool TSPadRootViewControllerStateHost::isFirstLaunchSetupFinished() const
{
    return TSPreferences::sharedInstance()->isFirstLaunchSetupFinished();
}

bool TSPadRootViewControllerStateHost::isInStoreDemoMode() const
{
    return TSPreferences::sharedInstance()->isInStoreDemoMode();
}

std::shared_ptr<TSCoverView> TSPadRootViewControllerStateHost::selectedCoverView() const
{
    // The cast gives null both when no page is selected and when the selected page is some other
    // kind of view.
    return std::dynamic_pointer_cast<TSCoverView>(stateRoot_.selectedPageView());
}

bool TSPadRootViewControllerStateHost::isServiceSignInScreen(
    const std::shared_ptr<platform::ViewController>& controller)
{
    // A null controller casts to null and so gives false; subclasses of the setup controller match
    // too.
    return dynamic_cast<const TSAccountSetupViewController*>(controller.get()) != nullptr;
}
