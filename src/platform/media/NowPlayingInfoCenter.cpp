/*
 * Holds the process's single center, created on the first call to shared().
 */
#include "platform/media/NowPlayingInfoCenter.h"

namespace platform {

NowPlayingInfoCenter& NowPlayingInfoCenter::shared()
{
    static NowPlayingInfoCenter center;
    return center;
}

} // namespace platform
