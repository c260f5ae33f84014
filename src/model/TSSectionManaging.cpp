#include "model/TSSectionManaging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSSectionManaging>;
} // namespace

TSSectionManaging::~TSSectionManaging() = default;

std::shared_ptr<TSSectionManaging> TSSectionManaging::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSSectionManaging::setShared(std::shared_ptr<TSSectionManaging> manager)
{
    platform::installedSlot<Slot>().set(std::move(manager));
}
