#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace platform {
class Image;
class Object;
class View;
} // namespace platform
class TSAdPage;
class TSFeed;
class TSItem;
class TSItemView;
class TSMeterInterstitialPage;

// What the tablet root's item-to-item paging needs of the root: the open item view and its
// neighbours, the page area, whether a fold runs, the item ads' bookkeeping and the item snapshots.
// The root answers every method, some through its other collaborators. Main thread only.
class TSPadItemPagingHost : public virtual TSPadRootState {
public:
    virtual ~TSPadItemPagingHost() = default;

    // --- The open item and its neighbours -----------------------------------------------------------
    // The item views after and before the open one, on the same or the neighbouring section page,
    // made if needed; null at the ends of the section.
    virtual std::shared_ptr<TSItemView> nextItemView() = 0;
    virtual std::shared_ptr<TSItemView> previousItemView() = 0;

    // --- Where pages go -----------------------------------------------------------------------------
    // The root's own view.
    virtual std::shared_ptr<platform::View> view() const = 0;
    // The page area in the root view's coordinates.
    virtual platform::Rect containerFrame() const = 0;

    // --- What holds a rebuild back ------------------------------------------------------------------
    // A back-stack frame is being restored.
    virtual bool hasItemStateToRestoreAfterFlip() const = 0;

    // --- Item ads -----------------------------------------------------------------------------------
    // The root restores state and leaves the item ads as they are.
    virtual bool ignoreAdStateChanges() const = 0;
    // The item ad placement controller kept in the frame being restored, or null.
    virtual std::shared_ptr<platform::Object> selectedItemAdPlacementControllerToRestore() const = 0;
    // A new item ad placement controller with the root as its delegate.
    virtual std::shared_ptr<platform::Object> makeItemAdPlacementController() = 0;
    // The open item's placement controller was made, restored or dropped (null).
    virtual void itemAdPlacementControllerDidChange(const std::shared_ptr<platform::Object>& controller) = 0;
    virtual void updateSelectedSectionAndItemForAdvertising() = 0;
    virtual void tryInsertNextAd() = 0;
    virtual void tryUpdateItemAdPlacementControllerPageIndex() = 0;
    virtual void tryPreloadAdjacentItemAdViews() = 0;
    // Whether the ad's creative is ready for the status bar's current orientation.
    virtual bool isAdLoadedForInterfaceOrientation(const TSAdPage& page) const = 0;
    // The unique identifier of the ad's portrait image (part of its snapshot identifier).
    virtual QString adPortraitImageUniqueIdentifier(const TSAdPage& page) const = 0;
    // A new view for an ad page (the root its delegate), and one for the meter interstitial; the
    // paging gives them their frame and resizing and keeps them by page index.
    virtual std::shared_ptr<platform::View> makeItemAdViewForAdPage(const std::shared_ptr<TSAdPage>& page)
        = 0;
    virtual std::shared_ptr<platform::View> makeItemInterstitialView() = 0;
    virtual void setItemInterstitialViewPage(
        platform::View& view, const std::shared_ptr<TSMeterInterstitialPage>& page)
        = 0;
    // Whether the partner publisher of the item's content service has its meter interstitial shown
    // before the item in this feed.
    virtual bool shouldShowInterstitialViewForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
        = 0;

    // --- Item snapshots ----------------------------------------------------------------------------
    virtual void clearAllItemViewPreloadedSnapshots() = 0;
    // The preloaded snapshot images by unique identifier.
    virtual std::shared_ptr<platform::Image> itemSnapshotImageForUniqueIdentifier(
        const QString& id) const = 0;
    virtual QStringList itemSnapshotImageUniqueIdentifiers() const = 0;
    // A snapshot of a whole page view, taken now.
    virtual std::shared_ptr<platform::Image> syncFullPageSnapshotForView(platform::View& view) = 0;
};
