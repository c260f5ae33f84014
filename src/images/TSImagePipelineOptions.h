#pragma once

#include <optional>

// The switches the image pipeline reads at each load: animated-GIF support (devices above the lowest
// memory class) and the debug default that keeps downloaded pictures at full size. Tests override
// the first. Any thread.
class TSImagePipelineOptions {
public:
    static bool isAnimatedGIFSupportEnabled();
    // nullopt returns to the device's answer.
    static void setAnimatedGIFSupportOverride(std::optional<bool> enabled);
    // The user default "DebugDisableDownscaleImages".
    static bool isDownscalingDisabled();
};
