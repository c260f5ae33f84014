#include "foundation/SharedOperationQueues.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/OperationQueue.h"

#include <algorithm>
#include <cstdint>

namespace {

std::shared_ptr<platform::OperationQueue> makeQueue(std::int32_t width)
{
    auto queue = std::make_shared<platform::OperationQueue>();
    queue->setMaxConcurrentOperationCount(std::max<std::int32_t>(width, 1));
    return queue;
}

} // namespace

// Function-local statics are initialised once even when two threads make the first call together.

std::shared_ptr<platform::OperationQueue> cpuOperationQueue()
{
    static const std::shared_ptr<platform::OperationQueue> queue
        = makeQueue(platform::DeviceInfo::current()->processorCount());
    return queue;
}

std::shared_ptr<platform::OperationQueue> diskOperationQueue()
{
    static const std::shared_ptr<platform::OperationQueue> queue = makeQueue(3);
    return queue;
}

std::shared_ptr<platform::OperationQueue> networkOperationQueue()
{
    static const std::shared_ptr<platform::OperationQueue> queue = makeQueue(3);
    return queue;
}

std::shared_ptr<platform::OperationQueue> deviceOperationQueue()
{
    static const std::shared_ptr<platform::OperationQueue> queue = makeQueue(1);
    return queue;
}
