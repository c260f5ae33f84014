#pragma once

#include "layout/TSItemViewMetrics.h"

// The tablet item views' answers to the page builder's questions: the size classes, box shapes and
// full-bleed image test of TSItemView. The tablet's parts install it at start-up.
class TSItemViewSizeMetrics : public TSItemViewMetrics {
public:
    std::uint32_t minimumViewSizeForItem(const std::shared_ptr<TSItem>& item) const override;
    std::uint32_t maximumViewSizeForItem(const std::shared_ptr<TSItem>& item) const override;
    float minimumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const override;
    float maximumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const override;
    bool shouldTryImageForFullBleed(
        const TSRemoteImage& image, platform::Size size, bool isFullPage) const override;
};
