#include "net/TSNetworkLogging.h"

#include <mutex>

namespace {

std::mutex& loggersMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<TSNetworkLogging>& backendLogger()
{
    static std::shared_ptr<TSNetworkLogging> logger;
    return logger;
}

std::shared_ptr<TSNetworkLogging>& generalLogger()
{
    static std::shared_ptr<TSNetworkLogging> logger;
    return logger;
}

} // namespace

TSNetworkLogging::~TSNetworkLogging() = default;

std::shared_ptr<TSNetworkLogging> TSNetworkLogging::sharedBackendLogger()
{
    std::lock_guard lock(loggersMutex());
    return backendLogger();
}

std::shared_ptr<TSNetworkLogging> TSNetworkLogging::sharedGeneralLogger()
{
    std::lock_guard lock(loggersMutex());
    return generalLogger();
}

void TSNetworkLogging::setSharedLoggers(
    std::shared_ptr<TSNetworkLogging> backend, std::shared_ptr<TSNetworkLogging> general)
{
    std::lock_guard lock(loggersMutex());
    backendLogger() = std::move(backend);
    generalLogger() = std::move(general);
}
