#include "net/TSUserSyncManaging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSUserSyncManaging>;
} // namespace

TSUserSyncManaging::~TSUserSyncManaging() = default;

std::shared_ptr<TSUserSyncManaging> TSUserSyncManaging::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSUserSyncManaging::setShared(std::shared_ptr<TSUserSyncManaging> sync)
{
    platform::installedSlot<Slot>().set(std::move(sync));
}
