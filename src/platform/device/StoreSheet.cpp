#include "platform/device/StoreSheet.h"

#include "platform/base/InstalledSlot.h"
#include "platform/device/LocalStoreSheet.h"

namespace platform {

namespace {
using Slot = std::shared_ptr<StoreSheet>;
}

std::shared_ptr<StoreSheet> StoreSheet::shared()
{
    return installedSlot<Slot>().getOrInstall([] { return std::make_shared<LocalStoreSheet>(); });
}

void StoreSheet::setShared(std::shared_ptr<StoreSheet> sheet)
{
    installedSlot<Slot>().set(std::move(sheet));
}

} // namespace platform
