#include "platform/device/MessageComposer.h"

#include "platform/base/InstalledSlot.h"
#include "platform/device/LocalMessageComposer.h"

namespace platform {

namespace {
using Slot = std::shared_ptr<MessageComposer>;
}

std::shared_ptr<MessageComposer> MessageComposer::shared()
{
    return installedSlot<Slot>().getOrInstall([] { return std::make_shared<LocalMessageComposer>(); });
}

void MessageComposer::setShared(std::shared_ptr<MessageComposer> composer)
{
    installedSlot<Slot>().set(std::move(composer));
}

} // namespace platform
