// TSPadRootFlipping: the pictures a turn may use, the item snapshot table and what invalidates them.
#include "pad/root/TSPadRootFlipping.h"

#include "flip/TSFlipViewController.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/ViewUtility.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSGridView.h"
#include "pad/root/TSPadRootFlippablePage.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "toc/TSCoverView.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

View* senderView(const Notification& notification)
{
    // Null for a missing sender and for one that is not a view. The ancestor walk below then ends
    // at once and changes nothing.
    return dynamic_cast<View*>(notification.sender().get());
}

QString describeSnapshot(const Notification& notification)
{
    return notification.sender() ? notification.sender()->description() : QStringLiteral("(null)");
}

} // namespace

void TSPadRootFlipping::startObserving()
{
    // Handlers hold the object weakly, so a notification that comes after its end does nothing.
    // The registrations are kept in observations_, and a second call would add four more beside
    // them.
    auto& center = NotificationCenter::defaultCenter();
    auto observe = [&](const QString& name, void (TSPadRootFlipping::*handler)(const Notification&)) {
        observations_.push_back(
            center.addObserver(name, {}, [weak = weakFrom(this), handler](const Notification& n) {
                if (auto self = weak.lock())
                    ((*self).*handler)(n);
            }));
    };
    observe(kTSPageViewDidChangeNotification, &TSPadRootFlipping::pageViewDidChange);
    observe(kTSViewNeedsSnapshotNotification, &TSPadRootFlipping::viewNeedsSnapshot);
    observe(TSMagazinePaginationDidFinishNotification, &TSPadRootFlipping::magazinePaginationDidFinish);
    observe(TSMagazinePreloadSnapshotReadyNotification, &TSPadRootFlipping::magazinePreloadSnapshotReady);
}

float TSPadRootFlipping::snapshotScale()
{
    // One pixel per point unless the user default is set. snapshotForPageIndex compares sizes at
    // this same scale, so a change of the default makes it turn down pictures taken at the other
    // scale.
    return UserDefaults::standard()->boolForKey(QStringLiteral("AllowRetinaPadSnapshots"))
        ? Screen::mainScreen().scale()
        : 1.0f;
}

void TSPadRootFlipping::setItemSnapshotImage(const QString& identifier, ImagePtr image)
{
    // Only a null key is ignored; Qt tells null from empty, so an empty string that is not null
    // would still be used as a key. A null image removes the entry, so a lookup never finds a key
    // with no picture behind it.
    if (identifier.isNull())
        return;
    if (image)
        itemSnapshots_.insert(identifier, std::move(image));
    else
        itemSnapshots_.remove(identifier);
}

// Pictures for a root turn -------------------------------------------------------------------------

TSPadRootFlipping::ImagePtr TSPadRootFlipping::snapshotForPageIndex(Index index, View* view)
{
    auto engine = host_.flipViewController();
    if (!engine)
        return nullptr;
    // Table-of-contents pages change seldom enough for the engine's picture to be trusted as it is.
    if (host_.pageSequence().isTOCPageIndex(index))
        return engine->snapshotImageAtIndex(std::int32_t(index));
    // Any other page is turned as it is now: from the engine's picture only when nothing on the page
    // changed since it was taken, at the size and scale a picture taken now would have, so that the
    // turn's first frame does not draw two pages.
    if (!view)
        return nullptr;
    auto image = engine->currentSnapshotImageForView(std::int32_t(index), *view);
    const Size area = host_.containerFrame().size;
    // The expected size is rounded to whole pixels the same way for both sides. An area of 1024 by
    // 748 at scale 2 needs a picture of 2048 by 1496; one of 1024 by 748 is turned down, and the
    // caller gets null as if there were none.
    const float scale = snapshotScale();
    if (!image
        || image->pixelSize()
            != QSize(int(std::lround(area.width * scale)), int(std::lround(area.height * scale))))
        return nullptr;
    return image;
}

bool TSPadRootFlipping::allowsPreloadedSnapshotForView(View* view)
{
    // While a section button is dragged, no stored picture is allowed, whatever the kind of page.
    if (host_.isDraggingSectionButton())
        return false;
    if (auto* grid = dynamic_cast<TSGridView*>(view))
        return grid->allowsPreloadedSnapshotView();
    // The page's answer is optional; one that gives none counts as allowing the picture.
    if (auto* page = dynamic_cast<TSPadRootFlippablePage*>(view))
        return page->allowsPreloadedSnapshotView().value_or(true);
    if (auto* cover = dynamic_cast<TSCoverView*>(view))
        return cover->allowsPreloadedSnapshotView();
    return true;
}

TSPadRootFlipping::ImagePtr TSPadRootFlipping::syncFullPageSnapshotForView(View& view)
{
    // The view is given the page's full area just for the picture and gets its own frame back
    // before the method returns. The capture has to happen between the two frame changes, or it
    // would show the page at its former size.
    const Rect frame = view.frame();
    auto container = host_.containerView();
    auto rootView = host_.rootView();
    Rect pageArea = host_.containerFrame();
    // The host gives the area in the root view's coordinates, while the frame is set in those of
    // the container. With either view missing, the area is used unconverted.
    if (container && rootView)
        pageArea = rootView->convertRectToView(pageArea, container.get());
    view.setFrame(pageArea);
    auto image = copySnapshotImageWithScale(&view, snapshotScale());
    view.setFrame(frame);
    return image;
}

// Dropping item snapshots --------------------------------------------------------------------------

void TSPadRootFlipping::clearAllPreloadedSnapshots()
{
    TS_LOG_VERBOSE(QStringLiteral("Clear all preloaded snapshots"));
    itemSnapshots_.clear();
}

void TSPadRootFlipping::clearAllPreloadedItemViewSnapshots()
{
    itemSnapshots_.clear();
}

void TSPadRootFlipping::clearSnapshotForItemView(const TSItemView& itemView)
{
    TS_LOG_VERBOSE(QStringLiteral("Clear snapshot for item view"));
    // One item can have several pages and so several keys, and the host lists them all. Keys with
    // no stored picture are harmless here.
    for (const QString& key : host_.itemSnapshotKeysForItemView(itemView))
        itemSnapshots_.remove(key);
}

void TSPadRootFlipping::clearNonAdjacentPreloadedSnapshots()
{
    // With no item open there is no current item page to be adjacent to, so the whole table goes.
    if (isItemOpen())
        clearAllNonAdjacentItemViewPreloadedSnapshots();
    else
        itemSnapshots_.clear();
}

void TSPadRootFlipping::clearAllNonAdjacentItemViewPreloadedSnapshots()
{
    // Starts from every stored key and takes out those to keep; what is left is dropped. With
    // pictures for item pages 3, 4, 5 and 6 and page 4 selected, the keys of 4, 3 and 5 are taken
    // out and only 6 is removed. With no item open nothing is taken out. The list is a copy, so
    // the table can be changed while looping over it.
    QStringList keys = itemSnapshots_.keys();
    if (isItemOpen()) {
        for (const auto index :
            { host_.itemSelectedPageIndex(), host_.itemPreviousPageIndex(), host_.itemNextPageIndex() }) {
            // A neighbour may not exist, as before the first item page, and then it protects no
            // key.
            if (index)
                keys.removeAll(host_.itemSnapshotUniqueIdentifierForPageIndex(*index));
        }
    }
    if (keys.isEmpty())
        return;
    TS_LOG_VERBOSE(QStringLiteral("Clear non-adjacent preloaded item view snapshots"));
    for (const QString& key : keys)
        itemSnapshots_.remove(key);
}

void TSPadRootFlipping::clearSnapshotForPageIndex(Index index)
{
    // The engine keeps the page pictures; the root has none of its own to drop.
    TS_LOG_VERBOSE(QStringLiteral("Clear snapshot at index: %1").arg(index));
}

void TSPadRootFlipping::clearAllPreloadedLayoutViewSnapshots()
{
}

// Invalidation -------------------------------------------------------------------------------------

void TSPadRootFlipping::updateSnapshotForSelectedPage()
{
    updateSnapshotForPageIndex(host_.selectedPageIndex());
}

void TSPadRootFlipping::updateSnapshotForPageIndex(Index index)
{
    // An index that names no page gives no view and is passed over. Marking the view is enough
    // here; no picture is taken in this call.
    if (auto view = host_.viewAtPageIndex(index))
        setNeedsSnapshot(view.get());
}

void TSPadRootFlipping::tryUpdatingSnapshotForAncestorOfView(View* view)
{
    // An open item covers the page; its picture is taken again when the item closes.
    if (isItemOpen())
        return;
    // Starts at the view itself, so a page that reports its own change is found at the first step.
    // For a tile inside page 3 the walk climbs to that page and marks index 3. A view outside the
    // page sequence reaches the top and marks nothing.
    for (View* v = view; v; v = v->superview()) {
        if (const auto index = host_.indexOfPageView(v)) {
            updateSnapshotForPageIndex(*index);
            return;
        }
    }
}

void TSPadRootFlipping::tryUpdatingItemViewSnapshotForAncestorOfView(View* view)
{
    if (auto* itemView = nearestAncestorViewOfClass<TSItemView>(view))
        clearSnapshotForItemView(*itemView);
}

// Concerns page pictures: it marks the page that holds the sender. viewNeedsSnapshot is its
// counterpart for the item table.
void TSPadRootFlipping::pageViewDidChange(const Notification& notification)
{
    TS_LOG_VERBOSE(QStringLiteral("pageViewDidChange: for %1").arg(describeSnapshot(notification)));
    tryUpdatingSnapshotForAncestorOfView(senderView(notification));
}

// Drops stored item pictures rather than marking a page, and unlike pageViewDidChange it also
// works while an item is open.
void TSPadRootFlipping::viewNeedsSnapshot(const Notification& notification)
{
    TS_LOG_VERBOSE(QStringLiteral("viewNeedsSnapshot: for %1").arg(describeSnapshot(notification)));
    tryUpdatingItemViewSnapshotForAncestorOfView(senderView(notification));
}

// The next article of an open paginated one --------------------------------------------------------

void TSPadRootFlipping::magazinePaginationDidFinish(const Notification& notification)
{
    // Null when no item is open or the open one is not an embedded web item; neither step below
    // then runs.
    auto open = std::dynamic_pointer_cast<TSEmbeddedWebItemView>(openItemView());
    auto next = host_.nextItemView();
    auto nextItem = next ? next->item() : nullptr;
    const bool roadblockDue = nextItem && host_.shouldShowRoadblockViewForItem(nextItem);
    // The preload follows whichever view finished paginating, since the sender is checked only
    // further down. An item with a roadblock due is not preloaded.
    if (open && next && next->hasMagazineURL() && !roadblockDue)
        open->preloadNextLeafbookSnapshotImageWithItem(nextItem);
    // Only the open item's own pagination changes its item pages. Both pointers are compared as
    // the same base type, so they match when they name the same object.
    if (open && notification.sender().get() == static_cast<Object*>(open.get())) {
        // Set before the host is asked, so the need stays on record when the pages are not to be
        // recomputed yet.
        host_.setItemPagesNeedReload(true);
        if (host_.shouldRecomputeItemPages())
            host_.tryRecomputeItemPages();
    }
}

void TSPadRootFlipping::magazinePreloadSnapshotReady(const Notification&)
{
    auto next = host_.nextItemView();
    auto open = std::dynamic_pointer_cast<TSEmbeddedWebItemView>(openItemView());
    if (!next || !open)
        return;
    // The item is captured now, so the picture is filed under the item it was requested for even
    // if another one is next by the time it arrives. Its key is that of the item's page 0.
    open->snapshotImageForMagazinePreload([weak = weakFrom(this), item = next->item()](ImagePtr image) {
        // A missing image must end here, because passing null on to setItemSnapshotImage would
        // remove a picture already stored under that key.
        auto self = weak.lock();
        if (!self || !image)
            return;
        self->setItemSnapshotImage(self->host_.selectedItemSnapshotUniqueIdentifierForItem(item, 0), image);
    });
}
