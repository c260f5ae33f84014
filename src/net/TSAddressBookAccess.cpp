#include "net/TSAddressBookAccess.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSAddressBookAccess>;
} // namespace

TSAddressBookAccess::~TSAddressBookAccess() = default;

std::shared_ptr<TSAddressBookAccess> TSAddressBookAccess::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSAddressBookAccess::setShared(std::shared_ptr<TSAddressBookAccess> access)
{
    platform::installedSlot<Slot>().set(std::move(access));
}
