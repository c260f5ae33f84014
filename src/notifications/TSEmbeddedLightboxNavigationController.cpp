/*
 * Wraps a root controller in a navigation stack with a hidden bar and answers the popover's and
 * the closing holder's questions for it. Data loss is asked of the top screen, whereas full-screen
 * placement is asked of the bottom one.
 */
#include "notifications/TSEmbeddedLightboxNavigationController.h"

std::shared_ptr<TSEmbeddedLightboxNavigationController> TSEmbeddedLightboxNavigationController::create(
    const std::shared_ptr<platform::ViewController>& root)
{
    auto navigation = std::make_shared<TSEmbeddedLightboxNavigationController>();
    navigation->setNavigationBarHidden(true);
    if (root) {
        navigation->addChildViewController(root);
        root->didMoveToParentViewController(navigation.get());
        // Takes over the root's popover size at creation; later changes to the root's size are not
        // followed here.
        navigation->setContentSizeForViewInPopover(root->contentSizeForViewInPopover());
    }
    return navigation;
}

bool TSEmbeddedLightboxNavigationController::shouldShowDataLossConfirmationAlert() const
{
    const auto top = topViewController();
    const auto* guard = dynamic_cast<const TSDataLossConfirming*>(top.get());
    // A top screen that does not implement TSDataLossConfirming, or an empty stack, closes without
    // asking.
    return guard && guard->shouldShowDataLossConfirmationAlert();
}

bool TSEmbeddedLightboxNavigationController::forceFullScreen() const
{
    if (forceFullScreen_)
        return true;
    const auto& stack = viewControllers();
    const auto* root = stack.empty() ? nullptr : dynamic_cast<const TSPopoverContent*>(stack.front().get());
    // An empty stack or a root that is not TSPopoverContent counts as full screen.
    return !root || root->forceFullScreen();
}
