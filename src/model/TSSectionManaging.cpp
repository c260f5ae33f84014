/*
 * Reads and replaces the installed section manager through a slot chosen by its pointer type, so
 * callers depend on the interface and not on a concrete manager.
 */
#include "model/TSSectionManaging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSSectionManagingSlot = std::shared_ptr<TSSectionManaging>;
} // namespace

TSSectionManaging::~TSSectionManaging() = default;

std::shared_ptr<TSSectionManaging> TSSectionManaging::shared()
{
    return platform::installedSlot<TSSectionManagingSlot>().get();
}

void TSSectionManaging::setShared(std::shared_ptr<TSSectionManaging> manager)
{
    platform::installedSlot<TSSectionManagingSlot>().set(std::move(manager));
}
