/*
 * Keeps the installed live-section registry in a platform slot that both accessors reach through
 * the same slot type, so shared hands back what setShared last put there.
 */
#include "model/TSLiveSectionRegistry.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSLiveSectionRegistrySlot = std::shared_ptr<TSLiveSectionRegistry>;
} // namespace

TSLiveSectionRegistry::~TSLiveSectionRegistry() = default;

std::shared_ptr<TSLiveSectionRegistry> TSLiveSectionRegistry::shared()
{
    return platform::installedSlot<TSLiveSectionRegistrySlot>().get();
}

void TSLiveSectionRegistry::setShared(std::shared_ptr<TSLiveSectionRegistry> registry)
{
    platform::installedSlot<TSLiveSectionRegistrySlot>().set(std::move(registry));
}
