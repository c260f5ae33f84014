#include "net/TSNetworkLogging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSNetworkLogging>;
struct Backend;
struct General;
} // namespace

TSNetworkLogging::~TSNetworkLogging() = default;

std::shared_ptr<TSNetworkLogging> TSNetworkLogging::sharedBackendLogger()
{
    return platform::installedSlot<Slot, Backend>().get();
}

std::shared_ptr<TSNetworkLogging> TSNetworkLogging::sharedGeneralLogger()
{
    return platform::installedSlot<Slot, General>().get();
}

void TSNetworkLogging::setSharedLoggers(
    std::shared_ptr<TSNetworkLogging> backend, std::shared_ptr<TSNetworkLogging> general)
{
    platform::installedSlot<Slot, Backend>().set(std::move(backend));
    platform::installedSlot<Slot, General>().set(std::move(general));
}
