/*
 * Gives callers one common pasteboard from an installed slot. When none is installed, shared()
 * picks the desktop clipboard if it is available and the in-memory one otherwise.
 */
#include "platform/device/Pasteboard.h"

#include "platform/base/InstalledSlot.h"
#include "platform/device/ClipboardPasteboard.h"
#include "platform/device/MemoryPasteboard.h"

namespace platform {

namespace {
using PasteboardSlot = std::shared_ptr<Pasteboard>;
}

std::shared_ptr<Pasteboard> Pasteboard::shared()
{
    // The return type is spelled out because the two branches return pointers to different
    // classes.
    return installedSlot<PasteboardSlot>().getOrInstall([]() -> std::shared_ptr<Pasteboard> {
        if (ClipboardPasteboard::isAvailable())
            return std::make_shared<ClipboardPasteboard>();
        return std::make_shared<MemoryPasteboard>();
    });
}

void Pasteboard::setShared(std::shared_ptr<Pasteboard> pasteboard)
{
    installedSlot<PasteboardSlot>().set(std::move(pasteboard));
}

} // namespace platform
