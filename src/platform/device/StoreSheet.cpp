/*
 * Access to the installed store sheet goes through one slot, with LocalStoreSheet as the default.
 */
#include "platform/device/StoreSheet.h"

#include "platform/base/InstalledSlot.h"
#include "platform/device/LocalStoreSheet.h"

namespace platform {

namespace {
using StoreSheetSlot = std::shared_ptr<StoreSheet>;
}

std::shared_ptr<StoreSheet> StoreSheet::shared()
{
    // The slot is chosen by its type, so setShared must name the same alias.
    return installedSlot<StoreSheetSlot>().getOrInstall([] { return std::make_shared<LocalStoreSheet>(); });
}

void StoreSheet::setShared(std::shared_ptr<StoreSheet> sheet)
{
    installedSlot<StoreSheetSlot>().set(std::move(sheet));
}

} // namespace platform
