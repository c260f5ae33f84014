/*
 * Forwards each sizing question to the static rule of the same name in TSItemView, so code that
 * holds only a TSItemViewMetrics gets the same answers as the views use; it keeps no state.
 */
#include "pad/items/TSItemViewSizeMetrics.h"

#include "pad/items/TSItemView.h"

std::uint32_t TSItemViewSizeMetrics::minimumViewSizeForItem(const std::shared_ptr<TSItem>& item) const
{
    return TSItemView::minimumViewSizeForItem(item);
}

std::uint32_t TSItemViewSizeMetrics::maximumViewSizeForItem(const std::shared_ptr<TSItem>& item) const
{
    return TSItemView::maximumViewSizeForItem(item);
}

float TSItemViewSizeMetrics::minimumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const
{
    return TSItemView::minimumAspectRatioForItem(item);
}

float TSItemViewSizeMetrics::maximumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const
{
    return TSItemView::maximumAspectRatioForItem(item);
}

bool TSItemViewSizeMetrics::shouldTryImageForFullBleed(
    const TSRemoteImage& image, platform::Size size, bool isFullPage) const
{
    // The rule takes a pointer and accepts null, but the reference here means it gets a real
    // image.
    return TSItemView::shouldTryImageForFullBleed(&image, size, isFullPage);
}
