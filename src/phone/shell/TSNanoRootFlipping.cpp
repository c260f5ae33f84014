/*
 * Turns pages, reloads and fetches page pictures by asking the host for a flip view or timeline at
 * each call, so no view is remembered here between calls. Page turns and pictures work on the
 * host's top flip view, while the selected page index comes from the selected timeline, which can
 * be a different view. debugImage turns an offset into an index and leaves the range check to the
 * two index methods.
 */
#include "TSNanoRootFlipping.h"

#include "TSNanoRootFlippingHost.h"

#include "flip/TSFlipViewController.h"
#include "foundation/SnapshotUtility.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/ui/View.h"

#include <algorithm>

std::shared_ptr<TSNanoRootFlipping> TSNanoRootFlipping::create(TSNanoRootFlippingHost& host)
{
    return std::make_shared<TSNanoRootFlipping>(Key(), host);
}

TSNanoRootFlipping::TSNanoRootFlipping(Key, TSNanoRootFlippingHost& host)
    : host_(host)
{
}

TSNanoRootFlipping::~TSNanoRootFlipping() = default;

std::uint32_t TSNanoRootFlipping::selectedContentPageIndex() const
{
    auto timeline = host_.selectedTimelineViewController();
    auto flip = timeline ? timeline->flipViewController() : nullptr;
    // A negative selected index is raised to 0 before the cast, so -1 does not become a huge
    // unsigned number. Zero also stands for no timeline or no flip view.
    return flip ? std::uint32_t(std::max(0, flip->selectedIndex())) : 0;
}

void TSNanoRootFlipping::flipToPreviousPage()
{
    if (auto flip = host_.topFlipViewController())
        flip->flipToPreviousView();
}

void TSNanoRootFlipping::flipToNextPage()
{
    if (auto flip = host_.topFlipViewController())
        flip->flipToNextView();
}

void TSNanoRootFlipping::debugKeyboardReloadPressed()
{
    if (auto timeline = host_.topTimelineViewController())
        timeline->tryReloadCurrentFeedUserInitiated(true);
    else
        host_.reloadAllSections();
}

TSNanoRootFlipping::ImagePtr TSNanoRootFlipping::debugCachedImageAtIndex(std::int32_t index)
{
    auto flip = host_.topFlipViewController();
    // The last page (the bookend) is a page too.
    if (!flip || index < 0 || index > flip->maximumViewIndex())
        return nullptr;
    return flip->snapshotImageAtIndex(index);
}

TSNanoRootFlipping::ImagePtr TSNanoRootFlipping::debugLiveImageAtIndex(std::int32_t index)
{
    auto flip = host_.topFlipViewController();
    if (!flip || index < 0 || index > flip->maximumViewIndex())
        return nullptr;
    // The flip view's cached page is drawn; when it returns none, the answer is null.
    auto page = flip->cachedDataSourceViewAtIndex(index);
    return page ? copySnapshotImage(page.get()) : nullptr;
}

TSNanoRootFlipping::ImagePtr TSNanoRootFlipping::debugImage(std::int32_t offset, bool cached)
{
    auto flip = host_.topFlipViewController();
    if (!flip)
        return nullptr;
    // Only the sign of the offset counts, so -3 picks the same page as -1.
    const std::int32_t index = offset < 0 ? flip->previousViewIndex()
        : offset > 0                      ? flip->nextViewIndex()
                                          : flip->selectedIndex();
    return cached ? debugCachedImageAtIndex(index) : debugLiveImageAtIndex(index);
}
