#pragma once

#include "layout/TSItemViewMetrics.h"

// The item views' answers to the page builders' questions: the size classes, box shapes and
// full-bleed image test of TSItemView, and the flipped-by item of the attribution rules. Installed
// at start-up.
class TSItemViewSizeMetrics : public TSItemViewMetrics {
public:
    std::uint32_t minimumViewSizeForItem(const std::shared_ptr<TSItem>& item) const override;
    std::uint32_t maximumViewSizeForItem(const std::shared_ptr<TSItem>& item) const override;
    float minimumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const override;
    float maximumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const override;
    bool shouldTryImageForFullBleed(
        const TSRemoteImage& image, platform::Size size, bool isFullPage) const override;
    std::shared_ptr<TSItem> displayedFlippedByItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed* feed) const override;
};
