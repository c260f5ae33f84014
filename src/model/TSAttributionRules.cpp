#include "model/TSAttributionRules.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSAttributionRules>;
} // namespace

TSAttributionRules::~TSAttributionRules() = default;

std::shared_ptr<TSAttributionRules> TSAttributionRules::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSAttributionRules::setShared(std::shared_ptr<TSAttributionRules> rules)
{
    platform::installedSlot<Slot>().set(std::move(rules));
}
