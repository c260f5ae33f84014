#include "model/TSServiceCatalogue.h"

#include <mutex>

namespace {
std::mutex catalogueMutex;
std::shared_ptr<TSServiceCatalogue> installedCatalogue;
} // namespace

TSServiceCatalogue::~TSServiceCatalogue() = default;

std::shared_ptr<TSServiceCatalogue> TSServiceCatalogue::shared()
{
    std::lock_guard lock(catalogueMutex);
    return installedCatalogue;
}

void TSServiceCatalogue::setShared(std::shared_ptr<TSServiceCatalogue> catalogue)
{
    std::lock_guard lock(catalogueMutex);
    installedCatalogue = std::move(catalogue);
}
