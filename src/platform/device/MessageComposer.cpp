/*
 * Gives callers one common text-message composer from an installed slot: the one passed to
 * setShared, or a LocalMessageComposer made when shared() finds none.
 */
#include "platform/device/MessageComposer.h"

#include "platform/base/InstalledSlot.h"
#include "platform/device/LocalMessageComposer.h"

namespace platform {

namespace {
using MessageComposerSlot = std::shared_ptr<MessageComposer>;
}

std::shared_ptr<MessageComposer> MessageComposer::shared()
{
    return installedSlot<MessageComposerSlot>().getOrInstall(
        [] { return std::make_shared<LocalMessageComposer>(); });
}

void MessageComposer::setShared(std::shared_ptr<MessageComposer> composer)
{
    installedSlot<MessageComposerSlot>().set(std::move(composer));
}

} // namespace platform
