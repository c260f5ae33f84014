#include "settings/TSInternalToolsHost.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSInternalToolsHostSlot = std::shared_ptr<TSInternalToolsHost>;
} // namespace

TSInternalToolsHost::~TSInternalToolsHost() = default;

std::shared_ptr<TSInternalToolsHost> TSInternalToolsHost::shared()
{
    return platform::installedSlot<TSInternalToolsHostSlot>().get();
}

void TSInternalToolsHost::setShared(std::shared_ptr<TSInternalToolsHost> host)
{
    platform::installedSlot<TSInternalToolsHostSlot>().set(std::move(host));
}
