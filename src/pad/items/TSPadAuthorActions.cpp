/*
 * Links an author action controller to an item view's delegate in both directions. Requests to
 * show go down to the controller; its calls to present, dismiss or report a choice come back here
 * and go on to the delegate while that is alive. install() puts create() in the collaborators'
 * author-actions slot, and uninstall() sets that slot to null.
 */
#include "pad/items/TSPadAuthorActions.h"

std::shared_ptr<TSPadAuthorActions> TSPadAuthorActions::create(
    std::weak_ptr<TSItemAuthorActionsDelegate> delegate)
{
    auto actions = std::make_shared<TSPadAuthorActions>();
    actions->delegate_ = std::move(delegate);
    // Set here and not in a constructor, because a shared pointer to the object exists only once
    // make_shared has returned.
    actions->controller_->setDelegate(std::static_pointer_cast<TSAuthorActionControllerDelegate>(actions));
    return actions;
}

void TSPadAuthorActions::install()
{
    TSItemViewCollaborators::setMaker(&TSItemViewCollaborators::Makers::authorActions,
        [](std::weak_ptr<TSItemAuthorActionsDelegate> delegate) -> std::shared_ptr<TSItemAuthorActions> {
            return create(std::move(delegate));
        });
}

void TSPadAuthorActions::uninstall()
{
    TSItemViewCollaborators::setMaker(&TSItemViewCollaborators::Makers::authorActions, nullptr);
}

void TSPadAuthorActions::showAuthorActionsForItem(const std::shared_ptr<TSItem>& item,
    const std::shared_ptr<TSFeed>& feed, const platform::Rect& rect, platform::View* view)
{
    controller_->showAuthorActionsForItem(item, feed, rect, view);
}

void TSPadAuthorActions::authorActionControllerDidSelectAction(
    TSAuthorActionController&, std::int32_t action, const std::shared_ptr<TSItem>& item)
{
    // Holds a reference until the call ends, in case dismissing the popover drops the last other
    // one.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock()) {
        // The popover goes before the action's own screens or alerts come up.
        delegate->dismissAuthorPopover();
        delegate->authorActionControllerDidSelectAction(action, item);
    }
}

void TSPadAuthorActions::showPopoverForViewController(TSAuthorActionController&,
    const std::shared_ptr<platform::ViewController>& content, const platform::Rect& rect,
    platform::View* inView)
{
    // Once the delegate is gone the request is dropped and nothing is presented.
    if (auto delegate = delegate_.lock())
        delegate->showPopoverForViewController(content, rect, inView);
}

void TSPadAuthorActions::dismissAuthorPopover(TSAuthorActionController&)
{
    if (auto delegate = delegate_.lock())
        delegate->dismissAuthorPopover();
}
