/*
 * Keeps one installed overlay maker in a slot keyed by its shared pointer type, so that
 * setShared() and shared() meet on the same object; nothing is built here.
 */
#include "images/TSImageViewDebugOverlays.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSImageViewDebugOverlaysSlot = std::shared_ptr<TSImageViewDebugOverlays>;
} // namespace

TSImageViewDebugOverlays::~TSImageViewDebugOverlays() = default;

std::shared_ptr<TSImageViewDebugOverlays> TSImageViewDebugOverlays::shared()
{
    return platform::installedSlot<TSImageViewDebugOverlaysSlot>().get();
}

void TSImageViewDebugOverlays::setShared(std::shared_ptr<TSImageViewDebugOverlays> overlays)
{
    platform::installedSlot<TSImageViewDebugOverlaysSlot>().set(std::move(overlays));
}
