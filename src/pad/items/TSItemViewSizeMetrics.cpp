#include "pad/items/TSItemViewSizeMetrics.h"

#include "pad/items/TSAttributionController.h"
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
    return TSItemView::shouldTryImageForFullBleed(&image, size, isFullPage);
}

std::shared_ptr<TSItem> TSItemViewSizeMetrics::displayedFlippedByItemForItem(
    const std::shared_ptr<TSItem>& item, const TSFeed* feed) const
{
    // Without a feed there is no section to compare the flip against.
    if (!item || !feed)
        return nullptr;
    return TSAttributionController::displayedFlippedByItemForItem(item, *feed);
}
