#include "net/TSAddressBookAccess.h"

#include <mutex>

namespace {
std::mutex accessMutex;
std::shared_ptr<TSAddressBookAccess> installedAccess;
} // namespace

TSAddressBookAccess::~TSAddressBookAccess() = default;

std::shared_ptr<TSAddressBookAccess> TSAddressBookAccess::shared()
{
    std::lock_guard lock(accessMutex);
    return installedAccess;
}

void TSAddressBookAccess::setShared(std::shared_ptr<TSAddressBookAccess> access)
{
    std::lock_guard lock(accessMutex);
    installedAccess = std::move(access);
}
