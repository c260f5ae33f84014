/*
 * Keeps the one installed metrics object and turns its four answers about an item into ordered
 * ranges.
 */
#include "layout/TSItemViewMetrics.h"

#include "platform/base/InstalledSlot.h"

#include <algorithm>

namespace {
platform::InstalledSlot<std::shared_ptr<TSItemViewMetrics>> installed;
}

TSItemViewMetrics::~TSItemViewMetrics() = default;

std::shared_ptr<TSItemViewMetrics> TSItemViewMetrics::shared()
{
    return installed.get();
}

void TSItemViewMetrics::setShared(std::shared_ptr<TSItemViewMetrics> metrics)
{
    installed.set(std::move(metrics));
}

TSItemSizeRange TSItemViewMetrics::sizeRangeForItem(const std::shared_ptr<TSItem>& item)
{
    TSItemSizeRange range;
    // Without an installed object or an item the struct's defaults stand: sizes 1 to 3, ratios 0
    // to 1. The pointer is fetched once, so all four questions go to the same object.
    if (const auto metrics = shared(); metrics && item) {
        range.minimumViewSize = metrics->minimumViewSizeForItem(item);
        range.maximumViewSize = metrics->maximumViewSizeForItem(item);
        range.minimumAspectRatio = metrics->minimumAspectRatioForItem(item);
        range.maximumAspectRatio = metrics->maximumAspectRatioForItem(item);
    }
    // A minimum of 2 with a maximum of 1 becomes 2 to 2.
    range.maximumViewSize = std::max(range.maximumViewSize, range.minimumViewSize);
    range.maximumAspectRatio = std::max(range.maximumAspectRatio, range.minimumAspectRatio);
    return range;
}
