// The installed slots of the outside sign-in clients.

#include "user/TSReadLaterLoginClient.h"
#include "user/TSSystemAccountStore.h"

#include "platform/base/InstalledSlot.h"

namespace {
using StoreSlot = std::shared_ptr<TSSystemAccountStore>;
using ReadLaterSlot = std::shared_ptr<TSReadLaterLoginClient>;
} // namespace

// The destructors have their bodies in this source file, next to the slots that hold the shared
// pointers.
TSSystemAccountStore::~TSSystemAccountStore() = default;

// The slot is picked by its type alone, so setShared has to name the same StoreSlot alias for a
// store put there to be found here.
std::shared_ptr<TSSystemAccountStore> TSSystemAccountStore::shared()
{
    return platform::installedSlot<StoreSlot>().get();
}

void TSSystemAccountStore::setShared(std::shared_ptr<TSSystemAccountStore> store)
{
    platform::installedSlot<StoreSlot>().set(std::move(store));
}

TSReadLaterLoginClient::~TSReadLaterLoginClient() = default;

std::shared_ptr<TSReadLaterLoginClient> TSReadLaterLoginClient::shared()
{
    return platform::installedSlot<ReadLaterSlot>().get();
}

// ReadLaterSlot is a different type from StoreSlot, which keeps the client and the store apart.
void TSReadLaterLoginClient::setShared(std::shared_ptr<TSReadLaterLoginClient> client)
{
    platform::installedSlot<ReadLaterSlot>().set(std::move(client));
}
