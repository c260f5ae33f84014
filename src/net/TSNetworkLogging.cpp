/*
 * Keeps two process-wide logger slots and hands out shared pointers to whatever they currently
 * hold.
 */
#include "net/TSNetworkLogging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSNetworkLoggingSlot = std::shared_ptr<TSNetworkLogging>;
// These tags need no definition: as template arguments they only keep apart two slots that hold
// the same pointer type.
struct Backend;
struct General;
} // namespace

TSNetworkLogging::~TSNetworkLogging() = default;

std::shared_ptr<TSNetworkLogging> TSNetworkLogging::sharedBackendLogger()
{
    return platform::installedSlot<TSNetworkLoggingSlot, Backend>().get();
}

std::shared_ptr<TSNetworkLogging> TSNetworkLogging::sharedGeneralLogger()
{
    return platform::installedSlot<TSNetworkLoggingSlot, General>().get();
}

void TSNetworkLogging::setSharedLoggers(
    std::shared_ptr<TSNetworkLogging> backend, std::shared_ptr<TSNetworkLogging> general)
{
    platform::installedSlot<TSNetworkLoggingSlot, Backend>().set(std::move(backend));
    platform::installedSlot<TSNetworkLoggingSlot, General>().set(std::move(general));
}
