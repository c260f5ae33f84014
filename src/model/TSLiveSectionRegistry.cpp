#include "model/TSLiveSectionRegistry.h"

#include <mutex>

namespace {
std::mutex registryMutex;
std::shared_ptr<TSLiveSectionRegistry> installedRegistry;
} // namespace

TSLiveSectionRegistry::~TSLiveSectionRegistry() = default;

std::shared_ptr<TSLiveSectionRegistry> TSLiveSectionRegistry::shared()
{
    std::lock_guard lock(registryMutex);
    return installedRegistry;
}

void TSLiveSectionRegistry::setShared(std::shared_ptr<TSLiveSectionRegistry> registry)
{
    std::lock_guard lock(registryMutex);
    installedRegistry = std::move(registry);
}
