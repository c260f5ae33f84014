/*
 * Puts a root screen into a new stack and passes each data-loss question on to the screen that is
 * on top when it is asked. An empty stack, or a top screen that is no TSDataLossGuarding, answers
 * false and null strings.
 */
#include "magazines/TSMagazineNavigationController.h"

std::shared_ptr<TSMagazineNavigationController> TSMagazineNavigationController::create(
    const std::shared_ptr<platform::ViewController>& root)
{
    auto navigation = std::make_shared<TSMagazineNavigationController>();
    if (root) {
        navigation->addChildViewController(root);
        root->didMoveToParentViewController(navigation.get());
    }
    return navigation;
}

// Borrowed from the stack, which keeps the screen alive: use the pointer at once and do not store
// it.
const TSDataLossGuarding* TSMagazineNavigationController::topGuard() const
{
    const auto top = topViewController();
    return dynamic_cast<const TSDataLossGuarding*>(top.get());
}

bool TSMagazineNavigationController::shouldShowDataLossConfirmationAlert() const
{
    const auto* guard = topGuard();
    return guard && guard->shouldShowDataLossConfirmationAlert();
}

QString TSMagazineNavigationController::dirtyConfirmationTitle() const
{
    const auto* guard = topGuard();
    return guard ? guard->dirtyConfirmationTitle() : QString();
}

QString TSMagazineNavigationController::dirtyConfirmationMessage() const
{
    const auto* guard = topGuard();
    return guard ? guard->dirtyConfirmationMessage() : QString();
}
