#include "images/TSImagePipelineOptions.h"

#include "foundation/SystemInformation.h"
#include "platform/base/UserDefaults.h"

#include <atomic>

namespace {
// -1: no override; 0 or 1: the override.
std::atomic<int> gifOverride { -1 };
} // namespace

bool TSImagePipelineOptions::isAnimatedGIFSupportEnabled()
{
    const int value = gifOverride.load();
    if (value >= 0)
        return value == 1;
    // The settings registry's rule (devices above the lowest memory class), read here once: loads ask
    // from several workers at once, and the registry caches its answer without a lock.
    static const bool supported = TSDeviceMemoryClass() > 1;
    return supported;
}

void TSImagePipelineOptions::setAnimatedGIFSupportOverride(std::optional<bool> enabled)
{
    gifOverride.store(enabled ? (*enabled ? 1 : 0) : -1);
}

bool TSImagePipelineOptions::isDownscalingDisabled()
{
    return platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugDisableDownscaleImages"));
}
