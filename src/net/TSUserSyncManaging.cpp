/*
 * Keeps the installed user sync in a slot picked by its shared_ptr type; unlike a getOrInstall()
 * slot it creates no default, so callers must check shared() for null.
 */
#include "net/TSUserSyncManaging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSUserSyncManagingSlot = std::shared_ptr<TSUserSyncManaging>;
} // namespace

TSUserSyncManaging::~TSUserSyncManaging() = default;

std::shared_ptr<TSUserSyncManaging> TSUserSyncManaging::shared()
{
    return platform::installedSlot<TSUserSyncManagingSlot>().get();
}

void TSUserSyncManaging::setShared(std::shared_ptr<TSUserSyncManaging> sync)
{
    platform::installedSlot<TSUserSyncManagingSlot>().set(std::move(sync));
}
