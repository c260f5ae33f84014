/*
 * Gives the refusing default answers about the device and keeps the one shared instance that
 * callers ask, which setShared can replace.
 */
#include "user/TSDeviceServices.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSDeviceServicesSlot = std::shared_ptr<TSDeviceServices>;
} // namespace

TSDeviceServices::~TSDeviceServices() = default;

bool TSDeviceServices::canOpenURL(const platform::URL&) const
{
    return false;
}

std::optional<bool> TSDeviceServices::isComposeAvailableForService(const QString&) const
{
    return std::nullopt;
}

bool TSDeviceServices::canSendTweet() const
{
    return false;
}

std::shared_ptr<TSDeviceServices> TSDeviceServices::shared()
{
    // The defaults are built on first use, when nothing has been installed, so a caller needs no
    // set-up step beforehand.
    return platform::installedSlot<TSDeviceServicesSlot>().getOrInstall(
        [] { return std::make_shared<TSDeviceServices>(); });
}

void TSDeviceServices::setShared(std::shared_ptr<TSDeviceServices> services)
{
    platform::installedSlot<TSDeviceServicesSlot>().set(std::move(services));
}
