/*
 * Keeps the installed contacts provider in a slot picked by its pointer type, so shared() hands
 * back what setShared() stored last.
 */
#include "net/TSAddressBookAccess.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSAddressBookAccessSlot = std::shared_ptr<TSAddressBookAccess>;
} // namespace

TSAddressBookAccess::~TSAddressBookAccess() = default;

std::shared_ptr<TSAddressBookAccess> TSAddressBookAccess::shared()
{
    return platform::installedSlot<TSAddressBookAccessSlot>().get();
}

void TSAddressBookAccess::setShared(std::shared_ptr<TSAddressBookAccess> access)
{
    platform::installedSlot<TSAddressBookAccessSlot>().set(std::move(access));
}
