/*
 * Answers two questions about a page view by testing at run time which optional interface it
 * adopts, with a fallback answer when it adopts none.
 */
#include "flip/TSFlipHalfViews.h"

#include "images/TSImageView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/View.h"

#include <functional>

using namespace platform;

TSFlipHalfViews::~TSFlipHalfViews() = default;
TSSnapshotPreloading::~TSSnapshotPreloading() = default;

bool TSFlipViewUsesHalfViews(View* view)
{
    // The cast of a null pointer is null, so a null view answers false.
    auto* halves = dynamic_cast<TSFlipHalfViews*>(view);
    return halves && halves->shouldFlipUseTopAndBottomViews();
}

namespace {

bool anyImageViewLoading(const View& view)
{
    // Depth first through the subviews; the view passed in is not itself tested, and the first
    // loading picture ends the search.
    for (const auto& subview : view.subviews()) {
        if (auto* imageView = dynamic_cast<const TSImageView*>(subview.get());
            imageView && imageView->isLoadingRemoteImage())
            return true;
        if (anyImageViewLoading(*subview))
            return true;
    }
    return false;
}

} // namespace

bool TSShouldPreloadSnapshotForFlipping(View& view)
{
    if (auto* own = dynamic_cast<TSSnapshotPreloading*>(&view))
        return own->shouldPreloadSnapshotForFlipping();
    // Read once: the processor count does not change while the process runs.
    static const bool singleProcessor = DeviceInfo::current()->processorCount() <= 1;
    if (singleProcessor)
        return true;
    return !anyImageViewLoading(view);
}
