#include "foundation/TSViewBlockAnimationHooks.h"

#include "platform/ui/View.h"

using platform::View;

void TSViewBlockAnimationHooks::beginAnimations()
{
    View::beginAnimations();
}

void TSViewBlockAnimationHooks::setAnimationDuration(double seconds)
{
    View::setAnimationDuration(seconds);
}

void TSViewBlockAnimationHooks::setAnimationDidStop(std::function<void()> didStop)
{
    if (!didStop) {
        View::setAnimationDidStopCallback({});
        return;
    }
    View::setAnimationDidStopCallback([didStop = std::move(didStop)](const QString&, bool) { didStop(); });
}

void TSViewBlockAnimationHooks::commitAnimations()
{
    View::commitAnimations();
}

bool TSViewBlockAnimationHooks::areAnimationsEnabled() const
{
    return View::areAnimationsEnabled();
}

void TSViewBlockAnimationHooks::setAnimationsEnabled(bool enabled)
{
    View::setAnimationsEnabled(enabled);
}
