#include "model/TSServiceCatalogue.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSServiceCatalogue>;
} // namespace

TSServiceCatalogue::~TSServiceCatalogue() = default;

std::shared_ptr<TSServiceCatalogue> TSServiceCatalogue::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSServiceCatalogue::setShared(std::shared_ptr<TSServiceCatalogue> catalogue)
{
    platform::installedSlot<Slot>().set(std::move(catalogue));
}
