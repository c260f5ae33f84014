/*
 * Refuses touches whose view is itself a platform::Control; others, even viewless ones, pass.
 */
#include "TSNanoControlTouchFilter.h"

#include "platform/ui/Control.h"
#include "platform/ui/Touch.h"

bool TSNanoControlTouchFilter::shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch)
{
    return !dynamic_cast<const platform::Control*>(touch.view().get());
}
