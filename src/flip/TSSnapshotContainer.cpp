#include "flip/TSSnapshotContainer.h"

#include "platform/base/Logger.h"

void TSSnapshotContainer::setTopSnapshotView(std::shared_ptr<platform::View> view)
{
    const bool changed = view != topSnapshotView_;
    topSnapshotView_ = std::move(view);
    if (changed)
        checkForBadState();
}

void TSSnapshotContainer::setBottomSnapshotView(std::shared_ptr<platform::View> view)
{
    const bool changed = view != bottomSnapshotView_;
    bottomSnapshotView_ = std::move(view);
    if (changed)
        checkForBadState();
}

void TSSnapshotContainer::setSnapshotImage(std::shared_ptr<platform::Image> image)
{
    const bool changed = image != snapshotImage_;
    snapshotImage_ = std::move(image);
    if (changed)
        checkForBadState();
}

void TSSnapshotContainer::checkForBadState() const
{
    TS_ASSERT(!(snapshotImage_ && (topSnapshotView_ || bottomSnapshotView_)),
        "Snapshot containers should not include both snapshot views AND a snapshot image");
}
