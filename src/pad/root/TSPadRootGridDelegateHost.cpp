/*
 * Three host methods get default bodies here: the memory class comes from a global function, and
 * the other two drop a null argument before passing the call to a shared object.
 */
#include "pad/root/TSPadRootGridDelegateHost.h"

#include "foundation/SystemInformation.h"
#include "foundation/TSPreferences.h"
#include "model/TSItem.h"
#include "usage/TSUsageLogger.h"

std::uint32_t TSPadRootGridDelegateHost::deviceMemoryClass() const
{
    return TSDeviceMemoryClass();
}

void TSPadRootGridDelegateHost::setLastViewedItem(const std::shared_ptr<TSItem>& item)
{
    if (item)
        TSPreferences::sharedInstance()->setLastViewedItem(item->remoteID(), item->sourceURLString());
}

void TSPadRootGridDelegateHost::tryAddUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    if (event)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
}
