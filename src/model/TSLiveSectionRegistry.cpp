#include "model/TSLiveSectionRegistry.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSLiveSectionRegistry>;
} // namespace

TSLiveSectionRegistry::~TSLiveSectionRegistry() = default;

std::shared_ptr<TSLiveSectionRegistry> TSLiveSectionRegistry::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSLiveSectionRegistry::setShared(std::shared_ptr<TSLiveSectionRegistry> registry)
{
    platform::installedSlot<Slot>().set(std::move(registry));
}
