#include "foundation/TSUsageLogging.h"

#include <mutex>

namespace {
std::mutex& loggerMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<TSUsageLogging>& installedLogger()
{
    static std::shared_ptr<TSUsageLogging> logger;
    return logger;
}
} // namespace

TSUsageLogging::~TSUsageLogging() = default;

std::shared_ptr<TSUsageLogging> TSUsageLogging::sharedLogger()
{
    std::lock_guard lock(loggerMutex());
    return installedLogger();
}

void TSUsageLogging::setSharedLogger(std::shared_ptr<TSUsageLogging> logger)
{
    std::lock_guard lock(loggerMutex());
    installedLogger() = std::move(logger);
}
