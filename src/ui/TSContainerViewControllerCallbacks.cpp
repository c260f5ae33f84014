/*
 * Passes appearance and rotation callbacks from a container to its child, or does nothing when the
 * child's parent already forwards them by itself, which would deliver them twice. Each forwarder
 * asks one of two predicates and then makes the plain call on the child. No state is kept between
 * calls.
 */
#include "ui/TSContainerViewControllerCallbacks.h"

#include "platform/ui/ViewController.h"

using platform::ViewController;

bool shouldAllowManuallyForwardingAppearanceCallbacks(const ViewController* child)
{
    // A null child gives false, and this also guards the forwarders, which use the child only
    // after a true answer.
    if (!child)
        return false;
    // The parent is looked up at the moment of the call, so the child must be attached to its
    // container whenever an appearance callback is to get through.
    const ViewController* parent = child->parentViewController();
    return parent && !parent->automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers();
}

bool shouldAllowManuallyForwardingRotationCallbacks(const ViewController* child)
{
    if (!child)
        return false;
    const ViewController* parent = child->parentViewController();
    // Without a parent nothing forwards automatically, so there is no double delivery to avoid;
    // the appearance check answers false in that case.
    return !parent || !parent->automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers();
}

void ts_tryForwardViewWillAppear(ViewController* child, bool animated)
{
    if (shouldAllowManuallyForwardingAppearanceCallbacks(child))
        child->viewWillAppear(animated);
}

void ts_tryForwardViewDidAppear(ViewController* child, bool animated)
{
    if (shouldAllowManuallyForwardingAppearanceCallbacks(child))
        child->viewDidAppear(animated);
}

void ts_tryForwardViewWillDisappear(ViewController* child, bool animated)
{
    if (shouldAllowManuallyForwardingAppearanceCallbacks(child))
        child->viewWillDisappear(animated);
}

void ts_tryForwardViewDidDisappear(ViewController* child, bool animated)
{
    if (shouldAllowManuallyForwardingAppearanceCallbacks(child))
        child->viewDidDisappear(animated);
}

void ts_tryForwardWillRotateToInterfaceOrientation(
    ViewController* child, platform::InterfaceOrientation orientation, double duration)
{
    if (shouldAllowManuallyForwardingRotationCallbacks(child))
        child->willRotateToInterfaceOrientation(orientation, duration);
}

void ts_tryForwardWillAnimateRotationToInterfaceOrientation(
    ViewController* child, platform::InterfaceOrientation orientation, double duration)
{
    if (shouldAllowManuallyForwardingRotationCallbacks(child))
        child->willAnimateRotationToInterfaceOrientation(orientation, duration);
}

void ts_tryForwardDidRotateFromInterfaceOrientation(
    ViewController* child, platform::InterfaceOrientation fromOrientation)
{
    if (shouldAllowManuallyForwardingRotationCallbacks(child))
        child->didRotateFromInterfaceOrientation(fromOrientation);
}
