/*
 * A single shared center passes each command straight to the handler, within the call to send.
 */
#include "platform/device/RemoteControlCenter.h"

namespace platform {

RemoteControlCenter& RemoteControlCenter::shared()
{
    static RemoteControlCenter center;
    return center;
}

void RemoteControlCenter::resetForTesting()
{
    shared().receiving_ = false;
    shared().handler_ = nullptr;
}

bool RemoteControlCenter::send(std::int32_t subtype)
{
    if (!receiving_ || !handler_)
        return false;
    // The copy keeps the callable alive if the handler replaces or clears handler_ while it runs.
    auto handler = handler_;
    handler(subtype);
    return true;
}

} // namespace platform
