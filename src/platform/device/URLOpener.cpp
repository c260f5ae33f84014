/*
 * Access to the installed opener goes through one slot, with LocalURLOpener as the default.
 */
#include "platform/device/URLOpener.h"

#include "platform/base/InstalledSlot.h"
#include "platform/device/LocalURLOpener.h"

namespace platform {

namespace {
using URLOpenerSlot = std::shared_ptr<URLOpener>;
}

std::shared_ptr<URLOpener> URLOpener::shared()
{
    return installedSlot<URLOpenerSlot>().getOrInstall([] { return std::make_shared<LocalURLOpener>(); });
}

void URLOpener::setShared(std::shared_ptr<URLOpener> opener)
{
    // Uses the same slot type as shared(), which is what ties the two together.
    installedSlot<URLOpenerSlot>().set(std::move(opener));
}

} // namespace platform
