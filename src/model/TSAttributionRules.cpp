#include "model/TSAttributionRules.h"

#include <mutex>

namespace {
std::mutex rulesMutex;
std::shared_ptr<TSAttributionRules> installedRules;
} // namespace

TSAttributionRules::~TSAttributionRules() = default;

std::shared_ptr<TSAttributionRules> TSAttributionRules::shared()
{
    std::lock_guard lock(rulesMutex);
    return installedRules;
}

void TSAttributionRules::setShared(std::shared_ptr<TSAttributionRules> rules)
{
    std::lock_guard lock(rulesMutex);
    installedRules = std::move(rules);
}
