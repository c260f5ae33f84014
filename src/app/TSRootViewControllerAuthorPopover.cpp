// TSRootViewController: the author popover the root shows for a tapped author, and the actions the
// person picks in it.
#include "app/TSRootViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootSocialFlow.h"
#include "foundation/ViewUtility.h"
#include "model/TSItem.h"
#include "toc/TSSectionCoverView.h"
#include "ui/TSPopoverController.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/View.h"

// Creates the controller on first use and returns the same one afterwards. The root registers
// itself as delegate through sharedFrom(this), so the first call must come when a shared_ptr
// already owns the root, not from its constructor.
const std::shared_ptr<TSAuthorActionController>& TSRootViewController::authorActionController()
{
    if (!authorActionController_) {
        authorActionController_ = std::make_shared<TSAuthorActionController>();
        authorActionController_->setDelegate(
            std::static_pointer_cast<TSAuthorActionControllerDelegate>(sharedFrom(this)));
    }
    return authorActionController_;
}

void TSRootViewController::answerDisplayAuthorPopoverForTappedView(
    platform::View* view, std::shared_ptr<TSItem> item)
{
    displayAuthorPopoverForTappedView(view, item);
}

void TSRootViewController::answerDismissPopoverAnimated(bool animated)
{
    dismissPopoverAnimated(animated);
}

void TSRootViewController::displayAuthorPopoverForTappedView(
    platform::View* view, const ItemPtr& authoredItem)
{
    TS_ASSERT_MAIN_THREAD();
    if (!view || !authoredItem)
        return;
    // The rect is the view's own bounds and goes with that same view, so the popover points at the
    // whole tapped view. The selected feed is passed as it is, even when there is none.
    authorActionController()->showAuthorActionsForItem(authoredItem, selectedFeed(),
        shouldShowSocialButtonsInAuthorPopoverForTappedView(view, authoredItem),
        shouldShowAuthorProfileInAuthorPopoverForTappedView(view, authoredItem), view->bounds(), view);
}

bool TSRootViewController::shouldShowSocialButtonsInAuthorPopoverForTappedView(
    platform::View*, const ItemPtr&) const
{
    return false;
}

// The profile is asked for only when the tapped view sits inside a section cover; the item has no
// say in it.
bool TSRootViewController::shouldShowAuthorProfileInAuthorPopoverForTappedView(
    platform::View* view, const ItemPtr&) const
{
    return nearestAncestorViewOfClass<TSSectionCoverView>(view) != nullptr;
}

void TSRootViewController::authorActionControllerPerformAction(
    TSAuthorActionController&, std::int32_t action, const ItemPtr& item)
{
    flows().social().performAuthorAction(action, item);
}

// Closes the popover before the chosen action runs, so that an action which opens a popover of its
// own does not have it closed by this method. A popover that is not visible is left in place.
void TSRootViewController::authorActionControllerDidSelectAction(
    TSAuthorActionController& controller, std::int32_t action, const ItemPtr& item)
{
    // Holds a reference for the whole call, so the root survives even if the dismissal or the
    // action releases its last other owner.
    auto self = sharedFrom(this);
    if (popoverController_ && popoverController_->isPopoverVisible()) {
        popoverController_->tryDismissPopover(true);
        setPopoverController(nullptr);
    }
    authorActionControllerPerformAction(controller, action, item);
}

// The controller builds the content but leaves showing it to the root, which uses the same path as
// for other popover requests.
void TSRootViewController::showPopoverForViewController(TSAuthorActionController&,
    const std::shared_ptr<platform::ViewController>& content, const platform::Rect& rect,
    platform::View* inView)
{
    answerShowPopoverForContentViewController(content, rect, inView);
}

void TSRootViewController::dismissAuthorPopover(TSAuthorActionController&)
{
    dismissPopoverAnimated(true);
}
