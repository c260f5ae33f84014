/*
 * Hands out and replaces the installed service catalogue through a slot chosen by its pointer
 * type, so records can look up services without knowing the user layer's class.
 */
#include "model/TSServiceCatalogue.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSServiceCatalogueSlot = std::shared_ptr<TSServiceCatalogue>;
} // namespace

TSServiceCatalogue::~TSServiceCatalogue() = default;

std::shared_ptr<TSServiceCatalogue> TSServiceCatalogue::shared()
{
    return platform::installedSlot<TSServiceCatalogueSlot>().get();
}

void TSServiceCatalogue::setShared(std::shared_ptr<TSServiceCatalogue> catalogue)
{
    platform::installedSlot<TSServiceCatalogueSlot>().set(std::move(catalogue));
}
