#include "user/TSDeviceServices.h"

#include <mutex>

namespace {

std::mutex& servicesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<TSDeviceServices>& installed()
{
    static std::shared_ptr<TSDeviceServices> services;
    return services;
}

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
    std::lock_guard lock(servicesMutex());
    if (!installed())
        installed() = std::make_shared<TSDeviceServices>();
    return installed();
}

void TSDeviceServices::setShared(std::shared_ptr<TSDeviceServices> services)
{
    std::lock_guard lock(servicesMutex());
    installed() = std::move(services);
}
