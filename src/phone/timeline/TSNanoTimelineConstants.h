#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>

// What the page after a timeline's last page shows.
enum class TSNanoTimelineProgressPageStyle : std::uint32_t {
    None = 0,
    Loading = 1,
    NoUnreadItems = 2,
    Reload = 3,
    NoContent = 4,
    NewItems = 5,
};

// Which header controls show.
enum class TSNanoTimelineHeaderButtonHidingStyle : std::int32_t {
    None = 0,
    AllButTitle = 1,
    AllButAudioControls = 2,
    All = 3,
};

// The pull-to-refresh strip's modes.
enum class TSNanoPullToRefreshMode : std::int32_t {
    Pull = 0,
    Release = 1,
    Refreshing = 2,
};

// The insets of content on a timeline page, and the height of the header's button band.
inline const platform::EdgeInsets TSNanoTimelineContentInsets { 0, 12, 12, 12 };
inline constexpr float TSNanoTimelineHeaderHeight = 44;
