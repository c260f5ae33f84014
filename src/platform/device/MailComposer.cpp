/*
 * Gives callers one common mail composer from an installed slot: the one passed to setShared, or a
 * LocalMailComposer made when shared() finds none.
 */
#include "platform/device/MailComposer.h"

#include "platform/base/InstalledSlot.h"
#include "platform/device/LocalMailComposer.h"

namespace platform {

namespace {
using MailComposerSlot = std::shared_ptr<MailComposer>;
}

std::shared_ptr<MailComposer> MailComposer::shared()
{
    return installedSlot<MailComposerSlot>().getOrInstall(
        [] { return std::make_shared<LocalMailComposer>(); });
}

void MailComposer::setShared(std::shared_ptr<MailComposer> composer)
{
    installedSlot<MailComposerSlot>().set(std::move(composer));
}

} // namespace platform
