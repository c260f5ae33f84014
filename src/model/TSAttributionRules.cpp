/*
 * Keeps the shared rules in a slot chosen by their pointer type; setting a null pointer leaves
 * callers with null, as before installation.
 */
#include "model/TSAttributionRules.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSAttributionRulesSlot = std::shared_ptr<TSAttributionRules>;
} // namespace

TSAttributionRules::~TSAttributionRules() = default;

std::shared_ptr<TSAttributionRules> TSAttributionRules::shared()
{
    return platform::installedSlot<TSAttributionRulesSlot>().get();
}

void TSAttributionRules::setShared(std::shared_ptr<TSAttributionRules> rules)
{
    platform::installedSlot<TSAttributionRulesSlot>().set(std::move(rules));
}
