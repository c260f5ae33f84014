#include "foundation/TSUsageLogging.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSUsageLoggingSlot = std::shared_ptr<TSUsageLogging>;
} // namespace

TSUsageLogging::~TSUsageLogging() = default;

std::shared_ptr<TSUsageLogging> TSUsageLogging::sharedLogger()
{
    return platform::installedSlot<TSUsageLoggingSlot>().get();
}

void TSUsageLogging::setSharedLogger(std::shared_ptr<TSUsageLogging> logger)
{
    platform::installedSlot<TSUsageLoggingSlot>().set(std::move(logger));
}
