#include "net/TSUserSyncManaging.h"

namespace {
std::shared_ptr<TSUserSyncManaging>& installedSync()
{
    static std::shared_ptr<TSUserSyncManaging> sync;
    return sync;
}
} // namespace

TSUserSyncManaging::~TSUserSyncManaging() = default;

std::shared_ptr<TSUserSyncManaging> TSUserSyncManaging::shared()
{
    return installedSync();
}

void TSUserSyncManaging::setShared(std::shared_ptr<TSUserSyncManaging> sync)
{
    installedSync() = std::move(sync);
}
