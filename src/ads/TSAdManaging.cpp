/*
 * Keeps the shared ad manager in a slot chosen by type; the alias ensures that reading and
 * installing use the same one.
 */
#include "ads/TSAdManaging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSAdManagingSlot = std::shared_ptr<TSAdManaging>;
}

TSAdManaging::~TSAdManaging() = default;

std::shared_ptr<TSAdManaging> TSAdManaging::shared()
{
    return platform::installedSlot<TSAdManagingSlot>().get();
}

void TSAdManaging::setShared(std::shared_ptr<TSAdManaging> manager)
{
    platform::installedSlot<TSAdManagingSlot>().set(std::move(manager));
}
