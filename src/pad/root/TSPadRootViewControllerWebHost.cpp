/*
 * Answers the full-screen web view's questions about the tablet root and carries its requests back
 * to it. Nothing is cached here: a call looks up the selected page, cover or ad controller at that
 * moment and forwards to it, so the answer can differ between two calls. Queries with no page or
 * view behind them give null, an empty rectangle, false or kNotFound, and page, cover and ad
 * notices that find no target are dropped.
 */
#include "TSPadRootViewControllerWebHost.h"

#include "ads/TSAdPlacementController.h"

#include "TSPadRootViewController.h"

#include "TSPadRootAdPlacement.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "toc/TSCoverView.h"
#include "toc/TSSectionCoverView.h"

// The same root goes to the state host base, which answers the shared queries, and into this
// class's own reference for the calls made here.
TSPadRootViewControllerWebHost::TSPadRootViewControllerWebHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

std::shared_ptr<platform::View> TSPadRootViewControllerWebHost::view() const
{
    // Checks isViewLoaded() before asking for the view, so a root whose view isn't loaded yet
    // answers null.
    return root_.isViewLoaded() ? root_.view() : nullptr;
}

platform::Rect TSPadRootViewControllerWebHost::containerFrame() const
{
    return root_.containerView() ? root_.containerView()->frame() : platform::Rect();
}

std::uint32_t TSPadRootViewControllerWebHost::selectedPageIndex() const
{
    // Page 0 is a real page, so a missing selection needs its own value: an optional holding 0
    // gives 0, an empty one gives kNotFound.
    return root_.selectedPageIndex().value_or(TSPadRootViewController::kNotFound);
}

bool TSPadRootViewControllerWebHost::isSelectedPageViewCover() const
{
    // An empty optional equals no index, so this is false when nothing is selected. Only the index
    // is compared, not the kind of view on the page.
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
    // The own account's screens come in a navigation controller of their own.
    auto presented = root_.presentedViewController();
    // Looks through the navigation controller to its top screen, since the type tests below would
    // fail on the wrapper. A login screen with another screen pushed over it therefore doesn't
    // count.
    if (const auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(presented))
        presented = navigation->topViewController();
    // With nothing presented the pointer is null, both casts give null and the answer is false.
    return dynamic_cast<const TSTessaryAccountLoginViewController*>(presented.get())
        || dynamic_cast<const TSTessaryAccountSetupViewController*>(presented.get());
}

void TSPadRootViewControllerWebHost::selectedPageViewWillHide()
{
    // A selected page without a grid, such as the cover, has nothing to prepare and is passed
    // over.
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
    // Item detail and the section page have separate ad controllers; the one for what is showing
    // now is told, and it may be null.
    const auto& controller = root_.isShowingItemDetail() ? placement->itemAdPlacementController()
                                                         : placement->sectionAdPlacementController();
    if (controller)
        controller->didNavigateAway();
}

void TSPadRootViewControllerWebHost::tryUpdateActiveAdPlacementControllerPageIndex()
{
    // Makes the same choice between item and section as the navigate-away notice, so both reach
    // the same controller while the showing screen stays the same.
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
    // A page that holds a section's cover is sent as it shows, at the screen's scale.
    const auto page = root_.selectedPageView();
    // Searches the whole view tree under the page, as the section cover may be nested. Pages
    // without one give null rather than a picture of ordinary content.
    if (!page || !ts_firstDescendantOfClass<TSSectionCoverView>(page.get()))
        return nullptr;
    return copySnapshotImageWithScale(page.get(), platform::Screen::mainScreen().scale());
}

void TSPadRootViewControllerWebHost::coverWillShowActionSheetConfirmationAlertOrModalView()
{
    // The cover is looked up again in the matching did-hide call, so the two notices reach the
    // same cover only if the selection stays put in between.
    if (auto cover = selectedCoverView())
        cover->willShowActionSheetConfirmationAlertOrModalView();
}

void TSPadRootViewControllerWebHost::coverDidHideActionSheetConfirmationAlertOrModalView()
{
    if (auto cover = selectedCoverView())
        cover->didHideActionSheetConfirmationAlertOrModalView();
}
