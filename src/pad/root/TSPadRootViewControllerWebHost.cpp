#include "TSPadRootViewControllerWebHost.h"

#include "ads/TSAdPlacementController.h"

#include "TSPadRootViewController.h"

#include "TSPadRootAdPlacement.h"
#include "TSPadRootHostDeclines.h"
#include "foundation/TSPreferences.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadContainerView.h"
#include "toc/TSCoverView.h"

TSPadRootViewControllerWebHost::TSPadRootViewControllerWebHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

std::shared_ptr<platform::View> TSPadRootViewControllerWebHost::view() const
{
    return root_.isViewLoaded() ? root_.view() : nullptr;
}

platform::Rect TSPadRootViewControllerWebHost::containerFrame() const
{
    return root_.containerView() ? root_.containerView()->frame() : platform::Rect();
}

std::uint32_t TSPadRootViewControllerWebHost::selectedPageIndex() const
{
    return root_.selectedPageIndex().value_or(TSPadRootViewController::kNotFound);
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

bool TSPadRootViewControllerWebHost::isPresentingTessaryAccountLoginOrSignUp() const
{
    declineHostMethod(__func__, 18);
    return false;
}

void TSPadRootViewControllerWebHost::selectedPageViewWillHide()
{
    if (const auto grid = root_.selectedGridView())
        grid->willHide();
}

void TSPadRootViewControllerWebHost::selectedPageViewWillShow()
{
    if (const auto grid = root_.selectedGridView())
        grid->willShow();
}

void TSPadRootViewControllerWebHost::activeAdPlacementControllerDidNavigateAway()
{
    const auto& placement = root_.adPlacement();
    if (!placement)
        return;
    const auto& controller = root_.isShowingItemDetail() ? placement->itemAdPlacementController()
                                                         : placement->sectionAdPlacementController();
    if (controller)
        controller->didNavigateAway();
}

void TSPadRootViewControllerWebHost::tryUpdateActiveAdPlacementControllerPageIndex()
{
    if (root_.adPlacement()) {
        if (root_.isShowingItemDetail())
            root_.adPlacement()->tryUpdateItemAdPlacementControllerPageIndex();
        else
            root_.adPlacement()->tryUpdateSectionAdPlacementControllerPageIndex();
    }
}

std::shared_ptr<platform::Image> TSPadRootViewControllerWebHost::coverCaptureImage() const
{
    const auto cover = selectedCoverView();
    return cover ? cover->captureImage() : nullptr;
}

std::shared_ptr<platform::Image> TSPadRootViewControllerWebHost::sectionCoverPageSnapshot() const
{
    declineHostMethod(__func__, 19);
    return nullptr;
}

void TSPadRootViewControllerWebHost::coverWillShowActionSheetConfirmationAlertOrModalView()
{
    if (auto cover = selectedCoverView())
        cover->willShowActionSheetConfirmationAlertOrModalView();
}

void TSPadRootViewControllerWebHost::coverDidHideActionSheetConfirmationAlertOrModalView()
{
    if (auto cover = selectedCoverView())
        cover->didHideActionSheetConfirmationAlertOrModalView();
}
