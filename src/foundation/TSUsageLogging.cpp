#include "foundation/TSUsageLogging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSUsageLogging>;
} // namespace

TSUsageLogging::~TSUsageLogging() = default;

std::shared_ptr<TSUsageLogging> TSUsageLogging::sharedLogger()
{
    return platform::installedSlot<Slot>().get();
}

void TSUsageLogging::setSharedLogger(std::shared_ptr<TSUsageLogging> logger)
{
    platform::installedSlot<Slot>().set(std::move(logger));
}
