/*
 * Keeps the shared ad manager in a slot picked by its pointer type, which setShared() fills and
 * shared() reads.
 */
#include "pad/root/TSAdManaging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSAdManaging>;
}

TSAdManaging::~TSAdManaging() = default;

std::shared_ptr<TSAdManaging> TSAdManaging::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSAdManaging::setShared(std::shared_ptr<TSAdManaging> manager)
{
    platform::installedSlot<Slot>().set(std::move(manager));
}
