#pragma once

#include "platform/ui/Control.h"

#include <memory>

// Wires the control's touch-up-inside to one target and action: every pair registered for that event
// goes first, so a control wired again never fires twice. Other events keep their pairs. A null
// target sends the action up the responder chain from the control.
template <typename T>
void setTouchUpInsideTarget(
    platform::Control* control, const std::shared_ptr<T>& target, const platform::ControlAction& action)
{
    if (!control)
        return;
    control->removeTarget(nullptr, std::string_view(), platform::ControlEventTouchUpInside);
    control->addTarget(target, action, platform::ControlEventTouchUpInside);
}
