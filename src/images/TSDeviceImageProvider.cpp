/*
 * Keeps the installed picture provider in one process-wide slot: setShared() replaces what it
 * holds, and shared() hands it out as a shared pointer.
 */
#include "images/TSDeviceImageProvider.h"

#include "platform/base/InstalledSlot.h"

namespace {
platform::InstalledSlot<std::shared_ptr<TSDeviceImageProvider>> installed;
}

TSDeviceImageProvider::~TSDeviceImageProvider() = default;

std::shared_ptr<TSDeviceImageProvider> TSDeviceImageProvider::shared()
{
    return installed.get();
}

void TSDeviceImageProvider::setShared(std::shared_ptr<TSDeviceImageProvider> provider)
{
    installed.set(std::move(provider));
}
