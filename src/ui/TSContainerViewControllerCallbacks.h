#pragma once

#include "platform/ui/InterfaceOrientation.h"

namespace platform {
class ViewController;
}

// How the system's own containers (phone stack, phone root, popover, …) forward appearance and
// rotation callbacks to a child by hand. The receiver is the child. Appearance is forwarded only to
// a child whose parent does not forward by itself; rotation also to a child without a parent.

bool shouldAllowManuallyForwardingAppearanceCallbacks(const platform::ViewController* child);
bool shouldAllowManuallyForwardingRotationCallbacks(const platform::ViewController* child);

void ts_tryForwardViewWillAppear(platform::ViewController* child, bool animated);
void ts_tryForwardViewDidAppear(platform::ViewController* child, bool animated);
void ts_tryForwardViewWillDisappear(platform::ViewController* child, bool animated);
void ts_tryForwardViewDidDisappear(platform::ViewController* child, bool animated);
void ts_tryForwardWillRotateToInterfaceOrientation(
    platform::ViewController* child, platform::InterfaceOrientation orientation, double duration);
void ts_tryForwardWillAnimateRotationToInterfaceOrientation(
    platform::ViewController* child, platform::InterfaceOrientation orientation, double duration);
void ts_tryForwardDidRotateFromInterfaceOrientation(
    platform::ViewController* child, platform::InterfaceOrientation fromOrientation);
